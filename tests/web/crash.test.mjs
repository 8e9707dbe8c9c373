// A crash of the browser right after a win: the page keeps its progress in a durable copy too,
// so a win that was on screen is there at the next start.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { serve } from '../../scripts/web-serve.mjs';
import {
  SITE, crash, launchProfile, level, seedStorage, solve, stored, tap, waitForName, waitForSpoken,
} from './harness.mjs';

const LOADING = 7600;

async function start(browser, url) {
  const page = browser.pages()[0] || await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.cryptophrase && window.cryptophrase.started);
  return page;
}

// The database opens 800 ms late, well within the page's wait for it.
function slowDurableCopy() {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    const request = open.apply(this, args);
    let handler = null;
    Object.defineProperty(request, 'onsuccess', { get: () => handler, set: (done) => { handler = done; } });
    request.addEventListener('success', (event) => setTimeout(() => {
      window.durableReadAt = performance.now();
      if (handler) handler.call(request, event);
    }, 800));
    return request;
  };
}

test('a win on screen for half a second survives a crash of the browser', async () => {
  const server = await serve(SITE);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'cryptophrase-profile-'));
  try {
    const browser = await launchProfile(folder);
    await seedStorage(browser, { 'cryptophrase.store.Tutorial step': 'i:7' });
    const page = await start(browser, server.url);
    await tap(page, 'Play');
    await waitForName(page, 'key B', LOADING);
    await solve(page, level('Countries', 1).engText);
    await waitForSpoken(page, 'Level complete!');
    await page.waitForTimeout(500);
    crash(folder);
    await browser.close().catch(() => {});

    // The durable copy is read slowly this time: the loading screen is drawn without waiting
    // for it, and the game, which waits, still starts on the win.
    const again = await launchProfile(folder);
    await again.addInitScript(slowDurableCopy);
    try {
      const restarted = await start(again, server.url);
      const values = await stored(restarted);
      assert.equal(values['cryptophrase.store.CardLevelCountries'], 'i:2', 'the win is kept');
      const { frame, read } = await restarted.evaluate(() => ({
        frame: window.cryptophrase.painter.firstFrameAt, read: window.durableReadAt,
      }));
      assert.ok(frame < read, `the loading screen (${frame} ms) came before the durable copy (${read} ms)`);
    } finally {
      await again.close();
    }
  } finally {
    await server.close();
    // The killed browser's helpers may still be leaving it.
    fs.rmSync(folder, { recursive: true, force: true, maxRetries: 10 });
  }
});
