// The page in Debian's headless Chromium with real clicks: the title, pages
// advanced, the settings dialog as its own element, a setting changed and
// seen in IndexedDB, a save, a reload, a load that restores the banks, the
// music, a game folder opened from the picker, the variable editor and the
// script loader's file dialog as their own elements taking clicks, and
// touch (a tap a left click, a long press a right one). Each step waits for
// the engine to have taken it and played it out (settled), not for a time.
//   node page-test.mjs SITE_DIR GAME_DIR QUENLOW_STF
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch } from './browser.mjs';

const [siteDir, gameDir, stfTool] = process.argv.slice(2);
const results = [];
let failed = 0;
function check(name, ok, detail = '') {
  results.push({ name, ok });
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

const site = await serve(siteDir);
const { browser, close } = await launch();
const page = await browser.newPage();
const log = [];
page.on('console', (m) => log.push(m.text()));
page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
// The store's files by path, read from IndexedDB in the page.
await page.evaluateOnNewDocument(() => {
  window.quenlowStoreFiles = () => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = {};
      const cursor = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(files); return; }
        if (c.value.contents) files[c.key] = new TextDecoder('latin1').decode(c.value.contents);
        c.continue();
      };
    };
  });
});
const storeFiles = () => page.evaluate(() => window.quenlowStoreFiles());
// The pixels of a side window's canvas within [left, top, right, bottom]
// whose colour passes `test` (an expression of r, g and b).
await page.evaluateOnNewDocument(() => {
  window.quenlowCountPixels = (title, rect, test) => {
    const frame = [...document.querySelectorAll('.side-window')]
      .find((f) => f.querySelector('.side-title span').textContent === title);
    if (!frame) return 0;
    const [left, top, right, bottom] = rect;
    const d = frame.querySelector('canvas').getContext('2d').getImageData(left, top, right - left, bottom - top).data;
    const pass = new Function('r', 'g', 'b', 'return ' + test);
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (pass(d[i], d[i + 1], d[i + 2])) n++;
    return n;
  };
});

const state = () => page.evaluate(() => {
  const M = window.quenlowPage.Module;
  const p = M && M._quenlow_page_state();
  if (!p) return null;
  const text = M.UTF8ToString(p);
  M._free(p);
  return JSON.parse(text);
});
// Until the engine has taken every input event sent, waits for the player,
// and its state has stayed as it is over 150 ms of its own clock: what the
// last click or move set going has played out, and the page shows it.
async function settled(timeout = 20000) {
  await page.evaluate(() => { window.quenlowSettle = null; });
  await page.waitForFunction(() => {
    const M = window.quenlowPage.Module;
    if (!M || !M._quenlow_page_state || M._quenlow_page_pending() !== 0 || M._quenlow_page_waits() !== 1) {
      window.quenlowSettle = null;
      return false;
    }
    const p = M._quenlow_page_state();
    const s = JSON.parse(M.UTF8ToString(p));
    M._free(p);
    // What moves on by itself while the player is waited for.
    const time = s.time;
    for (const clock of ['time', 'tickCount', 'waitTicks', 'musicPollTicks', 'random']) delete s[clock];
    const key = JSON.stringify(s);
    const seen = window.quenlowSettle;
    if (!seen || seen.key !== key) {
      window.quenlowSettle = { key, time };
      return false;
    }
    return time - seen.time >= 150;
  }, { timeout, polling: 25 });
}
// Whether a condition of the page comes to hold within ten seconds.
function comes(condition, ...args) {
  return page.waitForFunction(condition, { timeout: 10000, polling: 50 }, ...args).then(() => true, () => false);
}
async function canvasBox() {
  return page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return { x: b.left, y: b.top, s: b.width / 640 }; });
}
async function at(x, y) {
  const b = await canvasBox();
  return [b.x + (x + 0.5) * b.s, b.y + (y + 0.5) * b.s];
}
async function click(x, y, button = 'left') {
  const [px, py] = await at(x, y);
  await page.mouse.click(px, py, { button });
  await settled();
}
async function move(x, y) {
  const [px, py] = await at(x, y);
  await page.mouse.move(px, py);
  await settled();
}
// A side window's canvas by its title, and a point on it in its pixels.
async function sideWindow(title) {
  if (!await comes((t) => window.quenlowPage.windows.visible().some((w) => w.title === t), title)) {
    throw new Error('no window ' + title + ' came up');
  }
  const frames = await page.$$('.side-window');
  for (const frame of frames) {
    if ((await frame.$eval('.side-title span', (e) => e.textContent)) !== title) continue;
    const canvas = await frame.$('canvas');
    const size = await canvas.evaluate((c) => [c.width, c.height]);
    // Where the window is now: it may have moved since.
    const at = async (x, y) => {
      const box = await canvas.boundingBox();
      return [box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]];
    };
    return { canvas, size, at };
  }
  throw new Error('no window ' + title);
}
const countPixels = (title, rect, test) => page.evaluate((...a) => window.quenlowCountPixels(...a), title, rect, test);
async function start(url) {
  await page.goto(url);
  await page.waitForFunction(() => window.quenlowPage && window.quenlowPage.firstPicture !== null, { timeout: 30000 });
  await settled();
}
async function advance(times) {
  for (let i = 0; i < times; ++i) await click(320, 200);
}
// A game folder through the page's picker; the page goes over to it.
async function openFolder(folder) {
  const input = await page.$('#folder');
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), input.uploadFile(folder)]);
  await page.waitForFunction(() => window.quenlowPage && window.quenlowPage.firstPicture !== null, { timeout: 30000 });
  await settled();
}
// A small game of our own: the demo's pictures and sounds, and scripts
// whose five choices reach the system menu's hidden entries.
function probeGame(root) {
  const folder = join(root, 'Probe');
  for (const part of ['GRA', 'MIDI', 'wave']) cpSync(join(gameDir, part), join(folder, part), { recursive: true });
  const scripts = join(root, 'scripts');
  mkdirSync(scripts);
  writeFileSync(join(scripts, 'main.txt'),
    '*calc V000=4321\n*gra A001,0\nはじめ▼\n*select 5\n一\n二\n三\n四\n五\n:CASE4\nよん▼\n:CASE5\nご▼\n');
  writeFileSync(join(scripts, 'opening.txt'), '*calc V001=7\nおわり▼\n');
  execFileSync(stfTool, ['pack', scripts, join(folder, 'mg_data.stf')]);
  mkdirSync(join(folder, 'txt'));
  writeFileSync(join(folder, 'txt', 'OPENING.TXT'), '*');
  return folder;
}
// The choice `item` (1-based) of the probe's five taken, which leaves it
// under the pointer; then the system menu, clicked before the pointer moves.
async function hiddenEntry(item) {
  await start(site.url + '?game=Probe');
  await advance(1);
  const y = 36 * item - 2;
  await move(100, y);
  const hover = (await state()).menuHover;
  await click(100, y);
  await click(320, 200, 'right');
  const menu = (await state()).menuMode;
  await page.mouse.down();
  await page.mouse.up();
  return { hover, menu };
}

try {
  await start(site.url);
  const title = await state();
  const firstPicture = await page.evaluate(() => window.quenlowPage.firstPicture);
  check('the title is up and waits for a click', title && title.clickWait !== 0 || title.menuMode !== 0,
    `first picture ${firstPicture.toFixed(0)} ms`);

  await advance(1);
  const dusk = await state();
  check('a click advances the pages', dusk.scriptPos !== title.scriptPos, `scriptPos ${title.scriptPos} -> ${dusk.scriptPos}`);

  // The system menu's settings entry: the dialog is its own element.
  await click(320, 200, 'right');
  await move(40, 30);
  await click(40, 30);
  await comes(() => window.quenlowPage.windows.visible().length > 0);
  const shown = await page.evaluate(() => window.quenlowPage.windows.visible());
  const mainCanvas = await page.$eval('#canvas', (c) => [c.width, c.height]);
  check('the settings dialog opens as its own element', shown.length === 1 && shown[0].title === 'システム設定',
    JSON.stringify(shown));
  check('the main picture keeps its canvas', mainCanvas[0] === 640 && mainCanvas[1] === 480, mainCanvas.join('x'));
  await page.screenshot({ path: join(tmpdir(), 'quenlow-settings.png') });

  // BGM off: the second item of its group; the store has it at once.
  const dialog = await page.$('.side-window canvas');
  const box = await dialog.boundingBox();
  await page.mouse.click(box.x + 24, box.y + 101);
  await settled();
  const settingIn = (pattern) => comes(async (p) => Object.entries(await window.quenlowStoreFiles())
    .some(([k, v]) => k.endsWith('/config/settings.ini') && new RegExp(p).test(v)), pattern);
  const bgmOff = await settingIn('BGM=1');
  const ini = Object.entries(await storeFiles()).find(([k]) => k.endsWith('/config/settings.ini'));
  check('a changed setting is in IndexedDB', bgmOff, ini ? ini[1].replace(/\r?\n/g, ' | ') : 'no settings.ini');
  await page.mouse.click(box.x + 24, box.y + 85);
  await settled();
  check('the setting changed back is in IndexedDB', await settingIn('BGM=0'));
  await page.click('.side-window .side-title button');
  check('the dialog closes with its close box', await comes(() => window.quenlowPage.windows.visible().length === 0));
  await settled();

  const playing = (await state()).audio.filter((a) => a.startsWith('playing '));
  check('the music track plays', playing.some((a) => /\.mid$/i.test(a)), playing.join(', '));

  const synthEvents = await page.evaluate(() => window.quenlowPage.synth.events);
  check('the music plays through FluidSynth', synthEvents.includes('soundfont') && synthEvents.includes('play'),
    synthEvents.join(','));

  // On to the choice, then the move menu's save button and slot 1.
  await advance(13);
  let s = await state();
  for (let i = 0; i < 6 && s.menuMode === 0; ++i) { await advance(1); s = await state(); }
  const sounds = (await state()).audio.filter((a) => a.startsWith('playing '));
  check('a voice plays through SDL_mixer', sounds.some((a) => /wave\/v\/.*\.wav$/i.test(a)), sounds.join(', '));
  await move(100, 70);
  await click(100, 70);
  await click(80, 200);
  await move(50, 49);
  await click(50, 49);
  const saved = await state();
  const written = await comes(async () => Object.keys(await window.quenlowStoreFiles()).some((k) => /\/saves\/.+\.qx$/i.test(k)));
  const saves = Object.keys(await storeFiles()).filter((k) => /\/saves\/.+\.qx$/i.test(k));
  check('a save is written through to IndexedDB', written, saves.join(', '));

  // A reload, then the system menu's load entry and slot 1.
  await start(site.url);
  await advance(1);
  await click(400, 300, 'right');
  await move(50, 70);
  await click(50, 70);
  await move(50, 49);
  await click(50, 49);
  const loaded = await state();
  const banks = (x) => JSON.stringify([x.vVars, x.sVars, x.eVars, x.flags]);
  check('after a reload a load restores the banks', banks(loaded) === banks(saved) && banks(saved) !== banks(title), `saved ${banks(saved)}, loaded ${banks(loaded)}, at the title ${banks(title)}`);

  // A game folder from the picker, its names in capitals: found as natively.
  const root = mkdtempSync(join(tmpdir(), 'quenlow-folder-'));
  const folder = join(root, 'MyGame');
  for (const part of ['mg_data.stf', 'GRA', 'MIDI', 'wave']) cpSync(join(gameDir, part), join(folder, part), { recursive: true });
  renameSync(join(folder, 'mg_data.stf'), join(folder, 'MG_DATA.STF'));
  await openFolder(folder);
  const other = await state();
  check('a game folder opened from the picker plays', new URL(page.url()).searchParams.get('game') === 'MyGame' && other.scriptActive !== 0,
    page.url());
  const faces = await page.evaluate(() => window.quenlowPage.Module.FS.readdir('/fonts').filter((n) => n.endsWith('.ttf'))
    .map((n) => [n, window.quenlowPage.Module.FS.stat('/fonts/' + n).size]));
  check('an opened game draws with the whole faces', faces.length === 3 && faces.every(([, size]) => size > 4000000),
    JSON.stringify(faces));

  // The variable editor: the fifth choice leaves 5 under the pointer, the
  // system menu's hidden fifth entry opens it as an element of its own. A
  // click on "Value" in "View" and one on the grid's first cell show V000
  // in the edit box.
  await openFolder(probeGame(root));
  const fifth = await hiddenEntry(5);
  check('the fifth choice stays under the pointer, the system menu opens', fifth.hover === 5 && fifth.menu === 2,
    JSON.stringify(fifth));
  const editor = await sideWindow('Form4');
  // Natively it hangs below the main window, where a page may have no room:
  // it stays within the page's stage.
  const inStage = await page.evaluate(() => {
    const frame = [...document.querySelectorAll('.side-window')].find((f) => f.textContent.includes('Form4'));
    const f = frame.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return f.left >= stage.left && f.top >= stage.top && f.right <= stage.right && f.bottom <= stage.bottom;
  });
  check('the variable editor opens as its own element, within the page', editor.size[0] === 543 &&
    editor.size[1] === 400 && inStage, `${editor.size.join('x')}, within the stage: ${inStage}`);
  const editBox = [483, 19, 526, 33];
  const dark = 'g < 64';
  const emptyBox = await countPixels('Form4', editBox, dark);
  const light = 'r > 192 && g > 192 && b > 192';
  await page.mouse.click(...await editor.at(100, 21));
  await comes((...a) => window.quenlowCountPixels(...a) > 20, 'Form4', [48, 60, 80, 76], light);
  const valueView = await countPixels('Form4', [48, 60, 80, 76], light);
  await page.mouse.click(...await editor.at(40, 65));
  await comes((...a) => window.quenlowCountPixels(...a) > 10, 'Form4', editBox, dark);
  const shownValue = await countPixels('Form4', editBox, dark);
  const form4 = (await state()).form4;
  check('its grid shows the values and a click puts one in the edit box', emptyBox === 0 && valueView > 20 &&
    shownValue > 10 && form4.edit === '4321', `edit box ${emptyBox} -> ${shownValue} dark pixels, ` +
    `${valueView} light ones in the first cell; ${JSON.stringify(form4)}`);
  const mainStill = await page.$eval('#canvas', (c) => [c.width, c.height]);
  check('the main picture keeps its canvas beside the editor', mainStill[0] === 640 && mainStill[1] === 480, mainStill.join('x'));

  // The script loader: the fourth choice and the hidden fourth entry open
  // the file dialog; a click on its first row (txt/OPENING.TXT) runs that
  // script.
  const fourth = await hiddenEntry(4);
  const files = await sideWindow('ファイルを開く');
  check('the script loader opens the file dialog as its own element',
    fourth.hover === 4 && files.size[0] === 360 && files.size[1] === 316, `${JSON.stringify(fourth)}, ${files.size.join('x')}`);
  // The click goes once the row is lit under the pointer.
  await page.mouse.move(...await files.at(300, 42));
  await comes(() => window.quenlowCountPixels('ファイルを開く', [300, 42, 301, 43], 'r === 0 && g === 0 && b === 128') === 1);
  await page.mouse.click(...await files.at(300, 42));
  const closedDialog = await comes(() => !window.quenlowPage.windows.visible().some((w) => w.title === 'ファイルを開く'));
  await settled();
  const loadedScript = await state();
  check('a click on its row runs the chosen script', closedDialog && loadedScript.vVars['1'] === 7,
    `${loadedScript.script}, ${JSON.stringify(loadedScript.vVars)}`);

  // Touch: a tap is a left click (the page advances), a long press a right
  // one (the system menu opens, and the press is no left click as well).
  await page.setViewport({ width: 1000, height: 800, hasTouch: true });
  await start(site.url);
  const before = await state();
  await page.touchscreen.tap(...await at(320, 200));
  await settled();
  const tapped = await state();
  check('a tap advances as a left click', tapped.scriptPos !== before.scriptPos && tapped.menuMode === 0,
    `scriptPos ${before.scriptPos} -> ${tapped.scriptPos}, menuMode ${tapped.menuMode}`);
  await page.touchscreen.touchStart(...await at(320, 400));
  const menuUp = await comes(() => {
    const M = window.quenlowPage.Module;
    const p = M._quenlow_page_state();
    const s = JSON.parse(M.UTF8ToString(p));
    M._free(p);
    return s.menuMode === 2;
  });
  await page.touchscreen.touchEnd();
  await settled();
  const pressed = await state();
  check('a long press opens the system menu as a right click, and no more', menuUp && pressed.menuMode === 2 &&
    pressed.scriptPos === tapped.scriptPos, `menuMode ${tapped.menuMode} -> ${pressed.menuMode}, scriptPos ` +
    `${tapped.scriptPos} -> ${pressed.scriptPos}`);
  rmSync(root, { recursive: true, force: true });
} catch (e) {
  check('the page test ran to its end', false, e.stack);
  console.log(log.slice(-30).join('\n'));
} finally {
  await close();
  site.close();
}
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
