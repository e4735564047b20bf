// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's figures for the README, side by side in one run (not a test; nothing is
// asserted): the busy-minute recording replayed fast in the page against the desktop game's
// `--replay --fast`, the code's size, the bytes fetched before the first frame, and the time from
// navigation to the first frame from a local server. Medians of `runs` runs.
//   node measure_figures.mjs <site folder> <desktop run folder> <recording> [runs]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serveSite, startBrowser, waitInPage } from './page_driver.mjs';

const [site, runFolder, recording, runsText] = process.argv.slice(2);
const runs = Number(runsText || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const desktop = [];
for (let i = 0; i < runs; i++) {
  const started = process.hrtime.bigint();
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy' };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  execFileSync(path.resolve(runFolder, 'brakmoor'), ['--replay', path.resolve(recording), '--fast'],
               { cwd: runFolder, env, stdio: 'ignore' });
  desktop.push(Number(process.hrtime.bigint() - started) / 1e9);
}

const server = await serveSite(site, { extra: { 'replays/busy.rec': path.resolve(recording) } });
const browser = await startBrowser();
const page = [], firstFrame = [], before = [];
for (let i = 0; i < runs; i++) {
  const tab = await browser.newPage();
  await tab.goto(`${server.url}index.html?replay=replays/busy.rec&fast=1`);
  await waitInPage(tab, () => document.getElementById('replay-result').textContent !== '', 'replay', 300000);
  const result = await tab.$eval('#replay-result', (e) => e.textContent);
  if (!result.startsWith('matched')) throw new Error(result);
  page.push(Number(/\(([\d.]+) s\)/.exec(result)[1]));
  await tab.close();

  const game = await browser.newPage();
  server.served = 0;
  await game.goto(server.url);
  await waitInPage(game, () => Module.brakmoor.firstFrameAt > 0, 'first frame', 30000);
  firstFrame.push(await game.evaluate(() => Module.brakmoor.firstFrameAt));
  before.push(server.served);
  await game.close();
}
await browser.close();
await server.close();

const code = ['brakmoor.js', 'brakmoor.wasm'].map((f) => fs.statSync(path.join(site, f)).size);
console.log(`replay fast: page ${median(page).toFixed(2)} s, desktop ${median(desktop).toFixed(2)} s, ` +
            `ratio ${(median(page) / median(desktop)).toFixed(1)} (page ${page.map((t) => t.toFixed(2))}; ` +
            `desktop ${desktop.map((t) => t.toFixed(2))})`);
console.log(`code: brakmoor.wasm ${(code[1] / 1024).toFixed(0)} KiB + brakmoor.js ${(code[0] / 1024).toFixed(0)} KiB`);
console.log(`before the first frame: ${(median(before) / 1e6).toFixed(2)} MB fetched; ` +
            `navigation to first frame ${median(firstFrame).toFixed(0)} ms (${firstFrame.map((t) => t.toFixed(0))})`);
