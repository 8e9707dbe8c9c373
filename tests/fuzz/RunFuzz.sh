#!/usr/bin/env bash
# RunFuzz.sh TARGET SEEDS RUNS SECONDS [OPTIONS...]: one bounded fuzz run, as ctest runs it.
# Every seed is replayed first; then new inputs from a fixed random seed until RUNS inputs or
# SECONDS have passed. New inputs and any crash go to a fresh folder of this run, kept and named
# when something failed.
set -uo pipefail
target="$1" seeds="$2" runs="$3" seconds="$4"
shift 4
# The targets write a store or a content file for every input: memory is much faster for it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$(mktemp -d "${TMPDIR:-/tmp}/cryptophrase-fuzz-XXXXXX")"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
"$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work" "$seeds"
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$work"
else
  echo "The fuzz run failed; its inputs and crash files are kept in $work" >&2
fi
exit "$status"
