#!/usr/bin/env bash
# ./play --web [--host ADDRESS] [--port N] [--build-only]: builds the browser version into
# build/web/ and serves it (on 127.0.0.1 unless --host names another address).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HOST=127.0.0.1
PORT=8080
BUILDONLY=0
while [ $# -gt 0 ]; do
  case "$1" in
    --web) ;;
    --build-only) BUILDONLY=1 ;;
    --host) HOST="${2:?--host needs an address}"; shift ;;
    --port) PORT="${2:?--port needs a number}"; shift ;;
    *) echo "Unknown argument for --web: $1 (see ./play --help)" >&2; exit 1 ;;
  esac
  shift
done
"$ROOT/scripts/web-build.sh"
if [ "$BUILDONLY" -eq 1 ]; then
  echo "Built; serve $ROOT/build/web with any static web server."
  exit 0
fi
# The usual port when it is free, else any free one.
if ! node -e "const s=require('net').createServer();s.once('error',()=>process.exit(1));
    s.listen(Number(process.argv[1]),process.argv[2],()=>s.close())" "$PORT" "$HOST" 2>/dev/null; then
  PORT=0
fi
exec node "$ROOT/scripts/web-serve.mjs" "$ROOT/build/web" --host "$HOST" --port "$PORT"
