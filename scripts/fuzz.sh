#!/usr/bin/env bash
# Long fuzz runs, outside ./test (which runs every target briefly through ctest in build/fuzz).
#   scripts/fuzz.sh TARGET SECONDS [LIBFUZZER OPTIONS...]   one target, e.g. scripts/fuzz.sh Script 600
#   scripts/fuzz.sh all SECONDS                               every target at once, one core each
#   scripts/fuzz.sh list                                      the targets
# TARGET is a file tests/fuzz/TARGETFuzz.cpp. Each run starts from the target's seeds in
# tests/fuzz/corpus/TARGET and from what earlier long runs found (build/fuzz/corpus/TARGET, where new
# inputs go); a crash or sanitizer report is written to build/fuzz/artifacts/TARGET/. Turn one
# into a regression case by fixing the fault and copying the file into tests/fuzz/corpus/TARGET.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/deps.sh"
BUILD="$ROOT/build/fuzz"

targets() {
  local source
  for source in "$ROOT"/tests/fuzz/*Fuzz.cpp; do
    source="$(basename "$source")"
    echo "${source%Fuzz.cpp}"
  done
}

# run TARGET SECONDS [OPTIONS...]: libFuzzer's output goes to stdout and stderr.
run() {
  local target="$1" seconds="$2"
  shift 2
  local binary="$BUILD/${target}Fuzz"
  if [ ! -x "$binary" ]; then
    echo "No fuzz target $target; the targets are: $(targets | tr '\n' ' ')" >&2
    return 1
  fi
  mkdir -p "$BUILD/corpus/$target" "$BUILD/artifacts/$target"
  local dictionary=()
  if [ -f "$ROOT/tests/fuzz/$target.dict" ]; then dictionary=(-dict="$ROOT/tests/fuzz/$target.dict"); fi
  if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
    "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -len_control=10 \
    -artifact_prefix="$BUILD/artifacts/$target/" "${dictionary[@]}" "$@" \
    "$BUILD/corpus/$target" "$ROOT/tests/fuzz/corpus/$target"
}

# The last status line of a run's log: executions, coverage, corpus, speed.
summary() {
  local log="$1"
  grep -E '^#[0-9]+' "$log" | tail -1 || true
  grep -E '^(==[0-9]+==|SUMMARY|Property broken)' "$log" | head -3 || true
}

if [ $# -lt 1 ] || { [ "$1" != list ] && [ $# -lt 2 ]; }; then
  sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 1
fi
if [ "$1" = list ]; then
  targets
  exit 0
fi
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
configure_and_build "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCRYPTOPHRASE_FUZZ=ON
if [ "$1" != all ]; then
  target="$1" seconds="$2"
  shift 2
  run "$target" "$seconds" "$@"
  exit
fi

mkdir -p "$BUILD/logs"
pids=()
for target in $(targets); do
  run "$target" "$2" >"$BUILD/logs/$target.log" 2>&1 &
  pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for target in $(targets); do
  echo "== $target ($BUILD/logs/$target.log)"
  summary "$BUILD/logs/$target.log"
done
exit "$failed"
