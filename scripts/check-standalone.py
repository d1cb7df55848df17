#!/usr/bin/env python3
"""Checks that every source of a configured build folder compiles on its own, outside its batch.

In a batch a source also sees every header (and every name) that the sources before it bring in,
so a source that uses a name without including its header still builds there, and fails once the
batches are off or the batch is cut differently. A source after the first of its batch is
compiled alone, for errors only (`-fsyntax-only`), with its batch's own command, where it names
a shared name (a type, a function, a macro or a constant of the tree's own headers) that no header
it includes itself mentions and that a header of an earlier source of its batch declares; with
`--all`, every source after the first is. The first of a batch and the sources outside the
batches already compile alone in the build. Prints every source that fails with the compiler's
first error.
Usage: check-standalone.py [build folder] [-j jobs] [--all]
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

from batchfiles import batch_members, strip_comments_and_strings

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]', re.M)
NAME = re.compile(r'[A-Za-z_]\w*')
# A name used by a source, not as a member after `.` or `->`.
USE = re.compile(r'(?<![.\w])(?<!->)([A-Za-z_]\w*)')
DECLARATIONS = [
    re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M),
    re.compile(r'\b(?:class|struct|union|enum|namespace)\s+(?:class\s+|struct\s+)?(?:[A-Z][A-Z0-9]*_[A-Z0-9_]+\s+)?(\w+)\s*(?=[:{;]|final)'),
    re.compile(r'\btypedef\b[^;{}]*?(\w+)\s*(?:\[[^\]]*\]\s*)?;'),
    re.compile(r'\busing\s+(\w+)\s*='),
    re.compile(r'\b(?:constexpr|const|extern)\b[^;(){}=]*?\b(\w+)\s*(?:=|\{|;|\[)'),
    re.compile(r'^[ \t]*(\w+)\s*(?:=[^,;{}]*)?,?[ \t]*$', re.M),
]
# A function declared or defined: a type before its name (`int Answer(`), not a call after a keyword.
ENUM_BODY = re.compile(r'\benum\b[^{;()]*\{([^}]*)\}')
ENUMERATOR = re.compile(r'(\w+)\s*(?:=[^,]*)?(?:,|$)')
# A type defined, not only declared: its name before a body, a base list or `final`.
TYPE = re.compile(r'\b(?:class|struct|union|enum)\s+(?:class\s+|struct\s+)?(?:[A-Z][A-Z0-9]*_[A-Z0-9_]+\s+)?(\w+)\s*(?=[:{]|final)')
FUNCTION = re.compile(r'(\w+\s+|[*&>]\s*)(\w+)\s*\((?!\s*\*)')
NOT_TYPES = {'return', 'new', 'else', 'throw', 'case', 'delete', 'do', 'sizeof', 'typeid', 'alignof',
             'decltype', 'not', 'and', 'or', 'goto', 'co_return', 'co_yield', 'co_await'}
# The tree's shared names are capitalised (`CBoard`, `IDS_DONE`, `ReadBoard`) or constants
# (`kRecordItems`); a lower-case name is a local, a parameter or a member of a library.
SHARED = re.compile(r'[A-Z]|k[A-Z]')
KEYWORDS = frozenset('''alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class
concept const consteval constexpr constinit const_cast continue decltype default delete do double
dynamic_cast else enum explicit export extern false final float for friend goto if inline int long
mutable namespace new noexcept nullptr operator override private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void
volatile wchar_t while TRUE FALSE NULL'''.split())


class Tree:
    """The tree's own files as the preprocessor finds them: a header of a library outside the
    tree and the build folder is not followed."""

    def __init__(self):
        self.files = {}
        self.found = {}

    def read(self, path):
        """(includes, every name mentioned, names used, shared names declared, types defined) of a
        file, once."""
        if path not in self.files:
            with open(path, encoding='utf-8', errors='replace') as source:
                raw = source.read()
            text = strip_comments_and_strings(raw)
            declared = set()
            for declaration in DECLARATIONS:
                declared.update(name for name in declaration.findall(text) if SHARED.match(name))
            for body in ENUM_BODY.findall(text):
                declared.update(name for name in ENUMERATOR.findall(body) if SHARED.match(name))
            declared.update(name for before, name in FUNCTION.findall(text)
                            if before.strip() not in NOT_TYPES and SHARED.match(name))
            self.files[path] = (INCLUDE.findall(raw), frozenset(NAME.findall(text)),
                                frozenset(USE.findall(text)) - KEYWORDS, frozenset(declared) - KEYWORDS,
                                frozenset(TYPE.findall(text)))
        return self.files[path]

    def find(self, including, kind, name, folders):
        key = (os.path.dirname(including) if kind == '"' else '', name, folders)
        if key not in self.found:
            places = [os.path.join(os.path.dirname(including), name)] if kind == '"' else []
            places += [os.path.join(folder, name) for folder in folders]
            self.found[key] = next((os.path.normpath(place) for place in places if os.path.isfile(place)), None)
        return self.found[key]

    def closure(self, source, folders):
        """The source and every file of the tree it includes, directly or not."""
        files = set()
        pending = [source]
        while pending:
            path = pending.pop()
            if path in files:
                continue
            files.add(path)
            for kind, name in self.read(path)[0]:
                found = self.find(path, kind, name, folders)
                if found and found not in files:
                    pending.append(found)
        return files


def include_folders(words, roots):
    """The batch command's include folders that lie in the tree or the build folder."""
    folders = []
    for index, word in enumerate(words):
        for flag in ('-I', '-isystem', '-iquote'):
            if word == flag and index + 1 < len(words):
                folders.append(words[index + 1])
            elif word.startswith(flag) and len(word) > len(flag):
                folders.append(word[len(flag):])
    return tuple(folder for folder in folders if any(folder == root or folder.startswith(root + '/') for root in roots))


def borrows(tree, source, own, earlier):
    """Whether the source uses a shared name only an earlier batch-mate's headers declare, or a
    type they define where its own headers only declare it."""
    mentioned = set()
    defined = set()
    for path in own:
        mentioned |= tree.read(path)[1] if path != source else set()
        defined |= tree.read(path)[4]
    _, _, used, declared, _ = tree.read(source)
    unknown = used - mentioned - declared
    incomplete = used - defined
    return any(unknown & tree.read(path)[3] or incomplete & tree.read(path)[4] for path in earlier - own)


def alone_command(batch_command, unity_file, source):
    """The batch's command, turned into one that checks `source` alone and writes nothing."""
    words = shlex.split(batch_command)
    command = []
    skip_next = False
    for word in words:
        if skip_next:
            skip_next = False
        elif word in ('-o', '-MF', '-MT', '-MQ'):
            skip_next = True
        elif word in ('-MD', '-MMD'):
            pass
        elif word == '-c':
            command.append('-fsyntax-only')
        elif word == unity_file:
            command.append(source)
        else:
            command.append(word)
    return command


def checks(build, root, every):
    """Yields (source, folder, command) for every source to compile alone."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as database:
        entries = json.load(database)
    tree = Tree()
    for entry in entries:
        unity_file = entry['file']
        if '/Unity/unity_' not in unity_file:
            continue
        batch_command = entry.get('command') or shlex.join(entry['arguments'])
        folders = include_folders(shlex.split(batch_command), (root, build))
        members = batch_members(unity_file)
        earlier = set()
        for index, source in enumerate(members):
            own = tree.closure(source, folders)
            if index and (every or borrows(tree, source, own, earlier)):
                yield source, entry['directory'], alone_command(batch_command, unity_file, source)
            earlier |= own


def first_error(output):
    lines = output.splitlines()
    for line in lines:
        if ' error: ' in line or ' fatal error: ' in line:
            return line
    return lines[0] if lines else '(the compiler failed without a message)'


def compile_alone(check):
    source, folder, command = check
    result = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, errors='replace')
    return source, result.returncode, result.stdout


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description='Compiles batched sources alone, for errors only.')
    parser.add_argument('build', nargs='?', default=os.environ.get('VX_BUILD_DIR', root + '/build'))
    parser.add_argument('-j', '--jobs', type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument('--all', action='store_true', help='compile every source after the first of its batch')
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, 'compile_commands.json')):
        print(f'check-standalone: {build} has no compile_commands.json: configure it first')
        return 2
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [pool.submit(compile_alone, check) for check in checks(build, root, args.all)]
        for run in concurrent.futures.as_completed(runs):
            source, returncode, output = run.result()
            if returncode != 0:
                failed += 1
                print(f'check-standalone: {os.path.relpath(source, root)} does not compile alone: '
                      f'{first_error(output)}', flush=True)
    if failed:
        print(f'check-standalone: {failed} of {len(runs)} sources compile only inside their batch')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
