#!/usr/bin/env bash
# Figures of the browser version for bench/report (rows: name, what, median, goal, baseline).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
ensure_packages "${WEB_PACKAGES[@]}" >&2
"$ROOT/scripts/web-build.sh" >&2
ensure_playwright >&2
cd "$ROOT/build/node"
node "$ROOT/bench/figures-web.mjs" "${REPETITIONS:-5}"
