#!/usr/bin/env python3
"""Checks the batches of a configured build folder for file-local names that reach other files.

A batch compiles its sources as one file, so a helper, a constant or a type that one source
keeps file-local (in an unnamed namespace or `static`) is also seen by every source after it in
the batch. Where a later source calls or names the same identifier without defining its own,
it silently gets the earlier file's instead of the header's. Prints every such use, naming both
sources; the remedy is a name of its own for the helper, or the source in cmake/CompileAlone.txt.
Usage: check-batches.py [build folder]
"""
import os
import re
import sys

from batchfiles import batch_members, strip_comments_and_strings

DEFINITIONS = [
    re.compile(r'^(?:static\s+)?(?:inline\s+)?(?:constexpr\s+|const\s+)*[\w:<>,*&\s]+?[\s*&](\w+)\s*\((?!\s*\*)'),
    re.compile(r'^(?:class|struct|enum(?:\s+class)?|union)\s+(\w+)'),
    re.compile(r'^(?:static\s+)?(?:constexpr\s+|const\s+)+[\w:<>,*&\s]+?[\s*&](\w+)\s*(?:=|\[|\{)'),
    re.compile(r'^using\s+(\w+)\s*='),
    re.compile(r'^typedef\s.*?(\w+)\s*;'),
]
MEMBER_DEFINITION = re.compile(r'^[\w:<>,*&\s]*?\b\w+::~?(\w+)\s*\(')
NOT_NAMES = {'operator', 'main', 'TEST', 'TEST_F', 'TEST_P', 'alignas'}
USE = re.compile(r'(?<![.\w>:])(\w+)\s*[(<{]')


def read_source(path):
    with open(path, encoding='utf-8', errors='replace') as source:
        return strip_comments_and_strings(source.read())


def file_local_names(text):
    """Names defined at namespace scope inside an unnamed namespace, or `static` at namespace scope."""
    names = set()
    scopes = []  # per open brace: 'unnamed', 'namespace' or 'block'
    for line in text.split('\n'):
        at_namespace_scope = all(kind != 'block' for kind in scopes)
        local = 'unnamed' in scopes or line.startswith('static ')
        if at_namespace_scope and local and line[:1].strip():
            for definition in DEFINITIONS:
                match = definition.match(line)
                if match:
                    names.add(match.group(1))
                    break
        opener = re.match(r'^\s*(?:inline\s+)?namespace(\s+[\w:]+)?\s*\{', line)
        for index, char in enumerate(line):
            if char == '{':
                if opener and index == opener.end() - 1:
                    scopes.append('namespace' if opener.group(1) else 'unnamed')
                elif re.match(r'^\s*extern\s+"C"\s*\{', line):
                    scopes.append('namespace')
                else:
                    scopes.append('block')
            elif char == '}' and scopes:
                scopes.pop()
    return names - NOT_NAMES


def declared_names(text):
    """Every name the file declares at any depth: its own members and locals shadow a batch's."""
    names = set()
    for line in text.split('\n'):
        member = MEMBER_DEFINITION.match(line)
        if member:
            names.add(member.group(1))
            continue
        for definition in DEFINITIONS:
            match = definition.match(line.lstrip())
            if match:
                names.add(match.group(1))
                break
    return names


def unity_files(build):
    for folder, _, files in os.walk(build):
        if os.path.basename(folder) != 'Unity':
            continue
        for name in sorted(files):
            if re.fullmatch(r'unity_\d+_cxx\.cxx', name):
                yield os.path.join(folder, name)


def stand_ins(members, root):
    """Yields (source, name, earlier source) for every name a member takes from an earlier one."""
    kept = {}
    for path in members:
        text = read_source(path)
        own = file_local_names(text)
        used = set(USE.findall(text))
        for name in sorted((used & kept.keys()) - own - declared_names(text)):
            yield os.path.relpath(path, root), name, os.path.relpath(kept[name], root)
        for name in own:
            kept.setdefault(name, path)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.environ.get('VX_BUILD_DIR', root + '/build'))
    found = 0
    for unity_file in unity_files(build):
        for source, name, earlier in stand_ins(batch_members(unity_file), root):
            print(f'check-batches: {source} uses {name}, which {earlier} keeps file-local in the same batch')
            found += 1
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
