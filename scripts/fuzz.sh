#!/usr/bin/env bash
# Runs every loader's fuzz target for a given time each (default 1800 s), a few at a time.
#   bash scripts/fuzz.sh [seconds per target] [targets ...]
# Builds a clang fuzz build in build-fuzz/ (ASan, UBSan, leak detection), writes the first
# inputs with fuzz_seeds, adds the kept findings, and leaves each target's corpus in
# build-fuzz/corpus/<target>/, its new findings in build-fuzz/findings/<target>/ and its log in
# build-fuzz/logs/<target>.log. A finding worth keeping goes to fuzz/findings/<target>/, where
# the test suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-1800}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(job dcode draw packagelib probedb partclass fixture rules strokefont jpeg png textsample zerosetting helpindex viewinfo registry cadformat listlexer pinnames accel gencad)
jobs=${VX_FUZZ_JOBS:-2}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_BUILD_FUZZ=ON \
  -DVX_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_seeds $(printf 'fuzz_%s ' "${targets[@]}")

seeds="$build/seeds"
rm -rf "$seeds"
"$build/bin/fuzz_seeds" "$seeds"
mkdir -p "$seeds/strokefont" "$seeds/png"
cp "$build"/bin/Setting/*.aft "$seeds/strokefont/" 2>/dev/null || true
cp "$root"/boardkeep/tests/golden/*.png "$seeds/png/" 2>/dev/null || true
# The GenCAD files written by peer tools start the GenCAD reader's corpus.
mkdir -p "$seeds/gencad"
cp "$root"/boardfeed/tests/data/peers/*.cad "$seeds/gencad/" 2>/dev/null || true
# The whole CAD import takes a design behind its reader's format code (0 PADS, 3 GenCAD).
mkdir -p "$seeds/cadcommand"
for design in "$root"/boardfeed/tests/data/peers/*.cad "$root"/boardfeed/tests/data/peers/*.asc; do
  code='\x03'
  [ "${design##*.}" = asc ] && code='\x00'
  { printf "$code"; cat "$design"; } >"$seeds/cadcommand/$(basename "$design")"
done

# The commands keep their settings in the run's own registry file, never in the user's.
export VEXA_REGISTRY="$build/registry.reg"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Libraries outside the project keep a few allocations for the life of the process.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp ${LSAN_OPTIONS:-}"
run() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  cp -n "$seeds/$t"/* "$build/corpus/$t/" 2>/dev/null || true
  cp -n "$root/fuzz/findings/$t"/* "$build/corpus/$t/" 2>/dev/null || true
  # One child process at a time, kept going past a finding so that every target runs its time.
  (cd "$build/bin" && ./fuzz_$t -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
     -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" >"$build/logs/$t.log" 2>&1) || true
  echo "$t: $(grep -E '^#[0-9]+' "$build/logs/$t.log" | tail -1)"
  echo "$t: findings: $(ls "$build/findings/$t" | wc -l)"
}
export -f run
export build seconds seeds root
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
