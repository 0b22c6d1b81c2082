// Reads the program's recorded pictures: 8-bit indexed PNG, not interlaced,
// into RGB bytes, each pixel its palette entry.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes each row's filter; one byte per pixel, so the left neighbour is the
// byte before.
function unfilter(data, width, height) {
  const out = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++) {
    const type = data[y * (width + 1)];
    const row = data.subarray(y * (width + 1) + 1, (y + 1) * (width + 1));
    for (let x = 0; x < width; x++) {
      const a = x > 0 ? out[y * width + x - 1] : 0;
      const b = y > 0 ? out[(y - 1) * width + x] : 0;
      const c = x > 0 && y > 0 ? out[(y - 1) * width + x - 1] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][type];
      if (predictor === undefined) throw new Error(`unknown PNG filter ${type}`);
      out[y * width + x] = (row[x] + predictor) & 255;
    }
  }
  return out;
}

export function readIndexedPng(path) {
  const file = readFileSync(path);
  if (!file.subarray(0, 8).equals(SIGNATURE)) throw new Error(`${path}: not a PNG`);
  let width = 0;
  let height = 0;
  let palette = null;
  const compressed = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) {
        throw new Error(`${path}: not an 8-bit indexed PNG without interlacing`);
      }
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const indices = unfilter(inflateSync(Buffer.concat(compressed)), width, height);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < indices.length; i++) palette.copy(rgb, 3 * i, 3 * indices[i], 3 * indices[i] + 3);
  return { width, height, rgb };
}
