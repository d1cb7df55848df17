#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks and the programs need.
# Idempotent: when everything is present it prints nothing and changes nothing.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config clang-format lld
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpolyclipping-dev locales-all
  # fuzz targets (VX_BUILD_FUZZ) and the photoplot reader's peer in its benchmark
  clang libclang-rt-14-dev gerbv
  # the PADS reader's peer in its corpus counts and benchmark
  pcb-rnd
  # the job import benchmark compresses its generated files as jobs store them
  ncompress
  # platform_gdi: text, images
  libfreetype-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev
  fonts-dejavu-core fonts-liberation fonts-wqy-microhei
  # platform_ui: Qt widgets, printing, a real display for screenshots
  qt6-base-dev libgl-dev libxcb1-dev xvfb xauth
  # Qt's own dialog texts (the file dialog) in the Chinese versions
  qt6-translations-l10n
  # the viewer's screenshots: menus and tooltips opened by pointer and keys under Xvfb, the
  # screen taken with ImageMagick's import
  xdotool imagemagick
  # printing tests: page count, size and pixels of printed PDF files
  poppler-utils
  # report tests: a headless browser follows the anchors of an HTML report
  chromium
  # stroke fonts shipped with the programs
  hershey-fonts-data
  # the DXF writer's peer: ezdxf audits, counts and draws the written files
  python3-ezdxf python3-matplotlib
  # the HP-GL reader's peer: hp2xx draws the corpus plots it is compared with
  hp2xx
  # the IDF writer's peer: KiCad's idf2vrml reads the written board and library files
  kicad
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
