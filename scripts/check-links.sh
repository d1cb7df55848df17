#!/usr/bin/env bash
# Checks that every shared library of the program folder, and each program listed, loads only
# the libraries of the system that scripts/allowed-links.txt allows it: the NEEDED entries of
# each file (the libraries the linker kept because a symbol comes from them) that name a library
# of the program folder. Prints every library that is not listed and every link that is not
# allowed, naming both. Usage: check-links.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${VX_BUILD_DIR:-$root/build}}
bin=$build/bin
list=$root/scripts/allowed-links.txt

if ! command -v readelf >/dev/null; then
  echo "check-links: readelf is not installed" >&2
  exit 1
fi
if [ ! -d "$bin" ]; then
  echo "check-links: no program folder $bin (build first)" >&2
  exit 1
fi

# "name: allowed names"; a name is a program's file name or a library's without "lib" and ".so".
declare -A allowed
while IFS= read -r line; do
  line=${line%%#*}
  [[ "$line" == *:* ]] || continue
  name=${line%%:*}
  read -ra links <<<"${line#*:}"
  allowed["${name// /}"]=" ${links[*]} "
done <"$list"

# The platform layer stands for the operating system's libraries that every subsystem uses: any
# library or program of the system may load it; its own libraries load what their lines allow.
platform=(platform_base platform_gdi platform_ui)

nameOf() {  # file name -> name in the list
  local f=${1##*/}
  f=${f#lib}
  echo "${f%.so}"
}

isPlatform() {
  local p
  for p in "${platform[@]}"; do [ "$1" = "$p" ] && return 0; done
  return 1
}

failed=0
files=("$bin"/*.so)
for name in $(printf '%s\n' "${!allowed[@]}" | sort); do
  if [ -f "$bin/lib$name.so" ]; then continue; fi
  if [ -f "$bin/$name" ]; then files+=("$bin/$name"); continue; fi
  echo "check-links: $name is listed in scripts/allowed-links.txt but was not built"
  failed=1
done

for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  name=$(nameOf "$file")
  if [ -z "${allowed[$name]+set}" ]; then
    echo "check-links: ${file##*/} is not listed in scripts/allowed-links.txt"
    failed=1
    continue
  fi
  while read -r needed; do
    [ -f "$bin/$needed" ] || continue  # a library of the operating system
    link=$(nameOf "$needed")
    [[ "${allowed[$name]}" == *" $link "* ]] && continue
    if ! isPlatform "$name" && isPlatform "$link"; then continue; fi
    echo "check-links: ${file##*/} links $link, which scripts/allowed-links.txt does not allow it"
    failed=1
  done < <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
done
exit "$failed"
