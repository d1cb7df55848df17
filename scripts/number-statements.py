#!/usr/bin/env python3
"""Finds number fields read otherwise than whole, statement by statement, for check-conventions.sh.

Reads the sources named on standard input, one a line, and joins each statement's lines before
matching, so a call wrapped over lines, a call after a one-line `if` and a result read a few
statements later are seen as the compiler sees them. Comments are left out of the matching and
string contents out of every rule but the scanf formats'. Prints one hit a line:
"rule<TAB>path:line:text", the line being where the hit begins. The rules:

  ato        atoi, atof and their kin: "12abc" is 12, "abc" 0
  strto      strtol, strtod and their kin without an end, or with an end never read after
  sto        std::stoi and its kin
  scanf      a scanf of numbers
  from_chars a std::from_chars whose error and end are not both compared
  zero       a scanner result turned into 0
  dropped    a scanner call standing as a statement of its own, or its result given to std::ignore
  stream     ">>" from a string stream into a number
  digits     a number summed digit by digit by hand
  wrapper    a function that hands out CLenientNumber's reading of a text its caller gave it
  unmarked   a CLenientNumber call with no "// lenient: <why>" on its statement's lines
  lineend    a search for a line end whose call is wrapped over lines (the one-line spelling is
             check-conventions.sh's own); the hit's text is the statement's, its lines joined

A macro's body is read as a statement of its own, so a reading inside a macro is named where the
macro is defined; a macro handing CLenientNumber's reading of its argument is a wrapper.

The lenient mark passes only a CLenientNumber call (rule unmarked); it passes nothing else.
Usage: number-statements.py < list of sources
"""
import bisect
import re
import sys

# Comments, raw strings, strings and characters, in the order the compiler takes them.
LEXEMES = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                     re.S)
# Files worth reading: every rule needs one of these.
CANDIDATE = re.compile(r'\bato|to[ifdlu]|scanf|from_chars|CNumberScan|CLenientNumber|stringstream|strstream|\'0\'|0[xX]30|std::ignore'
                       r'|\\[nr]')
MARK = re.compile(r'//\s*lenient:\s*\S.{2,}')

CALL = r'(?<![\w.>])(?<![\w.>]::)(?:std::)?'
# One argument of a call: anything but a top-level comma, parentheses balanced (two levels).
ARG = r'(?:[^(),;]|\((?:[^()]|\([^()]*\))*\))*'

ATO = re.compile(CALL + r'(?:ato(?:f|i|l|ll)|_ttoi|_tstoi|_tstof|_ttol|_wtoi|_wtof|_wtol)\s*\(')
STRTO = re.compile(CALL + r'(?:strto(?:d|f|ld|l|ul|ll|ull|imax|umax)|wcsto(?:d|f|l|ul|ll|ull)|_tcsto(?:d|l|ul))'
                   r'(?:_l)?\s*\(\s*(' + ARG + r'),\s*(' + ARG + r')[,)]')
NULL_END = re.compile(r'^\s*(?:nullptr|NULL|0|\(\s*char\s*\*\s*\*\s*\)\s*0)\s*$')
END_NAME = re.compile(r'^\s*&\s*([A-Za-z_]\w*)\s*$|^\s*([A-Za-z_]\w*)\s*$')
STO = re.compile(CALL + r'sto(?:i|l|ll|ul|ull|f|d|ld)\s*\(')
SCANF = re.compile(CALL + r'(?:v?f?w?scanf|v?s[nw]?scanf|_stscanf)(?:_s)?\s*\(')
SCANF_NUMBER = re.compile(r'"[^"]*%[*0-9]*(?:hh|h|ll|l|j|z|t|L|I64)?[diouxXaAeEfFgG]')
FROM_CHARS = re.compile(CALL + r'from_chars\s*\(')
ZERO = re.compile(r'\((?:void)\)\s*CNumberScan::|static_cast<void>\s*\(\s*CNumberScan::'
                  r'|NUMBER_OK\s*\)?\s*\?[^:;]+:\s*[-+]?0(?:\.0*)?[fFlLuU]*\s*(?:[;),]|$)'
                  r'|!=\s*NUMBER_OK\s*\)?\s*\?\s*[-+]?0(?:\.0*)?[fFlLuU]*\s*:'
                  r'|!=\s*NUMBER_OK\s*\)\s*\{?\s*(?:[\w.>\[\]-]+\s*=\s*[-+]?0(?:\.0*)?[fFlLuU]*'
                  r'|return\s+[-+]?0(?:\.0*)?[fFlLuU]*)\s*(?:;|$)')
# What may stand before a statement's own start: a control head, a label, an else or a do.
HEAD = re.compile(r'\s*(?:else\b|do\b|(?:if|while|for|switch)\s*(?:constexpr\s*)?(?=\()|case\b[^:]*:(?!:)'
                  r'|default\s*:|[A-Za-z_]\w*\s*:(?!:))')
DROPPED = re.compile(r'\s*CNumberScan::\w+\s*\(')
# A function that hands out a scanner result, declared anywhere in the sources read.
KIN = re.compile(r'\bNUMBER_SCAN\s+(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)\s*\(')
IGNORED = None  # a scanner result given to std::ignore; made once the kin are known


def ignored(kin):
    names = '|'.join(sorted(re.escape(k) for k in kin))
    called = r'(?:CNumberScan|CLenientNumber)::\w+' + (r'|(?:\w+(?:::|\.|->))*(?:' + names + r')' if names else '')
    return re.compile(r'\bstd::ignore\s*=\s*(?:[\w:<>]+\s*\(\s*)*(?:' + called + r')\s*\(')
LENIENT = re.compile(r'\bCLenientNumber::\w+\s*\(')
STREAM_DECL = re.compile(r'\b(?:std::)?(?:i?stringstream|istrstream)\s+([A-Za-z_]\w*)')
STREAM_TEMP = re.compile(r'(?:std::)?(?:i?stringstream|istrstream)\s*[({][^;]*?[)}]\s*>>')
STRING_TYPES = re.compile(r'\b(?:std::)?(?:string|wstring|CString|CStringA|CStringW|string_view|char|wchar_t)\b')
NUMBER_TYPES = r'(?:bool|short|int|long|unsigned|signed|float|double|size_t|ptrdiff_t|u?int(?:8|16|32|64)_t|LONG|ULONG|' \
               r'DWORD|UINT|INT|WORD|BYTE|BOOL|LONGLONG|ULONGLONG|auto)'
DIGIT = re.compile(r"-\s*(?:u8|[uUL])?'0'|-\s*(?:48|0[xX]0*30)\b")
TEN = r'(?:10(?:\.0*)?|0[xX]0*[aA])'
ACCUMULATE = re.compile(r'\*\s*' + TEN + r'\s*\+|\b' + TEN + r'\s*\*\s*[\w(][^;+]*\+|\*=\s*' + TEN + r'\b')
RETURN = re.compile(r'^\s*return\b(.*)$', re.S)
ASSIGN = re.compile(r'^\s*([A-Za-z_]\w*)\s*=(?!=)(.*)$', re.S)
# A CLenientNumber reading handed on as it is: a guard, casts and calls around it, nothing else.
PASS_THROUGH = re.compile(r'^\s*(?:[^?;]*\?[^:;]*:\s*)?(?:[\w:<>\s]*\(\s*)*@(?:\s*\))*\s*$', re.S)
# A line end searched for, the one-line spelling's rule of check-conventions.sh read over a
# statement's lines.
NOT_AFTER = r'(?<![\w.>])(?<![\w.>]::)(?:std::)?'
LINE_END = re.compile(r'(?:\.|->|::)(?:find|rfind|Find|ReverseFind|find_first_of|find_last_of|memchr)\s*\((?:[^;]*?,)?\s*'
                      r'(?:_T\(\s*)?(?:\'\\[nr]\'|"\\r?\\n)'
                      r'|' + NOT_AFTER + r'memchr\s*\([^;]*?\'\\n\''
                      r'|' + NOT_AFTER + r'(?:str|wcs|_tcs)(?:r?chr|pbrk|cspn|str)\s*\([^;]*?(?:\'\\[nr]\'|"\\[nr])')
DEFINE = re.compile(r'[ \t]*#[ \t]*define[ \t]+\w+(?:\(([^)]*)\))?')
NOT_FUNCTIONS = re.compile(r'^\s*(?:if|for|while|switch|catch|do|else|try|namespace|class|struct|enum|union)\b')


def blank(match, keep_strings):
    """A lexeme with its text replaced by blanks (string contents kept when asked), newlines kept."""
    text = match.group(0)
    if keep_strings and text[0] in '"\'R':
        return text
    if text[0] in '"\'R':
        quote = text.index('"') if text[0] == 'R' else 0
        return text[:quote + 1] + re.sub(r'[^\n]', ' ', text[quote + 1:-1]) + text[-1]
    return re.sub(r'[^\n]', ' ', text)


def balanced_end(text, start):
    """The offset after the parenthesis group that opens at text[start], or -1."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c == '(':
            depth += 1
        elif c == ')':
            depth -= 1
            if depth == 0:
                return i + 1
        elif c in ';{}':
            return -1
    return -1


class Source:
    def __init__(self, path, text):
        self.path = path
        self.raw = text.split('\n')
        self.code = LEXEMES.sub(lambda m: blank(m, True), text)
        self.bare = LEXEMES.sub(lambda m: blank(m, False), text)
        self.line_starts = [0] + [m.end() for m in re.finditer('\n', text)]
        self.marks = set()
        self.macros = {}  # a macro body's start: the macro's parameter names
        for number, line in enumerate(self.raw, 1):
            comment = line.find('//')
            if comment >= 0 and MARK.search(line, comment):
                self.marks.add(number)
        self.statements = self.split()

    def line_of(self, offset):
        return bisect.bisect_right(self.line_starts, offset)

    def split(self):
        """(start, end, headers) of every statement; headers are the texts that opened the blocks
        around it, the innermost last."""
        statements = []
        headers = ()
        start = 0
        paren = 0
        for m in re.finditer(r'[(){};]|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', self.bare, re.M):
            token = m.group(0)
            if token == '(':
                paren += 1
                continue
            if token == ')':
                paren = max(0, paren - 1)
                continue
            if token == ';' and paren > 0:
                continue
            statements.append((start, m.start(), headers))
            define = DEFINE.match(token)
            if define:
                body = m.start() + define.end()
                self.macros[body] = set(re.findall(r'[A-Za-z_]\w*', define.group(1) or ''))
                statements.append((body, m.end(), headers))
            if token == '{':
                headers = headers + (self.bare[start:m.start()],)
                paren = 0
            elif token == '}':
                headers = headers[:-1]
                paren = 0
            start = m.end()
        statements.append((start, len(self.bare), headers))
        return [s for s in statements if self.bare[s[0]:s[1]].strip()]

    def marked(self, start, end):
        return any(n in self.marks for n in range(self.line_of(start), self.line_of(max(start, end - 1)) + 1))

    def block_end(self, offset):
        """The offset of the brace that closes the block holding offset."""
        depth = 0
        for m in re.finditer(r'[{}]', self.bare[offset:]):
            depth += 1 if m.group(0) == '{' else -1
            if depth < 0:
                return offset + m.start()
        return len(self.bare)


def hit(out, rule, source, offset):
    number = source.line_of(offset)
    out.append(f'{rule}\t{source.path}:{number}:{source.raw[number - 1]}')


def statement_head_end(text):
    """Where a statement's own start lies, after its control heads and labels."""
    at = 0
    while True:
        m = HEAD.match(text, at)
        if not m:
            return at
        at = m.end()
        if text.startswith('(', at) or text[at:].lstrip().startswith('('):
            open_at = text.index('(', at)
            if re.match(r'\s*$', text[at:open_at]) and text[m.start():m.end()].strip() not in ('else', 'do'):
                close = balanced_end(text, open_at)
                if close < 0:
                    return at
                at = close


def parameters(headers):
    """The parameter names of the function around a statement, and those it hands back (its
    reference and pointer parameters)."""
    for header in reversed(headers):
        if NOT_FUNCTIONS.match(header) or '(' not in header or re.search(r'\)\s*(?:->\s*[\w:<>]+\s*)?$', header) is None:
            continue
        open_at = header.index('(')
        close = balanced_end(header, open_at)
        if close < 0:
            return set(), set()
        names, handed = set(), set()
        for parameter in header[open_at + 1:close - 1].split(','):
            m = re.search(r'([&*]?)\s*([A-Za-z_]\w*)\s*(?:\[[^]]*\]\s*)?(?:=.*)?$', parameter.strip(), re.S)
            if m:
                names.add(m.group(2))
                if m.group(1):
                    handed.add(m.group(2))
        return names, handed
    return set(), set()


def reads_end(rest, name):
    """Whether the text after a call reads the end it set: compares it with a place in the text,
    looks at the character it points to, or hands it on. An end only set again, cast to void,
    given to std::ignore or tested against null says nothing of where the number stopped."""
    q = re.escape(name)
    for use in re.finditer(r'(?<![&\w.>])(?<!&\s)(?<!&\s\s)' + q + r'\b', rest):
        before, after = rest[:use.start()], rest[use.end():]
        if re.match(r'\s*=(?!=)', after) or re.match(r'\s*[!=]=\s*(?:nullptr|NULL|0)\b(?!\.)', after):
            continue
        if re.search(r'(?:\(\s*void\s*\)|static_cast<\s*void\s*>\s*\(|\bstd::ignore\s*=|'
                     r'\b(?:nullptr|NULL|0)\s*[!=]=)\s*$', before):
            continue
        if re.search(r'(?:\b(?:if|while)\s*\(|!|&&|\|\||\breturn)\s*$', before) and \
                re.match(r'\s*(?:\)|&&|\|\||\?|;)', after):
            continue
        return True
    return False


def check_strto(out, source, statement_index, m):
    """A strtol or strtod whose end is null, or is never read once the call has set it (an end the
    function hands back through a parameter is its caller's to read)."""
    if NULL_END.match(m.group(2)):
        hit(out, 'strto', source, m.start())
        return
    name_match = END_NAME.match(m.group(2))
    if not name_match:
        return
    name = name_match.group(1) or name_match.group(2)
    start, _, headers = source.statements[statement_index]
    if name in parameters(headers)[1]:
        return  # the caller reads it
    if not reads_end(source.bare[m.end(2):source.block_end(start)], name):
        hit(out, 'strto', source, m.start())


def check_from_chars(out, source, index, text, offset, m):
    statement = source.bare[offset:source.statements[index][1]]
    binding = re.search(r'\[\s*([A-Za-z_]\w*)\s*,\s*([A-Za-z_]\w*)\s*\]\s*[=({]', statement)
    result = re.search(r'([A-Za-z_]\w*)\s*[=({]\s*(?:std::)?from_chars', statement)
    if binding:
        ptr, ec = binding.group(1), binding.group(2)
    elif result:
        ptr, ec = result.group(1) + '.ptr', result.group(1) + '.ec'
    else:
        hit(out, 'from_chars', source, m.start() + offset)
        return
    following = ' '.join(source.bare[s:e] for s, e, _ in source.statements[index:index + 5])

    def compared(name):
        q = re.escape(name)
        return re.search(r'(?:^|[^\w.])' + q + r'\s*[!=<>]=?', following) or \
            re.search(r'[!=<>]=?\s*' + q + r'(?![\w.])', following)
    if not (compared(ec) and compared(ptr)):
        hit(out, 'from_chars', source, m.start() + offset)


def check_streams(out, source):
    names = set(STREAM_DECL.findall(source.bare))
    for m in STREAM_TEMP.finditer(source.bare):
        hit(out, 'stream', source, m.start())
    for name in names:
        for use in re.finditer(r'\b' + re.escape(name) + r'\s*>>', source.bare):
            chain = re.match(r'(?:\s*>>\s*([\w.\[\]>-]+))+', source.bare[use.end() - 2:])
            targets = re.findall(r'>>\s*([\w.\[\]>-]+)', chain.group(0)) if chain else []
            for target in targets:
                simple = re.sub(r'[.\[-].*$', '', target)
                declared = re.search(r'\b(' + NUMBER_TYPES + r'|[\w:<>]+)\b[\s*&]+(?:[\w\s,=*&{}()]*?,\s*)?' +
                                     re.escape(simple) + r'\s*[;=,{(\[]', source.bare)
                if declared and STRING_TYPES.fullmatch(declared.group(1)):
                    continue
                if declared and re.search(r'\b(?:std::)?(?:string|CString|wstring)\b', declared.group(0)):
                    continue
                hit(out, 'stream', source, use.start())
                break


def check(source, out):
    statements = source.statements
    for index, (start, end, headers) in enumerate(statements):
        text = source.bare[start:end]
        code = source.code[start:end]
        for m in ATO.finditer(text):
            hit(out, 'ato', source, start + m.start())
        for m in STO.finditer(text):
            hit(out, 'sto', source, start + m.start())
        for m in STRTO.finditer(source.bare, start, end + 1):
            check_strto(out, source, index, m)
        for m in SCANF.finditer(code):
            rest = code[m.end():]
            if '"' not in rest or SCANF_NUMBER.search(rest):
                hit(out, 'scanf', source, start + m.start())
        for m in FROM_CHARS.finditer(text):
            check_from_chars(out, source, index, text, start, m)
        for m in ZERO.finditer(text):
            hit(out, 'zero', source, start + m.start())
        macro = source.macros.get(start)
        own = statement_head_end(text)
        if macro is None and DROPPED.match(text, own):
            hit(out, 'dropped', source, start + own + len(text[own:]) - len(text[own:].lstrip()))
        for m in IGNORED.finditer(text):
            hit(out, 'dropped', source, start + m.start())
        for m in LINE_END.finditer(source.code, start, end):
            if '\n' in m.group(0):
                number = source.line_of(m.start())
                out.append(f'lineend\t{source.path}:{number}:{" ".join(m.group(0).split())}')
        accumulated = ACCUMULATE.search(text)
        if accumulated and DIGIT.search(' '.join(source.code[s:e] for s, e, _ in statements[max(0, index - 2):index + 3])):
            hit(out, 'digits', source, start + accumulated.start())
        for m in LENIENT.finditer(text):
            if not source.marked(start + m.start(), end):
                hit(out, 'unmarked', source, start + m.start())
            close = balanced_end(text, m.end() - 1)
            if close < 0:
                continue
            if macro and not macro.isdisjoint(re.findall(r'[A-Za-z_]\w*', text[m.end():close])):
                hit(out, 'wrapper', source, start + m.start())
                continue
            value = RETURN.match(text) or ASSIGN.match(text)
            if not value or value.start(value.lastindex) > m.start():
                continue
            handed = text[value.start(value.lastindex):m.start()] + '@' + text[close:]
            if not PASS_THROUGH.match(handed):
                continue
            names, handed = parameters(headers)
            if value.re is ASSIGN and value.group(1) not in handed:
                continue
            if names.isdisjoint(re.findall(r'[A-Za-z_]\w*', text[m.end():close])):
                continue  # the function found the field itself
            hit(out, 'wrapper', source, start + m.start())
    check_streams(out, source)


def main():
    global IGNORED
    out = []
    texts = []
    for path in sys.stdin.read().split():
        try:
            with open(path, encoding='utf-8', errors='replace') as f:
                texts.append((path, f.read()))
        except OSError:
            continue
    IGNORED = ignored({name for _, text in texts for name in KIN.findall(text)})
    for path, text in texts:
        if CANDIDATE.search(text):
            check(Source(path, text), out)
    sys.stdout.write(''.join(line + '\n' for line in out))


if __name__ == '__main__':
    main()
