#!/usr/bin/env python3
"""Checks, after the build, which C library functions each object file of the tree calls.

A number parse (atoi, strtol, sscanf, their wide-character kin, std::stoi, which call them), a
tokenizer (strtok and its kin) or an open of a file for reading (fopen, open, openat, an input or
read-write file stream) has one home in the tree: the checked number scanner, the line source and
the one open of input files. The compiler resolves every spelling of a call, a macro's, a wrapped
line's or a template's, to the function it calls, so the object files name every place that
calls one, however it is written. A place that must differ is listed with its reason in
scripts/conventions-allow.txt ("path:pattern reason", the pattern a part of the function's name).

The build's compile_commands.json maps each object file to its source; an object of a batch
(Unity/unity_N_cxx.cxx) holds the sources the batch includes. The line tables (the build keeps
them) name the source and line of each call, the calls of a batch included; a call the tables do
not place (a function address kept in data, a template instance of a system header) is named by
its object and the sources of its batch.

Usage: check-objects.py [build folder]  (default $VX_BUILD_DIR, else build/ of the tree). Prints
each hit as path:line (or the object and its sources) with the convention to use; exits 1 on a hit.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SCANNER_HINT = ('read it whole with CNumberScan (corekit/NumberScan.h), or where the format wants the leading '
                'number, with CLenientNumber (corekit/LenientNumber.h) and "// lenient: <why>" on the line')
RULES = [
    ('a number read by the C or C++ library (atoi, strtol, sscanf and their wide-character kin, std::stoi, '
     'which calls them, ">>" from a stream: "12abc" reads as 12 unless its end is checked); ' + SCANNER_HINT,
     re.compile(r'(?:ato(?:i|l|ll|f)|(?:str|wcs)to(?:l|ul|ll|ull|q|uq|d|f|ld|imax|umax)|v?[fs]?w?scanf)'),
     ('corekit/text/NumberScan.cpp', 'corekit/text/LenientNumber.cpp', 'include/corekit/LenientNumber.h')),
    ('a text cut up by the C library\'s tokenizer (strtok and its kin drop empty fields and keep their '
     'place between calls); read lines through CTextLineFile (corekit/TextLineFile.h) and split each line '
     'at its separators',
     re.compile(r'(?:strtok|strtok_r|wcstok|strsep)'),
     ('corekit/text/LineSource.cpp',)),
    ('a file opened by hand (fopen, open, openat, an input or read-write file stream); open an input file '
     'through vx::OpenRegularForReading or vx::ReadRegularFile (base/Path.h), or OpenRegularFile, '
     'CRegularFile or CRegularFileStream (corekit/RegularFile.h), which refuse a FIFO or device '
     'without opening it, and a file written through the helpers of base/SaveFile.h',
     re.compile(r'(?:fopen|fopen64|freopen|freopen64|open|open64|openat|openat64)'),
     ('platform/base/src/File.cpp',)),
]
# The streams that open a file for reading: their constructors, vtables and VTTs.
STREAMS = re.compile(r'basic_i?fstream(?![a-z_])')
# ">>" from a stream into a number (std::istream and its wide kin, mangled).
EXTRACT = re.compile(r'_ZN(?:Si|St13basic_istreamI[cw]St11char_traitsI[cw]EE)(?:rsER[stijlmxyfdeb]$|10_M_extractI[stijlmxyfdeb]E)')


def rule_of(symbol):
    """The index of the rule a referenced symbol breaks, or None."""
    name = symbol.split('@')[0]
    if STREAMS.search(name) and name.startswith('_Z'):
        return 2
    if EXTRACT.match(name):
        return 0
    name = re.sub(r'^__isoc(?:99|23)_', '', name)
    name = re.sub(r'^__(\w+?)_(?:internal|2)$', r'\1', name)
    name = re.sub(r'^__(strtok_r)$', r'\1', name)
    name = re.sub(r'_l$', '', name)
    for index, (_, pattern, _) in enumerate(RULES):
        if pattern.fullmatch(name):
            return index
    return None


def read_allow():
    """The allow list's entries whose pattern names a function ("fopen", "::open(", "strto")."""
    entries = []
    with open(os.path.join(ROOT, 'scripts', 'conventions-allow.txt'), encoding='utf-8') as f:
        for line in f:
            entry = line.split(maxsplit=1)[0] if line.strip() else ''
            if not entry or entry.startswith('#'):
                continue
            path, _, pattern = entry.partition(':')
            name = re.fullmatch(r'(?:::)?([A-Za-z_]\w{2,})\(?', pattern)
            if name or not pattern:
                entries.append((path, name.group(1) if name else ''))
    return entries


def in_place(path, place):
    return path == place or (place.endswith('/') and path.startswith(place))


def allowed(allow, rule, path, demangled):
    """Whether the path is the rule's home or an entry of the allow list passes the function there
    (the entry's pattern a part of the function's name)."""
    if path in RULES[rule][2]:
        return True
    return any(in_place(path, place) and pattern in demangled for place, pattern in allow)


def tree_path(path, directory, build):
    """A source's path relative to the tree, or None outside it or in the build folder."""
    full = os.path.normpath(os.path.join(directory, path))
    relative = os.path.relpath(full, ROOT)
    if relative.startswith('..') or not os.path.relpath(full, build).startswith('..'):
        return None
    return relative


def batch_sources(unity, build):
    with open(unity, encoding='utf-8', errors='replace') as f:
        included = re.findall(r'^\s*#\s*include\s+"([^"]+)"', f.read(), re.M)
    return [tree_path(p, os.path.dirname(unity), build) or p for p in included]


def objects(build):
    """(object path, its sources relative to the tree, the compile folder, the file compiled) of every
    object built."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        commands = json.load(f)
    found = []
    for command in commands:
        words = shlex.split(command['command']) if 'command' in command else command['arguments']
        if '-o' not in words:
            continue
        directory = command['directory']
        output = os.path.normpath(os.path.join(directory, words[words.index('-o') + 1]))
        source = os.path.normpath(os.path.join(directory, command['file']))
        if not os.path.exists(output):
            continue
        if re.search(r'/Unity/unity_\d+_\w+\.\w+$', source):
            sources = batch_sources(source, build)
        else:
            sources = [tree_path(source, directory, build) or source]
        found.append((output, sources, directory, source))
    return found


def is_test(path):
    return '/tests/' in '/' + path


def undefined(paths):
    """The undefined symbols of each object."""
    result = {}
    done = subprocess.run(['nm', '-u', '--', *paths], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f'check-objects: nm cannot read the objects (is the build finished?): {done.stderr.strip()}')
    out = done.stdout
    current = paths[0]
    for line in out.splitlines():
        if line.endswith(':') and line[:-1] in paths:
            current = line[:-1]
        elif line.strip():
            result.setdefault(current, []).append(line.split()[-1])
    return result


def demangle(symbols):
    out = subprocess.run(['c++filt'], input='\n'.join(symbols), capture_output=True, text=True, check=True).stdout
    return dict(zip(symbols, out.splitlines()))


def first_file(path):
    """File 1 of the object's line table. objdump names it by file 0, the file compiled, which in a
    batch holds no code: file 1 is then the batch's first source to hold some."""
    out = subprocess.run(['readelf', '--debug-dump=rawline', path], capture_output=True, text=True).stdout
    directories, files = {}, {}
    table = None
    for line in out.splitlines():
        if 'The Directory Table' in line:
            if directories:
                break
            table = directories
        elif 'The File Name Table' in line:
            table = files
        elif not line.strip() or 'Line Number Statements' in line:
            table = None
        elif table is directories and (entry := re.match(r'^\s+(\d+)\s+(?:\(.*?\):\s*)?(.+)$', line)):
            directories[entry.group(1)] = entry.group(2)
        elif table is files and (entry := re.match(r'^\s+(\d+)\s+(\d+)\s+(?:\(.*?\):\s*)?(.+)$', line)):
            files[entry.group(1)] = os.path.join(directories.get(entry.group(2), ''), entry.group(3))
    return files.get('1')


def functions(item, build):
    """The object's code as [name, the tree file its code starts in or None, [(referenced symbol,
    the last place before the reference in that file or a source of the object)]] for each function.
    Code inlined from a header has no place of its own: it is placed where it was inlined."""
    path, sources, directory, compiled = item
    out = subprocess.run(['objdump', '-dr', '-l', '--no-show-raw-insn', path], capture_output=True, text=True,
                         check=True).stdout
    first = first_file(path) if len(sources) > 1 else None
    found = []
    for line in out.splitlines():
        header = re.match(r'^[0-9a-f]+ <(.*)>:$', line)
        if header:
            # A part split off a function (foo.cold, foo.part.0, foo.isra.0) is called as that function.
            found.append([re.sub(r'\.(?:cold|part|isra|constprop|lto_priv)\b.*$', '', header.group(1)), False, []])
            last = None
            continue
        if not found:
            continue
        function = found[-1]
        located = re.match(r'^(\S.*?):(\d+)(?: \(discriminator \d+\))?$', line)
        if located:
            named = located.group(1)
            if first and os.path.normpath(os.path.join(directory, named)) == compiled:
                named = first
            file = tree_path(named, directory, build) or next((s for s in sources if named.endswith('/' + s)), None)
            if function[1] is False:
                function[1] = file
            if file and (file == function[1] or file in sources):
                last = (file, int(located.group(2)))
            continue
        relocation = re.match(r'^\s+[0-9a-f]+: R_\w+\s+([^\s+-]+)', line) or \
            re.match(r'^\s+[0-9a-f]+:\s+(?:call|jmp)\w*\s+[0-9a-f]+ <([^+>]+)', line)
        if relocation:
            function[2].append((relocation.group(1), last))
    return found


def placed_calls(item, wanted, build):
    """{symbol: set of (source, line)} of the code's references the line tables place in the tree. A
    reference inside a function of a system header (a template instance, an inline function kept out
    of line) is placed where the tree's code calls that function, through as many such as it takes."""
    code = functions(item, build)
    places = {}
    for symbol in wanted:
        callees, seen = {symbol}, set()
        while callees:
            reached = set()
            for name, file, references in code:
                for referenced, last in references:
                    if referenced not in callees:
                        continue
                    if file and last:
                        places.setdefault(symbol, set()).add(last)
                    elif not file and name not in seen:
                        reached.add(name)
            seen |= callees
            callees = reached - seen
    return places


def audit(item, allow, names, build):
    path, sources = item[:2]
    hits = []
    if all(is_test(s) for s in sources):
        return hits
    flagged = {s: rule for s in names.get(path, []) if (rule := rule_of(s)) is not None}
    if not flagged:
        return hits
    demangled = demangle(sorted(flagged))
    places = placed_calls(item, flagged, build)
    shown = os.path.relpath(path, ROOT)
    for symbol, rule in sorted(flagged.items()):
        if symbol in places:
            for source, number in sorted(places[symbol]):
                if not is_test(source) and not allowed(allow, rule, source, demangled[symbol]):
                    hits.append(f'{source}:{number}: {RULES[rule][0]}\n    calls {demangled[symbol]} (object {shown})')
        elif not any(allowed(allow, rule, s, demangled[symbol]) for s in sources):
            hits.append(f'{shown} (sources {", ".join(sources)}): {RULES[rule][0]}\n'
                        f'    references {demangled[symbol]}')
    return hits


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.environ.get('VX_BUILD_DIR') or os.path.join(ROOT, 'build')
    build = os.path.abspath(build)
    items = objects(build)
    allow = read_allow()
    names = {}
    paths = [item[0] for item in items]
    for start in range(0, len(paths), 200):
        names.update(undefined(paths[start:start + 200]))
    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        hits = [hit for found in pool.map(lambda item: audit(item, allow, names, build), items) for hit in found]
    for hit in hits:
        print(hit)
    if hits:
        print('check-objects: call it from its home, or add a real exception to scripts/conventions-allow.txt '
              'with its reason', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
