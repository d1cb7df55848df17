#!/usr/bin/env bash
# Screenshots of the viewer in its three languages. For each language the build is installed
# into a temporary program folder holding that language's marker only, and the installed viewer
# runs under Xvfb on the sample documents (written by the viewer tests when missing): the splash
# window, the window with the View menu open, a toolbar tooltip, the About box, the password
# dialog of the password sample, and the icon carrier's window. The pictures go to <output
# folder> (default build/screenshots), named <marker>-<what>.png.
#
#   bash scripts/viewer-screenshots.sh [build folder] [output folder]
set -euo pipefail
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
root=$(cd "$(dirname "$0")/.." && pwd)

shoot() {  # <program folder> <marker>
  local bin=$1/bin marker=$2
  export VEXA_REGISTRY=$1/registry.reg
  "$bin/Vexa-Pinscope" "$samples/synthetic-board.vvw" 2>/dev/null &
  local pid=$!
  sleep 0.4
  import -window root "$out/$marker-splash.png"
  sleep 2.6
  import -window root "$out/$marker-window.png"
  # The View menu (the fourth title of the menu bar) with its Visible submenu.
  local menu_x=145
  [ "$marker" != EnglishVer ] && menu_x=200
  xdotool mousemove "$menu_x" 14 click 1
  sleep 1
  xdotool mousemove $((menu_x + 85)) 75
  sleep 0.7
  import -window root "$out/$marker-menu.png"
  xdotool key Escape Escape
  # A toolbar tooltip; the pointer crosses the board first, so the status bar shows X and Y.
  xdotool mousemove 500 400
  sleep 0.3
  xdotool mousemove 60 47
  sleep 0.3
  xdotool mousemove 61 48
  sleep 2.5
  import -window root "$out/$marker-tooltip.png"
  # Help, About.
  local help_x=190
  [ "$marker" != EnglishVer ] && help_x=262
  xdotool mousemove "$help_x" 14 click 1
  sleep 0.7
  xdotool mousemove $((help_x + 30)) 36 click 1
  sleep 1
  import -window root "$out/$marker-about.png"
  kill $pid
  wait $pid 2>/dev/null || true
  "$bin/Vexa-Pinscope" /nologo "$samples/synthetic-board-password.vvw" 2>/dev/null &
  pid=$!
  sleep 3
  xdotool type --delay 50 "vex"
  import -window root "$out/$marker-password.png"
  kill $pid
  wait $pid 2>/dev/null || true
  "$bin/Emblemcase" 2>/dev/null &
  pid=$!
  sleep 2
  import -window root "$out/$marker-emblemcase.png"
  kill $pid
  wait $pid 2>/dev/null || true
}
# Under Xvfb the script runs again as: --shoot <program folder> <marker> <samples> <output>.
if [ "${1:-}" = "--shoot" ]; then
  samples=$4 out=$5
  shoot "$2" "$3"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
samples="$build/bin/samples"
if [ ! -f "$samples/synthetic-board.vvw" ]; then
  (cd "$build/bin" && QT_QPA_PLATFORM=offscreen ./viewer_tests --gtest_filter='SampleFilesTest.*' >/dev/null)
fi

for marker in EnglishVer SimplifiedVer TraditionalVer; do
  folder=$(mktemp -d)
  cmake --install "$build" --prefix "$folder" >/dev/null
  mkdir "$folder/bin/$marker"
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$self" --shoot "$folder" "$marker" "$samples" "$out"
  rm -rf "$folder"
  echo "$out/$marker-{splash,window,menu,tooltip,about,password,emblemcase}.png"
done
