#!/usr/bin/env python3
"""Whether every target's links and includes tell the same story.

The build's own libraries and programs (not the tests, benchmarks or fuzz
targets) are read from the link map the configure step writes
(cmake/ZqLinkCheck.cmake, zq_write_link_map: each target's folder, sources,
the libraries it links and the ones it passes on). Every `#include "..."` of
a target's sources is resolved as the compiler does (beside the including
file, then from the top of the tree) to the library whose SOURCES list the
header. Two kinds of finding:

- hidden: a target includes a header of a library that its link does not
  make visible: neither itself, nor a library it links, nor one passed on
  (PUBLIC, recursively) by those. It builds only because every library puts
  the top of the tree on the include path, and its program links only
  because some other library happens to bring the code in.
- unused: a target links a library of ours that none of its files includes
  a header of: a declared dependency no code needs (or one that only some
  other library's header needs, which that library should declare itself).

Both counts are printed. A finding that must stay (a plugin or a static
registration, linked for a symbol no header names) is listed with its
reason in scripts/structure-baseline/link-include.txt, one
"kind target -> library  # reason" a line. The run fails on a finding the
file does not list, and on a listed one that is gone, so the list only
falls.

  scripts/check-link-includes.py build/debug [--root .]
  scripts/check-link-includes.py --self-test
"""

import argparse
import os
import re
import sys
import tempfile

HEADER = ('.h', '.hpp')
SOURCE = ('.h', '.hpp', '.cpp', '.cc', '.cxx')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
BASELINE = os.path.join('scripts', 'structure-baseline', 'link-include.txt')
MAP_NAME = 'zq-link-map.txt'


class Target:
    def __init__(self, name, kind, folder, own, sources, links, public):
        self.name, self.kind, self.folder, self.own = name, kind, folder, own
        self.sources, self.links, self.public = sources, links, public


def split(field):
    return [x for x in field.split(';') if x]


def read_map(path, root):
    targets = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line:
                continue
            name, kind, folder, own, sources, links, public = line.split('|')
            base = os.path.join(root, folder)
            files = [os.path.normpath(os.path.join(base, s)) for s in split(sources)]
            targets[name] = Target(name, kind, folder, own == '1', files, split(links), split(public))
    return targets


def owners_of(targets):
    """Header path -> the targets whose SOURCES list it."""
    owners = {}
    for t in targets.values():
        for path in t.sources:
            if path.endswith(HEADER):
                owners.setdefault(path, set()).add(t.name)
    return owners


def visible(targets, name, without=None):
    """What a target's link makes visible: itself, what it links, and what
    those pass on, recursively (without: as if it did not link that one)."""
    seen = {name}
    queue = [d for d in targets[name].links if d != without] if name in targets else []
    while queue:
        dep = queue.pop()
        if dep in seen:
            continue
        seen.add(dep)
        if dep in targets:
            queue.extend(targets[dep].public)
    return seen


_includes = {}


def includes(path, root):
    """The files of the tree that path includes with quotes."""
    if path not in _includes:
        found = []
        try:
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
        except OSError:
            text = ''
        for name in INCLUDE.findall(text):
            for base in (os.path.dirname(path), root):
                candidate = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
        _includes[path] = found
    return _includes[path]


def reached_headers(target, root):
    """Every file of the tree a target's files read, through the headers
    they include."""
    seen = set()
    queue = [p for p in target.sources if p.endswith(SOURCE)]
    while queue:
        path = queue.pop()
        for inc in includes(path, root):
            if inc not in seen:
                seen.add(inc)
                queue.append(inc)
    return seen


def findings(targets, root):
    """(kind, target, library, where) for every finding, sorted."""
    owners = owners_of(targets)
    out = []
    for t in sorted(targets.values(), key=lambda t: t.name):
        if not t.own:
            continue
        can_see = visible(targets, t.name)
        used = set()
        hidden = {}
        for path in t.sources:
            if not path.endswith(SOURCE):
                continue
            for inc in includes(path, root):
                libs = owners.get(inc, set()) - {t.name}
                if not libs or t.name in owners.get(inc, set()):
                    continue
                used |= libs
                if not libs & can_see:
                    lib = sorted(libs)[0]
                    hidden.setdefault(lib, f'{os.path.relpath(path, root)} includes '
                                           f'{os.path.relpath(inc, root)}')
        for lib, where in sorted(hidden.items()):
            out.append(('hidden', t.name, lib, where))
        # A link no file includes itself is still needed when a header of
        # another library that the target includes reads one of its headers
        # and the link is what makes it visible (in a build of shared
        # libraries, what brings its code in).
        reached = set()
        for path in reached_headers(t, root):
            reached |= owners.get(path, set())
        for lib in t.links:
            if lib not in targets or targets[lib].kind == 'EXECUTABLE' or lib in used:
                continue
            if lib in reached and lib not in visible(targets, t.name, without=lib):
                continue
            out.append(('unused', t.name, lib, f'no file of {t.folder} includes a header of it'))
    return out


def read_baseline(path):
    known = {}
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                text, _, reason = line.partition('#')
                text = text.strip()
                if not text:
                    continue
                m = re.fullmatch(r'(hidden|unused)\s+(\S+)\s*->\s*(\S+)', text)
                if not m or not reason.strip():
                    raise SystemExit(f'{path}:{number}: expected "kind target -> library  # reason"')
                known[(m.group(1), m.group(2), m.group(3))] = reason.strip()
    return known


WHAT = {'hidden': 'includes a header of a library its link does not make visible',
        'unused': 'links a library none of its files includes'}


def check(targets, root, baseline_file):
    found = findings(targets, root)
    known = read_baseline(baseline_file)
    counts = {kind: sum(1 for f in found if f[0] == kind) for kind in WHAT}
    print(f'check-link-includes: includes the link does not make visible: {counts["hidden"]}; '
          f'declared dependencies with no include: {counts["unused"]} '
          f'({sum(1 for t in targets.values() if t.own)} targets)')
    new = [f for f in found if f[:3] not in known]
    gone = [k for k in known if k not in {f[:3] for f in found}]
    for kind, target, lib, where in new:
        print(f'  {kind}: {target} {WHAT[kind]}: {lib} ({where})', file=sys.stderr)
    for kind, target, lib in gone:
        print(f'  {kind}: {target} -> {lib} is listed in {os.path.relpath(baseline_file, root)} '
              'but no longer found: remove the line', file=sys.stderr)
    if new:
        print('Link the library whose header a target includes (in its own CMakeLists.txt, PUBLIC '
              'when its headers include it), and drop the links no file needs. A link kept for a '
              f'symbol no header names goes in {os.path.relpath(baseline_file, root)} with its reason.',
              file=sys.stderr)
    return 1 if new or gone else 0


# --- The cases: a small tree and its map, and what each must find. ---

CASES = [
    # (what, files, map lines, expected findings as "kind target -> lib")
    ('a library used through its own link',
     {'a/a.h': '', 'b/b.h': '#include "a/a.h"\n', 'b/b.cpp': '#include "b.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h;b.cpp|lib_a|lib_a'],
     []),
    ('a header reached through a PUBLIC link is visible',
     {'a/a.h': '', 'b/b.h': '#include "a/a.h"\n', 'c/c.cpp': '#include "b/b.h"\n#include "a/a.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h|lib_a|lib_a',
      'prog_c|EXECUTABLE|c|1|c.cpp|lib_b|'],
     []),
    ('a header behind a PRIVATE link of a library is hidden',
     {'a/a.h': '', 'b/b.h': '', 'b/b.cpp': '#include "a/a.h"\n', 'c/c.cpp': '#include "b/b.h"\n#include "a/a.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h;b.cpp|lib_a|',
      'prog_c|EXECUTABLE|c|1|c.cpp|lib_b|'],
     ['hidden prog_c -> lib_a']),
    ('a library not linked at all is hidden; a link no file includes is unused',
     {'a/a.h': '', 'b/b.h': '', 'c/c.cpp': '#include "../a/a.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h||',
      'prog_c|EXECUTABLE|c|1|c.cpp|lib_b|'],
     ['hidden prog_c -> lib_a', 'unused prog_c -> lib_b']),
    ('a commented-out include does not count, one in a header of the target does',
     {'a/a.h': '', 'b/b.h': '', 'c/c.h': '#include "b/b.h"\n', 'c/c.cpp': '// #include "a/a.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h||',
      'lib_c|STATIC_LIBRARY|c|1|c.h;c.cpp|lib_a;lib_b|lib_b'],
     ['unused lib_c -> lib_a']),
    ('a link is needed when a header of another library reads it and only the link shows it',
     {'a/a.h': '', 'b/b.h': '#include "a/a.h"\n', 'c/c.cpp': '#include "b/b.h"\n',
      'd/d.cpp': '#include "b/b.h"\n', 'e/e.h': '#include "a/a.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'lib_b|STATIC_LIBRARY|b|1|b.h|lib_a|',
      'prog_c|EXECUTABLE|c|1|c.cpp|lib_b;lib_a|', 'lib_e|STATIC_LIBRARY|e|1|e.h|lib_a|lib_a',
      'prog_d|EXECUTABLE|d|1|d.cpp|lib_b;lib_e;lib_a|'],
     ['unused prog_d -> lib_a', 'unused prog_d -> lib_e']),
    ('tests are not judged, and a header of no library is no finding',
     {'a/a.h': '', 'x/loose.h': '', 't/t.cpp': '#include "a/a.h"\n', 'c/c.cpp': '#include "x/loose.h"\n'},
     ['lib_a|STATIC_LIBRARY|a|1|a.h||', 'test_t|EXECUTABLE|t|0|t.cpp||', 'prog_c|EXECUTABLE|c|1|c.cpp||'],
     []),
]


def self_test():
    failed = 0
    for what, files, lines, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), 'w', encoding='utf-8') as f:
                    f.write(text)
            map_path = os.path.join(root, MAP_NAME)
            with open(map_path, 'w', encoding='utf-8') as f:
                f.write('\n'.join(lines) + '\n')
            _includes.clear()
            got = [f'{k} {t} -> {l}' for k, t, l, _ in findings(read_map(map_path, root), root)]
        if sorted(got) != sorted(expected):
            failed += 1
            print(f'case "{what}": found {got}, expected {expected}', file=sys.stderr)
    # The baseline: a listed finding passes, one gone fails.
    with tempfile.TemporaryDirectory() as root:
        for rel in ('a/a.h', 'c/c.cpp'):
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            open(os.path.join(root, rel), 'w').close()
        map_path = os.path.join(root, MAP_NAME)
        with open(map_path, 'w', encoding='utf-8') as f:
            f.write('lib_a|STATIC_LIBRARY|a|1|a.h||\nprog_c|EXECUTABLE|c|1|c.cpp|lib_a|\n')
        listed = os.path.join(root, 'baseline.txt')
        for text, rc in (('unused prog_c -> lib_a  # registers itself\n', 0), ('', 1),
                         ('unused prog_c -> lib_a  # registers itself\nhidden prog_c -> lib_b  # gone\n', 1)):
            with open(listed, 'w', encoding='utf-8') as f:
                f.write(text)
            _includes.clear()
            got = check(read_map(map_path, root), root, listed)
            if got != rc:
                failed += 1
                print(f'baseline case {text!r}: returned {got}, expected {rc}', file=sys.stderr)
    print(f'check-link-includes: {len(CASES) + 3 - failed} of {len(CASES) + 3} cases pass')
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description='Whether every target links what it includes, and no more.')
    parser.add_argument('build', nargs='?', help=f'the configured build folder (its {MAP_NAME})')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'),
                        help='the source tree')
    parser.add_argument('--self-test', action='store_true', help='run the check\'s own cases')
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not args.build:
        parser.error('name the configured build folder')
    root = os.path.abspath(args.root)
    map_path = os.path.join(args.build, MAP_NAME)
    if not os.path.exists(map_path):
        print(f'check-link-includes: {map_path} is missing: configure the build first', file=sys.stderr)
        return 1
    return check(read_map(map_path, root), root, os.path.join(root, BASELINE))


if __name__ == '__main__':
    sys.exit(main())
