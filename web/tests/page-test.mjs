// The page in Debian's headless Chromium with real clicks: the title, pages
// advanced, the settings dialog as its own element, a setting changed and
// seen in IndexedDB, a save, a reload, a load that restores the banks, the
// music, and a game folder opened from the picker.
//   node page-test.mjs SITE_DIR GAME_DIR
import { cpSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve, launch } from './browser.mjs';

const [siteDir, gameDir] = process.argv.slice(2);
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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = () => page.evaluate(() => {
  const M = window.quenlowPage.Module;
  const p = M && M._quenlow_page_state();
  if (!p) return null;
  const text = M.UTF8ToString(p);
  M._free(p);
  return JSON.parse(text);
});
// Until the engine waits for the player (and the page has drawn it).
async function waits(timeout = 20000) {
  await page.waitForFunction(() => {
    const M = window.quenlowPage.Module;
    return M && M._quenlow_page_waits && M._quenlow_page_waits() === 1;
  }, { timeout, polling: 50 });
  await sleep(100);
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
}
async function move(x, y) {
  const [px, py] = await at(x, y);
  await page.mouse.move(px, py);
}
async function start(url) {
  await page.goto(url);
  await page.waitForFunction(() => window.quenlowPage && window.quenlowPage.firstPicture !== null, { timeout: 30000 });
  await waits();
}
async function storeFiles() {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(files); return; }
        if (c.value.contents) files[c.key] = new TextDecoder('latin1').decode(c.value.contents);
        c.continue();
      };
    };
  }));
}
async function advance(times) {
  for (let i = 0; i < times; ++i) {
    await click(320, 200);
    await sleep(150);
    await waits();
  }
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
  await sleep(300);
  await move(40, 30);
  await sleep(100);
  await click(40, 30);
  await page.waitForFunction(() => window.quenlowPage.windows.visible().length > 0, { timeout: 5000 });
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
  await sleep(500);
  let files = await storeFiles();
  const ini = Object.entries(files).find(([k]) => k.endsWith('/config/settings.ini'));
  check('a changed setting is in IndexedDB', ini && /BGM=1/.test(ini[1]), ini ? ini[1].replace(/\r?\n/g, ' | ') : 'no settings.ini');
  await page.mouse.click(box.x + 24, box.y + 85);
  await sleep(300);
  await page.click('.side-window .side-title button');
  await page.waitForFunction(() => window.quenlowPage.windows.visible().length === 0, { timeout: 5000 });
  check('the dialog closes with its close box', true);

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
  await sleep(300);
  await waits();
  await click(80, 200);
  await sleep(300);
  await move(50, 49);
  await sleep(100);
  await click(50, 49);
  await sleep(500);
  await waits();
  const saved = await state();
  files = await storeFiles();
  const saves = Object.keys(files).filter((k) => /\/saves\/.+\.qx$/i.test(k));
  check('a save is written through to IndexedDB', saves.length > 0, saves.join(', '));

  // A reload, then the system menu's load entry and slot 1.
  await start(site.url);
  await advance(1);
  await click(400, 300, 'right');
  await sleep(300);
  await move(50, 70);
  await sleep(100);
  await click(50, 70);
  await sleep(300);
  await move(50, 49);
  await sleep(100);
  await click(50, 49);
  await sleep(500);
  await waits();
  const loaded = await state();
  const banks = (x) => JSON.stringify([x.vVars, x.sVars, x.eVars, x.flags]);
  check('after a reload a load restores the banks', banks(loaded) === banks(saved) && banks(saved) !== banks(title), `saved ${banks(saved)}, loaded ${banks(loaded)}, at the title ${banks(title)}`);

  // A game folder from the picker, its names in capitals: found as natively.
  const folder = join(mkdtempSync(join(tmpdir(), 'quenlow-folder-')), 'MyGame');
  for (const part of ['mg_data.stf', 'GRA', 'MIDI', 'wave']) cpSync(join(gameDir, part), join(folder, part), { recursive: true });
  renameSync(join(folder, 'mg_data.stf'), join(folder, 'MG_DATA.STF'));
  const input = await page.$('#folder');
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), input.uploadFile(folder)]);
  await page.waitForFunction(() => window.quenlowPage && window.quenlowPage.firstPicture !== null, { timeout: 30000 });
  await waits();
  const other = await state();
  check('a game folder opened from the picker plays', new URL(page.url()).searchParams.get('game') === 'MyGame' && other.scriptActive !== 0,
    page.url());
  rmSync(join(folder, '..'), { recursive: true, force: true });
} catch (e) {
  check('the page test ran to its end', false, e.stack);
  console.log(log.slice(-30).join('\n'));
} finally {
  await close();
  site.close();
}
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
