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
mkdir -p "$EM_CACHE"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  emcmake cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"
node "$BUILD/wasm_smoke.js"
