// The browser build's figures: the first picture from the start of the page
// over loopback, the size of each file and gzipped, what the page fetched
// before the title, and a transition's frame in the browser against native.
//   node bench.mjs BUILD/web [RUNS]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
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

// The work of one transition frame, kind by kind: the transitions benchmark
// natively and built for the browser, in Chromium, one after the other.
const build = dirname(resolve(siteDir));
const benchArgs = ['--benchmark_format=json', '--benchmark_filter=BM_Transition', '--benchmark_min_time=0.2'];
const frameTimes = (json) => Object.fromEntries(JSON.parse(json).benchmarks.map((b) => [b.name, b.frame_us]));
const native = frameTimes(execFileSync(join(build, 'bench/transitions/bench_transitions'), benchArgs,
  // What the engine says of the benchmark's empty game folder is left out.
  { encoding: 'utf8', maxBuffer: 1 << 24, stdio: ['ignore', 'pipe', 'ignore'] }));
const benchSite = await serve(join(build, 'web-build/bench'));
const { browser: benchBrowser, close: closeBench } = await launch();
const benchPage = await benchBrowser.newPage();
await benchPage.goto(benchSite.url + '?' + benchArgs.map(encodeURIComponent).join('&'));
await benchPage.waitForFunction(() => window.bench.done, { timeout: 600000, polling: 500 });
const { status, out } = await benchPage.evaluate(() => ({ status: window.bench.status, out: window.bench.out.join('\n') }));
await closeBench();
benchSite.close();
if (status !== 0) throw new Error(`the browser's transitions benchmark ended with ${status}`);
const inBrowser = frameTimes(out);
const ratios = [];
console.log('a transition frame, µs (native, browser, ratio):');
for (const [name, us] of Object.entries(native)) {
  if (!(name in inBrowser)) throw new Error(`the browser's benchmark has no ${name}`);
  const ratio = inBrowser[name] / us;
  ratios.push(ratio);
  console.log(`  ${name}: ${us.toFixed(0)}, ${inBrowser[name].toFixed(0)}, ${ratio.toFixed(2)}x`);
}
ratios.sort((a, b) => a - b);
const worst = ratios[ratios.length - 1];
console.log(`transition frame in the browser against native: median ${ratios[ratios.length >> 1].toFixed(2)}x, ` +
  `worst ${worst.toFixed(2)}x over ${ratios.length} kinds (limit 2x: ${worst <= 2 ? 'within' : 'over'})`);
