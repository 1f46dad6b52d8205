// The web build in headless Chromium: the page loads and draws, touches on level 1 move screws,
// the game follows the phone turning, and the profile outlives a reload in the middle of play.
// Reads the game's own state through the page (window.boltbox.state()). Needs build/web (scripts/web
// builds it); scripts/web test runs it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const folder = resolve(process.env.BOLTBOX_WEB_DIR ?? join(here, '../../build/web'));
// Generous: the page is compiled and drawn in software on a machine shared with other builds.
const patience = 90_000;

function chromium() {
  const candidates = [process.env.BOLTBOX_CHROMIUM, '/usr/bin/chromium-headless-shell', '/usr/bin/chromium'];
  const found = candidates.find((path) => path && existsSync(path));
  assert.ok(found, 'no Chromium: set BOLTBOX_CHROMIUM or install chromium-headless-shell');
  return found;
}

let server;
let browser;
let profileDir;
let page;
let url;

before(async () => {
  assert.ok(existsSync(join(folder, 'index.html')), `${folder}/index.html is missing: run scripts/web first`);
  server = await serve(folder);
  url = `http://127.0.0.1:${server.address().port}/index.html`;
  profileDir = mkdtempSync(join(tmpdir(), 'boltbox-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-gpu', '--mute-audio'];
  // Chromium refuses to start as root with its sandbox on; a player's browser keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profileDir, args });
  page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') console.log(`page: ${message.text()}`);
  });
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(phone(400, 720));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profileDir) rmSync(profileDir, { recursive: true, force: true });
});

// A phone of two device pixels to a CSS pixel, with touch; 400×720 is held upright.
const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

const state = () => page.evaluate(() => window.boltbox.state());

const canvasSize = () => page.evaluate(() => {
  const element = document.getElementById('canvas');
  return { width: element.width, height: element.height, css: element.getBoundingClientRect().toJSON() };
});

async function until(what, check) {
  const start = Date.now();
  for (;;) {
    const seen = await state();
    if (check(seen)) return seen;
    if (Date.now() - start > patience) assert.fail(`waited for ${what}; the game: ${JSON.stringify(seen)}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

async function openPage() {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.boltbox && window.boltbox.firstFrameMs !== null, { timeout: patience });
  return page.evaluate(() => window.boltbox.firstFrameMs);
}

const levelInPlay = (seen) => seen.playing && seen.screws.length > 0;

function moved(before, now) {
  return before.screws.filter((screw) => {
    const later = now.screws.find((other) => other.id === screw.id);
    return !later || Math.hypot(later.x - screw.x, later.y - screw.y) > 2;
  }).map((screw) => screw.id);
}

test('the page loads, draws its first frame and fills the window at the device pixel ratio', async () => {
  const firstFrame = await openPage();
  console.log(`first frame: ${Math.round(firstFrame)} ms after the page began to load`);
  const canvas = await canvasSize();
  assert.equal(canvas.css.width, 400);
  assert.equal(canvas.css.height, 720);
  assert.deepEqual([canvas.width, canvas.height], [800, 1440]);
  assert.equal(await page.evaluate(() => document.getElementById('loading').classList.contains('gone')), true);
});

test('two touches on level 1 move two screws, each touch one press', async () => {
  let seen = await until('level 1 in play', levelInPlay);
  assert.equal(seen.level, 1);
  for (let tap = 0; tap < 2; tap++) {
    const screw = seen.screws.find((candidate) => candidate.free);
    assert.ok(screw, `no screw free to take: ${JSON.stringify(seen.screws)}`);
    await page.touchscreen.tap(screw.x, screw.y);
    const before = seen;
    seen = await until(`screw ${screw.id} to move`, (now) => moved(before, now).includes(screw.id));
    assert.equal(seen.presses, before.presses + 1, 'a touch reached the game more than once');
    seen = await until('the screws to settle', (now) => now.frames > seen.frames + 30);
  }
  const start = await state();
  const startMs = await page.evaluate(() => performance.now());
  await new Promise((done) => setTimeout(done, 2000));
  const end = await state();
  const endMs = await page.evaluate(() => performance.now());
  console.log(`frames per second while playing: ${((end.frames - start.frames) * 1000 / (endMs - startMs)).toFixed(1)}`);
});

test('the game follows the phone turning and back: an upright column on its side, screen size, board and touches', async () => {
  // The page keeps the game upright: at most three quarters of the height across, in the middle.
  async function turn(width, height) {
    await page.setViewport(phone(width, height));
    const across = Math.min(width, height * 3 / 4);
    const seen = await until(`the game at ${width}×${height}`,
      (now) => now.screen.width === 2 * across && now.screen.height === 2 * height && levelInPlay(now));
    const canvas = await canvasSize();
    assert.deepEqual([canvas.width, canvas.height, canvas.css.width, canvas.css.height, canvas.css.left],
      [2 * across, 2 * height, across, height, (width - across) / 2]);
    return { seen: await until('the board laid out afresh', (now) => now.frames > seen.frames + 10), left: canvas.css.left };
  }
  async function take(seen, left) {
    const screw = seen.screws.find((candidate) => candidate.free);
    assert.ok(screw, `no screw free to take: ${JSON.stringify(seen.screws)}`);
    await page.touchscreen.tap(left + screw.x, screw.y);
    await until(`screw ${screw.id} to move`, (now) => moved(seen, now).includes(screw.id));
    return screw.id;
  }
  const upright = await state();
  const turned = await turn(720, 400);
  assert.notDeepEqual(moved(upright, turned.seen), [], 'the board kept its upright places on its side');
  const takenOnItsSide = await take(turned.seen, turned.left);
  const back = await turn(400, 720);
  assert.deepEqual(moved(upright, back.seen).filter((id) => id !== takenOnItsSide), [],
    'the board is back in its upright places');
  await take(back.seen, back.left);
});

test('a reload in the middle of play keeps the level and the coins', async () => {
  await page.evaluate(() => window.boltbox.autoplay(true));
  const won = await until('level 1 won and level 2 in play', (seen) => seen.level >= 2 && levelInPlay(seen));
  await page.evaluate(() => window.boltbox.autoplay(false));
  assert.ok(won.coins > 0, 'the win paid no coins');
  await page.waitForFunction(() => window.boltbox.profile.saved >= window.boltbox.state().writes,
    { timeout: patience });
  const files = await page.evaluate(() => FS.readdir(window.boltbox.profile.folder));
  assert.ok(files.includes('prefs.db'), `the profile folder holds ${files}`);
  assert.ok(!files.some((name) => name.endsWith('-wal') || name.endsWith('-shm')), `write-ahead log files: ${files}`);
  const kept = await state();

  await openPage();
  const back = await until('the game back after the reload', (seen) => seen.frames > 10);
  assert.equal(back.level, kept.level);
  assert.equal(back.coins, kept.coins);
  await page.screenshot({ path: join(folder, 'screenshot.png') });
});
