#!/usr/bin/env bash
# The browser version's tests: the site built into build/web/, then played in Debian's headless
# Chromium through playwright-core (installed into build/node/ at a pinned version).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
ensure_packages "${WEB_PACKAGES[@]}"
"$ROOT/scripts/web-build.sh"
ensure_playwright
cd "$ROOT/build/node"
node --test --test-concurrency=2 "$ROOT"/tests/web/*.test.mjs
