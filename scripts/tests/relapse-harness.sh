# Sourced by the conventions check's own tests: a small tree with a copy of the check, the check
# run over it, and the lines it must name or pass. A line the check must name ends in
# "// relapse" (or "// lenient:" with no reason).
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/lib"
cp "$scripts/check-conventions.sh" "$scripts/number-statements.py" "$scripts/conventions-allow.txt" "$tree/scripts/"
failed=0

# Runs the check over the tree; it must fail.
run_check() {
  set +e
  output=$(cd "$tree" && bash scripts/check-conventions.sh 2>&1)
  local status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    echo "the check passed a tree of relapses"
    failed=1
  fi
}

# Every marked line of FILE (relative to the tree) is named at its line, after the prefix MESSAGE.
expect_caught() {
  local file=$1 message=${2:-}
  while IFS=: read -r number _; do
    if ! grep -q "^$file:$number: $message" <<<"$output"; then
      echo "not caught: $file:$number: $(sed -n "${number}p" "$tree/$file")"
      failed=1
    fi
  done < <(grep -n -e '// relapse' -e '// lenient:$' "$tree/$file")
}

# Nothing in the FILEs is named; WHAT says what they hold.
expect_passed() {
  local what=$1
  shift
  local file
  for file in "$@"; do
    if grep -q "^$file:" <<<"$output"; then
      echo "caught $what:"
      grep -A1 "^$file:" <<<"$output"
      failed=1
    fi
  done
}

# Ends the test: the check's output on a failure, SUMMARY otherwise.
finish() {
  if [ "$failed" -ne 0 ]; then
    echo "--- the check said:"
    echo "$output"
    exit 1
  fi
  echo "$1"
}
