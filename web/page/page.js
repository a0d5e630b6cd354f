// The page around the engine: it starts the engine on the bundled demo or a
// game folder the player opened, keeps saves, the seen record and settings
// in IndexedDB (IDBFS, written through at each save), scales the picture,
// and turns touches into clicks.
'use strict';

const params = new URLSearchParams(location.search);
const game = params.get('game') || 'demo';
const english = params.get('lang') === 'en';
const canvas = document.getElementById('canvas');
const screen = document.getElementById('screen');
const status = document.getElementById('status');
const store = '/persist';
const library = store + '/library';
const gameDir = game === 'demo' ? '/demo' : library + '/' + game;
const configDir = store + '/' + game + '/config';
const saveDir = store + '/' + game + '/saves';
const picturesDir = '/pictures';
const started = performance.now();

// The faces web/CMakeLists.txt puts in fonts/: the demo's cut down to what
// it draws, the whole ones for a game folder the player opened. Fetched at
// once, beside the engine.
const fontNames = ['ipag.ttf', 'ipagp.ttf', 'ipam.ttf'];
const fontsFetched = Promise.all(fontNames.map(async (name) => {
  const url = (game === 'demo' ? 'fonts/demo/' : 'fonts/') + name;
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status);
  return [name, new Uint8Array(await response.arrayBuffer())];
}));

function mkdirs(FS, path) {
  let at = '';
  for (const part of path.split('/').filter(Boolean)) {
    at += '/' + part;
    if (!FS.analyzePath(at).exists) FS.mkdir(at);
  }
}

function syncStore(M, populate) {
  return new Promise((resolve, reject) => M.FS.syncfs(populate, (e) => (e ? reject(e) : resolve())));
}

// One write of the store at a time; a write asked for meanwhile follows it.
let storeWriting = null;
let storeAgain = false;
function writeStore(M) {
  if (storeWriting) {
    storeAgain = true;
    return storeWriting;
  }
  storeWriting = syncStore(M, false).catch((e) => console.warn('IndexedDB', e)).finally(() => {
    storeWriting = null;
    page.storeWrites = (page.storeWrites || 0) + 1;
    if (storeAgain) {
      storeAgain = false;
      writeStore(M);
    }
  });
  return storeWriting;
}

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

const args = ['--game', gameDir, '--config-dir', configDir, '--save-dir', saveDir, '--scale', '1',
  '--soundfont', '/soundfont/TimGM6mb.sf2'];
if (english) args.push('--translation', gameDir + '/translation/en');

const page = {
  started,
  firstPicture: null,
  errors: [],
  synth: new QuenlowSynth(),
  Module: null,
  downloads: [],
};
window.quenlowPage = page;

const config = {
  canvas,
  quenlowWindows: null,
  quenlowSynth: page.synth,
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => { console.warn(text); page.errors.push(text); },
  preRun: [(M) => {
    M.ENV.FONTCONFIG_FILE = '/fonts/fonts.conf';
    M.ENV.XDG_PICTURES_DIR = picturesDir;
    M.ENV.HOME = '/home';
    // The page turns touches into clicks (touch()).
    M.ENV.SDL_TOUCH_MOUSE_EVENTS = '0';
    mkdirs(M.FS, store);
    M.FS.mount(M.IDBFS, {}, store);
    M.FS.mkdir(picturesDir);
    mkdirs(M.FS, '/soundfont');
    // The engine checks that the SoundFont is one; the page's bridge fetches
    // the real one by name at the first track.
    M.FS.writeFile('/soundfont/TimGM6mb.sf2', new Uint8Array([82, 73, 70, 70, 0, 0, 0, 0, 115, 102, 98, 107]));
    // The engine writes a file whole under another name, syncs it and then
    // renames it into place: the store is written again after each rename
    // into it, so a save outlives a reload or a closed tab.
    const rename = M.FS.rename;
    M.FS.rename = (from, to) => {
      rename(from, to);
      if (to.startsWith(store + '/')) writeStore(M);
    };
    M.addRunDependency('fonts');
    fontsFetched.then((faces) => {
      mkdirs(M.FS, '/fonts');
      for (const [name, bytes] of faces) M.FS.writeFile('/fonts/' + name, bytes);
    }).catch((e) => {
      status.textContent = 'The fonts could not be loaded: ' + e.message;
      page.errors.push(String(e));
    }).finally(() => M.removeRunDependency('fonts'));
    M.addRunDependency('store');
    syncStore(M, true).catch((e) => console.warn('IndexedDB', e)).finally(() => {
      mkdirs(M.FS, configDir);
      mkdirs(M.FS, saveDir);
      M.removeRunDependency('store');
    });
  }],
};

// The first picture drawn: the canvas has pixels that are not black.
function watchFirstPicture() {
  const probe = document.createElement('canvas');
  probe.width = 64;
  probe.height = 48;
  const context = probe.getContext('2d', { willReadFrequently: true });
  const check = () => {
    context.drawImage(canvas, 0, 0, 64, 48);
    const data = context.getImageData(0, 0, 64, 48).data;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] || data[i + 1] || data[i + 2]) {
        // From the start of the page's navigation.
        page.firstPicture = performance.now();
        status.textContent = (game === 'demo' ? 'The demo' : game) + (english ? ' (English)' : '');
        return;
      }
    }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}

// F12 writes its picture into the pictures folder; each new one is offered
// as a download.
function watchPictures(M) {
  setInterval(() => {
    for (const name of M.FS.readdir(picturesDir)) {
      if (name === '.' || name === '..') continue;
      const path = picturesDir + '/' + name;
      const bytes = M.FS.readFile(path);
      M.FS.unlink(path);
      page.downloads.push(name);
      download(name, bytes, 'image/png');
    }
  }, 500);
}

function scale() {
  const choice = document.getElementById('size').value;
  const stage = document.getElementById('stage');
  const room = stage.getBoundingClientRect();
  let factor;
  if (choice === 'fit') {
    // Whole steps while they fit, else the largest that fits.
    const fit = Math.min(room.width / 640, room.height / 480);
    factor = fit >= 1 ? Math.floor(fit) : fit;
  } else {
    factor = Number(choice);
  }
  screen.style.width = 640 * factor + 'px';
  screen.style.height = 480 * factor + 'px';
  screen.dataset.scale = factor;
  document.getElementById('windows').style.transform = `scale(${factor})`;
  page.windows.reposition();
}

// A tap is a left click, a long press a right one, a finger moving moves
// the pointer; the page makes the clicks itself (SDL's own mouse from
// touches is off), so a long press is no left click as well.
function touch() {
  let timer = null;
  let fired = false;
  let point = null;
  const send = (type, button) => canvas.dispatchEvent(new MouseEvent(type, {
    bubbles: true, button, buttons: type === 'mousedown' ? (button === 2 ? 2 : 1) : 0,
    clientX: point.clientX, clientY: point.clientY,
  }));
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    point = e.touches[0];
    fired = false;
    send('mousemove', 0);
    timer = setTimeout(() => { fired = true; send('mousedown', 2); send('mouseup', 2); }, 500);
  });
  canvas.addEventListener('touchmove', (e) => {
    e.preventDefault();
    clearTimeout(timer);
    point = e.touches[0];
    send('mousemove', 0);
  });
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    clearTimeout(timer);
    if (point && !fired) { send('mousedown', 0); send('mouseup', 0); }
    point = null;
  });
  canvas.addEventListener('touchcancel', () => { clearTimeout(timer); point = null; });
}

async function readEntries(entry, prefix, out) {
  if (entry.isFile) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    out.push({ path: prefix + entry.name, file });
    return;
  }
  const reader = entry.createReader();
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (!batch.length) break;
    for (const child of batch) await readEntries(child, prefix + entry.name + '/', out);
  }
}

// A game folder goes into the store's library, then the page plays it.
async function openFolder(M, files) {
  if (!files.length) return;
  const name = files[0].path.split('/')[0];
  status.textContent = 'Copying ' + name + '…';
  for (const { path, file } of files) {
    const target = library + '/' + path;
    mkdirs(M.FS, target.substring(0, target.lastIndexOf('/')));
    M.FS.writeFile(target, new Uint8Array(await file.arrayBuffer()));
  }
  await syncStore(M, false);
  const next = new URLSearchParams(location.search);
  next.set('game', name);
  location.search = next.toString();
}

function wire(M) {
  document.getElementById('size').addEventListener('change', scale);
  window.addEventListener('resize', scale);
  scale();
  touch();
  document.getElementById('english').checked = english;
  document.getElementById('english').addEventListener('change', (e) => {
    const next = new URLSearchParams(location.search);
    if (e.target.checked) next.set('lang', 'en'); else next.delete('lang');
    location.search = next.toString();
  });
  document.getElementById('fullscreen').addEventListener('click', () => {
    document.getElementById('stage').requestFullscreen().then(scale).catch(() => {});
  });
  document.addEventListener('fullscreenchange', scale);
  document.getElementById('folder').addEventListener('change', (e) => {
    openFolder(M, [...e.target.files].map((file) => ({ path: file.webkitRelativePath || file.name, file })));
  });
  document.body.addEventListener('dragover', (e) => e.preventDefault());
  document.body.addEventListener('drop', async (e) => {
    e.preventDefault();
    const out = [];
    for (const item of e.dataTransfer.items) {
      const entry = item.webkitGetAsEntry && item.webkitGetAsEntry();
      if (entry) await readEntries(entry, '', out);
    }
    openFolder(M, out);
  });
  document.getElementById('export').addEventListener('click', () => {
    for (const name of M.FS.readdir(saveDir)) {
      if (/\.qx$/i.test(name)) download(name, M.FS.readFile(saveDir + '/' + name), 'application/octet-stream');
    }
  });
  document.getElementById('import').addEventListener('change', async (e) => {
    for (const file of e.target.files) M.FS.writeFile(saveDir + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
    await syncStore(M, false);
    status.textContent = e.target.files.length + ' save file(s) imported';
  });
  canvas.focus();
}

config.quenlowWindows = new PageWindows(document.getElementById('windows'), document.getElementById('stage'), config);
page.windows = config.quenlowWindows;

const script = document.createElement('script');
script.src = 'quenlow.js';
script.onload = () => {
  createQuenlow(config).then((M) => {
    page.Module = M;
    wire(M);
    watchFirstPicture();
    watchPictures(M);
    // The store is read (a run dependency) before the runtime starts.
    M.callMain(args);
  });
};
document.body.appendChild(script);
