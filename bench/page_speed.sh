#!/bin/sh
# The page's size and how fast it reaches a held frame in chromium, after
# ./build.sh web (tests/web/page_speed.mjs; its npm packages as the web
# tests install them).
#   bench/page_speed.sh [FRAME...]    (default 6500)
set -eu
cd "$(dirname "$0")/../tests/web"
[ -d node_modules/playwright-core ] ||
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --silent
exec node page_speed.mjs "$@"
