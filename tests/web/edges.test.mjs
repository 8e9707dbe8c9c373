// The page at a phone's edges: a first visit downloads each file once, and the sound starts at
// the first touch through an audio worklet with nothing for the console to warn of.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, openGame, tap, waitForName } from './harness.mjs';

const LOADING = 7600;

test('a first visit downloads each file once, the offline copy included', async () => {
  const session = await launch();
  try {
    const { page } = await openGame(session);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((done) => setTimeout(done, 50));
    });
    const worker = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).length;
    });
    const counts = {};
    for (const url of session.requests) counts[url] = (counts[url] || 0) + 1;
    const twice = Object.entries(counts).filter(([url, count]) => count > 1 && url !== '/sw.js');
    assert.deepEqual(twice, [], 'no file is downloaded twice');
    assert.ok(worker > 20, `the offline copy holds the site (${worker} files)`);
    assert.ok(!counts['/index.html'], 'the page is kept under the one name it is opened by');
  } finally {
    await session.close();
  }
});

test('the sound starts at the first touch through a worklet, and nothing warns', async () => {
  const session = await launch();
  try {
    const { page } = await openGame(session);
    const warnings = [];
    page.on('console', (message) => {
      if (message.type() === 'warning' || message.type() === 'error') warnings.push(message.text());
    });
    await tap(page, 'Play');
    await waitForName(page, 'key B', LOADING);
    await page.waitForFunction(() => window.cryptophrase.sound.played > 20, null, { timeout: 10000 });
    const state = await page.evaluate(() => window.cryptophrase.sound.context.state);
    assert.equal(state, 'running');
    // Hidden, the output stops and no more blocks are asked for.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => window.cryptophrase.sound.context.state === 'suspended');
    const stopped = await page.evaluate(() => window.cryptophrase.sound.played);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.cryptophrase.sound.played), stopped);
    assert.deepEqual(warnings, []);
  } finally {
    await session.close();
  }
});
