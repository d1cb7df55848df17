#!/usr/bin/env bash
# The plot and drawing readers beside their peers on the same generated files, in one run: the
# DXF import beside ezdxf.readfile, the HP-GL import beside hp2xx reading the plot, the DPF import
# beside a plain read of its bytes; each at 1, 2 and 4 million strokes (time and memory should
# grow linearly; the peers at 1 million only, ezdxf holding every entity as a Python object), and
# the identification on a file of about 100 MB of each kind. Each file is removed after its use,
# so that at most one (up to about 350 MB) is on the disk at a time.
#
#   bench/plot_import/compare.sh <bench build dir> [work dir]
set -euo pipefail

BUILD=$1
WORK=${2:-$(mktemp -d)}
BIN=$BUILD/bin
PYTHON=/usr/bin/python3
mkdir -p "$WORK"

echo "load: $(uptime)"

# Wall time and peak memory of a peer command, as "ms, peak RSS MB".
peer() {
  /usr/bin/time -f "%e %M" -o "$WORK/time.txt" "$@" >/dev/null 2>&1 || echo "  (peer failed: $*)"
  awk 'END { printf "%.1f ms, peak RSS %.1f MB\n", $1 * 1000, $2 / 1024 }' "$WORK/time.txt"
}

for kind in dxf hpgl dpf; do
  for million in 1 2 4; do
    file=$WORK/$kind-$million.$kind
    "$BIN/${kind}_import" --generate $((million * 1000000)) "$file"
    echo "$kind, $million M: $(du -m "$file" | cut -f1) MB"
    "$BIN/${kind}_import" import "$file" 3
    "$BIN/${kind}_import" read "$file" 3
    [ "$million" = 1 ] && case $kind in
      dxf) echo "  ezdxf.readfile: $(peer $PYTHON -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' "$file")" ;;
      hpgl) echo "  hp2xx -m hpgl: $(peer hp2xx -q -m hpgl -f /dev/null "$file")" ;;
      dpf) ;;
    esac
    rm -f "$file"
  done
done

# About 100 MB of each kind: the identification stops after its first lines or statements.
for kind in dxf hpgl dpf; do
  file=$WORK/$kind-big.$kind
  case $kind in
    dxf) count=3500000 ;;
    hpgl) count=9000000 ;;
    dpf) count=7000000 ;;
  esac
  "$BIN/${kind}_import" --generate $count "$file"
  echo "$kind identify, $(du -m "$file" | cut -f1) MB:"
  "$BIN/${kind}_import" identify "$file" 3
  rm -f "$file"
done
