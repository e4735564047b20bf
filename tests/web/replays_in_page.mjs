// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop's recordings replayed in the page, as fast as the browser goes: every check value
// must match, frame for frame. A damaged or missing recording must say "unreadable", and a game
// whose picture differs (one pixel of the background changed on the server) "diverged at frame N".
//   node replays_in_page.mjs <site folder> <recordings folder>
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { serveSite, startBrowser, waitInPage } from './page_driver.mjs';

const [site, replays] = process.argv.slice(2);
const scratch = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'brakmoor-web-'));
const minute = fs.readFileSync(path.join(replays, 'play_minute.rec'));
// A byte flipped in the middle breaks a frame's CRC: the file is damaged, not a game.
const damaged = Buffer.from(minute);
damaged[Math.floor(damaged.length / 2)] ^= 0xFF;
fs.writeFileSync(path.join(scratch, 'damaged.rec'), damaged);
const background = Buffer.from(fs.readFileSync(path.join(site, 'game/grp/Backgnd.gfb')));
background[background.length - 1000] ^= 0x55;
fs.writeFileSync(path.join(scratch, 'Backgnd.gfb'), background);

const cases = [
  { file: path.join(replays, 'play_minute.rec'), expect: /^matched: .* 2\d{3} frames, \d+ checks/ },
  { file: path.join(replays, 'pause_menu_options.rec'), expect: /^matched: .* \d+ frames, \d+ checks/ },
  { file: path.join(scratch, 'damaged.rec'), expect: /^unreadable: / },
  { file: path.join(scratch, 'absent.rec'), expect: /^unreadable: / },
  { file: path.join(replays, 'pause_menu_options.rec'), changed: 'game/grp/Backgnd.gfb',
    expect: /^diverged at frame \d+: the picture differs/ },
];

const extra = {};
for (const c of cases) extra['replays/' + path.basename(c.file)] = c.file;
const server = await serveSite(site, { extra });
const changedServer = await serveSite(site, {
  extra: { ...extra, 'game/grp/Backgnd.gfb': path.join(scratch, 'Backgnd.gfb') } });
const browser = await startBrowser();
let failed = 0;
try {
  for (const c of cases) {
    const page = await browser.newPage();
    const origin = c.changed ? changedServer.url : server.url;
    await page.goto(`${origin}index.html?replay=replays/${path.basename(c.file)}&fast=1`);
    await waitInPage(page, () => document.getElementById('replay-result').textContent !== '',
                     `the replay of ${path.basename(c.file)} ended`, 240000);
    const result = await page.$eval('#replay-result', (e) => e.textContent);
    console.log(`${path.basename(c.file)}: ${result}`);
    try {
      assert.match(result, c.expect);
    } catch (e) {
      console.error(`FAIL ${path.basename(c.file)}: ${e.message}`);
      failed++;
    }
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
  await changedServer.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
