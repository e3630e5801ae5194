#!/usr/bin/env python3
"""Refuses lambdas that hand back a string builder.

The tree builds with QT_USE_QSTRINGBUILDER, so `a + b` over Qt strings is a
QStringBuilder that only refers to its operands. A lambda without a declared
return type whose return expression is such a concatenation returns that
builder; a temporary among its operands (QStringLiteral(...), a call's
result) is gone when the caller turns the builder into a QString, which then
reads freed memory (in a Release build typically std::bad_alloc, in Debug it
often passes). The cure is a declared return type: `[](...) -> QString`.

The check reads every C++ source git knows (or, outside git, under the given
folder), comments and literals aside, finds each lambda without `->`, and
names each of its own return statements (not those of a nested lambda) whose
expression has a top-level `+` and among its own operands (not inside a
call's arguments) a Qt string, a string literal, a translation or a string
function's result; a conditional (`?:`) gives a QString and passes. Exits 1
naming file:line of each, else 0.

Usage: scripts/check-builder-lambdas.py [ROOT]
       scripts/check-builder-lambdas.py --self-test   (its own table of cases)
"""

import os
import re
import subprocess
import sys

STRINGISH = re.compile(
    r'QStringLiteral|QByteArrayLiteral|QLatin1String|QLatin1Char|QLatin1StringView|QStringView|'
    r'\bQString\b|\bQByteArray\b|\bQChar\b|"S"|\'C\'|\b_\(|\btr\(|\.arg\(|\.toString\(|\.trimmed\(|'
    r'\.simplified\(|\.left\(|\.right\(|\.mid\(|\.toUpper\(|\.toLower\(')


def strip(text):
    """Comments become blanks and literals a fixed token; newlines stay so
    that offsets keep their line."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')
                                                       or text[i - 1] in 'uU8L'):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(')' + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            body = text[i:end]
            out.append('"S"' + '\n' * body.count('\n') + ' ' * max(0, len(body) - 3 - body.count('\n')))
            i = end
        elif c in '"\'':
            if c == '\'' and i > 0 and (text[i - 1].isalnum()) and i + 1 < n and text[i + 1].isalnum():
                out.append(' ')  # a digit separator (1'000)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            token = '"S"' if c == '"' else "'C'"
            length = j + 1 - i
            out.append(token + ' ' * max(0, length - 3))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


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
    """(body start, body end, has declared return type) of each lambda."""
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
        if declared:
            continue
        if j < len(text) and text[j] == '{':
            end = match(text, j)
            if end > 0:
                found.append((j, end))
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


def findings(text):
    clean = strip(text)
    spans = lambdas(clean)
    out = []
    for m in re.finditer(r'\breturn\b', clean):
        at = m.start()
        inner = None
        for start, end in spans:
            if start < at < end and (inner is None or start > inner[0]):
                inner = (start, end)
        if inner is None:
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


def sources(root):
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '--', '*.cpp', '*.h'], check=True,
                                capture_output=True, text=True).stdout.split()
        return [os.path.join(root, f) for f in listed]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for base, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith('build') and not d.startswith('.')]
            files += [os.path.join(base, f) for f in names if f.endswith(('.cpp', '.h'))]
        return sorted(files)


# (snippet, lines the check names) for --self-test.
SELF_TEST = [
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


def self_test():
    failed = 0
    for snippet, expected in SELF_TEST:
        got = findings(snippet)
        if got != expected:
            failed += 1
            print(f'check-builder-lambdas: self-test: {snippet!r}: lines {got}, expected {expected}',
                  file=sys.stderr)
    print(f'check-builder-lambdas: self-test: {len(SELF_TEST) - failed} of {len(SELF_TEST)} cases right')
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    bad = []
    files = sources(root)
    for path in files:
        with open(path, encoding='utf-8', errors='replace') as f:
            for line in findings(f.read()):
                bad.append(f'{os.path.relpath(path, root)}:{line}')
    if bad:
        print('check-builder-lambdas: these lambdas return a string concatenation without a declared return '
              'type; under QT_USE_QSTRINGBUILDER that is a builder over dead temporaries. Declare the type '
              '(-> QString):', file=sys.stderr)
        for b in bad:
            print('  ' + b, file=sys.stderr)
        return 1
    print(f'check-builder-lambdas: {len(files)} files, no lambda returns a string builder')
    return 0


if __name__ == '__main__':
    sys.exit(main())
