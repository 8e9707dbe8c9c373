#!/usr/bin/env bash
# Compiles the engine and the game with Debian's em++ and runs the smoke program under node.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/wasm"
export EM_CACHE="$ROOT/build/emcache"
NODE_PATH="$(dpkg -L node-acorn | grep -m1 '/node_modules$' || true)"
if [ -z "$NODE_PATH" ]; then
  NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/.."
fi
export NODE_PATH
# Debian freezes its own cache; ours may grow, and starts from a copy of Debian's prebuilt one.
export EM_FROZEN_CACHE=""
SYSTEM_CACHE=/usr/share/emscripten/cache
mkdir -p "$EM_CACHE"
if [ ! -f "$EM_CACHE/sysroot_install.stamp" ] && [ -f "$SYSTEM_CACHE/sysroot_install.stamp" ]; then
  cp -a "$SYSTEM_CACHE/." "$EM_CACHE/"
fi
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"
node "$BUILD/wasm_smoke.js"
