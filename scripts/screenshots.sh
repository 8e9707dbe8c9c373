#!/usr/bin/env bash
# Draws the README's screenshots: each docs/screenshots/NAME.script played without a window, its
# last frame written to docs/screenshots/NAME.png at 360 × 640.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for script in "$ROOT"/docs/screenshots/*.script; do
  name="$(basename "$script" .script)"
  "$ROOT/play" --screenshot "$ROOT/docs/screenshots/$name.png" --script "$script" --size 360x640 \
    >/dev/null
  echo "docs/screenshots/$name.png"
done
