#!/usr/bin/env bash
# Runs the README's viewer commands on a build tree, as a new user types them, so that they
# cannot drift from the build: the viewer command (set-up, configure, build of its targets, the
# sample documents when missing, the viewer opening the plain sample), the install command into a
# temporary folder, and the installed viewer opening the sample. No display is needed: the
# viewer runs on Qt's offscreen platform and is ended once it has drawn its first complete
# picture of the document (its timing line) and a few idle moments. The viewer command runs twice:
# a start that changes no setting leaves the build's Setting/ folder as it was, so that the
# install never ships a settings file a run wrote. Also fails where the install copies a build output
# that the viewer command's targets do not build, so that a tree built for the viewer alone
# installs whole.
#
#   bash scripts/check-readme-viewer.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
readme="$root/README.md"
# Only catches a hang: a viewer that draws nothing in this time has failed.
hang_guard_s=120

fail() {
  echo "check-readme-viewer: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The viewer registers its document type: in a store of this run's own, not the user's.
export VEXA_REGISTRY="$work/registry.reg" XDG_DATA_HOME="$work/xdg"

# The README's paths name the build folder "build" below the clone; here they name $build.
on_tree() {
  sed -e "s#-B build #-B '$build' #g" -e "s#--build build #--build '$build' #g" \
    -e "s#--install build #--install '$build' #g" -e "s#\\bbuild/bin\\b#'$build'/bin#g" <<<"$1"
}

viewer_line=$(grep -m1 -E '^    bash scripts/setup.sh && cmake -S \. -B build .*Vexa-Pinscope' "$readme" | sed 's/^ *//') ||
  fail "README.md has no viewer command"
install_line=$(grep -m1 -o 'cmake --install build --prefix <folder>' "$readme") || fail "README.md has no install command"
# The viewer command ends by opening the sample; everything before builds and writes samples.
prepare=${viewer_line% && build/bin/Vexa-Pinscope *}
open=${viewer_line##* && }
[ "$prepare" != "$viewer_line" ] && [[ $open == build/bin/Vexa-Pinscope\ * ]] ||
  fail "the viewer command does not end by opening a document: $viewer_line"
targets=$(grep -o -- '--target [^&]*' <<<"$prepare" | sed 's/--target //')

# Opens a document in a viewer program (the command given) and waits for its first picture, then
# lets a few idle moments pass, where the viewer keeps the settings that changed.
open_headless() {  # <what> <command>
  local log="$work/viewer.log"
  : >"$log"
  (
    cd "$root"
    export QT_QPA_PLATFORM=offscreen VEXA_VIEWER_TIMING=1
    eval "exec $2" 2>"$log" >/dev/null
  ) &
  local pid=$! waited=0
  until grep -q '^viewer-timing:' "$log"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$log" >&2
      fail "$1 ended before it showed the document"
    fi
    if [ $((waited += 1)) -gt $((hang_guard_s * 10)) ]; then
      kill "$pid"
      fail "$1 showed no picture in ${hang_guard_s} s"
    fi
    sleep 0.1
  done
  sleep 1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# The files of the build's setting folder with their contents' sums.
setting_files() {
  (cd "$build/bin/Setting" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -r -d '\n' sha256sum)
}

prepare_viewer() {
  (cd "$root" && eval "$(on_tree "$prepare")") >"$work/prepare.log" 2>&1 || {
    cat "$work/prepare.log" >&2
    fail "the viewer command failed: $prepare"
  }
}

prepare_viewer
settings_before=$(setting_files)
open_headless "the viewer" "$(on_tree "$open")"
prepare_viewer
open_headless "the viewer" "$(on_tree "$open")"
settings_after=$(setting_files)
[ "$settings_before" = "$settings_after" ] ||
  fail "the viewer command run again, changing no setting, changed the build's Setting/:
$(diff <(echo "$settings_before") <(echo "$settings_after"))"

# Every program and library the install copies out of the build is built by the viewer command.
closure="$work/closure.txt"
(
  cd "$build"
  ninja -t inputs $targets
  # The files the targets name themselves.
  for target in $targets; do ninja -t query "$target" | awk '/^  outputs:/ { exit } /^    / { print $1 }'; done
) | sort -u >"$closure"
while read -r file; do
  relative=${file#"$build"/}
  (cd "$build" && ninja -t query "$relative" >/dev/null 2>&1) || continue
  grep -qxF "$relative" "$closure" || fail "the install copies $relative, which the viewer command does not build"
done < <(grep -rhoE 'FILES "[^"]*"' --include=cmake_install.cmake "$build" | sed -E 's/^FILES "(.*)"$/\1/')

prefix="$work/installed"
(cd "$root" && eval "$(on_tree "${install_line/<folder>/$prefix}")") >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "the install command failed: $install_line"
}
for shipped in Vexa-Pinscope Emblemcase Emblemcase-1.png Setting; do
  [ -e "$prefix/bin/$shipped" ] || fail "the install left out bin/$shipped"
done
open_headless "the installed viewer" "'$prefix/bin/Vexa-Pinscope' /nologo '$build/bin/samples/synthetic-board.vvw'"
echo "check-readme-viewer: the README's viewer, samples and install commands work on $build"
