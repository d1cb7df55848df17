#!/usr/bin/env bash
# The Allegro board of the corpus as imported: the viewer document that the viewer tests write
# from the imported job (samples/allegro-import.vvw), shown by the installed viewer under Xvfb,
# beside gerbv's picture of the same photoplot and drill files. The pictures go to <output
# folder> (default build/screenshots): imported-job-viewer.png and imported-job-gerbv.png.
#
#   bash scripts/imported-job-screenshots.sh [build folder] [output folder] [corpus folder]
set -euo pipefail
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
root=$(cd "$(dirname "$0")/.." && pwd)

# Under Xvfb the script runs again as: --shoot <program folder> <document> <picture>.
if [ "${1:-}" = "--shoot" ]; then
  export VEXA_REGISTRY=$2/registry.reg
  "$2/bin/Vexa-Pinscope" /nologo "$3" 2>/dev/null &
  pid=$!
  sleep 9
  import -window root "$4"
  kill $pid
  wait $pid 2>/dev/null || true
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/screenshots}
corpus=${3:-$root/../shared/corpus}
mkdir -p "$out"
out=$(cd "$out" && pwd)
doc="$build/bin/samples/allegro-import.vvw"
if [ ! -f "$doc" ]; then
  (cd "$build/bin" && QT_QPA_PLATFORM=offscreen ./viewer_tests --gtest_filter='ImportedJobTest.*' >/dev/null)
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cmake --install "$build" --prefix "$folder" >/dev/null
mkdir "$folder/bin/EnglishVer"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" --shoot "$folder" "$doc" "$out/imported-job-viewer.png"

# The files the document holds; gerbv draws its first file on top, the viewer its last layer.
cd "$corpus/boards/allegro"
gerbv -x png -o "$out/imported-job-gerbv.png" -D 200 -B 0 -b '#000080' ncdrill-1-4.drl paste_sec.art silk_sec.art \
  mask_sec.art l4_secondary.art l3_vcc.art l2_gnd.art l1_primary.art mask_prm.art silk_prm.art paste_prm.art \
  2>/dev/null
echo "$out/imported-job-viewer.png $out/imported-job-gerbv.png"
