// The headless program built for node: the same show, frame for frame.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import {
  chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync,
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

async function untilTemporary(dir, stem) {
  while (!readdirSync(dir).some((name) => name.startsWith(`.${stem}.nordax-`))) {
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

// A run held stopped with its temporary file in the folder while a second
// run, of either program, plays the whole show into the same folder: the
// first goes on and ends well, its file whole.
test('runs into one folder never remove each other\'s temporary files', async () => {
  const node = [process.execPath, paths.node];
  for (const [first, second] of [[node, node], [[paths.native], node], [node, [paths.native]]]) {
    const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
    try {
      const child = spawn(first[0], [...first.slice(1), '--checksums', join(dir, 'x1.txt'),
                                     '--fps', '1000'], { stdio: 'ignore' });
      const exited = once(child, 'exit');
      await untilTemporary(dir, 'x1.txt');
      child.kill('SIGSTOP');
      const run = spawnSync(second[0], [...second.slice(1), '--checksums', join(dir, 'x2.txt'),
                                        '--acts', '22'], { encoding: 'utf8', timeout: 60_000 });
      child.kill('SIGCONT');
      const [status] = await exited;
      const what = `${first.at(-1)} then ${second.at(-1)}`;
      assert.equal(run.status, 0, `${what}: ${run.stderr}`);
      assert.equal(status, 0, `${what}: the first run failed`);
      assert.ok(readFileSync(join(dir, 'x1.txt'), 'utf8').endsWith('\n'), what);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
});

// What a run killed outright left, named by its process, goes with the next
// run into the folder; what names a live process stays.
test('a dead node run\'s temporary file is removed, a live one\'s kept', () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    const gone = spawnSync('true').pid;
    const dead = `.c.txt.nordax-p${gone}-AbC123`;
    const live = `.c.txt.nordax-p${process.pid}-XyZ789`;
    writeFileSync(join(dir, dead), 'left');
    writeFileSync(join(dir, live), 'used');
    for (const program of [[process.execPath, paths.node], [paths.native]]) {
      writeFileSync(join(dir, dead), 'left');
      const run = spawnSync(program[0], [...program.slice(1), '--checksums', join(dir, 'c.txt'),
                                         '--acts', '22'], { encoding: 'utf8' });
      assert.equal(run.status, 0, run.stderr);
      assert.equal(existsSync(join(dir, dead)), false, `${program.at(-1)}: the dead run's file`);
      assert.equal(existsSync(join(dir, live)), true, `${program.at(-1)}: the live run's file`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// A FIFO with a reader, and standard output through /dev/stdout: written as
// a stream, every line there, as the native program writes them.
test('a FIFO and /dev/stdout get every line, as a stream', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    const fifo = join(dir, 'f');
    execFileSync('mkfifo', [fifo]);
    const reader = spawn('cat', [fifo]);
    let got = '';
    reader.stdout.on('data', (data) => { got += data; });
    const read = once(reader, 'exit');
    const run = spawnSync(process.execPath, [paths.node, '--checksums', fifo, '--acts', '22'],
                          { encoding: 'utf8', timeout: 60_000 });
    await read;
    assert.equal(run.status, 0, run.stderr);
    const native = readFileSync(paths.golden, 'utf8').split('\n').filter(Boolean).slice(-32);
    assert.deepEqual(got.split('\n').filter(Boolean), native);

    const out = join(dir, 'out');
    execFileSync('sh', ['-c', `"$0" "$1" --checksums /dev/stdout --acts 22 > "$2"`,
                        process.execPath, paths.node, out]);
    const lines = readFileSync(out, 'utf8').split('\n');
    assert.equal(lines.filter((line) => /^\d+ 22 [0-9a-f]{8} [0-9a-f]{8}$/.test(line)).length, 32);
    assert.ok(lines.includes('This is u:nordax?'), 'the caption too');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('SIGUSR1 ends the run with 138, as in the native program, and --help names no window',
     async () => {
  const dir = mkdtempSync(join(tmpdir(), 'nordax-node-'));
  try {
    const child = spawn(process.execPath, [paths.node, '--checksums', join(dir, 'c.txt'),
                                           '--fps', '1000'], { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (data) => { stderr += data; });
    const exited = once(child, 'exit');
    await untilTemporary(dir, 'c.txt');
    child.kill('SIGUSR1');
    const [status] = await exited;
    assert.equal(status, 138, stderr);
    assert.doesNotMatch(stderr, /Debugger/);
    assert.deepEqual(readdirSync(dir), []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  const help = runNode(['--help']);
  assert.equal(help.status, 0);
  assert.match(help.stdout, /^Usage: node nordax.js/);
  assert.match(help.stdout, /--checksums FILE/);
  assert.doesNotMatch(help.stdout, /in a window|--record PATH|--fullscreen|--hold|Alt\+Enter/);
});
