// What the web tests share: the built site served on a free port, Debian's Chromium driven by
// playwright-core, and a phone-sized touch screen at density 3.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/web-serve.mjs';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.CRYPTOPHRASE_WEB_SITE || path.join(ROOT, 'build', 'web');
const require = createRequire(path.join(ROOT, 'build', 'node', 'package.json'));
const { chromium } = require('playwright-core');

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// The network here is closed: Chromium is told not to reach for it.
const ARGS = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-gpu'];

function browserPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function launch() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error(`no site in ${SITE}`);
  const server = await serve(SITE);
  const browser = await chromium.launch({ executablePath: browserPath(), args: ARGS });
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A fresh phone (its own storage) on the game's page; `locale` chooses the device's language.
export async function openGame(session, { locale = 'en-US', context } = {}) {
  const phone = context || await session.browser.newContext({ ...PHONE, locale });
  const page = await phone.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(session.url);
  await page.waitForFunction(() => window.cryptophrase && window.cryptophrase.started);
  return { context: phone, page, lines };
}
