#!/usr/bin/env python3
"""House rules over the tree's C++ sources, read in one pass.

Every C++ source git knows (or, outside git, under the given folder) is read
once; comments and literals are blanked (their lines kept) and each rule
looks at what it needs. Two kinds of rule:

- Refusals: a pattern that must not appear at all (outside the files allowed
  to hold it). Each hit is named file:line and the run fails.
- Ratchets: a measure of the product code (not tests/, bench/, fuzz/) that
  the tree still breaks in known places. Each ratchet has a checked-in
  baseline, scripts/structure-baseline/<rule>.txt, one line per known
  offender with its measured size or count. The run fails on an offender the
  baseline does not name, on one that grew, and also on one that shrank or is
  gone: then the baseline is tightened in the same change (run with
  --update-baseline, which rewrites it from the tree, and commit it), so that
  what was won cannot be lost again unnoticed.

The rules (--list names them):
  direct-save-file        no QSaveFile outside core/util/file_writer
  builder-lambda          no lambda without a declared return type returns a
                          string concatenation (a QStringBuilder, see below)
  function-length         function bodies over 200 lines (ratchet)
  file-length             files over 1,000 lines (ratchet)
  public-function-member  public std::function data members in headers: a
                          hook to be set from outside instead of an interface
                          handed on through the constructor (ratchet)
  hook-assignment         a lambda or bound function set to such a member
                          (ratchet)
  hand-started-transaction  a zq::db::Transaction started by hand outside
                          core/db, where TransactionScope belongs (ratchet)
  ensured-transaction     ensureStarted() of a transaction outside core/db:
                          the same hand start in one call (ratchet)
  raw-transaction-end     commit(), rollback() and their retaining forms
                          called on a transaction outside core/db, where a
                          TransactionScope ends what it started (ratchet)
  program-include         a program folder (finance, warehouse, payroll,
                          assets) including a header of another (ratchet; the
                          links between them the configure step checks)
  mutable-global          variables that belong to no object and are not
                          const: static ones (of a function, a class or a
                          file) and those of a namespace's scope (ratchet)
  class-size              classes with more than 150 functions defined, in
                          their body and out of it over all their files
                          (ratchet; a new class stays under the cap)
  duplicate-block         a block of 8 or more lines of code copied from
                          another place of the product code: per pair of
                          files, the lines of the first that the second
                          repeats (ratchet; see below)

The builder-lambda rule: the tree builds with QT_USE_QSTRINGBUILDER, so
`a + b` over Qt strings is a QStringBuilder that only refers to its operands.
A lambda without a declared return type whose return expression is such a
concatenation returns that builder; a temporary among its operands
(QStringLiteral(...), a call's result) is gone when the caller turns the
builder into a QString, which then reads freed memory (in a Release build
typically std::bad_alloc, in Debug it often passes). The cure is a declared
return type: `[](...) -> QString`. The check finds each lambda without `->`
and names each of its own return statements (not those of a nested lambda)
whose expression has a top-level `+` and among its own operands (not inside a
call's arguments) a Qt string, a string literal, a translation or a string
function's result; a conditional (`?:`) gives a QString and passes.

The duplicate-block rule: a copied and adapted window is a fault waiting
for its second fix, made in one copy only. Lines are compared with their
blanks collapsed, comments, #include lines and lines of punctuation alone
(a brace, `break;`, an access label) left out; a block is DUPLICATE_LINES
such lines in a row that appear the same way somewhere else. Literals are
compared as written, so tables of different texts are not copies. A moved
file keeps its pairs under its new name: rewrite the baseline with the move.

Usage: scripts/check-source-rules.py [--rule NAME]... [--skip NAME]... [ROOT]
       scripts/check-source-rules.py --update-baseline [--rule NAME]... [ROOT]
       scripts/check-source-rules.py --self-test [--rule NAME]... [--skip NAME]...
       scripts/check-source-rules.py --list
"""

import argparse
import os
import re
import subprocess
import sys
import time

STRINGISH = re.compile(
    r'QStringLiteral|QByteArrayLiteral|QLatin1String|QLatin1Char|QLatin1StringView|QStringView|'
    r'\bQString\b|\bQByteArray\b|\bQChar\b|"S"|\'C\'|\b_\(|\btr\(|\.arg\(|\.toString\(|\.trimmed\(|'
    r'\.simplified\(|\.left\(|\.right\(|\.mid\(|\.toUpper\(|\.toLower\(')


SPECIAL = re.compile(r'//|/\*|["\']')


def strip(text):
    """Comments become blanks and literals a fixed token ("S" or 'C'); every
    newline stays, so that an offset keeps its line."""
    out = []
    i, n = 0, len(text)
    while True:
        m = SPECIAL.search(text, i)
        if not m:
            out.append(text[i:])
            break
        k = m.start()
        c = text[k]
        if c == '/' and text[k + 1] == '/':
            j = text.find('\n', k)
            j = n if j < 0 else j
            out.append(text[i:k])
            out.append(' ' * (j - k))
            i = j
        elif c == '/':
            j = text.find('*/', k + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:k])
            out.append(re.sub(r'[^\n]', ' ', text[k:j]))
            i = j
        elif c == '"' and k > 0 and text[k - 1] == 'R' and (
                k < 2 or not (text[k - 2].isalnum() or text[k - 2] == '_') or text[k - 2] in 'uU8L'):
            r = re.match(r'"([^(\s]*)\(', text[k:k + 20])
            if not r:
                out.append(text[i:k + 1])
                i = k + 1
                continue
            end = text.find(')' + r.group(1) + '"', k)
            end = n if end < 0 else end + len(r.group(1)) + 2
            body = text[k - 1:end]
            out.append(text[i:k - 1])
            out.append('"S"' + '\n' * body.count('\n') + ' ' * max(0, len(body) - 3 - body.count('\n')))
            i = end
        elif c == '\'' and _digit_separator(text, k):
            out.append(text[i:k])
            out.append(' ')
            i = k + 1
        else:
            j = k + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:k])
            out.append(('"S"' if c == '"' else "'C'") + ' ' * max(0, j + 1 - k - 3))
            # An unclosed literal ends at its line; the newline stays.
            i = j + 1 if j < n and text[j] == c else j
    return ''.join(out)


def _digit_separator(text, k):
    """Whether the quote at k separates digits (1'000, 0xFF'FF): the word it
    ends starts with a digit and a digit or letter follows it."""
    if k + 1 >= len(text) or not text[k + 1].isalnum():
        return False
    j = k
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in '_\''):
        j -= 1
    return j < k and text[j].isdigit()


def blank_directives(clean):
    """The stripped text without preprocessor lines, and with only the first
    branch of each conditional, so that braces match as the compiler of one
    configuration sees them."""
    out = []
    skipped = []  # per open #if: whether its current branch is left out
    continued = False
    for line in clean.split('\n'):
        directive = continued or line.lstrip().startswith('#')
        if directive and not continued:
            word = re.match(r'\s*#\s*(\w*)', line).group(1)
            if word in ('if', 'ifdef', 'ifndef'):
                skipped.append(False)
            elif word in ('elif', 'else') and skipped:
                skipped[-1] = True
            elif word == 'endif' and skipped:
                skipped.pop()
        continued = directive and line.endswith('\\')
        out.append('' if directive or any(skipped) else line)
    return '\n'.join(out)


PAIRS = {'(': ')', '[': ']', '{': '}'}


def match(text, i):
    """Index of the bracket that closes the one at i, or -1."""
    opener, closer = text[i], PAIRS[text[i]]
    depth = 0
    for j in range(i, len(text)):
        if text[j] == opener:
            depth += 1
        elif text[j] == closer:
            depth -= 1
            if depth == 0:
                return j
    return -1


def skip_space(text, i):
    while i < len(text) and text[i].isspace():
        i += 1
    return i


def lambdas(text):
    """(body start, body end, whether it declares its return type) of each
    lambda."""
    found = []
    for m in re.finditer(r'\[', text):
        i = m.start()
        before = text[max(0, i - 40):i].rstrip()
        prev = before[-1:] if before else ''
        if prev and (prev.isalnum() or prev in '_)]>"\''):
            if not before.endswith('return') and not re.search(r'\b(return|co_return)$', before):
                continue
        if text.startswith('[[', i):
            continue
        close = match(text, i)
        if close < 0:
            continue
        j = skip_space(text, close + 1)
        if j < len(text) and text[j] == '<':  # template parameter list
            depth = 0
            while j < len(text):
                depth += text[j] == '<'
                depth -= text[j] == '>'
                j += 1
                if depth == 0:
                    break
            j = skip_space(text, j)
        if j < len(text) and text[j] == '(':
            pclose = match(text, j)
            if pclose < 0:
                continue
            j = skip_space(text, pclose + 1)
        declared = False
        while j < len(text):
            word = re.match(r'(mutable|constexpr|consteval|static|noexcept|requires)\b', text[j:])
            if word:
                j = skip_space(text, j + len(word.group(1)))
                if j < len(text) and text[j] == '(':
                    j = skip_space(text, match(text, j) + 1)
                continue
            if text.startswith('->', j):
                declared = True
            break
        if declared:  # its body follows the return type
            body = re.compile(r'[^{;]*').match(text, j).end()
            j = body if text[body:body + 1] == '{' else j
        if j < len(text) and text[j] == '{':
            end = match(text, j)
            if end > 0:
                found.append((j, end, declared))
    return found


def top_level_plus(expr):
    depth = 0
    prev = ''
    for k, c in enumerate(expr):
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif c == '+' and depth == 0:
            nxt = expr[k + 1:k + 2]
            if nxt in ('+', '=') or prev == '+':
                prev = c
                continue
            before = expr[:k].rstrip()
            if before and before[-1] not in '=(,?:!&|<>*/%-+^~' and not before.endswith('return'):
                return True
        if not c.isspace():
            prev = c
    return False


def top_level(expr):
    """The expression without what its brackets hold (the brackets stay), so
    that only its own operands are looked at, not a call's arguments."""
    out = []
    depth = 0
    for c in expr:
        if c in ')]}':
            depth -= 1
        if depth == 0:
            out.append(c)
        if c in '([{':
            depth += 1
    return ''.join(out)


def lambda_findings(clean):
    spans = lambdas(clean)
    out = []
    for m in re.finditer(r'\breturn\b', clean):
        at = m.start()
        inner = None
        for span in spans:
            if span[0] < at < span[1] and (inner is None or span[0] > inner[0]):
                inner = span
        if inner is None or inner[2]:  # not in a lambda, or in one that declares its type
            continue
        # A return inside a nested local class or function body would sit in
        # the lambda's span too; lambdas are all this check knows.
        expr_end = at
        depth = 0
        while expr_end < len(clean):
            c = clean[expr_end]
            if c in '([{':
                depth += 1
            elif c in ')]}':
                if depth == 0:
                    break
                depth -= 1
            elif c == ';' and depth == 0:
                break
            expr_end += 1
        expr = clean[m.end():expr_end]
        outer = top_level(expr)
        # A conditional's result is the common type of its branches, a
        # QString when either is one.
        if '?' not in outer and top_level_plus(expr) and STRINGISH.search(outer):
            out.append(clean.count('\n', 0, at) + 1)
    return out


# --- The structure of a file: its functions and its classes' members. ---

EVENT = re.compile(r'[{}();]|\b(public|protected|private|signals|Q_SIGNALS)\b(?:\s+(?:slots|Q_SLOTS))?\s*:(?!:)')
QUALIFIER = re.compile(r'\s*(?:const|volatile|noexcept|override|final|mutable|&&|&|throw\s*\(\s*\))(?!\w)')
SCOPE_HEAD = re.compile(r'\b(namespace|class|struct|union|extern\s*"S")(?!\w)')
TYPE_PART = re.compile(r'[^{;=()]*')  # of a trailing return type, up to a bracket
INITIALIZED = re.compile(r'[^(){};]*')  # what an initializer sets, up to its bracket
FUNCTION_NAME = re.compile(r'(?:[\w:]*\boperator\b\W*|~?[\w:]*\w)\s*$')


def brackets(text):
    """For each opening bracket's offset, the offset of the one closing it;
    braces and parentheses matched apart."""
    closing = {}
    for opener, pattern in (('{', r'[{}]'), ('(', r'[()]')):
        stack = []
        for m in re.finditer(pattern, text):
            if m.group() == opener:
                stack.append(m.start())
            elif stack:
                closing[stack.pop()] = m.start()
    return closing


class Structure:
    """The functions (name, start and end offset of the body), the data
    members of classes (class, access, declaration, offset), the functions
    defined inside a class's body (class, name, body offset) and the
    statements of a namespace's scope that define no function, of one
    file's text, stripped of comments, literals and directives."""

    def __init__(self, text):
        self.text = text
        self.closing = brackets(text)
        self.functions = []
        self.members = []
        self.methods = []
        self.declarations = []
        self._walk(0, len(text), None, 'public', False)

    def _close(self, i):
        return self.closing.get(i, len(self.text) - 1)

    def _skip_space(self, i):
        return skip_space(self.text, i)

    def _body_after(self, close):
        """The offset of the function body that follows the parameter list
        closing at close, or -1: qualifiers, a trailing return type and a
        constructor's initializers come between."""
        text = self.text
        j = close + 1
        while True:
            m = QUALIFIER.match(text, j)
            if not m:
                break
            j = m.end()
            k = self._skip_space(j)
            if text.startswith('noexcept', self._skip_space(m.start())) and text[k:k + 1] == '(':
                j = self._close(k) + 1
        j = self._skip_space(j)
        if text.startswith('->', j):
            j = TYPE_PART.match(text, j + 2).end()
            while j < len(text) and text[j] == '(':
                j = TYPE_PART.match(text, self._close(j) + 1).end()
        elif text.startswith(':', j) and not text.startswith('::', j):
            j += 1
            while True:  # name(...) or name{...}, separated by commas
                j = INITIALIZED.match(text, j).end()
                if j >= len(text) or text[j] not in '({':
                    return -1
                j = self._skip_space(self._close(j) + 1)
                if text.startswith('...', j):
                    j = self._skip_space(j + 3)
                if text[j:j + 1] != ',':
                    break
                j += 1
        return j if text[j:j + 1] == '{' else -1

    def _walk(self, start, end, klass, access, hidden):
        """The scope between start and end: a namespace's (klass None) or a
        class's, whose members count as private when the class itself is
        declared in a section of its enclosing class that is not public."""
        text = self.text
        pos = stmt = start
        while True:
            m = EVENT.search(text, pos, end)
            if not m:
                return
            c = m.group()
            at = m.start()
            if m.group(1):
                if klass is not None:
                    access = m.group(1) if m.group(1) in ('public', 'protected', 'private') else 'signals'
                pos = stmt = m.end()
            elif c == ';':
                if klass is not None:
                    self.members.append((klass, 'private' if hidden else access, text[stmt:at], stmt))
                else:
                    self.declarations.append(text[stmt:at])
                pos = stmt = at + 1
            elif c == '(':
                close = self._close(at)
                body = self._body_after(close)
                if body < 0:
                    pos = close + 1
                    continue
                head = text[stmt:at]
                body_end = self._close(body)
                initializer = re.search(r'(?<![=!<>])=(?!=)', head.replace('operator', ''))
                if initializer:  # a lambda that initializes a variable
                    named = re.search(r'(\w+)\s*(?:\{[^{}]*\})?\s*=', head)
                    name = named.group(1) if named else 'lambda'
                else:
                    named = FUNCTION_NAME.search(head)
                    name = re.sub(r'\s+', '', named.group()) if named else 'lambda'
                self.functions.append((name, body, body_end))
                if klass is not None and not initializer:
                    self.methods.append((klass, name, body))
                pos = body_end + 1
                if not initializer:
                    stmt = pos
            elif c == '{':
                close = self._close(at)
                head = text[stmt:at]
                scope = SCOPE_HEAD.search(head)
                if scope and '=' not in head and not re.search(r'\benum\b', head):
                    kind = scope.group(1)
                    if kind in ('class', 'struct', 'union'):
                        named = re.search(r'\b' + kind + r'\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::[^:]|$)',
                                          head[scope.start():])
                        name = named.group(1) if named else ''
                        inner = name if klass is None else f'{klass}::{name}'
                        self._walk(at + 1, close, inner, 'private' if kind == 'class' else 'public',
                                   hidden or (klass is not None and access != 'public'))
                    else:
                        self._walk(at + 1, close, None, 'public', False)
                    pos = stmt = close + 1
                else:
                    pos = close + 1
            else:
                pos = at + 1

    def function_at(self, offset):
        for name, start, end in self.functions:
            if start <= offset <= end:
                return name
        return '(outside a function)'

# --- The rules. ---

PROGRAMS = ('finance', 'warehouse', 'payroll', 'assets')
FUNCTION_LINES = 200
FILE_LINES = 1000


def product(path):
    """Whether path is product code: what the programs are built from."""
    return not re.match(r'(tests|bench|fuzz)/', path)


class Source:
    """One file, read once; each form of its text is made when a rule first
    asks for it."""

    def __init__(self, path, text):
        self.path = path
        self.text = text
        self._clean = None
        self._structure = None

    @property
    def clean(self):
        if self._clean is None:
            self._clean = strip(self.text)
        return self._clean

    @property
    def structure(self):
        if self._structure is None:
            self._structure = Structure(blank_directives(self.clean))
        return self._structure


# Refusals that a search over the text holds: (name, pattern, paths allowed
# to hold it, what to do instead).
GREP_RULES = [
    # A file the suite writes is replaced whole or not at all, also on a full
    # disk: QSaveFile reports success for a file cut short there.
    ('direct-save-file', r'\bQSaveFile\b', r'^core/util/file_writer\.(h|cpp)$',
     'write files through zq::util::AtomicFileWriter or writeFileAtomically (core/util/file_writer.h)'),
]


def grep_rule(pattern, allowed):
    regex = re.compile(pattern)
    allowed = re.compile(allowed)

    def hits(src):
        if allowed.search(src.path):
            return []
        return [n for n, line in enumerate(src.text.split('\n'), 1) if regex.search(line)]
    return hits


def builder_lambdas(src):
    return lambda_findings(src.clean)


def function_lengths(src):
    """Each function whose body has more than FUNCTION_LINES lines between
    its braces: (file name, lines)."""
    s = src.structure
    out = []
    for name, start, end in s.functions:
        lines = s.text.count('\n', start, end) - 1
        if lines > FUNCTION_LINES:
            out.append((f'{src.path} {name}', lines))
    return out


def file_length(src):
    lines = src.text.count('\n') + (0 if src.text.endswith('\n') or not src.text else 1)
    return [(src.path, lines)] if lines > FILE_LINES else []


FUNCTION_TYPE = re.compile(r'(?:^|[\s;])(?:(?:static|inline|mutable|const)\s+)*std::function\s*<')


def public_function_members(src):
    """Each class or struct of a header with public std::function data
    members: (file class, how many)."""
    counts = {}
    for klass, _ in public_function_names(src):
        key = f'{src.path} {klass or "(namespace)"}'
        counts[key] = counts.get(key, 0) + 1
    return list(counts.items())


def _member_names(rest):
    """The names a member declaration gives after its type (a, b = x, c{}),
    or [] when what follows is not a list of names."""
    names, depth, part = [], 0, ''
    for ch in rest + ',':
        if ch in '<({[':
            depth += 1
        elif ch in '>)}]':
            depth -= 1
        if ch == ',' and depth == 0:
            named = re.fullmatch(r'\s*[&*]?\s*(\w+)\s*(?:=.*|\{.*\})?\s*', part, re.S)
            if not named:
                return []
            names.append(named.group(1))
            part = ''
        else:
            part += ch
    return names


def public_function_names(src):
    """(class, member) of each public std::function data member of a
    header; each name of a list (std::function<..> a, b;) counts, a
    parameter of a declared function does not."""
    if not src.path.endswith('.h'):
        return []
    out = []
    for klass, access, decl, _ in src.structure.members:
        if access != 'public':
            continue
        m = FUNCTION_TYPE.search(decl)
        if not m:
            continue
        # Inside a parameter list: a function's parameter, not a member.
        if decl[:m.start()].count('(') > decl[:m.start()].count(')'):
            continue
        depth, j = 1, m.end()
        while j < len(decl) and depth:
            depth += {'<': 1, '>': -1}.get(decl[j], 0)
            j += 1
        out += [(klass, name) for name in _member_names(decl[j:])]
    return out


HOOK_SET = re.compile(r'(?:\.|->)\s*(\w+)\s*=(?!=)\s*(?:\[|std::bind\b)')


def hook_assignments(src):
    """Each place that sets a function to a member, (file function, the
    member's name); which names are public std::function members only the
    whole tree tells (public_function_names)."""
    s = src.structure
    return [(f'{src.path} {s.function_at(m.start())}', m.group(1)) for m in HOOK_SET.finditer(s.text)]


TRANSACTION_NAME = re.compile(
    r'\b(?:zq::db::)?Transaction\s*(?:const\s*)?[&*]?\s*(?:const\s*)?(\w+)\s*[;=({,)\[]'
    r'|<\s*(?:zq::db::)?Transaction\s*>\s*&?\s*(\w+)')
TRANSACTION_LIST = re.compile(
    r'(?:\b(?:zq::db::)?Transaction\s*[&*]?|<\s*(?:zq::db::)?Transaction\s*>)\s*(\w+(?:\s*,\s*[&*]?\s*\w+)+)\s*;')
STARTED = re.compile(r'(\w+)\s*(?:\(\s*\))?\s*(?:\.|->)\s*start\s*\(\s*\)')
# A function whose whole body starts its transaction parameter when it is
# not active: a call of it is a hand start in the caller.
START_WRAPPER = re.compile(
    r'(\w+)\s*\(\s*(?:zq::db::)?Transaction\s*&\s*(\w+)\s*\)\s*\{\s*'
    r'if\s*\(\s*!\s*\2\s*\.\s*isActive\s*\(\s*\)\s*\)\s*(\{)?\s*\2\s*\.\s*start\s*\(\s*\)\s*;\s*(?(3)\}\s*)\}')
# A call as a statement of its own, with one argument.
ONE_ARGUMENT_CALL = re.compile(r'(?<![\w:.>])(\w+)\s*\(\s*\*?\s*\w+(?:\s*(?:\.|->)\s*\w+)*\s*\)\s*;')


def transaction_names(src):
    """The names this file gives a zq::db::Transaction: variables, members,
    parameters and the functions that hand one out."""
    if 'Transaction' not in src.clean:
        return set()
    names = {a or b for a, b in TRANSACTION_NAME.findall(src.clean)}
    for listed in TRANSACTION_LIST.findall(src.clean):  # Transaction a, b, c;
        names.update(re.findall(r'\w+', listed))
    if not src.path.startswith('core/db/'):
        # Named as calls, so that no variable of the same name is taken for one.
        names.update(m.group(1) + '()' for m in START_WRAPPER.finditer(src.structure.text))
    return names


ENSURED = re.compile(r'(\w+)\s*(?:\(\s*\))?\s*(?:\.|->)\s*ensureStarted\s*\(\s*\)')
ENDED = re.compile(r'(\w+)\s*(?:\(\s*\))?\s*(?:\.|->)\s*(?:commit|rollback)(?:Retaining)?\s*\(\s*\)')


def _named_calls(pattern, *words):
    def calls(src):
        if src.path.startswith('core/db/') or not any(w in src.clean for w in words):
            return []
        s = src.structure
        return [(f'{src.path} {s.function_at(m.start())}', m.group(1)) for m in pattern.finditer(s.text)]
    return calls


# ensureStarted() starts a transaction when none is active, the hand start
# TransactionScope stands for; commit and rollback by hand end a transaction
# whoever started it. Both belong to core/db; elsewhere their count only falls.
_starts = _named_calls(STARTED, 'start')
ensured_transactions = _named_calls(ENSURED, 'ensureStarted')
ended_transactions = _named_calls(ENDED, 'commit', 'rollback')


def started_transactions(src):
    """Each call that may start a transaction by hand, outside core/db:
    (file function, the name it is called on). Which names are
    transactions only the whole tree tells (transaction_names)."""
    if src.path.startswith('core/db/') or 'start' not in src.clean:
        return []
    s = src.structure
    # Calls of a function that starts a transaction for its caller
    # (START_WRAPPER, named across the tree) count where they are made.
    return _starts(src) + [(f'{src.path} {s.function_at(m.start())}', m.group(1) + '()')
                    for m in ONE_ARGUMENT_CALL.finditer(s.text)]


def count_named(candidates, names):
    counts = {}
    for key, name in candidates:
        if name in names:
            counts[key] = counts.get(key, 0) + 1
    return list(counts.items())


INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^">]+)[">]')


def program_includes(src):
    """Each header of another program folder that a program's file
    includes: (file header, how many times)."""
    top = src.path.split('/', 1)[0]
    if top not in PROGRAMS:
        return []
    counts = {}
    # Only the lines that are still directives once comments are blanked.
    for raw, clean in zip(src.text.split('\n'), src.clean.split('\n')):
        m = INCLUDE.match(raw) if clean.lstrip().startswith('#') else None
        if not m:
            continue
        header = m.group(1)
        other = header.split('/', 1)[0]
        if other in PROGRAMS and other != top:
            key = f'{src.path} {header}'
            counts[key] = counts.get(key, 0) + 1
    return list(counts.items())


# A control left with the name a form designer gives (Panel3, BitBtn2) says
# nothing of what it shows. The grids and print components (DBGrid1, Trki1)
# keep such names, by which print forms and saved grid layouts know them, so
# they are left out; so are the texts, which key saved layouts and the tests'
# look-ups by object name.
DESIGNER_NAME = re.compile(r'\b(?:Label|Panel|Button|BitBtn|SpeedButton|Edit|DBEdit|Splitter|GroupBox|CheckBox|'
                           r'ComboBox|PageControl|TabSheet|Bevel|Memo|RadioGroup|ToolBar|ToolButton|MenuItem|'
                           r'PopupMenu|Timer|Image|ScrollBox)[0-9]+\b')


def designer_names(src):
    """How many different designer default names a file's code uses:
    (file, how many)."""
    names = set(DESIGNER_NAME.findall(src.clean))
    return [(src.path, len(names))] if names else []


# A class that holds every kind of work of its program is found by the
# number of its functions, wherever they are defined: CLASS_DEFINITIONS is
# the most a class may have, the largest ones of old are held by the baseline.
CLASS_DEFINITIONS = 150
NAMESPACE_PART = re.compile(r'[a-z0-9_]+')


def _class_of(qualifier):
    """The innermost class of a qualifier (zq::ledger::A::B gives B), or None
    when it names only namespaces (lower-case, as the house style has them)."""
    parts = [p for p in qualifier.split('::') if p]
    if not parts or NAMESPACE_PART.fullmatch(parts[-1]):
        return None
    return parts[-1]


def class_definitions(src):
    """The class of each function this file defines for a class: in the
    class's body, or out of it by its qualified name (A::f, A::A, A::~A)."""
    s = src.structure
    out = [_class_of(klass) for klass, _, _ in s.methods]
    inside = {body for _, _, body in s.methods}
    for name, body, _ in s.functions:
        if body in inside:
            continue
        qualifier, sep, _ = name.replace('::operator', '::@').rpartition('::')
        if sep:
            out.append(_class_of(qualifier))
        elif name.startswith('~'):  # named without its qualifier, which is its own name
            out.append(name[1:])
    return [klass for klass in out if klass]


def class_sizes(files):
    """Over [(path, the classes of its definitions)] of the tree: each class
    with more than CLASS_DEFINITIONS definitions, (class, how many)."""
    counts = {}
    for _, classes in files:
        for klass in classes:
            counts[klass] = counts.get(klass, 0) + 1
    return [(klass, n) for klass, n in counts.items() if n > CLASS_DEFINITIONS]


# A variable that outlives every call and belongs to no object is state the
# whole program shares, which its start-up should own and hand on. Counted:
# the static variables (of a function, a class or a file) and the variables
# of a namespace's scope, unless they are const.
STATIC_VARIABLE = re.compile(r'\bstatic\s+(?!_assert\b)([^;{}()=\[]*?)\s*(?:[=;{\[])')
NOT_A_VARIABLE = re.compile(r'(?:using|typedef|namespace|class|struct|union|enum|template|extern|friend|static|'
                            r'static_assert|return|Q_[A-Z_]+)\b')
CONSTANT = re.compile(r'\b(?:const|constexpr)\b')
# A declaration's type and name, with no parameter list: a variable's.
VARIABLE_HEAD = re.compile(r'(?:\w+\s*(?:::\s*\w+\s*)*[\s*&]+)+\s*\w+\s*')


def _without_template_arguments(text):
    while True:
        shorter = re.sub(r'<[^<>;{}]*>', ' ', text)
        if shorter == text:
            return text
        text = shorter


def _mutable_variable(head):
    """Whether a declaration's text up to its initializer declares a
    variable that is not const."""
    head = _without_template_arguments(head).strip()
    return bool(head) and not CONSTANT.search(head) and bool(VARIABLE_HEAD.fullmatch(head))


def mutable_globals(src):
    """How many variables outside any object a file keeps: (file, how many).
    A class's static member counts where the class declares it, not again
    at its definition."""
    s = src.structure
    found = sum(1 for m in STATIC_VARIABLE.finditer(s.text)
                if not re.match(r'\s*(?:inline\s+)?(?:const|constexpr)\b', m.group(1))
                and _mutable_variable(m.group(1)))
    for decl in s.declarations:
        decl = decl.strip()
        head = re.split(r'=|\{|\[', decl, maxsplit=1)[0]
        if not head.split() or NOT_A_VARIABLE.match(decl) or '::' in head.split()[-1]:
            continue
        # A lambda kept in a variable is a function of the file, not state.
        if _mutable_variable(head) and not re.match(r'=\s*\[', decl[len(head):]):
            found += 1
    return [(src.path, found)] if found else []



# A file's namespace names its folder: the first name after zq:: is the
# folder's top (posting/desktop -> zq::posting) or its own (finance/statements
# -> zq::statements, a _ui or _suffix folder by its first words), so that a
# reader who meets zq::posting::TdmKanneDesktop looks in posting/. Only the
# namespaces a file puts code in count: forward declarations of another
# folder's names do not.
FOLDER_NAMESPACES = {'installer-helper': ('instaid',), 'zqadmin': ('admin',), 'zqupdater': ('updater',)}
# zq::Decimal, the suite's money type, is named by its registered meta-type
# ("zq::Decimal"), which core/util reads without depending on core/db.
NAMESPACE_EXCEPTIONS = {('core/db/decimal.h', 'zq'), ('core/db/decimal.cpp', 'zq')}
FORWARD_DECLARATION = re.compile(r'\s*(?:template\s*<[^;{}]*>\s*)?(?:(?:class|struct|union)\s+\w+|'
                                 r'enum\s+(?:class\s+|struct\s+)?\w+\s*(?::\s*[\w:\s]+)?)\s*$')


def _folder_names(folder):
    words = folder.replace('-', '_').split('_')
    return {'_'.join(words[:k]) for k in range(1, len(words) + 1)} | set(FOLDER_NAMESPACES.get(folder, ()))


def own_namespaces(src):
    """The zq namespaces a file puts code in: [(name, line of its opening)]."""
    text = blank_directives(src.clean)
    stack = []  # [name or None (a brace of something else), opening line, start of its current statement]
    found = {}
    for m in re.finditer(r'\bnamespace\s+([\w:]+)\s*\{|\bnamespace\s*\{|\{|\}|;', text):
        tok = m.group(0)
        top = stack[-1] if stack else None
        in_namespace = top is not None and top[0] is not None
        if tok.startswith('namespace'):
            outer = [f[0] for f in stack if f[0] is not None]
            if stack and top[0] is None:
                stack.append([None, 0, m.end()])  # not code C++ allows; its brace still closes
                continue
            name = m.group(1)
            full = '::'.join(([outer[-1]] if outer else []) + [name]) if name else (outer[-1] if outer else '')
            stack.append([full, text.count('\n', 0, m.start()) + 1, m.end()])
        elif tok == '{':
            if in_namespace and top[0]:
                found.setdefault(top[0], top[1])
            stack.append([None, 0, m.end()])
        elif tok == '}':
            if stack:
                stack.pop()
            if stack:
                stack[-1][2] = m.end()
        else:
            if in_namespace and top[0] and not FORWARD_DECLARATION.fullmatch(text[top[2]:m.start()]):
                found.setdefault(top[0], top[1])
            if top is not None:
                top[2] = m.end()
    return sorted((n, line) for n, line in found.items() if n == 'zq' or n.startswith('zq::'))


def foreign_namespaces(src):
    parts = src.path.split('/')
    if len(parts) < 2:
        return []
    allowed = _folder_names(parts[0]) | (_folder_names(parts[1]) if len(parts) > 2 else set())
    return sorted(line for name, line in own_namespaces(src)
                  if (name.split('::')[1] if '::' in name else '') not in allowed
                  and (src.path, name) not in NAMESPACE_EXCEPTIONS)


# The layers from the bottom, as the configure step's layer check has them
# (the top CMakeLists.txt): code of a layer names no namespace that only a
# higher layer's folders put code in, so a lower layer never depends on a
# higher one by name, not even through a forward declaration.
LAYERS = ('core', 'ledger', 'ui', 'shell', 'registers', 'posting', 'finance warehouse payroll assets', 'apps')
LAYER_OF = {folder: k for k, names in enumerate(LAYERS) for folder in names.split()}


def namespace_uses(src):
    """The first names after zq:: of the namespaces a file puts code in, and
    of those it names in its code (strings and comments not counted)."""
    own = {name.split('::')[1] for name, _ in own_namespaces(src) if '::' in name}
    named = set(re.findall(r'\bzq::(\w+)', blank_directives(src.clean)))
    return own, named


def layer_breaches(files):
    """Over [(path, (own, named))] of the tree: each file that names a
    namespace whose code lives only in higher layers, (file namespace, 1)."""
    owners = {}
    for path, (own, _) in files:
        layer = LAYER_OF.get(path.split('/')[0])
        if layer is None:
            continue
        for name in own:
            owners.setdefault(name, set()).add(layer)
    out = []
    for path, (_, named) in files:
        layer = LAYER_OF.get(path.split('/')[0])
        if layer is None:
            continue
        for name in sorted(named):
            if name in owners and min(owners[name]) > layer:
                out.append((f'{path} zq::{name}', 1))
    return out

DUPLICATE_LINES = 8
# Lines that say nothing of their own: a copy is not found by them.
PUNCTUATION = re.compile(r'^(?:[{}();,]+|\} else \{|else|break;|return;|continue;|default:|'
                         r'(?:public|private|protected)(?: slots| Q_SLOTS)?:|#(?:else|endif).*|'
                         r'namespace\b.*|\} // namespace.*)$')


def code_lines(src):
    """The lines a copy is looked for in: (line number, text with its blanks
    collapsed), comments, includes and punctuation left out."""
    out = []
    for n, (raw, clean) in enumerate(zip(src.text.split('\n'), src.clean.split('\n')), 1):
        c = clean.strip()
        if not c or c.startswith('#include') or PUNCTUATION.match(c):
            continue
        # The text as written (literals too) up to where the code ends: a
        # comment after it is blank in the clean line, which keeps columns.
        out.append((n, ' '.join(raw[:len(clean.rstrip())].split())))
    return out


def duplicate_blocks(files):
    """Over [(path, code lines)] of the tree: for each pair of files (a file
    with itself too) that share blocks of DUPLICATE_LINES lines, ('first
    second', how many lines of the first the shared blocks cover)."""
    w = DUPLICATE_LINES
    places = {}
    for index, (_, lines) in enumerate(files):
        texts = [t for _, t in lines]
        for i in range(len(texts) - w + 1):
            places.setdefault(tuple(texts[i:i + w]), []).append((index, i))
    covered = {}
    for where in places.values():
        if len(where) < 2:
            continue
        for a in range(len(where)):
            for b in range(a + 1, len(where)):
                (fa, ia), (fb, ib) = sorted((where[a], where[b]))
                lines = covered.setdefault((fa, fb), set())
                lines.update(range(ia, ia + w))
    out = []
    for (fa, fb), lines in covered.items():
        out.append((f'{files[fa][0]} {files[fb][0]}', len(lines)))
    return out


class Rule:
    def __init__(self, name, measure, why, baseline=None, scope=None, names=None, tree=None):
        self.name = name
        # src -> lines (a refusal), [(key, size)] (a ratchet), or, when the
        # tree's names decide (names: src -> the names a file gives), [(key,
        # name)] that count where the name is one of them.
        self.measure = measure
        self.why = why
        self.baseline = baseline  # what the number of a baseline line is, for a ratchet
        self.scope = scope or (lambda path: True)
        self.names = names
        # When set, the rule looks across files: measure gives what a file
        # holds, tree turns [(path, that)] of the whole tree into [(key, size)].
        self.tree = tree


RULES = [Rule(name, grep_rule(pattern, allowed), why) for name, pattern, allowed, why in GREP_RULES] + [
    Rule('builder-lambda', builder_lambdas,
         'these lambdas return a string concatenation without a declared return type; under '
         'QT_USE_QSTRINGBUILDER that is a builder over dead temporaries. Declare the type (-> QString)'),
    Rule('function-length', function_lengths,
         f'a function body over {FUNCTION_LINES} lines: split it into named steps',
         'lines of the body between its braces', product),
    Rule('file-length', file_length, f'a file over {FILE_LINES} lines: split it by what its parts do',
         'lines of the file', product),
    Rule('public-function-member', public_function_members,
         'a public std::function data member is a hook anyone may set; hand the class an interface '
         '(or the function) through its constructor instead',
         'public std::function data members of the class', product),
    Rule('hook-assignment', hook_assignments,
         'a lambda or bound function set to a public std::function member from outside: a hook; hand the '
         'class an interface (or the function) through its constructor instead',
         'functions set to public std::function members in the function', product,
         lambda src: {name for _, name in public_function_names(src)}),
    Rule('hand-started-transaction', started_transactions,
         'a transaction started by hand; open it with zq::db::TransactionScope (core/db/transaction_scope.h), '
         'which starts it only when none is active and ends only what it started',
         'hand starts of a transaction in the function', product, transaction_names),
    Rule('ensured-transaction', ensured_transactions,
         'ensureStarted() outside core/db starts a transaction by hand; open it with '
         'zq::db::TransactionScope, which starts it only when none is active and ends only what it started',
         'ensureStarted() calls on a transaction in the function', product, transaction_names),
    Rule('raw-transaction-end', ended_transactions,
         'a transaction committed or rolled back by hand outside core/db; let the zq::db::TransactionScope '
         'that started it commit (scope.commit()) or roll it back on leaving',
         'commits and rollbacks of a transaction in the function', product, transaction_names),
    Rule('program-include', program_includes,
         'a program folder includes a header of another program folder; move what both use down to a '
         'shared layer (posting/, ledger/, registers/, shell/, ui/, core/)',
         'times the file includes the header', product),
    Rule('designer-name', designer_names,
         'a control named as the form designer named it (Panel3, BitBtn2): name it by what it shows; '
         'keep the old text where it keys a saved layout (AddComponent(splitterRows, "Splitter1"))',
         'different designer default names in the file', product),
    Rule('mutable-global', mutable_globals,
         'a variable outside any object (static, or of a namespace\'s scope) that is not const: state the whole '
         'program shares; let the start-up own it and hand it on through the constructors',
         'variables outside any object the file keeps', product),
    Rule('class-size', class_definitions,
         f'a class with more than {CLASS_DEFINITIONS} function definitions (in its body and out of it, '
         'over all its files): split it into the modules its parts are, owned by the start-up',
         'functions defined for the class', product, tree=class_sizes),
    Rule('folder-namespace', foreign_namespaces,
         'a file puts code in a namespace its folder does not name: name the namespace after the folder '
         '(zq::<top folder> or zq::<its folder>, e.g. posting/desktop -> zq::posting, finance/statements -> '
         'zq::statements), or move the file to the folder the namespace names',
         None, product),
    Rule('layer-namespace', namespace_uses,
         'a file names a namespace whose code lives only in a higher layer (core, ledger, ui, shell, registers, '
         'posting, the programs, apps): move what it needs down, or hand it in through an interface of this layer',
         'names of the namespace in the file', product, tree=layer_breaches),
    Rule('duplicate-block', code_lines,
         f'a block of {DUPLICATE_LINES} or more lines repeated from another place: give both one '
         'function, base class or table instead of a copy',
         'lines of the first file that the second repeats in blocks', product, tree=duplicate_blocks),
]
RULE_NAMES = [r.name for r in RULES]

# The builder-lambda rule's cases: (snippet, lines it names).
LAMBDA_CASES = [
    ('auto f = [](const QString& k) { return QStringLiteral("TL ") + k; };', [1]),
    ('auto f = [](const QString& k) -> QString { return QStringLiteral("TL ") + k; };', []),
    ('auto f = [&] {\n  int n = 1;\n  return _("Rida %1").arg(n) + u\'.\';\n};', [3]),
    ('auto f = [](QString a) { return a.trimmed() + "x"; };', [1]),
    ('auto f = [](int a, int b) { return a + b; };', []),
    ('auto f = [](const QString& a) { return a.isEmpty() ? QString() : a + u\' \'; };', []),
    ('auto f = [] { return rows(QStringLiteral("A")) + rows(QStringLiteral("B")); };', []),
    ('auto f = [](int i) { return QString::number(i + 1); };', []),
    ('auto f = [] mutable noexcept { return QString::number(1) + QStringLiteral("%"); };', [1]),
    ('// [] { return QStringLiteral("a") + b; }\nauto s = "[] { return QStringLiteral(1) + b; }";', []),
    ('auto f = [] {\n  auto g = [](int i) -> QString { return QString::number(i) + u\'x\'; };\n'
     '  return g(1);\n};', []),
    ('auto f = [] {\n  auto g = [] { return 1; };\n  return QByteArray("a") + QByteArray::number(g());\n};', [3]),
    ('QString x = list[0] + QStringLiteral("a"); int y = v[i] + 1;', []),
]



# --- The rules' own cases (--self-test). ---


def _body(lines):
    return ''.join(f'    step({k});\n' for k in range(lines))


def _code(first, end, text='"S"'):
    return ''.join(f'    int v{k} = f({k}, {text});\n' for k in range(first, end))


def _defined(klass, first, end):
    return ''.join(f'int {klass}::f{k}() const {{\n    return {k};\n}}\n' for k in range(first, end))


def _inline(klass, first, end, declared=0):
    bodies = ''.join(f'    int g{k}() {{ return {k}; }}\n' for k in range(first, end))
    declarations = ''.join(f'    int f{k}() const;\n' for k in range(declared))
    return f'class {klass} {{\npublic:\n' + bodies + declarations + '};\n'


# (rule, file, text, what the rule finds: lines for a refusal, {key: size}
# for a ratchet).
RULE_CASES = [
    ('direct-save-file', 'core/ui/x.cpp', '#include <QSaveFile>\nint a;\nQSaveFile f(p);\n', [1, 3]),
    ('direct-save-file', 'core/util/file_writer.cpp', 'QSaveFile f(p);\n', []),
] + [('builder-lambda', 'x.cpp', snippet, lines) for snippet, lines in LAMBDA_CASES] + [
    # The body's own lines count, between its braces.
    ('function-length', 'core/x.cpp', 'void f() {\n' + _body(201) + '}\n', {'core/x.cpp f': 201}),
    ('function-length', 'core/x.cpp', 'void f() {\n' + _body(200) + '}\n', {}),
    ('function-length', 'core/x.cpp', 'int A::f(int a) const noexcept {\n' + _body(201) + '}\n',
     {'core/x.cpp A::f': 201}),
    ('function-length', 'core/x.cpp', 'auto A::f() -> std::vector<int> {\n' + _body(201) + '}\n',
     {'core/x.cpp A::f': 201}),
    # A constructor's initializers, braced ones too, stand before its body.
    ('function-length', 'core/x.cpp', 'Foo::Foo(int a)\n    : Base(a)\n    , m_b{a} {\n' + _body(205) + '}\n',
     {'core/x.cpp Foo::Foo': 205}),
    ('function-length', 'core/x.cpp', 'namespace zq {\nstruct S {\n    int g() const {\n' + _body(210) +
     '    }\n    int h() { return 1; }\n};\n}\n', {'core/x.cpp g': 210}),
    ('function-length', 'core/x.cpp', 'namespace {\nconst auto build = [](int a) {\n' + _body(201) + '};\n}\n',
     {'core/x.cpp build': 201}),
    # Braces in comments, literals and a left-out branch of a conditional
    # do not count; the lines they stand on do.
    ('function-length', 'core/x.cpp', 'void f() {\n    // }\n    const char* s = "}";\n    char c = \'{\';\n' +
     _body(198) + '}\n', {'core/x.cpp f': 201}),
    ('function-length', 'core/x.cpp', '#ifdef A\nvoid f(int) {\n#else\nvoid f() {\n#endif\n' + _body(201) + '}\n',
     {'core/x.cpp f': 204}),
    ('function-length', 'core/x.cpp', 'const int k[] = {\n' + '1,\n' * 300 + '};\nvoid f() {}\n', {}),
    ('function-length', 'core/x.cpp', 'void f() {\n' + _body(100) + '}\nvoid g() {\n' + _body(100) + '}\n', {}),
    ('function-length', 'tests/core/x.cpp', 'void f() {\n' + _body(300) + '}\n', {}),
    # Copies across files: the lines of the first file the second repeats.
    ('duplicate-block', ['core/a.cpp', 'core/b.cpp'], [_code(0, 8), _code(0, 8)], {'core/a.cpp core/b.cpp': 8}),
    ('duplicate-block', ['core/a.cpp', 'core/b.cpp'], [_code(0, 7), _code(0, 7)], {}),
    ('duplicate-block', ['core/a.cpp', 'core/b.cpp'], [_code(0, 12), 'int x;\n' + _code(2, 12) + _code(40, 50)],
     {'core/a.cpp core/b.cpp': 10}),
    # Blanks, comments, includes and lines of punctuation alone do not hide a copy.
    ('duplicate-block', ['core/a.cpp', 'ui/b.cpp'],
     [_code(0, 8), '#include <x>\n' + _code(0, 4).replace('\n', '  // why\n') + '\n    }\n\n' +
      _code(4, 8).replace('    ', '\t')], {'core/a.cpp ui/b.cpp': 8}),
    # The same shape with other texts is no copy; a copy within one file is.
    ('duplicate-block', ['core/a.cpp', 'core/b.cpp'], [_code(0, 8), _code(0, 8).replace('f(', 'g(')], {}),
    ('duplicate-block', ['core/a.cpp', 'core/b.cpp'], [_code(0, 8), _code(0, 8, '"A"')], {}),
    ('duplicate-block', ['core/a.cpp'], [_code(0, 8) + 'int y;\n' + _code(0, 8)], {'core/a.cpp core/a.cpp': 8}),
    ('duplicate-block', ['core/a.cpp', 'tests/core/b.cpp'], [_code(0, 8), _code(0, 8)], {}),
    # A class's definitions in its body and out of it, over all its files;
    # declarations without a body do not count.
    ('class-size', ['ledger/a.h', 'ledger/a.cpp', 'ledger/a_more.cpp'],
     [_inline('A', 0, 51, declared=100), _defined('A', 0, 60) + 'A::A() {}\nA::~A() {}\n',
      'namespace zq::ledger {\n' + _defined('A', 60, 98) + '}\n'], {'A': 151}),
    ('class-size', ['ledger/a.h', 'ledger/a.cpp'],
     [_inline('A', 0, 49).replace('};', '    ~A() {}\n};'), _defined('A', 0, 100)], {}),
    # A nested class is counted by its own name; functions of a namespace
    # (lower-case qualifiers) and a test's helpers are no class's.
    ('class-size', ['ledger/a.h', 'ledger/b.cpp', 'tests/ledger/c.cpp'],
     ['class Outer {\n' + _inline('Inner', 0, 100) + '    void h() {}\n};\n',
      _defined('Outer::Inner', 100, 151) + _defined('zq::ledger', 0, 200), _defined('Outer', 0, 200)],
     {'Inner': 151}),
    # A static of a function, a class or a file and a variable of a
    # namespace counts, once for a class's static; constants, functions,
    # declarations of other kinds and an object's members do not.
    ('mutable-global', 'registers/x.cpp',
     'namespace {\nint g_following = 0;\nstd::map<QString, int> g_cache;\nconst int kLimit = 5;\n'
     'constexpr char kName[] = "S";\nusing Row = std::pair<int, int>;\nvoid helper(int a);\n'
     'extern int g_other;\nQ_LOGGING_CATEGORY(zqLog, "S")\nstruct Row2 {\n    int kept = 0;\n'
     '    static int s_count;\n    static const int s_max = 3;\n    static int total();\n};\n}\n'
     'int Row2::s_count = 0;\nQString& baseSql() {\n    static QString sql;\n    static const QString k;\n'
     '    static std::unique_ptr<Row2> clip;\n    int local = 0;\n    return sql;\n}\n'
     'auto pick = [](int a) { return a; };\nstatic QStringList s_made[4];\n',
     {'registers/x.cpp': 6}),
    # A file's namespaces name its folder; forward declarations of another's do not count.
    ('folder-namespace', 'posting/desktop/x.h',
     'namespace zq::finance {\nclass TdmKanne;\ntemplate <class T> class Full;\nenum class K : int;\n}\n'
     'namespace zq::posting {\nclass A {\n};\n}\nnamespace zq::desktop::detail {\nint f();\n}\n', []),
    ('folder-namespace', 'posting/desktop/x.cpp',
     'namespace zq::finance {\nclass A;\nvoid f() {}\n}\nnamespace zq {\nnamespace ledger {\nint g();\n}\n}\n'
     'namespace zq::posting {\nnamespace {\nint h() { return 1; }\n}\n}\n', [1, 6]),
    ('folder-namespace', 'finance/statements_ui/x.cpp', 'namespace zq::statements {\nvoid f() {}\n}\n', []),
    ('folder-namespace', 'registers/x.cpp', 'namespace zq::payroll {\nvoid f() {}\n}\n', [1]),
    ('folder-namespace', 'installer-helper/x.cpp', 'namespace zq::instaid {\nvoid f() {}\n}\n', []),
    ('folder-namespace', 'tests/posting/x.cpp', 'namespace zq::finance {\nvoid f() {}\n}\n', []),
    ('folder-namespace', 'core/db/decimal.h', 'namespace zq {\nclass Decimal {\n};\n}\n', []),
    # A lower layer names no namespace only a higher layer puts code in.
    ('layer-namespace', ['ui/x.h', 'registers/y.h', 'ledger/z.h', 'tests/ui/t.cpp'],
     ['namespace zq::registers {\nclass TfmX;\n}\nnamespace zq::ui {\nvoid f(zq::registers::TfmX*, zq::ledger::A*);\n'
      'const char* n = "zq::registers::TfmX";\n}\n',
      'namespace zq::registers {\nclass TfmX {\n};\n}\n',
      'namespace zq::ledger {\nclass A {\n};\n}\n',
      'void g(zq::registers::TfmX*);\n'],
     {'ui/x.h zq::registers': 1}),
    ('mutable-global', 'registers/x.cpp', 'void f() {\n    static_assert(sizeof(int) == 4);\n}\n', {}),
    ('mutable-global', 'tests/registers/x.cpp', 'int g_seen = 0;\n', {}),
    ('file-length', 'ui/x.cpp', 'int a;\n' * 1001, {'ui/x.cpp': 1001}),
    ('file-length', 'ui/x.cpp', 'int a;\n' * 1000, {}),
    ('file-length', 'bench/x.cpp', 'int a;\n' * 2000, {}),
    ('public-function-member', 'ui/x.h',
     'struct Hooks {\n    std::function<void(int)> onSave;\n    std::function<bool()> canClose = nullptr;\n};\n',
     {'ui/x.h Hooks': 2}),
    # Functions that take or give one are not data members; private and
    # protected members are the class's own.
    ('public-function-member', 'ui/x.h',
     'class W {\npublic:\n    void setHook(std::function<void()> f);\n    std::function<void()> hook() const;\n'
     'private:\n    std::function<void()> m_hook;\n};\n', {}),
    ('public-function-member', 'ui/x.h',
     'class W : public QWidget {\n    Q_OBJECT\npublic:\n    explicit W(QWidget* p);\n'
     '    std::function<void()> onDone{};\n    static std::function<int(int)> s_pick;\nprotected:\n'
     '    std::function<void()> m_x;\n};\n', {'ui/x.h W': 2}),
    ('public-function-member', 'ui/x.h', 'class W {\n    std::function<void()> m_hook;\n};\n', {}),
    ('public-function-member', 'ui/x.h',
     'namespace zq {\nstruct Outer {\n    struct Inner {\n        std::function<void()> cb;\n    };\n'
     '    std::function<void()> onCb;\n};\n}\n', {'ui/x.h Outer::Inner': 1, 'ui/x.h Outer': 1}),
    # A struct of a class's own, in a section that is not public, is hidden with it.
    ('public-function-member', 'ui/x.h',
     'class W {\npublic:\n    struct Hooks {\n        std::function<void()> a;\n    };\nprivate:\n'
     '    struct Row {\n        std::function<void()> run;\n    };\n};\n', {'ui/x.h W::Hooks': 1}),
    ('public-function-member', 'ui/x.h',
     'struct S {\n    std::function<void()> f = [] { run(); };\n'
     '    std::function<void(int)> g = [](int a) {\n        run(a);\n    };\n};\n', {'ui/x.h S': 2}),
    ('public-function-member', 'ui/x.cpp', 'struct Hooks {\n    std::function<void()> onSave;\n};\n', {}),
    # Each name of a list counts; a parameter of a declared function does not,
    # wrapped or not.
    ('public-function-member', 'ui/x.h',
     'struct P {\n    std::function<void()> print, preview;\n    explicit P(int a,\n'
     '               std::function<QString()> iniFileName = {});\n};\n', {'ui/x.h P': 2}),
    ('public-function-member', 'tests/ui/x.h', 'struct Hooks {\n    std::function<void()> onSave;\n};\n', {}),
    # The names are those of public std::function members in headers.
    ('hook-assignment', 'finance/x.h',
     'struct Hooks {\n    std::function<void()> onSave;\n    int count = 0;\n};\nclass W {\n'
     '    std::function<void()> m_own;\n};\nvoid setUp(Hooks& h, Hooks* p) {\n'
     '    h.onSave = [] { save(); };\n    p->onSave = std::bind(&save);\n    h.count = 1;\n'
     '    if (h.onSave == nullptr) {}\n}\nvoid W::W() {\n    m_own = [] {};\n    x.m_own = [] {};\n}\n',
     {'finance/x.h setUp': 2}),
    ('hand-started-transaction', 'finance/x.cpp',
     'void run(zq::db::Transaction& tr) {\n    if (!tr.isActive())\n        tr.start();\n'
     '    QTimer t;\n    t.start();\n    // tr.start();\n}\n', {'finance/x.cpp run': 1}),
    ('hand-started-transaction', 'finance/x.cpp',
     'class A {\n    zq::db::Transaction& trAruanne();\n    std::unique_ptr<zq::db::Transaction> m_tr;\n};\n'
     'void A::f() {\n    if (!trAruanne().isActive())\n        trAruanne().start();\n    m_tr->start();\n}\n'
     'void A::g() { m_tr->start(5); }\n', {'finance/x.cpp A::f': 2}),
    ('hand-started-transaction', 'ledger/x.cpp',
     'struct B {\n    std::unique_ptr<zq::db::Transaction> m_a, m_b;\n};\n'
     'zq::db::Transaction& B::b() {\n    m_b->start();\n    return *m_b;\n}\n', {'ledger/x.cpp B::b': 1}),
    # A function that only starts its transaction parameter when it is not
    # active is a hand start wherever it is called.
    ('hand-started-transaction', 'finance/x.cpp',
     'void A::startTr(zq::db::Transaction& tr) {\n    if (!tr.isActive())\n        tr.start();\n}\n'
     'void A::f() {\n    startTr(*m_tr);\n    load(*m_tr);\n}\n'
     'void A::g(zq::db::Transaction& t) {\n    startTr(t);\n    work(t);\n    startTr(t);\n}\n',
     {'finance/x.cpp A::startTr': 1, 'finance/x.cpp A::f': 1, 'finance/x.cpp A::g': 2}),
    ('hand-started-transaction', 'core/db/transaction_scope.cpp',
     'void Scope::begin(Transaction& tr) {\n    tr.start();\n}\n', {}),
    ('hand-started-transaction', 'tests/x.cpp', 'void f(zq::db::Transaction& tr) {\n    tr.start();\n}\n', {}),
    ('ensured-transaction', 'finance/x.cpp',
     'void A::f() {\n    trKanne().ensureStarted();\n    m_tr->ensureStarted();\n    q.ensureStarted();\n}\n'
     'zq::db::Transaction& trKanne();\nstd::unique_ptr<zq::db::Transaction> m_tr;\n',
     {'finance/x.cpp A::f': 2}),
    ('ensured-transaction', 'core/db/query.cpp', 'void Q::open(Transaction& tr) {\n    tr.ensureStarted();\n}\n', {}),
    ('raw-transaction-end', 'warehouse/x.cpp',
     'void A::f(zq::db::Transaction& tr) {\n    tr.commitRetaining();\n    tr.rollback();\n'
     '    scope.commit();\n    // tr.commit();\n}\nvoid A::g(zq::db::Transaction* t) {\n    t->commit();\n}\n',
     {'warehouse/x.cpp A::f': 2, 'warehouse/x.cpp A::g': 1}),
    ('raw-transaction-end', 'tests/x.cpp', 'void f(zq::db::Transaction& tr) {\n    tr.commit();\n}\n', {}),
    ('program-include', 'finance/a/x.cpp',
     '#include "finance/b.h"\n#include "warehouse/items/x.h"\n#include <payroll/y.h>\n#include "ledger/z.h"\n'
     '// #include "assets/c.h"\n/*\n#include "assets/d.h"\n*/\n',
     {'finance/a/x.cpp warehouse/items/x.h': 1, 'finance/a/x.cpp payroll/y.h': 1}),
    ('program-include', 'tests/finance/x.cpp', '#include "warehouse/items/x.h"\n', {}),
    ('designer-name', 'ui/x.cpp',
     'Panel1->hide();\nPanel1->show();\nauto* b = new QPushButton(Panel2);\nQLabel* Label12;\n', {'ui/x.cpp': 3}),
    ('designer-name', 'ui/x.cpp',
     'save->AddComponent(splitterRows, "Splitter1"); // was Splitter1\nDBGrid1->show(); Trki1 = 0;\n'
     'int PanelCount = 0; myPanel1 = 0;\n', {}),
    ('designer-name', 'tests/ui/x.cpp', 'Panel1->hide();\n', {}),
]

# (baseline, tree, what compare says).
COMPARE_CASES = [
    ({'a': 5, 'b': 3, 'c': 2}, {'a': 5, 'b': 4, 'd': 1},
     [('grew', 'b', 3, 4), ('gone', 'c', 2, None), ('new', 'd', None, 1)]),
    ({'a': 5}, {'a': 4}, [('shrank', 'a', 5, 4)]),
    ({'a b': 5}, {'a b': 5}, []),
]


# Whole runs over a small tree: (its files, the function-length baseline,
# whether the run passes, a text its messages hold).
LONG = 'void f() {\n' + _body(250) + '}\n'
RUN_CASES = [
    ({'core/a.cpp': LONG}, 'core/a.cpp f 250\n', True, ''),
    ({'core/a.cpp': LONG}, '', False, 'core/a.cpp f: 250 (new)'),
    ({'core/a.cpp': LONG}, 'core/a.cpp f 240\n', False, 'core/a.cpp f: 250, was 240'),
    ({'core/a.cpp': LONG}, 'core/a.cpp f 260\n', False, '--update-baseline --rule function-length'),
    ({'core/a.cpp': 'void f() {}\n'}, 'core/a.cpp f 250\n', False, 'core/a.cpp f: gone, was 250'),
    ({'tests/a.cpp': LONG}, '', True, ''),
    # A class over the cap: held at its baseline's count, refused when new
    # or grown.
    ({'ledger/a.cpp': _defined('A', 0, 160)}, 'A 160\n', True, '', 'class-size'),
    ({'ledger/a.cpp': _defined('A', 0, 160)}, '', False, 'A: 160 (new)', 'class-size'),
    ({'ledger/a.cpp': _defined('A', 0, 160)}, 'A 155\n', False, 'A: 160, was 155', 'class-size'),
]


def run_tree(files, baseline, update=False, name='function-length'):
    """Runs the rule over a tree made of files in a new folder: (exit code,
    messages, the baseline after the run)."""
    import contextlib
    import io
    import tempfile
    rule = [r for r in RULES if r.name == name]
    with tempfile.TemporaryDirectory() as root:
        for path, text in list(files.items()) + [(f'{BASELINE_DIR}/{name}.txt', baseline)]:
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        said = io.StringIO()
        with contextlib.redirect_stderr(said), contextlib.redirect_stdout(io.StringIO()):
            code = check(root, rule, update)
        return code, said.getvalue(), read_baseline(baseline_path(root, rule[0]))


def run_case(rule, path, text):
    if rule.tree:
        # A case of a tree rule is files: path and text are lists.
        sources = [Source(p, t) for p, t in zip(path, text)]
        return dict(rule.tree([(src.path, rule.measure(src)) for src in sources if rule.scope(src.path)]))
    src = Source(path, text)
    if not rule.scope(path):
        return [] if rule.baseline is None else {}
    if rule.names:
        return dict(count_named(rule.measure(src), rule.names(src)))
    found = rule.measure(src)
    return found if rule.baseline is None else dict(found)


def self_test(rules):
    import tempfile
    failed = total = 0
    chosen = {r.name: r for r in rules}
    for name, path, text, expected in RULE_CASES:
        if name not in chosen:
            continue
        total += 1
        got = run_case(chosen[name], path, text)
        if got != expected:
            failed += 1
            shown = text if len(text) < 300 else text[:300] + '...'
            print(f'check-source-rules: self-test: {name} over {path} {shown!r}: {got}, expected {expected}',
                  file=sys.stderr)
    if any(r.baseline for r in rules):
        for known, measured, expected in COMPARE_CASES:
            total += 1
            got = compare(known, measured)
            if got != expected:
                failed += 1
                print(f'check-source-rules: self-test: compare {known} with {measured}: {got}, '
                      f'expected {expected}', file=sys.stderr)
        for files, baseline, passes, message, *name in RUN_CASES:
            total += 1
            code, said, _ = run_tree(files, baseline, name=(name or ['function-length'])[0])
            if (code == 0) != passes or message not in said:
                failed += 1
                print(f'check-source-rules: self-test: a run over {list(files)} with the baseline {baseline!r}: '
                      f'exit {code}, said {said!r}; expected {"a pass" if passes else "a failure"} '
                      f'saying {message!r}', file=sys.stderr)
        # --update-baseline takes the tree's measure, after which a run passes.
        total += 1
        code, _, rewritten = run_tree({'core/a.cpp': LONG}, 'core/a.cpp f 260\ncore/b.cpp g 300\n', True)
        if code != 0 or rewritten != {'core/a.cpp f': 250}:
            failed += 1
            print(f'check-source-rules: self-test: --update-baseline wrote {rewritten}', file=sys.stderr)
        # A baseline reads back as it was written, keys with spaces too.
        total += 1
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'b', 'r.txt')
            measured = {'core/x.cpp A::f': 201, 'core/y.cpp operator==': 250}
            write_baseline(path, rules[-1], measured)
            if read_baseline(path) != measured:
                failed += 1
                print(f'check-source-rules: self-test: a baseline reads back as {read_baseline(path)}',
                      file=sys.stderr)
    print(f'check-source-rules: self-test: {total - failed} of {total} cases right')
    return 1 if failed else 0


# --- Baselines. ---

BASELINE_DIR = os.path.join('scripts', 'structure-baseline')


def baseline_path(root, rule):
    return os.path.join(root, BASELINE_DIR, rule.name + '.txt')


def read_baseline(path):
    known = {}
    if not os.path.exists(path):
        return known
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            key, _, size = line.rpartition(' ')
            known[key] = int(size)
    return known


def write_baseline(path, rule, measured):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(f'# Known offenders of the {rule.name} rule (scripts/check-source-rules.py), one a line:\n'
                f'# what, then the number of {rule.baseline}.\n'
                '# A new one or a bigger number fails the check; so does a smaller one or one gone,\n'
                '# until this file is rewritten with --update-baseline.\n')
        for key in sorted(measured):
            f.write(f'{key} {measured[key]}\n')


def compare(known, measured):
    """What differs between a baseline and the tree, as (kind, key, was, now):
    kind is new, grew, shrank or gone."""
    out = []
    for key in sorted(set(known) | set(measured)):
        was, now = known.get(key), measured.get(key)
        if was is None:
            out.append(('new', key, None, now))
        elif now is None:
            out.append(('gone', key, was, None))
        elif now > was:
            out.append(('grew', key, was, now))
        elif now < was:
            out.append(('shrank', key, was, now))
    return out


def describe(kind, key, was, now):
    return {'new': f'{key}: {now} (new)',
            'grew': f'{key}: {now}, was {was}',
            'shrank': f'{key}: {now}, was {was} (smaller: tighten the baseline)',
            'gone': f'{key}: gone, was {was} (tighten the baseline)'}[kind]


# --- The run. ---

def sources(root):
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '--', '*.cpp', '*.h'], check=True,
                                capture_output=True, text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        listed = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith('build') and not d.startswith('.')]
            listed += [os.path.relpath(os.path.join(base, f), root) for f in names if f.endswith(('.cpp', '.h'))]
        listed.sort()
    return [p.replace(os.sep, '/') for p in listed]


def measure(root, rules):
    """For each rule, a refusal's hits [file:line] or a ratchet's {key: size}."""
    results = {rule.name: ([] if rule.baseline is None else {}) for rule in rules}
    names = {rule.name: set() for rule in rules if rule.names}
    candidates = {rule.name: [] for rule in rules if rule.names}
    gathered = {rule.name: [] for rule in rules if rule.tree}
    paths = sources(root)
    for path in paths:
        try:
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                src = Source(path, f.read())
        except FileNotFoundError:  # deleted but not yet staged
            continue
        for rule in rules:
            if not rule.scope(path):
                continue
            if rule.tree:
                gathered[rule.name].append((path, rule.measure(src)))
            elif rule.names:
                names[rule.name] |= rule.names(src)
                candidates[rule.name] += rule.measure(src)
            elif rule.baseline is None:
                results[rule.name] += [f'{path}:{line}' for line in rule.measure(src)]
            else:
                results[rule.name].update(rule.measure(src))
    for name in names:
        results[name] = dict(count_named(candidates[name], names[name]))
    for rule in rules:
        if rule.tree:
            results[rule.name] = dict(rule.tree(gathered[rule.name]))
    return results, len(paths)


def check(root, rules, update):
    began = time.monotonic()
    results, files = measure(root, rules)
    failed = False
    for rule in rules:
        found = results[rule.name]
        if rule.baseline is None:
            if found:
                failed = True
                print(f'check-source-rules: {rule.name}: {rule.why}:', file=sys.stderr)
                for hit in found:
                    print('  ' + hit, file=sys.stderr)
            continue
        path = baseline_path(root, rule)
        if update:
            write_baseline(path, rule, found)
            print(f'check-source-rules: {rule.name}: {len(found)} offenders written to '
                  f'{os.path.relpath(path, root)}')
            continue
        differences = compare(read_baseline(path), found)
        worse = [d for d in differences if d[0] in ('new', 'grew')]
        better = [d for d in differences if d[0] in ('shrank', 'gone')]
        if worse:
            failed = True
            print(f'check-source-rules: {rule.name}: {rule.why}:', file=sys.stderr)
            for d in worse:
                print('  ' + describe(*d), file=sys.stderr)
        if better:
            failed = True
            print(f'check-source-rules: {rule.name}: fewer offenders than {os.path.relpath(path, root)} '
                  'names. Tighten the baseline in this change: scripts/check-source-rules.py '
                  f'--update-baseline --rule {rule.name}, then commit it:', file=sys.stderr)
            for d in better:
                print('  ' + describe(*d), file=sys.stderr)
    if failed:
        return 1
    if not update:
        print(f'check-source-rules: {files} files keep {", ".join(r.name for r in rules)} '
              f'({time.monotonic() - began:.1f} s)')
    return 0


def main():
    parser = argparse.ArgumentParser(description='House rules over the C++ sources (see the file\'s head).')
    parser.add_argument('root', nargs='?', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--rule', action='append', choices=RULE_NAMES, help='only this rule (repeatable)')
    parser.add_argument('--skip', action='append', choices=RULE_NAMES, default=[], help='not this rule')
    parser.add_argument('--update-baseline', action='store_true',
                        help='rewrite the ratchets\' baselines from the tree')
    parser.add_argument('--self-test', action='store_true', help='run the rules\' own table of cases')
    parser.add_argument('--list', action='store_true', help='name the rules')
    args = parser.parse_args()
    rules = [r for r in RULES if (not args.rule or r.name in args.rule) and r.name not in args.skip]
    if args.list:
        for r in RULES:
            print(f'{r.name}: {r.why}' + (f' (ratchet; its number: {r.baseline})' if r.baseline else ''))
        return 0
    if args.self_test:
        return self_test(rules)
    if args.update_baseline:
        rules = [r for r in rules if r.baseline is not None]
    return check(os.path.abspath(args.root), rules, args.update_baseline)


if __name__ == '__main__':
    sys.exit(main())
