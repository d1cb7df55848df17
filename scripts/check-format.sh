#!/usr/bin/env bash
# Checks that every C++ file follows .clang-format, except the files listed in
# scripts/format-exempt.txt (written before the layout was fixed; they are not reformatted
# wholesale, and a file leaves the list once it conforms). Prints each file that differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
declare -A exempt
while read -r f; do [ -n "$f" ] && exempt["$f"]=1; done < scripts/format-exempt.txt
files=()
while read -r f; do
  [ -z "${exempt[$f]:-}" ] && files+=("$f")
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
export format
# The files are checked in batches on every core, one clang-format per batch; a batch that fails
# is checked again file by file to name its files. xargs fails when any batch found one.
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 64 bash -c '
  "$format" --style=file --dry-run --Werror "$@" 2>/dev/null && exit 0
  for f; do
    "$format" --style=file "$f" | cmp -s "$f" - || echo "not formatted: $f (run: clang-format -i $f)"
  done
  exit 1' _
