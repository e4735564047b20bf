// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
// What the browser build's tests share: a small static server over the built site (which can
// leave out files, to play a broken server), and Debian's Chromium, headless, driven through the
// DevTools protocol by puppeteer-core. Nothing here downloads a browser.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json',
};

// Serves `root` on a free port of 127.0.0.1. Paths in `missing` (relative to root) answer 404;
// `extra` maps paths to files served in their place.
// `served` counts the bytes sent, so a test can tell what a page fetched.
export async function serveSite(root, { missing = [], extra = {} } = {}) {
  const state = { served: 0, requests: [] };
  const server = http.createServer((request, response) => {
    const url = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const relative = url === '/' ? 'index.html' : url.replace(/^\/+/, '');
    state.requests.push(relative);
    const file = extra[relative] || path.join(root, relative);
    const outside = !extra[relative] && !path.resolve(file).startsWith(path.resolve(root) + path.sep);
    if (missing.includes(relative) || outside || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const body = fs.readFileSync(file);
    state.served += body.length;
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => new Promise((resolve) => server.close(resolve));
  return state;
}

// Debian's Chromium, headless, with a profile of its own that goes when the browser does.
export async function startBrowser() {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'brakmoor-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.BRAKMOOR_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=user-gesture-required', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Waits until `predicate` (run in the page) is true; throws with `what` after `ms`.
export async function waitInPage(page, predicate, what, ms = 30000, arg = undefined) {
  try {
    await page.waitForFunction(predicate, { timeout: ms, polling: 50 }, arg);
  } catch (e) {
    throw new Error(`${what}: not within ${ms} ms`);
  }
}
