// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The page played as a player plays it, in Debian's headless Chromium with real key events:
// the first frame with the score in its place, keys (and a pad) that turn the ship and fire, the sound heard
// after the first key and never clipped, the menu and the options page with a volume that
// survives a reload, F1's screenshot offered for download, and a data file missing on the server
// ending the game with its own message.
// Prints the figures of the first frame (time from navigation, bytes fetched before it).
//   node play_in_page.mjs <site folder>
import assert from 'node:assert/strict';
import { serveSite, startBrowser, waitInPage } from './page_driver.mjs';

const [site] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Pixels of a part of the canvas, as RGBA bytes.
function pixels(page, x, y, w, h) {
  return page.evaluate((x, y, w, h) => Array.from(
    document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data), x, y, w, h);
}
const isGreen = (p, i) => p[i] < 64 && p[i + 1] > 200 && p[i + 2] < 64;
function greenColumns(p, w) {
  const columns = new Set();
  for (let i = 0; i < p.length; i += 4) if (isGreen(p, i)) columns.add((i / 4) % w);
  return columns;
}
function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  }
  return count;
}
async function press(page, key, ms = 60) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
  await sleep(60);
}
const settingsText = (page) => page.evaluate(() => {
  try {
    return new TextDecoder().decode(Module.FS.readFile('/home/player/.config/brakmoor/settings.ini'));
  } catch (e) {
    return '';
  }
});

async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1024 });
  const started = Date.now();
  await page.goto(url);
  await waitInPage(page, () => Module.brakmoor.firstFrameAt > 0, 'the first frame', 30000);
  return { page, started };
}

const cases = {
  async firstFrame(browser, server) {
    const { page } = await openGame(browser, server.url);
    const fetched = server.served;
    const timing = await page.evaluate(() => ({
      firstFrame: Module.brakmoor.firstFrameAt,
      code: performance.getEntriesByType('resource').filter((r) => /brakmoor\.(js|wasm)$/.test(r.name))
        .reduce((sum, r) => sum + r.decodedBodySize, 0),
    }));
    console.log(`figures: first frame ${timing.firstFrame.toFixed(0)} ms after navigation; ` +
                `${(fetched / 1e6).toFixed(2)} MB fetched before it; code ${(timing.code / 1e6).toFixed(2)} MB`);
    assert.ok(fetched <= 8e6, `${fetched} bytes fetched before the first frame`);
    // "Player1: 000000" in green at x 515 on the top line, the frame counter at the left.
    const score = greenColumns(await pixels(page, 500, 0, 140, 15), 140);
    assert.ok(score.size > 60, `green score text columns: ${score.size}`);
    assert.ok(Math.min(...score) >= 15 && Math.max(...score) <= 139, 'score text where it belongs');
    const middle = greenColumns(await pixels(page, 200, 0, 240, 15), 240);
    assert.equal(middle.size, 0, 'nothing green between the frame counter and the score');
    await page.close();
  },

  async keysTurnAndFire(browser, server) {
    const { page } = await openGame(browser, server.url);
    await sleep(500);
    // The ship starts still, a little below and right of the middle: untouched, its square
    // stays the same; held LEFT turns it there.
    const ship = () => pixels(page, 325, 325, 40, 45);
    const before = await ship();
    await sleep(400);
    assert.equal(differing(before, await ship()), 0, 'the ship stays still without a key');
    await page.keyboard.down('ArrowLeft');
    await sleep(400);
    await page.keyboard.up('ArrowLeft');
    assert.ok(differing(before, await ship()) > 100, 'the ship turned');
    // Firing while turning hits rocks sooner or later: the score moves off zero.
    const scoreBefore = await pixels(page, 515, 0, 125, 15);
    await page.keyboard.down('ArrowRight');
    for (let shot = 0; shot < 60; shot++) {
      await press(page, 'Space', 40);
      if (differing(scoreBefore, await pixels(page, 515, 0, 125, 15)) > 0) break;
    }
    await page.keyboard.up('ArrowRight');
    assert.ok(differing(scoreBefore, await pixels(page, 515, 0, 125, 15)) > 0, 'shots scored');
    await page.close();
  },

  // A pad of the browser's standard layout, declared before the page loads in place of the
  // Gamepad API's own list (the machine has none): its d-pad LEFT turns the ship as the key does.
  async padTurns(browser, server) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
      window.testPad = { connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
      navigator.getGamepads = () => [window.testPad, null, null, null];
    });
    await page.goto(server.url);
    await waitInPage(page, () => Module.brakmoor.firstFrameAt > 0, 'the first frame', 30000);
    await sleep(500);
    const ship = () => pixels(page, 325, 325, 40, 45);
    const before = await ship();
    await sleep(400);
    assert.equal(differing(before, await ship()), 0, 'the ship stays still without the pad');
    await page.evaluate(() => { window.testPad.buttons[14] = { pressed: true, value: 1 }; });
    await sleep(400);
    await page.evaluate(() => { window.testPad.buttons[14] = { pressed: false, value: 0 }; });
    assert.ok(differing(before, await ship()) > 100, 'the pad turned the ship');
    await page.close();
  },

  async soundAfterFirstKey(browser, server) {
    const { page } = await openGame(browser, server.url);
    await sleep(300);
    assert.equal(await page.evaluate(() => Module.brakmoor.audioTap.frames), 0, 'no sound before a key');
    assert.ok(await page.$eval('#sound-note', (e) => getComputedStyle(e).display !== 'none'),
              'the page says how to start the sound');
    await press(page, 'Space');
    await waitInPage(page, () => Module.brakmoor.audioTap.heard > 44100, 'a second of sound heard', 15000);
    // Fire and thrust over the music for a few seconds: the limiter keeps every sample inside.
    await page.keyboard.down('ArrowUp');
    for (let i = 0; i < 30; i++) await press(page, 'Space', 40);
    await page.keyboard.up('ArrowUp');
    const tap = await page.evaluate(() => Module.brakmoor.audioTap);
    console.log(`sound: ${tap.frames} frames, peak ${tap.peak}, ${tap.clipped} clipped`);
    assert.ok(tap.peak > 1000, 'the sound is loud enough to hear');
    assert.equal(tap.clipped, 0, 'no sample clipped');
    await page.close();
  },

  async menuAndVolumeKept(browser, server) {
    const { page } = await openGame(browser, server.url);
    await sleep(500);
    const game = await pixels(page, 200, 150, 240, 180);
    await press(page, 'Escape');
    await sleep(400);
    const menu = await pixels(page, 200, 150, 240, 180);
    assert.ok(differing(game, menu) > 5000, 'Escape opened the menu');
    // Settings, then the options page; the music volume down to silence; back to the game.
    for (let i = 0; i < 4; i++) await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await press(page, 'ArrowDown');
    await press(page, 'ArrowDown');
    await press(page, 'Enter');
    await press(page, 'ArrowLeft', 2500);
    await press(page, 'Escape');
    await press(page, 'Escape');
    await waitInPage(page, () => {
      try {
        return /music_volume = -10000/.test(new TextDecoder().decode(
          Module.FS.readFile('/home/player/.config/brakmoor/settings.ini')));
      } catch (e) { return false; }
    }, 'the music volume written', 10000);
    const syncs = await page.evaluate(() => Module.brakmoor.syncs);
    await waitInPage(page, (n) => Module.brakmoor.syncs > n, 'the files kept', 5000, syncs);
    await page.reload();
    await waitInPage(page, () => Module.brakmoor.firstFrameAt > 0, 'the first frame again', 30000);
    assert.match(await settingsText(page), /music_volume = -10000/, 'the volume survived the reload');
    await page.close();
  },

  async screenshotOffered(browser, server) {
    const { page } = await openGame(browser, server.url);
    const offered = () => page.$eval('#download', (e) => getComputedStyle(e).display !== 'none');
    assert.equal(await offered(), false, 'no screenshot offered yet');
    await press(page, 'F1');
    await waitInPage(page, () => getComputedStyle(document.getElementById('download')).display !== 'none',
                     'ScrShot.bmp offered', 5000);
    const head = await page.evaluate(async () => {
      const link = document.getElementById('download');
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      return { name: link.download, magic: String.fromCharCode(bytes[0], bytes[1]), size: bytes.length };
    });
    assert.equal(head.name, 'ScrShot.bmp');
    assert.equal(head.magic, 'BM');
    assert.ok(head.size > 640 * 480, `a whole picture (${head.size} bytes)`);
    await page.close();
  },

  async missingDataFile(browser, server, site) {
    const broken = await serveSite(site, { missing: ['game/grp/Astbig.gfb'] });
    const page = await browser.newPage();
    await page.goto(broken.url);
    await waitInPage(page, () => Module.brakmoor.exitStatus !== null, 'the game ended', 30000);
    const message = await page.evaluate(() => ({
      caption: document.getElementById('message-caption').textContent,
      text: document.getElementById('message-text').textContent,
      shown: getComputedStyle(document.getElementById('message')).display !== 'none',
    }));
    assert.deepEqual(message, { caption: 'Error!!!', text: 'Bitmap Astbig.gfb did not load', shown: true });
    await page.close();
    await broken.close();
  },
};

const only = process.argv[3];
const server = await serveSite(site);
const browser = await startBrowser();
let failed = 0;
try {
  for (const [name, run] of Object.entries(cases)) {
    if (only && name !== only) continue;
    server.served = 0;
    try {
      await run(browser, server, site);
      console.log(`ok ${name}`);
    } catch (e) {
      console.error(`FAIL ${name}: ${e.message}`);
      failed++;
    }
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(failed ? 1 : 0);
