#!/usr/bin/env python3
"""Runs scripts/check-objects.py over a small build of its own: each spelling of a number parse, a
tokenizer or an open for reading outside its home is named at its source and line, alone or in a
batch, and the clean sources, the homes and the tests pass. With the test command's build folder
as argument it also compiles, with that build's own flags, the spellings the compiler refuses."""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else None

# (source, text, the function the audit names): every line ending in "// relapse" may be the one named.
RELAPSES = [
    ('lib/Wide.cpp', '#include <cwchar>\n'
     'long Wide(const wchar_t* s) {\n'
     '  wchar_t* end = nullptr;\n'
     '  const long v = std::wcstol(s, &end, 10);  // relapse\n'
     '  return *end == 0 ? v : -1;\n'
     '}\n', 'wcstol'),
    ('lib/WideScan.cpp', '#include <cwchar>\n'
     'bool WideScan(const wchar_t* s, int& n) { return std::swscanf(s, L"%d", &n) == 1; }  // relapse\n',
     'swscanf'),
    ('lib/WideStoi.cpp', '#include <string>\n'
     'int WideStoi(const std::wstring& s) { return std::stoi(s); }  // relapse\n', 'wcstol'),
    ('lib/Stream.cpp', '#include <sstream>\n'
     'int Count(const std::string& s) {\n'
     '  std::istringstream in(s);  // relapse\n'
     '  int n = 0;\n'
     '  in >> n;  // relapse\n'
     '  return n;\n'
     '}\n', 'operator>>'),
    ('lib/Tokens.cpp', '#include <cstring>\n'
     'char* FirstLine(char* text) { return std::strtok(text, "\\n"); }  // relapse\n', 'strtok'),
    ('lib/TokensR.cpp', '#include <cstring>\n'
     'char* NextLine(char* text, char** at) {\n'
     '  return strtok_r(text,  // relapse\n'
     '                  "\\r\\n", at);  // relapse\n'
     '}\n', 'strtok_r'),
    ('lib/Macro.cpp', '#include <cstdlib>\n'
     '#define FIELD(s) atoi(s)  // relapse\n'
     'int Field(const char* s) { return FIELD(s); }  // relapse\n', 'strtol'),
    ('lib/ReadWrite.cpp', '#include <fstream>\n'
     'bool Peek(const char* path) {  // relapse\n'
     '  std::fstream in(path, std::ios::in | std::ios::out);  // relapse\n'
     '  return in.good();  // relapse\n'
     '}  // relapse\n', 'basic_fstream'),
    ('lib/ReadPlus.cpp', '#include <cstdio>\n'
     'std::FILE* OpenBoth(const char* path) { return std::fopen(path, "r+"); }  // relapse\n', 'fopen'),
]
CLEAN = ('#include <cstdio>\n#include <fstream>\n'
         'void Save(const char* path, int n) { std::ofstream(path) << n; }\n'
         'int Print(char* out, std::size_t size, int n) { return std::snprintf(out, size, "%d", n); }\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as out:
        out.write(text)


class CheckObjectsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = os.path.realpath(self.folder.name)
        os.makedirs(f'{self.root}/scripts')
        for name in ('check-objects.py', 'conventions-allow.txt'):
            shutil.copy(os.path.join(SCRIPTS, name), f'{self.root}/scripts/')
        self.build = f'{self.root}/build'
        self.commands = []

    def tearDown(self):
        self.folder.cleanup()

    def compile(self, sources, unity=None):
        """Compiles the sources alone, or as the batch UNITY of them, into the build's objects."""
        for path, text, *_ in sources:
            write(f'{self.root}/{path}', text)
        if unity is None:
            targets = [(f'{self.root}/{path}', f'{path}.o') for path, *_ in sources]
        else:
            batch = f'{self.build}/lib/CMakeFiles/lib.dir/Unity/{unity}'
            write(batch, ''.join(f'#include "{self.root}/{path}"\n\n' for path, *_ in sources))
            targets = [(batch, f'lib/CMakeFiles/lib.dir/Unity/{unity}.o')]
        for source, output in targets:
            command = f'c++ -std=c++20 -O2 -g1 -Wall -Wextra -Werror -o {output} -c {source}'
            os.makedirs(os.path.dirname(f'{self.build}/{output}'), exist_ok=True)
            subprocess.run(shlex.split(command), cwd=self.build, check=True)
            self.commands.append({'directory': self.build, 'command': command, 'file': source})

    def audit(self):
        write(f'{self.build}/compile_commands.json', json.dumps(self.commands))
        return subprocess.run([sys.executable, f'{self.root}/scripts/check-objects.py'], cwd=self.root,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def test_names_every_spelling_at_its_source(self):
        self.compile(RELAPSES)
        self.compile([('lib/First.cpp', '#include <cstdlib>\n'
                       'long First(const char* s) { return std::strtol(s, nullptr, 10); }  // relapse\n'),
                      ('lib/Clean.cpp', CLEAN), ('lib/Parse.cpp', '#include <cstdlib>\n'
                      'long Parse(const char* s) { char* e; const long v = std::strtol(s, &e, 10);  // relapse\n'
                      '  return *e ? -1 : v; }\n')], 'unity_0_cxx.cxx')
        self.compile([('lib/Table.cpp', '#include <cstdlib>\n'
                       'long (*kParse)(const char*, char**, int) = std::strtol;\n'),
                      ('lib/Other.cpp', 'int Other() { return 1; }\n')], 'unity_1_cxx.cxx')
        result = self.audit()
        self.assertEqual(result.returncode, 1, result.stdout)
        batch = [('lib/First.cpp', '// relapse', 'strtol'), ('lib/Parse.cpp', '// relapse', 'strtol')]
        for path, text, function in RELAPSES + batch:
            with self.subTest(path):
                lines = [n for n, line in enumerate(text.splitlines(), 1) if line.endswith('// relapse')]
                if text == '// relapse':
                    lines = [2]
                named = re.findall(rf'^{re.escape(path)}:(\d+): .*\n    calls .*{function}', result.stdout, re.M)
                self.assertTrue(named and all(int(n) in lines for n in named), result.stdout)
        self.assertIn('lib/CMakeFiles/lib.dir/Unity/unity_1_cxx.cxx.o (sources lib/Table.cpp, lib/Other.cpp): '
                      'a number read by the C or C++ library', result.stdout)
        self.assertNotIn('lib/Clean.cpp', result.stdout)

    def test_passes_clean_sources_the_homes_and_the_tests(self):
        parse = '#include <cstdlib>\ndouble Parse(const char* s, char** e) { return std::strtod(s, e); }\n'
        self.compile([('lib/Clean.cpp', CLEAN), ('corekit/text/NumberScan.cpp', parse),
                      ('lib/tests/ParseTest.cpp', parse),
                      ('platform/base/src/File.cpp', '#include <fcntl.h>\n'
                       'int Open(const char* p) { return ::open(p, O_RDONLY | O_CLOEXEC); }\n')])
        result = self.audit()
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout, '')

    @unittest.skipIf(BUILD is None, 'needs the build folder')
    def test_the_build_refuses_a_dropped_result_and_a_format_passed_in(self):
        with open(os.path.join(BUILD, 'compile_commands.json'), encoding='utf-8') as f:
            entry = next(c for c in json.load(f) if '/corekit/' in c['file'])
        words = shlex.split(entry['command'])
        if os.path.basename(words[0]) == 'ccache':
            words = words[1:]
        at = words.index('-o')
        words[at:at + 2] = []
        words[words.index('-c'):] = ['-fsyntax-only', '-x', 'c++', '-']
        cases = [
            ('a scanner result dropped', '#include <corekit/NumberScan.h>\n'
             'int Read(const char* s) { int n = 0; CNumberScan::Int(s, n); return n; }\n', 'nodiscard'),
            ('a kin of the scanner dropped', '#include <corekit/NumberScan.h>\n'
             'NUMBER_SCAN Field(const char* s, int& n);\n'
             'int Read(const char* s) { int n = 0; Field(s, n); return n; }\n', 'nodiscard'),
            ('a lenient reading dropped', '#include <corekit/LenientNumber.h>\n'
             'void Read(const char* s) { CLenientNumber::Real(s); }\n', 'nodiscard'),
            ('a format passed in', '#include <cstdio>\n'
             'void Log(std::FILE* f, const char* format, int n) { std::fprintf(f, format, n); }\n',
             'format-nonliteral'),
            ('a format passed in, written over lines', '#include <cstdio>\n'
             '#define LOG(f, ...) std::fprintf(f, __VA_ARGS__)\n'
             'void Log(std::FILE* f, const char* format, int n) {\n  LOG(f,\n      format, n);\n}\n',
             'format-nonliteral'),
        ]
        for what, text, warning in cases:
            with self.subTest(what):
                result = subprocess.run(words, input=text, cwd=entry['directory'], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(warning, result.stdout)
        clean = ('#include <corekit/NumberScan.h>\n#include <cstdio>\n'
                 'int Read(const char* s) { int n = 0; return CNumberScan::Int(s, n) == NUMBER_OK ? n : -1; }\n'
                 'void Log(std::FILE* f, int n) { std::fprintf(f, "%d", n); }\n')
        result = subprocess.run(words, input=clean, cwd=entry['directory'], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == '__main__':
    unittest.main()
