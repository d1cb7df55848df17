#!/usr/bin/env python3
"""Checks that every source of a configured build folder compiles on its own, outside its batch.

In a batch a source also sees every header (and every name) that the sources before it bring in,
so a source that uses a name without including its header still builds there, and fails once the
batches are off or the batch is cut differently. Each source after the first of its batch is
compiled alone, for errors only (`-fsyntax-only`), with its batch's own command; the first of a
batch and the sources outside the batches already compile alone in the build. Prints every source
that fails with the compiler's first error.
Usage: check-standalone.py [build folder] [-j jobs]
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def batch_members(unity_file):
    with open(unity_file, encoding='utf-8') as batch:
        return [line.split('"')[1] for line in batch if line.startswith('#include "')]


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


def checks(build):
    """Yields (source, folder, command) for every source that compiles only inside a batch."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as database:
        entries = json.load(database)
    for entry in entries:
        unity_file = entry['file']
        if '/Unity/unity_' not in unity_file:
            continue
        batch_command = entry.get('command') or shlex.join(entry['arguments'])
        for source in batch_members(unity_file)[1:]:
            yield source, entry['directory'], alone_command(batch_command, unity_file, source)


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
    parser = argparse.ArgumentParser(description='Compiles every batched source alone, for errors only.')
    parser.add_argument('build', nargs='?', default=os.environ.get('VX_BUILD_DIR', root + '/build'))
    parser.add_argument('-j', '--jobs', type=int, default=len(os.sched_getaffinity(0)))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, 'compile_commands.json')):
        print(f'check-standalone: {build} has no compile_commands.json: configure it first')
        return 2
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [pool.submit(compile_alone, check) for check in checks(build)]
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
