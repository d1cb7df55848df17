#!/usr/bin/env bash
# Builds everything with sanitizers in a build folder of their own and runs the tests under them.
#
#   bash scripts/sanitize.sh                      # ThreadSanitizer, the whole suite
#   bash scripts/sanitize.sh thread -R platform_ui
#   bash scripts/sanitize.sh address,undefined
#
# The first argument is what -fsanitize takes; the rest go to ctest. A report fails the test that
# caused it. Known reports from inside Qt and libxcb (not built with the sanitizers) are suppressed
# in scripts/tsan.supp, caches that fontconfig keeps for the process in scripts/lsan.supp, each
# with its reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${1:-thread}
shift || true
build=${VX_BUILD_DIR:-$root/build-sanitize-${sanitize//,/-}}
jobs=${VX_JOBS:-4}

bash "$root/scripts/setup.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_SANITIZE="$sanitize" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
regdir=$(mktemp -d)
trap 'rm -rf "$regdir"' EXIT
export VEXA_REGISTRY="$regdir/registry.reg"
# An allocation that cannot be made fails as it does without the sanitizers (the tests that cap the
# address space expect std::bad_alloc), instead of ending the process. Stacks of returned
# functions are kept apart so that a pointer into one is caught when it is used.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1 allocator_may_return_null=1 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="allocator_may_return_null=1 detect_stack_use_after_return=1 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
