#!/usr/bin/env bash
# The test command: installs what is missing, checks the layout and the shared conventions of
# the sources, configures, checks that no file-local name reaches another source of its batch,
# builds with warnings as errors (the benchmarks too: compiled, linked and each run once on its
# smallest cases as a test, so that a change that breaks or crashes one fails here), checks that the object files call a number parse, a
# tokenizer or an open for reading of the C library only from its home, compiles alone each
# source that may build only inside its batch, checks the libraries each library loads against
# the allowed list, runs the README's viewer, samples and install commands on the tree and runs
# the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VX_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/check-conventions.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Paths inside the clone are hashed relative to it, so a clone in another folder reuses the cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_WERROR=ON -DVX_BUILD_BENCH=ON "${launcher[@]}" >/dev/null
python3 "$root/scripts/check-batches.py" "$build"
cmake --build "$build"
python3 "$root/scripts/check-objects.py" "$build"
python3 "$root/scripts/check-standalone.py" "$build"
bash "$root/scripts/check-links.sh" "$build"
bash "$root/scripts/check-readme-viewer.sh" "$build"

export QT_QPA_PLATFORM=offscreen
regdir=$(mktemp -d)
trap 'rm -rf "$regdir"' EXIT
export VEXA_REGISTRY="$regdir/registry.reg"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
