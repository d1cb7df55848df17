#!/usr/bin/env python3
"""Runs a benchmark program once on the smallest case of each of its benchmarks.

    run-smallest.py [--before ARGS]... [--skip PATTERN] [--whole] PROGRAM [ARG]...

Each benchmark's instances are listed (--benchmark_list_tests) and grouped by their name without
the arguments; of each group the instance with the least arguments (compared number by number)
runs once, with the least time the library allows. A program that crashes, ends with a status
other than 0 or lists no benchmark fails the run, and so does a benchmark that reports an error
of its own (`SkipWithError`: a wrong result found on the way), which the library prints as
"ERROR OCCURRED" and counts as run. `--skip PATTERN` leaves out the benchmarks whose
names it matches (a regular expression searched in the name): those whose smallest case is still
too slow for a test.

ARG are the program's own arguments, given before the benchmark flags. `--before ARGS` runs the
program with ARGS (split as a shell would, without one) first, to write the input it reads;
`--whole` runs the program once with its arguments as they are (a program that is no Google
Benchmark program, or one whose arguments choose its sizes). `{tmp}` in any argument stands for a
folder made for the run and removed after it.
"""

import argparse
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile

# The parts of a benchmark's name that the library adds after its arguments.
OPTION = re.compile(r"^(iterations|repeats|min_time|min_warmup_time):|^(manual_time|real_time|process_time)$")
ARGUMENT = re.compile(r"^(?:[A-Za-z_][A-Za-z0-9_]*:)?(-?[0-9]+)$")


def split_name(name):
    """The benchmark's group (its name less its arguments and options) and its arguments as numbers."""
    group = []
    args = []
    for part in name.split("/"):
        match = ARGUMENT.match(part)
        if OPTION.match(part):
            continue
        if match and group:
            args.append(int(match.group(1)))
            group.append("*")
        else:
            group.append(part)
    return "/".join(group), args


def smallest(names):
    """Of each group, the instance with the least arguments, in the order listed."""
    chosen = {}
    for name in names:
        group, args = split_name(name)
        if group not in chosen or args < chosen[group][1]:
            chosen[group] = (name, args)
    return [name for name, _ in chosen.values()]


# What the library prints for a benchmark that called SkipWithError.
BENCHMARK_ERROR = "ERROR OCCURRED:"


def run(command):
    """Runs the command, passing its output on; returns its status after saying how it ended,
    where it failed. A benchmark that reported an error of its own makes the status 1."""
    print("+ " + shlex.join(command), flush=True)
    errors = []
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True, errors="replace") as process:
        for line in process.stdout:
            sys.stdout.write(line)
            if BENCHMARK_ERROR in line:
                errors.append(line.strip())
    sys.stdout.flush()
    status = process.returncode
    if status < 0:
        print(f"{command[0]} ended by {signal.Signals(-status).name}", file=sys.stderr)
    elif status != 0:
        print(f"{command[0]} ended with status {status}", file=sys.stderr)
    elif errors:
        print(f"{command[0]}: {len(errors)} benchmark(s) reported an error:", file=sys.stderr)
        for error in errors:
            print("  " + error, file=sys.stderr)
        status = 1
    return status


def listed(command):
    """The benchmarks the program lists, or None where the listing fails."""
    result = subprocess.run(command + ["--benchmark_list_tests=true"], check=False, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        print(f"{command[0]}: listing its benchmarks failed (status {result.returncode})", file=sys.stderr)
        return None
    names = [line.strip() for line in result.stdout.splitlines() if line.strip()]
    if not names:
        print(f"{command[0]}: no benchmark listed", file=sys.stderr)
        return None
    return names


def filter_of(names):
    """A --benchmark_filter that matches the names and nothing else."""
    return "^(" + "|".join(re.sub(r"([.\[\]{}()\\*+?^$|])", r"\\\1", name) for name in names) + ")$"


def run_smallest(command, skip):
    """Runs the smallest case of each benchmark the program lists that skip does not match."""
    names = listed(command)
    if names is None:
        return 1
    chosen = smallest(name for name in names if skip is None or not re.search(skip, name))
    if not chosen:
        print(f"{command[0]}: every benchmark skipped", file=sys.stderr)
        return 1
    flags = ["--benchmark_filter=" + filter_of(chosen), "--benchmark_min_time=0", "--benchmark_min_warmup_time=0"]
    return 1 if run(command + flags) != 0 else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--before", action="append", default=[], metavar="ARGS")
    parser.add_argument("--skip", default=None, metavar="PATTERN")
    parser.add_argument("--whole", action="store_true")
    parser.add_argument("program")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="vexa-bench-")
    try:
        for before in options.before:
            if run([options.program] + [arg.replace("{tmp}", folder) for arg in shlex.split(before)]) != 0:
                return 1
        command = [options.program] + [arg.replace("{tmp}", folder) for arg in options.args]
        if options.whole:
            return 1 if run(command) != 0 else 0
        return run_smallest(command, options.skip)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
