// The browser build's figures: the first picture from the start of the page
// over loopback, the size of each file and gzipped, what the page fetched
// before the title, and the playthrough's time under node against native.
//   node bench.mjs SITE_DIR [RUNS]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch } from './browser.mjs';

const [siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);

const gz = {};
function walk(dir, prefix = '') {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) { walk(path, prefix + name + '/'); continue; }
    const bytes = readFileSync(path);
    gz['/' + prefix + name] = { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  }
}
walk(siteDir);
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
console.log('file sizes (bytes, gzipped):');
for (const [path, size] of Object.entries(gz)) console.log(`  ${path}: ${mb(size.bytes)}, ${mb(size.gzipped)}`);
const engine = gz['/quenlow.wasm'].gzipped + gz['/quenlow.js'].gzipped;
console.log(`engine .wasm + .js gzipped: ${mb(engine)} (limit 1.5 MB: ${engine <= 1.5 * 1048576 ? 'within' : 'over'})`);

const times = [];
let beforeTitle = 0;
let beforeTitleFiles = [];
for (let i = 0; i < runs; ++i) {
  const site = await serve(siteDir);
  const { browser, close } = await launch();
  const page = await browser.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => window.quenlowPage && window.quenlowPage.firstPicture !== null, { timeout: 30000 });
  const first = await page.evaluate(() => window.quenlowPage.firstPicture);
  const origin = await page.evaluate(() => performance.timeOrigin);
  times.push(first);
  if (i === 0) {
    // What the server had sent when the first picture was up.
    const served = site.sent.filter((s) => s.at <= origin - performance.timeOrigin + first + 1);
    beforeTitleFiles = served.map((s) => s.path === '/' ? '/index.html' : s.path);
    beforeTitle = beforeTitleFiles.reduce((sum, p) => sum + (gz[p] ? gz[p].gzipped : 0), 0);
  }
  await close();
  site.close();
}
times.sort((a, b) => a - b);
console.log(`first picture from page start: median ${times[times.length >> 1].toFixed(0)} ms, ` +
  `best ${times[0].toFixed(0)} ms, worst ${times[times.length - 1].toFixed(0)} ms over ${runs} loads (limit 400 ms)`);
console.log(`fetched before the title, gzipped: ${mb(beforeTitle)} (${beforeTitleFiles.join(' ')}; limit 12 MB)`);
