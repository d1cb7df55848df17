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
bad=0
while read -r f; do
  [ -n "${exempt[$f]:-}" ] && continue
  if ! "$format" --style=file "$f" | cmp -s "$f" -; then
    echo "not formatted: $f (run: clang-format -i $f)"
    bad=1
  fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
exit $bad
