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

    const again = await launchProfile(folder);
    try {
      const values = await stored(await start(again, server.url));
      assert.equal(values['cryptophrase.store.CardLevelCountries'], 'i:2', 'the win is kept');
    } finally {
      await again.close();
    }
  } finally {
    await server.close();
    // The killed browser's helpers may still be leaving it.
    fs.rmSync(folder, { recursive: true, force: true, maxRetries: 10 });
  }
});
