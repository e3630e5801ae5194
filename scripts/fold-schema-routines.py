#!/usr/bin/env python3
"""Moves the procedures, triggers, views and functions out of a database's
versioned scripts into its folder of repeatable definitions.

For each schema folder named on the command line (default: the base folders
that hold routines), the versioned scripts are read in the order the runner
applies them. The last definition of every routine wins (a later ALTER
TRIGGER that gives only a body keeps the header of the definition before
it); the grants on a routine and the grants to it follow it. The routines are
written as CREATE OR ALTER into <folder>/routines/, one file per subsystem
(named after the versioned script that first made the subsystem's objects),
ordered so that every routine comes after the ones it uses. The versioned
scripts keep everything else: tables, columns, indexes, generators,
exceptions, grants on tables, data.

Run from the repository root, once; check its report and the output by hand,
then run scripts/earlier-schema-checksums.py so that databases made from
the texts before keep opening. It is not part of the build."""
import os
import re
import sys
from collections import OrderedDict, defaultdict

KINDS = r"PROCEDURE|TRIGGER|VIEW|FUNCTION|PACKAGE\s+BODY|PACKAGE"
DEF_RE = re.compile(r"^(CREATE\s+OR\s+ALTER|RECREATE|CREATE|ALTER)\s+(" + KINDS + r")\s+(\"[^\"]+\"|[\w$]+)",
                    re.I | re.S)
DROP_RE = re.compile(r"^DROP\s+(" + KINDS + r")\s+(\"[^\"]+\"|[\w$]+)", re.I | re.S)
GRANT_RE = re.compile(r"^(GRANT|REVOKE)\s+(.*?)\s+ON\s+(?:(TABLE|PROCEDURE|FUNCTION|PACKAGE|VIEW|GENERATOR|SEQUENCE|EXCEPTION)\s+)?"
                      r"(\"[^\"]+\"|[\w$]+)\s+(TO|FROM)\s+(.*)$", re.I | re.S)
COMMENT_RE = re.compile(r"^COMMENT\s+ON\s+(?:PROCEDURE|TRIGGER|VIEW|FUNCTION|PACKAGE)\s+(?:PARAMETER\s+)?"
                        r"(\"[^\"]+\"|[\w$]+)", re.I | re.S)
IDENT_RE = re.compile(r"[A-Za-z_][\w$]*")


def norm(name):
    return name.strip('"') if name.startswith('"') else name.upper()


def kind_of(word):
    word = re.sub(r"\s+", " ", word.upper())
    return "PACKAGE" if word.startswith("PACKAGE") else word


class Statement:
    """One statement of a script: its text as written (with the comments
    before it) and the terminator that ended it."""

    def __init__(self, lead, body, term):
        self.lead = lead  # comments and blank lines before the statement
        self.body = body  # the statement, without its terminator
        self.term = term

    @property
    def code(self):
        return strip_comments(self.body).strip()


def pieces(text):
    """(kind, start, end) of a script's text: quoted texts and identifiers,
    comments, and single characters of everything else."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "'\"":
            # A doubled quote stays inside.
            j = i + 1
            while j < n:
                if text[j] == c:
                    if j + 1 < n and text[j + 1] == c:
                        j += 2
                        continue
                    break
                j += 1
            yield "quoted", i, min(j + 1, n)
            i = j + 1
        elif text.startswith("--", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            yield "comment", i, j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            yield "comment", i, j
            i = j
        else:
            yield "char", i, i + 1
            i += 1


def strip_comments(text):
    return "".join(" " if kind == "comment" else text[a:b] for kind, a, b in pieces(text))


SET_TERM_RE = re.compile(r"^\s*SET\s+TERM\s+(\S+)\s*$", re.I)


def split(text):
    """The statements of a script as splitSqlScript of core/db sees them,
    keeping their text. SET TERM lines are not statements here: each
    statement knows its terminator."""
    stmts, term, cur = [], ";", []

    def flush():
        raw = "".join(cur)
        cur.clear()
        if not strip_comments(raw).strip():
            return raw
        m = SET_TERM_RE.match(strip_comments(raw).strip())
        if m:
            # The comments before it belong to the statement after it.
            return ("SET", m.group(1), raw[:raw.upper().index("SET")])
        # Comments and blank lines before the statement stay with it.
        lead_end = 0
        pos = 0
        while True:
            ws = re.match(r"\s*", raw[pos:]).end()
            pos += ws
            if raw.startswith("--", pos):
                e = raw.find("\n", pos)
                pos = len(raw) if e < 0 else e + 1
                lead_end = pos
            elif raw.startswith("/*", pos):
                e = raw.find("*/", pos + 2)
                pos = len(raw) if e < 0 else e + 2
                lead_end = pos
            else:
                break
        lead = raw[:lead_end]
        body = raw[lead_end:]
        return Statement(lead, body.strip(), term)

    pending_lead = ""
    skip = 0
    for kind, a, b in pieces(text):
        if a < skip:
            continue
        if kind == "char" and text.startswith(term, a):
            skip = a + len(term)
            r = flush()
            if isinstance(r, tuple):
                term = r[1]
                pending_lead += r[2] if r[2].strip() else ""
            elif isinstance(r, Statement):
                r.lead = pending_lead + r.lead
                pending_lead = ""
                stmts.append(r)
        else:
            cur.append(text[a:b])
    rest = "".join(cur)
    if strip_comments(rest).strip():
        r = flush()
        if isinstance(r, Statement):
            r.lead = pending_lead + r.lead
            stmts.append(r)
            pending_lead = ""
        rest = ""
    # Comments after the last statement stay at the end of the script.
    return stmts, pending_lead + rest


class Routine:
    def __init__(self, kind, name, first_script):
        self.kind = kind
        self.name = name
        self.first_script = first_script
        self.lead = ""
        self.leads = []
        self.text = ""  # CREATE OR ALTER ..., no terminator
        self.grants = []  # statements, in the order they ran
        self.comments = []


TRIGGER_HEAD_RE = re.compile(r"^ALTER\s+TRIGGER\s+(\"[^\"]+\"|[\w$]+)\s*(.*?)\bAS\b(.*)$", re.I | re.S)
CREATE_TRIGGER_HEAD_RE = re.compile(r"^(?:CREATE\s+OR\s+ALTER|CREATE|RECREATE|ALTER)\s+TRIGGER\s+"
                                    r"(\"[^\"]+\"|[\w$]+)(.*?)\bAS\b(.*)$", re.I | re.S)


def definition(stmt, kind, name, earlier):
    body = stmt.body
    m = DEF_RE.match(body)
    rest = body[m.end():]
    if kind == "TRIGGER" and m.group(1).upper() == "ALTER":
        am = TRIGGER_HEAD_RE.match(body)
        if not am or am.group(2).strip():
            raise SystemExit(f"ALTER TRIGGER {name}: only a new body is understood")
        if earlier is None:
            raise SystemExit(f"ALTER TRIGGER {name} before its definition")
        em = CREATE_TRIGGER_HEAD_RE.match(earlier)
        return f"CREATE OR ALTER TRIGGER {m.group(3)}{em.group(2)}AS{am.group(3)}"
    word = re.sub(r"\s+", " ", m.group(2).upper())
    return f"CREATE OR ALTER {word} {m.group(3)}{rest}"


def grant_targets(code):
    """(object on which, [routine grantees]) of a GRANT or REVOKE."""
    m = GRANT_RE.match(code)
    if not m:
        return None
    grantees = []
    for part in re.split(r",", m.group(6)):
        gm = re.match(r"\s*(PROCEDURE|TRIGGER|VIEW|FUNCTION|PACKAGE)\s+(\"[^\"]+\"|[\w$]+)", part, re.I)
        if gm:
            grantees.append(norm(gm.group(2)))
    return norm(m.group(4)), grantees


def fold(folder):
    scripts = sorted(f for f in os.listdir(folder) if f.endswith(".sql"))
    routines = OrderedDict()
    kept = {}
    moved_grants = []
    report = []
    for script in scripts:
        with open(os.path.join(folder, script), encoding="utf-8") as fh:
            text = fh.read()
        stmts, tail = split(text)
        keep = []
        for s in stmts:
            code = s.code
            m = DEF_RE.match(code)
            if m:
                kind, name = kind_of(m.group(2)), norm(m.group(3))
                r = routines.get(name)
                if r is None:
                    r = routines[name] = Routine(kind, name, script)
                r.text = definition(s, kind, name, r.text or None)
                # The first definition's comment says what the routine is,
                # the last one's what its present form does differently.
                if s.lead.strip():
                    r.leads = r.leads[:1] + [s.lead]
                    r.lead = "".join(lead.lstrip("\n") for lead in r.leads)
                continue
            m = DROP_RE.match(code)
            if m:
                routines.pop(norm(m.group(2)), None)
                continue
            m = COMMENT_RE.match(code)
            if m and norm(m.group(1)) in routines:
                routines[norm(m.group(1))].comments.append(s)
                continue
            g = grant_targets(code)
            if g:
                on, grantees = g
                owners = [n for n in [on] + grantees if n in routines]
                if owners:
                    if len(grantees) > 0 and len(grantees) != len(re.split(",", GRANT_RE.match(code).group(6))):
                        report.append(f"{script}: a grant to routines and others at once: {code[:80]}")
                    moved_grants.append((s, owners))
                    continue
            keep.append(s)
        kept[script] = (keep, tail, text)
    # Grants that name a routine no longer there went with it.
    for s, owners in moved_grants:
        live = [o for o in owners if o in routines]
        if len(live) == len(owners):
            routines[live[-1]].grants.append(s)
        elif live:
            raise SystemExit(f"a grant names a dropped routine: {s.code[:80]}")
    return routines, kept, report


def dependencies(routines):
    names = set(routines)
    deps = {}
    for name, r in routines.items():
        words = set(w.upper() for w in IDENT_RE.findall(strip_comments(without_strings(r.text))))
        for g in r.grants:
            words |= set(w.upper() for w in IDENT_RE.findall(g.code))
        deps[name] = sorted((words & names) - {name})
    return deps


def without_strings(text):
    return re.sub(r"'(?:[^']|'')*'", "''", text)


def subsystem_files(routines, deps):
    """Each routine in the file of its subsystem, or in a later one when it
    uses a routine of a later file; files in order of their names."""
    group = {}

    def place(name, stack=()):
        if name in group:
            return group[name]
        if name in stack:
            raise SystemExit("routines that use each other: " + " -> ".join(stack + (name,)))
        g = routines[name].first_script
        for d in deps[name]:
            g = max(g, place(d, stack + (name,)))
        group[name] = g
        return g

    for name in routines:
        place(name)
    files = defaultdict(list)
    done = set()

    def emit(name):
        if name in done:
            return
        done.add(name)
        for d in deps[name]:
            emit(d)
        files[group[name]].append(name)

    kind_order = {"FUNCTION": 0, "VIEW": 1, "PROCEDURE": 2, "PACKAGE": 2, "TRIGGER": 3}
    for name in sorted(routines, key=lambda n: (group[n], kind_order[routines[n].kind])):
        emit(name)
    return files


def term_for(text):
    return "^" if re.match(r"^CREATE\s+OR\s+ALTER\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE)", text, re.I) else ";"


def render(statements):
    """Statements as (lead, text, terminator), with SET TERM where the
    terminator changes."""
    out, term = [], ";"
    for lead, text, t in statements:
        if t != term:
            if out and out[-1] != "\n":
                out.append("\n")
            out.append(f"SET TERM {t} {term}\n")
            term = t
        if lead:
            out.append(lead if lead.endswith("\n") else lead + "\n")
        out.append(text + t + "\n")
        # Grants and the like stand together; definitions apart.
        if lead or t != ";" or "\n" in text:
            out.append("\n")
    if term != ";":
        out.append(f"SET TERM ; {term}\n")
    while out and out[-1] == "\n":
        out.pop()
    return "".join(out)


def write_routines(folder, routines, files):
    target = os.path.join(folder, "routines")
    os.makedirs(target, exist_ok=True)
    for script, names in sorted(files.items()):
        stmts = []
        for n in names:
            r = routines[n]
            stmts.append((r.lead.lstrip("\n"), r.text, term_for(r.text)))
        for n in names:
            for c in routines[n].comments:
                stmts.append((c.lead.lstrip("\n"), c.body, ";"))
        for n in names:
            for g in routines[n].grants:
                stmts.append((g.lead.lstrip("\n"), g.body, ";"))
        with open(os.path.join(target, script), "w", encoding="utf-8") as fh:
            fh.write(render(stmts) + "\n")


def write_versioned(folder, kept):
    changed = []
    for script, (keep, tail, original) in kept.items():
        text = render([(s.lead.lstrip("\n") if i else s.lead, s.body, s.term) for i, s in enumerate(keep)])
        if tail.strip():
            text += "\n" + tail.strip() + "\n"
        text = text.rstrip("\n") + "\n" if text.strip() else ""
        if render_all_same(original, keep):
            continue
        path = os.path.join(folder, script)
        if not text.strip():
            text = "-- Its procedures, triggers and views are defined in routines/.\n"
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
        changed.append(script)
    return changed


def render_all_same(original, keep):
    stmts, _ = split(original)
    return len(stmts) == len(keep)


def data_needing_routines(kept, routines):
    """Kept statements that use a routine: they cannot run before the
    routines do."""
    found = []
    names = set(routines)
    tables_with_triggers = defaultdict(list)
    for r in routines.values():
        if r.kind == "TRIGGER":
            m = re.search(r"\bFOR\s+(\"[^\"]+\"|[\w$]+)", r.text, re.I)
            if m:
                tables_with_triggers[norm(m.group(1))].append(r.name)
    for script, (keep, _, _) in kept.items():
        for s in keep:
            code = s.code
            words = set(w.upper() for w in IDENT_RE.findall(without_strings(code)))
            used = sorted(words & names)
            dml = re.match(r"^(INSERT|UPDATE|DELETE|MERGE|EXECUTE|SELECT)\b", code, re.I)
            trig = []
            if dml:
                m = re.match(r"^(?:INSERT\s+INTO|UPDATE\s+OR\s+INSERT\s+INTO|UPDATE|DELETE\s+FROM|MERGE\s+INTO)"
                             r"\s+(\"[^\"]+\"|[\w$]+)", code, re.I)
                if m:
                    trig = tables_with_triggers.get(norm(m.group(1)), [])
            if used or trig:
                found.append((script, code.split("\n")[0][:100], used, trig))
    return found


def main():
    folders = sys.argv[1:] or ["schema/central", "schema/company", "schema/company_leasing",
                               "schema/company_groupexport"]
    for folder in folders:
        routines, kept, report = fold(folder)
        if not routines:
            continue
        deps = dependencies(routines)
        files = subsystem_files(routines, deps)
        write_routines(folder, routines, files)
        changed = write_versioned(folder, kept)
        print(f"{folder}: {len(routines)} routines in {len(files)} files; {len(changed)} scripts changed")
        for line in report:
            print("  check:", line)
        for script, first, used, trig in data_needing_routines(kept, routines):
            print(f"  uses routines: {script}: {first!r} routines={used} triggers={trig}")


if __name__ == "__main__":
    main()
