// The headless program built for node: the same show, frame for frame.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import {
  chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { paths } from './paths.mjs';

function runNode(args, cwd) {
  return spawnSync(process.execPath, [paths.node, ...args], { cwd, encoding: 'utf8' });
}

test('the whole show\'s checksums under node are the golden ones', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    const run = runNode(['--checksums', join(dir, 'show.checksums')]);
    assert.equal(run.status, 0, run.stderr);
    assert.match(run.stdout, /^This is u:nordax\?\n-{10}u:nordax-\/-\u2229drombak`/);
    const actual = readFileSync(join(dir, 'show.checksums'), 'utf8').split('\n');
    const golden = readFileSync(paths.golden, 'utf8').split('\n');
    const first = golden.findIndex((line, i) => actual[i] !== line);
    assert.equal(first, -1, `line ${first + 1}: ${actual[first]} instead of ${golden[first]}`);
    assert.equal(actual.length, golden.length);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('what only the native program does ends with exit 1 and a reason', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    for (const [args, reason] of [
      [[], /no window under node/],
      [['--record', 'frames/'], /records no pictures or videos/],
      [['--record', 'show.mp4'], /records no pictures or videos/],
    ]) {
      const run = runNode(args, dir);
      assert.equal(run.status, 1, args.join(' '));
      assert.match(run.stderr, reason);
      assert.equal(run.stdout, '', 'the show did not start');
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('outputs take the modes the native program gives them: the umask\'s, or the old file\'s', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  const previous = process.umask(0o027);
  try {
    const made = join(dir, 'new.checksums');
    let run = runNode(['--checksums', made, '--acts', '22']);
    assert.equal(run.status, 0, run.stderr);
    assert.equal(statSync(made).mode & 0o777, 0o640);
    chmodSync(made, 0o604);
    run = runNode(['--checksums', made, '--acts', '22']);
    assert.equal(run.status, 0, run.stderr);
    assert.equal(statSync(made).mode & 0o777, 0o604, 'the file it replaced kept its mode');
  } finally {
    process.umask(previous);
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a FIFO that no process reads is given up after 2 s, with exit 1', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    execFileSync('mkfifo', [join(dir, 'fifo')]);
    const run = spawnSync(process.execPath, [paths.node, '--checksums', join(dir, 'fifo')],
                          { encoding: 'utf8', timeout: 60_000 });
    assert.equal(run.status, 1, run.stderr);
    assert.match(run.stderr, /no process reads from this FIFO/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// WebAssembly and the native program save states the other one goes on
// from as it would have gone on where they were saved.
test('states saved natively load under node, and the other way round', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-states-'));
  try {
    for (const [save, load] of [[[paths.nativeStateCheck], [process.execPath, paths.stateCheck]],
                                [[process.execPath, paths.stateCheck], [paths.nativeStateCheck]]]) {
      rmSync(join(dir, 's'), { recursive: true, force: true });
      mkdirSync(join(dir, 's'));
      const saved = spawnSync(save[0], [...save.slice(1), 'save', join(dir, 's')], { encoding: 'utf8' });
      assert.equal(saved.status, 0, saved.stdout + saved.stderr);
      const loaded = spawnSync(load[0], [...load.slice(1), 'load', join(dir, 's')], { encoding: 'utf8' });
      assert.equal(loaded.status, 0, loaded.stdout + loaded.stderr);
      assert.match(loaded.stdout, /states go on as where they were saved/);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// The signal comes as soon as the run's temporary file is there; at 1000
// ticks a second the run goes on for seconds more. Should it have ended
// first all the same, its file must be whole instead.
test('a stop signal ends the run with 128 + its number and leaves no file', async () => {
  for (const [signal, code] of [['SIGTERM', 143], ['SIGHUP', 129]]) {
    const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
    try {
      const child = spawn(process.execPath,
                          [paths.node, '--checksums', join(dir, 'c.txt'), '--fps', '1000'],
                          { stdio: 'ignore' });
      const exited = once(child, 'exit');
      while (!readdirSync(dir).some((name) => name.startsWith('.c.txt.nordax-'))) {
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      child.kill(signal);
      const [status] = await exited;
      if (status === 0) {
        assert.ok(statSync(join(dir, 'c.txt')).size > 0, `${signal} came late, and the file is empty`);
      } else {
        assert.equal(status, code, signal);
        assert.equal(existsSync(join(dir, 'c.txt')), false, `${signal}: a file was left`);
      }
      assert.deepEqual(readdirSync(dir).filter((name) => name.includes('nordax-')), [],
                       `${signal}: a temporary file was left`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
});
