#!/usr/bin/env python3
"""Runs bench/common/run-smallest.py on a stand-in benchmark program: a small script that lists
its benchmarks and prints their rows as the benchmark library does, a row of a benchmark that
found a wrong result reading "ERROR OCCURRED: '...'" while the program still ends with 0."""
import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), 'bench',
                      'common', 'run-smallest.py')

# The stand-in: BAD_ROWS (a comma-separated list of names) are the rows that report an error,
# EXIT its status.
PROGRAM = textwrap.dedent('''\
    import os, re, sys
    NAMES = ["BM_Read/1", "BM_Read/8", "BM_Check/1", "BM_Check/8"]
    bad = [name for name in os.environ.get("BAD_ROWS", "").split(",") if name]
    if "--benchmark_list_tests=true" in sys.argv:
        print("\\n".join(NAMES))
        sys.exit(0)
    chosen = NAMES
    for arg in sys.argv[1:]:
        if arg.startswith("--benchmark_filter="):
            chosen = [name for name in NAMES if re.search(arg.split("=", 1)[1], name)]
    print("Benchmark           Time             CPU   Iterations")
    for name in chosen:
        if name in bad:
            print(f"{name:<11}ERROR OCCURRED: 'wrong result at {name}'")
        else:
            print(f"{name:<11}1853 ns         1723 ns            1")
    sys.exit(int(os.environ.get("EXIT", "0")))
''')


class RunSmallestTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.program = os.path.join(self.folder.name, 'stand_in_bench')
        with open(self.program, 'w', encoding='utf-8') as out:
            out.write(f'#!{sys.executable}\n' + PROGRAM)
        os.chmod(self.program, 0o755)

    def tearDown(self):
        self.folder.cleanup()

    def run_script(self, bad_rows='', status=0, whole=False):
        env = dict(os.environ, BAD_ROWS=bad_rows, EXIT=str(status))
        command = [sys.executable, SCRIPT] + (['--whole'] if whole else []) + [self.program]
        return subprocess.run(command, env=env, capture_output=True, text=True, check=False)

    def test_the_run_fails_on_a_row_that_reports_an_error_and_on_a_failing_status(self):
        cases = [
            # (case, rows reporting an error, program status, --whole, run-smallest status, rows named)
            ('every row good', '', 0, False, 0, []),
            ('a larger case is not run', 'BM_Read/8', 0, False, 0, []),
            ('the smallest case reports an error', 'BM_Check/1', 0, False, 1, ['BM_Check/1']),
            ('two rows report errors', 'BM_Read/1,BM_Check/1', 0, False, 1, ['BM_Read/1', 'BM_Check/1']),
            ('a whole run whose row reports an error', 'BM_Check/8', 0, True, 1, ['BM_Check/8']),
            ('a whole run of good rows', '', 0, True, 0, []),
            ('the program fails', '', 3, False, 1, []),
        ]
        for name, bad_rows, status, whole, expected, named in cases:
            with self.subTest(name):
                result = self.run_script(bad_rows, status, whole)
                self.assertEqual(result.returncode, expected, result.stdout + result.stderr)
                for row in named:
                    self.assertRegex(result.stderr, rf"{re.escape(row)}\s+ERROR OCCURRED: 'wrong result at {re.escape(row)}'")
                # Each row the program printed is passed on, the good ones with the bad.
                self.assertIn('Benchmark           Time', result.stdout)


if __name__ == '__main__':
    unittest.main()
