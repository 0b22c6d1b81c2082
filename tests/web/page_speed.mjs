// Figures of the page in Debian's chromium (a benchmark, not a test): its
// size, how long it takes from opening to holding ?stop=FRAME (best of three
// openings), and the pictures drawn a second and the main thread's share
// while the fire plays, at full speed and slowed six times. Run by
// bench/page_speed.sh.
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
  // The fire playing: pictures drawn a second and the main thread's share
  // of the time, at full speed and with the processor six times slower (as
  // DevTools stands for a slow phone), over 4 s each.
  for (const [rate, drawingWanted] of [[1, 'chosen'], [6, 'chosen'], [1, 'webgl'], [6, 'webgl']]) {
    const context = await browser.newContext({ viewport: { width: 800, height: 640 } });
    // As the page chooses (the 2D path where WebGL is drawn in software,
    // as in a headless chromium), and WebGL all the same.
    if (drawingWanted === 'webgl') await context.addInitScript(() => { window.nordaxWebGl = 'always'; });
    const page = await context.newPage();
    await page.goto(pathToFileURL(paths.page).href + '?acts=9-13');
    // Once the timeline is learnt, which takes a few milliseconds a turn
    // until then.
    await page.waitForFunction(() => document.documentElement.dataset.timeline === 'known', null,
      { timeout: 120_000 });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
    const drawing = await page.evaluate(() => document.documentElement.dataset.drawing);
    const startBusy = await busy();
    const startDrawn = await page.evaluate(() => nordaxPage.drawnPictures());
    const start = performance.now();
    await page.waitForTimeout(4000);
    const seconds = (performance.now() - start) / 1000;
    const drawn = await page.evaluate(() => nordaxPage.drawnPictures()) - startDrawn;
    const share = (await busy()) - startBusy;
    console.log(`the fire, processor ${rate === 1 ? 'at full speed' : `${rate} times slower`} ` +
      `(${drawing}): ${(drawn / seconds).toFixed(1)} pictures a second, main thread ` +
      `${(100 * share / seconds).toFixed(0)} % busy`);
    // Seeks with the slider, held, to frames of the acts seen.
    if (drawingWanted === 'chosen') {
      await page.getByRole('button', { name: 'Pause' }).click();
      const slider = page.getByRole('slider', { name: 'Frame' });
      const first = Number(await slider.getAttribute('min'));
      const last = Number(await slider.getAttribute('max'));
      const times = [];
      for (const share of [0.5, 0.1, 0.9, 0.3, 0.7]) {
        const frame = Math.round(first + share * (last - first));
        const started = performance.now();
        await slider.fill(String(frame));
        await page.waitForFunction((f) => document.documentElement.dataset.frame === String(f),
          frame, { polling: 'raf' });
        times.push(performance.now() - started);
      }
      console.log(`  seeks: first ${times[0].toFixed(0)} ms, then ` +
        times.slice(1).map((t) => t.toFixed(0)).join(', ') + ' ms');
    }
    await context.close();
  }
} finally {
  await browser.close();
}
