#!/usr/bin/env bash
# Checks that the conventions every library shares stay held: the unset value, board units and
# pi are spelled only in their headers, range and saturation checks come from common/Saturate.h,
# files are saved through the platform save helper, text readers take their lines from the one
# line source, number fields are read whole through the checked scanner, and no catch block
# releases a counted interface by hand. Each place that must differ is listed with its reason in
# scripts/conventions-allow.txt, except a number read leniently: that one goes through
# CLenientNumber (corekit/LenientNumber.h) and carries "// lenient: <why>" on its line, the one
# way past the number rules. Prints every hit as path:line with the convention to use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The sources: tracked C++ files only, so build trees and fetched corpora are never read; tests
# are not checked for spellings of values (they may pin a stored value apart from its constant).
ingit=0
git rev-parse --git-dir >/dev/null 2>&1 && ingit=1
sources() {
  if [ "$ingit" -eq 1 ]; then
    git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.inl'
  else
    find . \( -name 'build*' -o -name '.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.inl' \) -print |
      sed 's|^\./||'
  fi
}

# Allow list: "path[:pattern] reason"; a path ending in / covers its folder; a pattern limits
# the entry to lines that hold it.
allowPaths=()
allowPatterns=()
while read -r entry _; do
  case "$entry" in '' | '#'*) continue ;; esac
  allowPaths+=("${entry%%:*}")
  if [[ "$entry" == *:* ]]; then allowPatterns+=("${entry#*:}"); else allowPatterns+=(""); fi
done < scripts/conventions-allow.txt

allowed() {  # path, line text
  local i p
  for i in "${!allowPaths[@]}"; do
    p=${allowPaths[$i]}
    if [[ "$1" == "$p" || ("$p" == */ && "$1" == "$p"*) ]]; then
      [[ -z "${allowPatterns[$i]}" || "$2" == *"${allowPatterns[$i]}"* ]] && return 0
    fi
  done
  return 1
}

bad=0
report() {  # convention, [numbers: no allow-list entry passes it], then path:line:text lines on stdin
  local path rest number text
  while IFS= read -r hit; do
    path=${hit%%:*}
    rest=${hit#*:}
    number=${rest%%:*}
    text=${rest#*:}
    [ "${2:-}" != numbers ] && allowed "$path" "$text" && continue
    echo "$path:$number: $1"
    echo "    $(echo "$text" | sed 's/^[[:space:]]*//')"
    bad=1
  done
}

# Lines of code only: a match after // or on a comment line starting with * does not count.
code='^(?![ \t]*\*)(?:(?!//).)*?'

check() {  # convention, home files (space-separated), pattern
  local message=$1 homes=() excluded=()
  read -ra homes <<<"$2"
  local pattern="$code(?:$3)"
  if [ "$ingit" -eq 1 ]; then
    excluded=(":!*/tests/*" "${homes[@]/#/:!}")
    report "$message" < <(git grep --untracked -nP -e "$pattern" -- '*.cpp' '*.h' '*.inl' "${excluded[@]}" || true)
  else
    report "$message" < <(sources | grep -v '/tests/' | grep -vxF "${homes[@]/#/-e}" | xargs -r grep -HnP -- "$pattern" || true)
  fi
}

check "the unset value spelled again; use BOARD_UNSET, BOARD_EMPTY_EXTENT or IMath::PEN_UP" \
  include/common/BoardUnits.h \
  '(?i:0x80000001)|(?<![\w.])-[ \t]*2147483647(?![\d.])(?![ \t]*-[ \t]*1\b)|(?i:-[ \t]*0x7fffffff)\b|\b(?:INT_MIN|INT32_MIN|LONG_MIN)[ \t]*\+[ \t]*1(?:[uUlL]*)\b|numeric_limits<[ \t]*(?:LONG|int|(?:std::)?int32_t)[ \t]*>::min\(\)[ \t]*\+[ \t]*1\b'

check "board units per millimetre or inch spelled again; use UNITS_PER_MM, UNITS_PER_INCH, UNITS_PER_MIL, MM_PER_INCH, INCH_PER_UNIT, MM_PER_UNIT, MICRONS_PER_UNIT, UNITS_PER_MICRON or MM_PER_TENTH_MIL (common/BoardUnits.h)" \
  include/common/BoardUnits.h \
  '3937\.0078|7874\.0157|19685\.0393|31496\.0629|39370\.0787|19\.6850393|0\.03937007|39\.3700787|3\.9370078|(?<![\w.])25\.4(?![\d])|(?<![\w.])2\.54(?!\d)|(?<![\w.])0\.0*254(?!\d)|(?<![\w.])0\.00001(?!\d)|(?<![\w.])100000\.0*(?![\w.])'

check "a save by hand through a temporary and a rename; save through the helpers of base/SaveFile.h" \
  platform/base/src/SaveFile.cpp \
  '\bstd::rename[ \t]*\(|(?<![\w:.>])::rename[ \t]*\(|\b(?:filesystem|fs)::rename[ \t]*\(|\bCFile::Rename[ \t]*\(|"[^"]*\.tmp\b'

check "a private range or saturation helper; use SatLong, SatAdd, SatSub, InLongRange, FitsLong or TruncTo (common/Saturate.h), or IMath::Long to round" \
  include/common/Saturate.h \
  'clamp<[ \t]*(?:long long|LONGLONG|(?:std::)?int64_t|long)[ \t]*>[ \t]*\(.*\b(?:INT_MIN|INT_MAX|INT32_MIN|INT32_MAX|LONG_MIN|LONG_MAX|numeric_limits<[ \t]*(?:LONG|int|(?:std::)?int32_t)[ \t]*>)|if[ \t]*\(.*>[ \t]*(?:std::numeric_limits<(?:LONG|int)>::max\(\)|INT_MAX|INT32_MAX)[ \t]*\)[ \t]*return[ \t]+(?:std::numeric_limits<(?:LONG|int)>::max\(\)|INT_MAX|INT32_MAX)|fabs[ \t]*\([^;]*\)[ \t]*<=?[ \t]*(?:static_cast<double>\()?(?:INT_MAX|INT32_MAX|std::numeric_limits<(?:LONG|int)>::max\(\))|>=[ \t]*(?:static_cast<(?:double|long long|int64_t)>\()?(?:INT_MIN|INT32_MIN|std::numeric_limits<(?:LONG|int)>::min\(\))[^;]*<=[ \t]*(?:static_cast<(?:double|long long|int64_t)>\()?(?:INT_MAX|INT32_MAX|std::numeric_limits<(?:LONG|int)>::max\(\))|^[ \t]*(?:static[ \t]+|inline[ \t]+|constexpr[ \t]+)*(?:LONG|int|bool|BOOL|long)[ \t]+(?:ClampLong|ClampToLong|TruncToLong|HeldLong|SatLong|FitsLong|InLongRange|TruncTo)[ \t]*\('

# A value tested against both ends of the 32-bit range by hand, either way round: x > MAX || x < MIN,
# or a double's !isfinite(x) || fabs(x) > MAX.
max32='(?:INT_MAX|INT32_MAX|LONG_MAX|(?:std::)?numeric_limits<[ \t]*(?:LONG|int|(?:std::)?int32_t)[ \t]*>::max\(\))'
min32='(?:INT_MIN|INT32_MIN|LONG_MIN|(?:std::)?numeric_limits<[ \t]*(?:LONG|int|(?:std::)?int32_t)[ \t]*>::(?:min|lowest)\(\))'
check "a range check by hand; use InLongRange or FitsLong (common/Saturate.h)" \
  include/common/Saturate.h \
  "(?<hi>\\b\\w+)[ \t]*>=?[ \t]*$max32[ \t]*\\|\\|[ \t]*\\k<hi>[ \t]*<=?[ \t]*$min32|(?<lo>\\b\\w+)[ \t]*<=?[ \t]*$min32[ \t]*\\|\\|[ \t]*\\k<lo>[ \t]*>=?[ \t]*$max32|isfinite[ \t]*\\((?<f>[^()]*)\\)[ \t]*\\|\\|[ \t]*(?:std::)?fabs[ \t]*\\([ \t]*\\k<f>[ \t]*\\)[ \t]*>[ \t]*(?:static_cast<double>\\()?$max32"

check "a private pi or angle factor; use IMath::PI, PI2, DEG_TO_RAD or RAD_TO_DEG (corekit/IMath.h), or PI_DOUBLE (common/BoardUnits.h)" \
  "include/corekit/IMath.h include/common/BoardUnits.h" \
  '3\.14159|6\.28318|1\.5707963|0\.78539816|57\.2957|0\.01745329|\bM_PI\b|\bnumbers::pi\b|acos[ \t]*\([ \t]*-1(?:\.0*)?[ \t]*\)'

# Text readers take their lines from the one line source (its bound, its line ends, its line
# numbers), not from a split of their own.
check "a text reader splitting lines itself; read them through CTextLineFile (corekit/TextLineFile.h)" \
  corekit/text/LineSource.cpp \
  '\bstd::getline[ \t]*\(|(?<![\w:.>])fgets[ \t]*\('
check "a text reader taking a file whole or byte by byte; read its lines through CTextLineFile (corekit/TextLineFile.h)" \
  corekit/text/LineSource.cpp \
  '\bistreambuf_iterator[ \t]*<|\bsbumpc[ \t]*\('
check "a text split into lines by a search for its line end; read its lines through CTextLineFile (corekit/TextLineFile.h)" \
  corekit/text/LineSource.cpp \
  "(?:\\.|->|::)(?:find|rfind|Find|ReverseFind|find_first_of|find_last_of|memchr)[ \t]*\\((?:[^;]*?,)?[ \t]*(?:_T\\([ \t]*)?(?:'\\\\[nr]'|\"\\\\r?\\\\n)|(?<![\\w.>]|[\\w.>]::)(?:std::)?memchr[ \t]*\\([^;]*'\\\\n'|(?<![\\w.>]|[\\w.>]::)(?:std::)?(?:str|wcs|_tcs)(?:r?chr|pbrk|cspn|str)[ \t]*\\([^;]*(?:'\\\\[nr]'|\"\\\\[nr])"

# A number field is read whole or refused: through the checked scanner, never as far as it reads.
# A lenient reading goes through CLenientNumber and carries "// lenient: <why>" on its statement's
# lines; the mark passes that call and nothing else. scripts/number-statements.py reads these
# rules statement by statement (a statement's lines joined), once over the tree.
numberHomes="corekit/text/NumberScan.cpp corekit/text/LenientNumber.cpp include/corekit/LenientNumber.h"
lenientHint="read it whole with CNumberScan (corekit/NumberScan.h), or where the format wants the leading number, with CLenientNumber (corekit/LenientNumber.h) and \"// lenient: <why>\" on the line"
numberHits=$(sources | grep -v '/tests/' | grep -vxF $(printf -- '-e %s ' $numberHomes) | python3 scripts/number-statements.py)
numbers() {  # convention, rule, [allow: the allow list may pass a hit], [home file the rule skips]
  report "$1" "${3:-numbers}" < <(awk -F '\t' -v rule="$2" -v home="${4:-}:" \
    '$1 == rule && (home == ":" || index($2, home) != 1) { sub(/^[^\t]*\t/, ""); print }' <<<"$numberHits")
}
numbers "a number read as far as it goes (atoi, atof and their kin: \"12abc\" is 12, \"abc\" 0); $lenientHint" ato
numbers "a number read as far as it goes (strtol, strtod and their kin without an end, or with an end never compared after the call, only tested for null or cast away: \"12abc\" is 12); $lenientHint" strto
numbers "a number read by std::stoi and its kin (\"12abc\" is 12, blanks and a sign skipped); $lenientHint" sto
numbers "a number read by a scanf format (it stops where the number does and reads \"12abc\" as 12); $lenientHint" scanf
numbers "an unchecked std::from_chars (its error and its end must both be compared, or \"12abc\" reads as 12); $lenientHint" from_chars
numbers "a number read from a string stream with >> (it stops where the number does: \"12abc\" is 12); $lenientHint" stream
numbers "a scanner result turned into 0 (a field that is no number silently read as 0); refuse the field and name it, or take the leading number with CLenientNumber (corekit/LenientNumber.h) and \"// lenient: <why>\"" zero
numbers "a scanner result dropped (a field that is no number silently keeps the value before, often 0); refuse the field and name it, or take the leading number with CLenientNumber (corekit/LenientNumber.h) and \"// lenient: <why>\"" dropped
numbers "a lenient number reading without its reason; put \"// lenient: <why>\" on the line of the CLenientNumber call" unmarked
numbers "a function or macro handing out CLenientNumber's reading as its own (the fields its callers read leniently are then unseen); call CLenientNumber where the field is read, with its \"// lenient: <why>\"" wrapper
# A number summed from its digits by hand reads as far as its digits go. A loop that reads no
# field (the digits of a name put in order, an implied decimal's count) is listed with its reason.
numbers "a number summed digit by digit by hand (it stops at the first other character: \"12abc\" is 12); $lenientHint" digits allow
# A search for a line end whose call is wrapped over lines; the one-line spelling is checked below
# with the other line splits.
numbers "a text split into lines by a search for its line end; read its lines through CTextLineFile (corekit/TextLineFile.h)" \
  lineend allow corekit/text/LineSource.cpp

# A range check against the 32-bit limit spelled as a number.
check "a range check against 2147483647 spelled out; use FitsLong or InLongRange (common/Saturate.h) or std::numeric_limits" \
  include/common/Saturate.h \
  '[<>]=?[ \t]*(?:\([ \t]*)?-?[ \t]*2147483647(?![\d])|(?<![\w.])2147483647(?:\.0*)?[LlUu]*[ \t]*\)?[ \t]*[<>]'

# Lines split by hand from bytes read one at a time or in blocks: a call of fgetc, getc or fread
# whose line or one of the next eight compares a byte with a line end.
report "a text reader splitting lines from bytes it reads itself; read them through CTextLineFile (corekit/TextLineFile.h)" < <(
  sources | grep -v '/tests/' | grep -vx 'corekit/text/LineSource.cpp' | xargs -r grep -lE '\b(fgetc|getc|fread)[ \t]*\(' |
    xargs -r awk '
  FNR == 1 { pending = 0 }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    if (line ~ /(^|[^A-Za-z0-9_])(fgetc|getc|fread)[ \t]*\(/) { pending = 9; at = FNR; text = $0 }
    if (pending > 0 && line ~ /([=!]=[ \t]*\047\\[nr]\047|\047\\[nr]\047[ \t]*[=!]=|memchr[ \t]*\(.*\047\\n\047)/) {
      print FILENAME ":" at ":" text
      pending = 0
    }
    if (pending > 0) pending--
  }' || true
)

# A Release() between the braces of a catch block.
report "Release() in a catch block; hold the object in a CQvRef (common/QvRef.h) so every exit releases it" < <(
  sources | xargs -r grep -l 'catch' | xargs -r awk '
  FNR == 1 { depth = 0; incatch = 0; started = 0 }
  {
    line = $0
    sub(/\/\/.*/, "", line)
    inside = incatch && started
    pos = 0
    if (!incatch && match(line, /(^|[^A-Za-z0-9_])catch[ \t]*\(/)) pos = RSTART + (substr(line, RSTART, 1) == "c" ? 0 : 1)
    n = split(line, ch, "")
    for (i = 1; i <= n; i++) {
      if (i == pos) { incatch = 1; catchdepth = depth; started = 0 }
      if (ch[i] == "{") {
        depth++
        if (incatch && !started && depth == catchdepth + 1) { started = 1; inside = 1 }
      } else if (ch[i] == "}") {
        depth--
        if (incatch && started && depth == catchdepth) { incatch = 0; started = 0 }
      }
    }
    if (inside && line ~ /(->|\.)Release[ \t]*\([ \t]*\)/) print FILENAME ":" FNR ":" $0
  }' || true
)

# A printf-style call whose format is not written at the call: the C library trusts the format to
# name its arguments' types (a long passed to a "%d" made at run time is undefined). Formats made
# at run time go through CString::Format, which carries every argument's type to the formatter.
fmtCall='(?<![\w.>]|[\w.>]::)(?:std::)?'
fmtArg='(?:[^(),;]++|\((?:[^()]++|\([^()]*\))*\))*'
check "a printf-style call with a format made at run time; format through CString::Format (base/String.h), which checks a written format and carries each argument's type" \
  platform/base/src/String.cpp \
  "${fmtCall}(?:(?:snprintf|swprintf)[ \t]*\($fmtArg,$fmtArg,|(?:sprintf|fprintf|dprintf)[ \t]*\($fmtArg,|printf[ \t]*\()[ \t]*+(?!(?:u8|L|R)?\"|_T\(|$)"

# Every input file is opened through the one open (base/Path.h), which looks at what a name stands
# for without opening it: a FIFO is never waited on and a device never opened. A file opened for
# reading by hand (fopen for reading, an input file stream, open with O_RDONLY) is not.
checkRawOpens() {
  check "an input file opened by hand; open it through vx::OpenRegularForReading or vx::ReadRegularFile (base/Path.h), or OpenRegularFile, CRegularFile or CRegularFileStream (corekit/RegularFile.h), which refuse a FIFO or device without opening it" \
    platform/base/src/File.cpp \
    '(?<![\w.>])(?:std::)?fopen(?:64)?[ \t]*\([^;]*,[ \t]*"r|\b(?:std::)?(?:w?ifstream|basic_ifstream)\b|(?:\.|->)open[ \t]*\([^;]*\bios(?:_base)?::in\b|(?<![\w.>])(?:::)?open(?:at)?(?:64)?[ \t]*\([^;]*\bO_RDONLY\b'
}
checkRawOpens

if [ "$bad" -ne 0 ]; then
  echo "check-conventions: add a real exception to scripts/conventions-allow.txt with its reason" >&2
fi
exit $bad
