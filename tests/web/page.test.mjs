// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core. The page is opened from file://, as a user who saved it
// would open it; nothing is downloaded.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import {
  accessSync, constants, mkdtempSync, readFileSync, rmSync, statSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

import { chromium } from 'playwright-core';

import { readIndexedPng } from './png.mjs';
import { paths } from './paths.mjs';

const execFileAsync = promisify(execFile);

const ABORT_MESSAGE = 'Inge minne/programmet avbröts.';
const CAPTION = 'This is u:nordax?';

// A frame from each part of the show, with its act: the opening (a title
// word standing), the fire, the dot ring, the credits panel, the ripple.
const FRAMES = [
  { frame: 520, act: 4 },
  { frame: 3400, act: 9 },
  { frame: 6300, act: 14 },
  { frame: 7300, act: 16 },
  { frame: 9000, act: 21 },
];

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir || '.', name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error(`${name} is not on PATH (Debian package chromium)`);
}

const pageUrl = (query = '') => pathToFileURL(paths.page).href + query;
const pngOf = (frame, act) => join(pictures, String(act), `${String(frame).padStart(6, '0')}.png`);

let browser;
let pictures;  // the native program's PNGs, one folder for each act

// The pictures first: should the native program fail, no browser is left
// running.
before(async () => {
  pictures = mkdtempSync(join(tmpdir(), 'nordax-web-'));
  await Promise.all(FRAMES.map(({ act }) =>
    execFileAsync(paths.native, ['--record', `${pictures}/${act}/`, '--acts', String(act)])));
  browser = await chromium.launch({ executablePath: findOnPath('chromium') });
});

after(async () => {
  await browser?.close();
  if (pictures) rmSync(pictures, { recursive: true, force: true });
});

// The page, and what it asked for besides itself; `init` runs in the page
// before the page's own scripts. `clock`: the page's clock is the test's
// (playwright's), running until the test pauses it.
async function openPage(query, options = {}, init = null, clock = false) {
  const context = await browser.newContext({ viewport: { width: 800, height: 640 }, ...options });
  if (clock) await context.clock.install();
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => {
    if (request.url() !== pageUrl(query) && !request.url().startsWith('data:')) {
      requests.push(request.url());
    }
  });
  await page.goto(pageUrl(query));
  return { page, context, errors, requests };
}

const state = (page) => page.evaluate(() => document.documentElement.dataset.state);

async function waitForState(page, wanted, timeout = 120_000) {
  await page.waitForFunction(
    (s) => document.documentElement.dataset.state === s, wanted, { timeout });
}

const consoleText = (page) => page.evaluate(() => document.getElementById('text').textContent);

// The picture the page holds, as RGB bytes, 320 x 200.
async function heldPicture(page) {
  const rgba = await page.evaluate(() => {
    const canvas = nordaxPage.composedPicture();
    return Array.from(canvas.getContext('2d').getImageData(0, 0, 320, 200).data);
  });
  return Buffer.from(rgba.filter((_, i) => i % 4 !== 3));
}

function firstDifference(actual, expected, width) {
  for (let i = 0; i < expected.length; i++) {
    if (actual[i] !== expected[i]) {
      const p = Math.floor(i / 3);
      return `pixel (${p % width}, ${Math.floor(p / width)}) differs`;
    }
  }
  return null;
}

test('the page is one file, well under 1 MB', () => {
  assert.ok(statSync(paths.page).size < 1_000_000);
});

describe('the page held at a frame shows exactly the native program\'s picture', () => {
  for (const { frame, act } of FRAMES) {
    test(`frame ${frame} (act ${act})`, async () => {
      const { page, context, errors } = await openPage(`?stop=${frame}`);
      await waitForState(page, 'held');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.frame), String(frame));
      const expected = readIndexedPng(pngOf(frame, act));
      const actual = await heldPicture(page);
      assert.equal(firstDifference(actual, expected.rgb, 320), null);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  // Drawn by WebGL (asked for, as this chromium draws it in software), and
  // by the 2D path of a browser without it.
  const withWebGl = () => { window.nordaxWebGl = 'always'; };
  const withoutWebGl = () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
    };
  };
  for (const [drawing, init] of [['webgl', withWebGl], ['2d', withoutWebGl]]) {
  test(`at a whole multiple (1600 x 1200) every pixel on screen is 5 wide and 6 tall (${drawing})`, async () => {
    const frame = 6300;
    const { page, context } = await openPage(`?stop=${frame}`, {
      viewport: { width: 1600, height: 1300 },
    }, init);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.drawing), drawing);
    const footer = await page.evaluate(() => document.querySelector('footer').offsetHeight);
    await page.setViewportSize({ width: 1600, height: 1200 + footer });
    await waitForState(page, 'held');
    await page.waitForFunction(() => {
      const d = document.getElementById('display');
      return d.width === 1600 && d.height === 1200;
    });
    // Let the resize's repaint happen before reading the screen back; the
    // held picture itself is the native one (the test above).
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const wrong = await page.evaluate(() => {
      const picture = nordaxPage.composedPicture().getContext('2d').getImageData(0, 0, 320, 200).data;
      const shown = nordaxPage.screenPixels();
      let count = 0;
      for (let y = 0; y < 1200; y++) {
        for (let x = 0; x < 1600; x++) {
          const from = 4 * (Math.floor(y / 6) * 320 + Math.floor(x / 5));
          const at = 4 * (y * 1600 + x);
          for (let c = 0; c < 3; c++) if (shown[at + c] !== picture[from + c]) count++;
        }
      }
      return count;
    });
    assert.equal(wrong, 0, `${wrong} components on screen are not their picture pixel's`);
    await context.close();
  });
  }

  // Between whole multiples both ways blend only where two pixels meet: a
  // screen pixel is its picture pixel's colour wherever its neighbours
  // around it are of that colour too.
  for (const [drawing, init] of [['webgl', withWebGl], ['2d', withoutWebGl]]) {
    test(`at 1000 x 750 each pixel inside a field of one colour is that colour (${drawing})`, async () => {
      const { page, context } = await openPage('?stop=6300', { viewport: { width: 1000, height: 900 } }, init);
      await waitForState(page, 'held');
      const size = await page.evaluate(() => {
        const d = document.getElementById('display');
        return [d.width, d.height];
      });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      const wrong = await page.evaluate(([w, h]) => {
        const picture = nordaxPage.composedPicture().getContext('2d').getImageData(0, 0, 320, 200).data;
        const shown = nordaxPage.screenPixels();
        const at = (x, y) => 4 * (Math.min(199, Math.max(0, y)) * 320 + Math.min(319, Math.max(0, x)));
        let count = 0;
        for (let y = 0; y < h; y++) {
          for (let x = 0; x < w; x++) {
            const sx = Math.floor((x + 0.5) * 320 / w);
            const sy = Math.floor((y + 0.5) * 200 / h);
            const here = at(sx, sy);
            let alone = true;
            for (const [dx, dy] of [[-1, 0], [1, 0], [0, -1], [0, 1], [-1, -1], [1, 1], [-1, 1], [1, -1]]) {
              const there = at(sx + dx, sy + dy);
              for (let c = 0; c < 3; c++) if (picture[there + c] !== picture[here + c]) alone = false;
            }
            if (!alone) continue;
            for (let c = 0; c < 3; c++) if (shown[4 * (y * w + x) + c] !== picture[here + c]) count++;
          }
        }
        return count;
      }, size);
      assert.equal(wrong, 0, `${wrong} components inside fields of one colour differ`);
      await context.close();
    });
  }
});

describe('ending the show', () => {
  // The show is in graphics mode once the caption has faded (about 2 s).
  async function whilePlaying(page) {
    await page.waitForFunction(() => !document.getElementById('display').hidden,
                               null, { timeout: 30_000 });
  }

  test('a key aborts: the message, then the line typed up to Enter', async () => {
    const { page, context, errors } = await openPage('');
    // The caption is written once the program has started, which on a busy
    // machine can be well after the page has loaded.
    await page.waitForFunction(
      (c) => document.getElementById('text').textContent.includes(c), CAPTION);
    await whilePlaying(page);
    // Neither a modifier alone, nor the full-screen button, nor Alt+Enter
    // is a key; the last two toggle full screen.
    await page.keyboard.press('Shift');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    await page.keyboard.press('Alt+Enter');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.waitForTimeout(300);
    assert.equal(await state(page), 'playing');
    assert.equal(await page.evaluate(() => document.getElementById('display').hidden), false);
    await page.keyboard.press('x');
    await page.waitForFunction(
      (m) => document.getElementById('text').textContent.includes(m), ABORT_MESSAGE);
    assert.equal(await state(page), 'playing', 'the show waits for a line');
    await page.keyboard.type('yz');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended', 10_000);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '0');
    assert.equal(await consoleText(page), `${ABORT_MESSAGE}\nxy\n`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a tap shows the controls and never aborts; the Enter button ends the show', async () => {
    const { page, context, errors } = await openPage('', { hasTouch: true, isMobile: true });
    await whilePlaying(page);
    await page.tap('#screen');
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.controls), 'shown');
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.getElementById('display').hidden), false,
                 'a tap does not abort');
    await page.getByRole('button', { name: /Enter/ }).tap();
    await waitForState(page, 'ended', 10_000);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '0');
    assert.equal(await consoleText(page), `${ABORT_MESSAGE}\n\n`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('on a phone every control is at least 44 x 44, the slider and the text screen as wide as the screen', async () => {
    const { page, context, errors } = await openPage('?stop=3400', {
      viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3,
    });
    await waitForState(page, 'held');
    await page.waitForFunction(() => document.documentElement.dataset.timeline === 'known',
                               null, { timeout: 60_000 });
    const boxes = await page.evaluate(() => Object.fromEntries(
      [...document.querySelectorAll('button:not([hidden]), input, #screen')].map((e) => {
        const r = e.getBoundingClientRect();
        return [e.id, { width: r.width, height: r.height }];
      })));
    for (const [id, box] of Object.entries(boxes)) {
      assert.ok(box.width >= 44 && box.height >= 44, `${id}: ${JSON.stringify(box)}`);
    }
    assert.ok(Math.abs(boxes.screen.width - 390) <= 1, 'the screen is as wide as the phone');
    assert.ok(Math.abs(boxes.seek.width - boxes.screen.width) <= 1, 'the slider spans the picture');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the screen is kept awake while the show plays, and let go at its end', async () => {
    // A stand-in for the browser's wake lock, so that the test sees what the
    // page holds and can let it go as the browser does when a page is hidden.
    const { page, context, errors } = await openPage('', {}, () => {
      const locks = [];
      window.wakeLocks = locks;
      Object.defineProperty(navigator, 'wakeLock', {
        value: {
          request(type) {
            const lock = new EventTarget();
            lock.type = type;
            lock.released = false;
            lock.release = () => {
              lock.released = true;
              lock.dispatchEvent(new Event('release'));
              return Promise.resolve();
            };
            locks.push(lock);
            return Promise.resolve(lock);
          },
        },
      });
    });
    const locks = () => page.evaluate(() => wakeLocks.map((l) => `${l.type} ${l.released}`));
    await whilePlaying(page);
    assert.deepEqual(await locks(), ['screen false']);
    // The browser lets the lock go while the page is hidden; back in view,
    // the page asks again.
    await page.evaluate(() => {
      wakeLocks[0].release();
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => wakeLocks.length === 2);
    assert.deepEqual(await locks(), ['screen true', 'screen false']);
    await page.click('#screen');
    await waitForState(page, 'ended', 10_000);
    assert.deepEqual(await locks(), ['screen true', 'screen true']);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('?stop= past the last frame says so, once the whole show has run', async () => {
    const { page, context, errors, requests } = await openPage('?stop=99999');
    await waitForState(page, 'ended');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '2');
    assert.match(await consoleText(page), /\?stop=99999: the show has frames 0 to 9410/);
    assert.deepEqual(errors, []);
    assert.deepEqual(requests, [], 'the whole show loaded nothing from elsewhere');
    await context.close();
  });

  test('?stop= outside the acts ?acts= names says so', async () => {
    const { page, context } = await openPage('?acts=9&stop=100');
    await waitForState(page, 'ended');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '2');
    assert.match(await consoleText(page), /\?stop=100: frame 100 is in act 1, before the acts/);
    await context.close();
  });

  test('?acts=22 skips to the last act, plays it, and ends with the closing text', async () => {
    const { page, context, errors } = await openPage('?acts=22');
    await waitForState(page, 'ended', 60_000);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '0');
    const shown = await page.evaluate(() => nordaxPage.shownFrame());
    assert.ok(shown >= 9300, `the last frame shown, ${shown}, is in act 22`);
    const lines = (await consoleText(page)).split('\n');
    assert.equal(lines.length, 16, 'fifteen lines, each ended');
    assert.equal(lines[0], '----------u:nordax-/-\u2229drombak`--------------');
    assert.equal(lines[14], '-'.repeat(44));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the closing text is the libretro core\'s held screen, pixel for pixel', async () => {
    const { page, context, errors } = await openPage('?acts=22');
    await waitForState(page, 'ended', 60_000);
    const rgba = await page.evaluate(() => Array.from(
      nordaxPage.textCanvas.getContext('2d').getImageData(0, 0, 640, 400).data));
    const dir = mkdtempSync(join(tmpdir(), 'nordax-core-'));
    try {
      const { stdout } = await execFileAsync(
        paths.frontend, [paths.core, '--screen-after', '20000', join(dir, 'end.xrgb')]);
      assert.equal(stdout.trim(), '640 400', 'the core holds its text screen');
      const xrgb = readFileSync(join(dir, 'end.xrgb'));
      let differ = 0;
      for (let p = 0; p < 640 * 400; p++) {
        const [b, g, r] = [xrgb[4 * p], xrgb[4 * p + 1], xrgb[4 * p + 2]];
        if (rgba[4 * p] !== r || rgba[4 * p + 1] !== g || rgba[4 * p + 2] !== b) differ++;
      }
      assert.equal(differ, 0, `${differ} pixels differ from the core's`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('after an abort the page says that Enter, or the Enter button, ends the show', async () => {
    const { page, context, errors } = await openPage('?acts=9');
    await page.waitForFunction(() => !document.getElementById('display').hidden,
                               null, { timeout: 30_000 });
    assert.match(await page.locator('#about').textContent(), /Any key/);
    await page.keyboard.press('x');
    await page.waitForFunction(
      () => document.getElementById('about').textContent ===
        'Enter (or the Enter button) ends the show.');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended', 10_000);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the browser\'s own keys are left to the browser and do not abort', async () => {
    const { page, context, errors } = await openPage('');
    await whilePlaying(page);
    for (const key of ['Control+f', 'Control+Equal', 'Meta+l', 'F5', 'F11', 'F12']) {
      const handled = await page.evaluate((k) => {
        const [mod, name] = k.includes('+') ? k.split('+') : ['', k];
        const event = new KeyboardEvent('keydown', {
          key: name === 'Equal' ? '=' : name, ctrlKey: mod === 'Control', metaKey: mod === 'Meta',
          cancelable: true,
        });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      }, key);
      assert.equal(handled, false, `${key} is the browser's`);
    }
    await page.waitForTimeout(300);
    assert.equal(await state(page), 'playing');
    assert.equal(await page.evaluate(() => document.getElementById('display').hidden), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  // The page's clock is the test's: a second of it is a second of ticks,
  // however busy the machine that runs the test.
  async function playingOnATestClock(init = null) {
    const opened = await openPage('?acts=9', {}, init, true);
    const { page } = opened;
    await page.waitForFunction(() => nordaxPage.shownFrame() > 3300,
                               null, { timeout: 60_000 });
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 100));
    return opened;
  }
  const shownFrame = async (page) =>
    Math.max(0, await page.evaluate(() => nordaxPage.shownFrame()));

  test('each second the page steps every tick that fell due: 70', async () => {
    const { page, context, errors } = await playingOnATestClock();
    const before = await shownFrame(page);
    await page.clock.runFor(1000);
    const after = await shownFrame(page);
    assert.ok(Math.abs(after - before - 70) <= 1, `${after - before} frames in a second`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('in the background the show pauses, and goes on where it was', async () => {
    const { page, context, errors } = await playingOnATestClock(() => {
      let hidden = false;
      Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
      window.setHidden = (h) => {
        hidden = h;
        document.dispatchEvent(new Event('visibilitychange'));
      };
    });
    await page.evaluate(() => window.setHidden(true));
    const hiddenAt = await shownFrame(page);
    await page.clock.runFor(2000);
    const afterHidden = await shownFrame(page);
    assert.ok(afterHidden - hiddenAt <= 1, `${afterHidden - hiddenAt} frames while hidden`);
    await page.evaluate(() => window.setHidden(false));
    await page.clock.runFor(1000);
    const afterShown = await shownFrame(page);
    // About 70 frames in the second back in view, not the 210 a clock that
    // kept running while hidden would have raced through.
    assert.ok(Math.abs(afterShown - afterHidden - 70) <= 2,
              `${afterShown - afterHidden} frames in the second after`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a bad query value is named, and nothing plays', async () => {
    const { page, context } = await openPage('?fps=0');
    await waitForState(page, 'ended', 10_000);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.exit), '2');
    assert.match(await consoleText(page), /bad value for \?fps: '0' \(1 to 1000\)/);
    await context.close();
  });
});

describe('the timeline', () => {
  const frameOf = (page) => page.evaluate(() => Number(document.documentElement.dataset.frame));
  const timelineKnown = (page) => page.waitForFunction(
    () => document.documentElement.dataset.timeline === 'known', null, { timeout: 60_000 });

  async function expectFrame(page, frame, act) {
    await page.waitForFunction((f) => document.documentElement.dataset.frame === String(f), frame);
    const expected = readIndexedPng(pngOf(frame, act));
    assert.equal(firstDifference(await heldPicture(page), expected.rgb, 320), null, `frame ${frame}`);
  }

  test('Pause holds; the slider shows any frame exactly, Next and Previous the frames beside it', async () => {
    // The show's own clock, as the native program's pictures have it.
    const { page, context, errors } = await openPage('?start=12:00:00.00');
    await timelineKnown(page);
    const slider = page.getByRole('slider', { name: 'Frame' });
    assert.equal(await slider.getAttribute('min'), '0');
    assert.equal(await slider.getAttribute('max'), '9410');
    assert.equal(await page.locator('#marks .mark').count(), 22 + 5 * 3, 'acts 3 to 5 six times');
    await page.getByRole('button', { name: 'Pause' }).click();
    await waitForState(page, 'held');
    await page.getByRole('button', { name: 'Play' }).waitFor();
    let first = true;
    for (const { frame, act } of FRAMES) {
      const started = Date.now();
      await slider.fill(String(frame));
      await page.waitForFunction((f) => document.documentElement.dataset.frame === String(f), frame);
      const ms = Date.now() - started;
      assert.ok(!first || ms < 500, `the first seek took ${ms} ms`);
      first = false;
      await expectFrame(page, frame, act);
    }
    const { frame, act } = FRAMES[1];
    await slider.fill(String(frame));
    await page.getByRole('button', { name: 'Next frame' }).click();
    await expectFrame(page, frame + 1, act);
    await page.getByRole('button', { name: 'Next frame' }).click();
    await expectFrame(page, frame + 2, act);
    await page.getByRole('button', { name: 'Previous frame' }).click();
    await expectFrame(page, frame + 1, act);
    assert.match(await page.locator('#position').textContent(), new RegExp(`^act ${act}, 0:\\d\\d\\.\\d\\d$`));
    assert.equal(await state(page), 'held', 'no control aborts the show');
    await page.getByRole('button', { name: 'Play' }).click();
    await page.waitForFunction(
      (f) => nordaxPage.shownFrame() > f + 10, frame + 1);
    assert.equal(await state(page), 'playing');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a link opens the page held at its frame; the position links to the frame shown', async () => {
    const { frame, act } = FRAMES[2];
    const { page, context, errors } = await openPage(`?fps=70&stop=${frame}`);
    await waitForState(page, 'held');
    await expectFrame(page, frame, act);
    await timelineKnown(page);
    assert.equal(await page.getByRole('slider', { name: 'Frame' }).inputValue(), String(frame));
    const position = page.locator('#position');
    assert.match(await position.textContent(), new RegExp(`^act ${act}, `));
    assert.equal(await position.getAttribute('href'), `?fps=70&stop=${frame}`);
    await page.getByRole('slider', { name: 'Frame' }).fill(String(FRAMES[0].frame));
    await expectFrame(page, FRAMES[0].frame, FRAMES[0].act);
    assert.equal(await position.getAttribute('href'), `?fps=70&stop=${FRAMES[0].frame}`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('Tab reaches every control, Space and K pause and play, the arrows step a frame held; other keys abort', async () => {
    const { page, context, errors } = await openPage('?acts=9');
    await timelineKnown(page);
    const focused = () => page.evaluate(() => document.activeElement?.id);
    const reached = [];
    for (let i = 0; i < 9; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await focused());
    }
    for (const id of ['play', 'seek', 'position', 'key', 'fullscreen']) {
      assert.ok(reached.includes(id), `Tab never reaches #${id}: ${reached}`);
    }
    assert.equal(await page.evaluate(() => document.getElementById('display').hidden), false,
                 'no Tab aborts');
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('k');
    await waitForState(page, 'held');
    const held = await frameOf(page);
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((f) => document.documentElement.dataset.frame === String(f + 1), held);
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction((f) => document.documentElement.dataset.frame === String(f), held);
    await page.keyboard.press(' ');
    await waitForState(page, 'playing');
    await page.keyboard.press('K');
    await waitForState(page, 'held');
    await page.keyboard.press('Space');
    await waitForState(page, 'playing');
    await page.keyboard.press('x');
    await page.waitForFunction(
      (m) => document.getElementById('text').textContent.includes(m), ABORT_MESSAGE);
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended', 10_000);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('clicks and keys on the controls never abort; a click on the picture does; then Play again', async () => {
    const { page, context, errors } = await openPage('?acts=9');
    await timelineKnown(page);
    const slider = page.getByRole('slider', { name: 'Frame' });
    const first = Number(await slider.getAttribute('min'));
    assert.ok(first > 3000 && first <= 3400, 'the act to be seen alone');
    await page.getByRole('button', { name: 'Pause' }).click();
    await page.getByRole('button', { name: 'Next frame' }).click();
    await slider.focus();
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    await page.getByRole('button', { name: 'Play' }).click();
    await page.getByRole('button', { name: 'Pause' }).press('Enter');
    await page.getByRole('button', { name: 'Play' }).press(' ');
    await page.waitForTimeout(200);
    assert.equal(await state(page), 'playing');
    assert.equal(await page.evaluate(() => document.getElementById('display').hidden), false,
                 'not aborted');
    await page.click('#screen');
    await page.waitForFunction(
      (m) => document.getElementById('text').textContent.includes(m), ABORT_MESSAGE);
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended', 10_000);
    await page.getByRole('button', { name: 'Play again' }).click();
    await page.waitForFunction(
      (c) => document.getElementById('text').textContent.includes(c), CAPTION);
    assert.equal(await state(page), 'playing');
    assert.equal(await page.getByRole('button', { name: 'Play again' }).isVisible(), false);
    await page.waitForFunction((f) => nordaxPage.shownFrame() >= f,
                               first, { timeout: 60_000 });
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the screen keeps the 4:3 shape, letterboxed and centred', () => {
  for (const [width, height, scale] of [[800, 640, 1], [1280, 600, 1], [420, 900, 2]]) {
    test(`in a ${width} x ${height} window at device pixel ratio ${scale}`, async () => {
      const { page, context } = await openPage('?stop=3400', {
        viewport: { width, height },
        deviceScaleFactor: scale,
      });
      await waitForState(page, 'held');
      const box = await page.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect();
        const d = document.getElementById('display');
        return { screen: rect('screen'), stage: rect('stage'), pixels: [d.width, d.height] };
      });
      const { screen, stage } = box;
      assert.ok(Math.abs(screen.width * 3 - screen.height * 4) <= 4, JSON.stringify(screen));
      const fillsWidth = Math.abs(screen.width - stage.width) <= 1;
      const fillsHeight = Math.abs(screen.height - stage.height) <= 1;
      assert.ok(fillsWidth || fillsHeight, 'as large as fits');
      assert.ok(screen.width <= stage.width + 0.5 && screen.height <= stage.height + 0.5);
      const centre = (a, b) => Math.abs(a.left + a.width / 2 - (b.left + b.width / 2));
      assert.ok(centre(screen, stage) <= 1);
      assert.ok(Math.abs(screen.top + screen.height / 2 - (stage.top + stage.height / 2)) <= 1);
      assert.deepEqual(box.pixels,
                       [Math.round(screen.width * scale), Math.round(screen.height * scale)],
                       'the picture is drawn in the device\'s own pixels');
      await context.close();
    });
  }
});
