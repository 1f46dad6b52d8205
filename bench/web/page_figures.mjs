// The web build's figures in headless Chromium: the first frame's time from the start of the page's
// load (median over fresh browser contexts, so nothing is cached), and frames per second while the
// built-in player plays. Needs build/web (scripts/web build) and the browser tests' puppeteer-core.
//   node bench/web/page_figures.mjs [LOADS (default 5)] [PLAY SECONDS (default 5)]
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tests/web/serve.mjs';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const folder = fileURLToPath(new URL('../../build/web', import.meta.url));
const loads = Number(process.argv[2] ?? 5);
const playSeconds = Number(process.argv[3] ?? 5);
const chromium = [process.env.BOLTBOX_CHROMIUM, '/usr/bin/chromium-headless-shell'].find((path) => path && existsSync(path));
const phone = { width: 400, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(folder);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-gpu', '--mute-audio'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
try {
  const firstFrames = [];
  let page;
  for (let load = 0; load < loads; load++) {
    const context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.boltbox?.firstFrameMs != null, { timeout: 120_000 });
    firstFrames.push(await page.evaluate(() => window.boltbox.firstFrameMs));
    if (load < loads - 1) await context.close();
  }
  console.log(`first frame from page load: median ${Math.round(median(firstFrames))} ms ` +
    `(${firstFrames.map(Math.round).join(', ')})`);

  await page.waitForFunction(() => window.boltbox.state().playing, { timeout: 120_000, polling: 100 });
  await page.evaluate(() => window.boltbox.autoplay(true));
  const perSecond = await page.evaluate(async (seconds) => {
    const rates = [];
    for (let second = 0; second < seconds; second++) {
      const frames = window.boltbox.state().frames;
      const start = performance.now();
      await new Promise((done) => setTimeout(done, 1000));
      rates.push((window.boltbox.state().frames - frames) * 1000 / (performance.now() - start));
    }
    return rates;
  }, playSeconds);
  console.log(`frames per second while the built-in player plays: median ${median(perSecond).toFixed(1)} ` +
    `(${perSecond.map((rate) => rate.toFixed(1)).join(', ')})`);
} finally {
  await browser.close();
  server.close();
}
