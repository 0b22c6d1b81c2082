// Figures of the page in Debian's chromium (a benchmark, not a test): its
// size, and how long it takes from opening to holding ?stop=FRAME, best of
// three openings. Run by bench/page_speed.sh.
//   node page_speed.mjs [FRAME...]   (default 6500)
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { paths } from './paths.mjs';

const frames = process.argv.slice(2).map(Number);
if (frames.length === 0) frames.push(6500);

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
try {
  console.log(`page: ${paths.page}, ${statSync(paths.page).size} bytes`);
  for (const frame of frames) {
    let best = Infinity;
    for (let run = 0; run < 3; ++run) {
      const context = await browser.newContext({ viewport: { width: 800, height: 640 } });
      const page = await context.newPage();
      const start = performance.now();
      await page.goto(pathToFileURL(paths.page).href + `?stop=${frame}`);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'held',
        null, { timeout: 300_000, polling: 10 });
      best = Math.min(best, performance.now() - start);
      const held = await page.evaluate(() => document.documentElement.dataset.frame);
      if (held !== String(frame)) throw new Error(`held frame ${held}, not ${frame}`);
      await context.close();
    }
    console.log(`?stop=${frame}: held after ${(best / 1000).toFixed(2)} s (best of 3)`);
  }
} finally {
  await browser.close();
}
