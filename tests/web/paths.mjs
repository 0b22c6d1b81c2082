// The programs under test: the build folders of the repository, unless the
// environment names others.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

export const paths = {
  repo,
  page: process.env.NORDAX_PAGE || resolve(repo, 'build-web/nordax.html'),
  node: process.env.NORDAX_NODE_PROGRAM || resolve(repo, 'build-web/nordax.js'),
  native: process.env.NORDAX_NATIVE || resolve(repo, 'build/app/nordax'),
  golden: resolve(repo, 'tests/golden/show.checksums'),
  // The saved states' check, built for node and natively.
  stateCheck: process.env.NORDAX_STATE_CHECK || resolve(repo, 'build-web/tests/exactness/state_check.js'),
  nativeStateCheck: resolve(repo, 'build/tests/exactness/state_check'),
  // The libretro core and its test frontend: the core's text screens.
  core: resolve(repo, 'build/nordax_libretro.so'),
  frontend: resolve(repo, 'build/tests/libretro/libretro_frontend'),
};
