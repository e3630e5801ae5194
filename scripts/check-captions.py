#!/usr/bin/env python3
"""Every label in key form that the product code gives has an Estonian caption.

The data modules and windows label fields and texts with translation keys
("TegMakseKuup", "Kuupäev_2"); the user reads the key's caption from the
Estonian language file (ui/framework/lang/zt5_eesti.lng, section
[Messages]). A key the file does not caption would reach the screen as it is
written. This check reads the product's C++ sources (not tests/, bench/,
fuzz/), finds the labels they give and fails on each label in key form that
the file has no caption for, naming it file:line.

Where a label is given:
  setDisplayLabel("...")          a field's display label (any string spelling:
                                  QStringLiteral, QString::fromUtf8, _(...))
  {"COLUMN_NAME", "label" ...}    a column-label table (grid columns, display
                                  labels, form fields): a column name in
                                  capitals followed by its label
  _("...")                        a caption or message through the dispatcher

A label "Key:" of a form is judged without its colon, as the dispatcher reads
it. A label is in key form when it is one word (no blank) with a capital inside
it after a small letter ("OrderNr", "PvID") or an underscore beside a small
letter ("E_post", "Kuupäev_2"). Words in capitals ("ID"), plain words ("Kood",
"Delete") and texts with blanks are plain text and need no caption. Keys are
matched as the dispatcher matches them: without regard to case, blanks
around them left out.

Usage: check-captions.py [--self-test] [ROOT]
"""

import os
import re
import subprocess
import sys

LANGUAGE_FILE = "ui/framework/lang/zt5_eesti.lng"
SKIPPED_TOP = ("tests/", "bench/", "fuzz/", "build/", "third_party/")

_LOWER = "a-zäöüõšž"
_UPPER = "A-ZÄÖÜÕŠŽ"
CAMEL = re.compile("[" + _LOWER + "][" + _UPPER + "]")
UNDERSCORE_WORD = re.compile("[" + _LOWER + _UPPER + "0-9]_|_[" + _LOWER + _UPPER + "0-9]")
HAS_LOWER = re.compile("[" + _LOWER + "]")
# Texts that are no caption at all: formats, paths, SQL, markup, settings keys.
NOT_A_CAPTION = re.compile(r"%\d|[/\\:=$@<>(){}\[\];,#|*+?!\"']|\.[A-Za-z]|^-|^_|_$")

# A C++ string literal in any of the spellings the tree uses, with its text.
LITERAL = r'(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"'
STRING_ARG = (
    r"\s*(?:QStringLiteral\s*\(\s*|QString::fromUtf8\s*\(\s*|QString::fromLatin1\s*\(\s*|"
    r"QLatin1String\s*\(\s*|(?<![\w.])_\s*\(\s*|zq::util::_\s*\(\s*)*" + LITERAL
)
SET_DISPLAY_LABEL = re.compile(r"\bsetDisplayLabel\s*\(" + STRING_ARG)
WRAP = r"(?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String)"
# The column name, then the rest of the entry: its literals are the labels.
COLUMN_ENTRY = re.compile(
    r'\{\s*(?:' + WRAP + r'\s*\(\s*)?"([A-Z][A-Z0-9_]*)"\s*\)?\s*,((?:[^{}"\n]|' + LITERAL[:-1] + r'"|\{[^{}]*\})*)\}'
)
ENTRY_LITERAL = re.compile(LITERAL)
# A column and its label handed to a list: cols.emplace_back("COLUMN", "label").
COLUMN_CALL = re.compile(
    r'\b(?:emplace_back|push_back|append)\s*\(\s*(?:' + WRAP + r'\s*\(\s*)?"([A-Z][A-Z0-9_]*)"\s*\)?\s*,' + STRING_ARG
)
TRANSLATED = re.compile(r"(?<![\w.])(?:zq::util::)?_\s*\(\s*" + LITERAL + r"\s*\)")


# Labels that are no translation key, though written like one: each with the
# reason. (file, label pattern)
EXEMPT = [
    # The names the German tax office's export format gives its columns: the
    # file is read by the receiving program, the names are its own.
    (re.compile(r"^finance/tax/dmvkzarusaksa_files\.cpp$"), re.compile(r".")),
    # The entry grid's pick operations, looked up by name, never shown.
    (re.compile(r"^finance/desktop_ui/fmkanne_grid\.cpp$"), re.compile(r"^Pick[A-Z]")),
]
# An object's name ("cbPaevaraamat", "edNimi") handed on beside a column name.
OBJECT_NAME = re.compile(r"^(?:cb|ed|dbed|bt|lb|gr|qu|ds|fm|dm|tb|pn|rb|ts|mi|ac)[A-Z]")


def exempt(rel, label):
    if OBJECT_NAME.match(label):
        return True
    return any(f.match(rel) and l.search(label) for f, l in EXEMPT)


def is_key_form(text):
    """Whether the label is written as a translation key, not as words."""
    t = text.strip()
    if not t or any(c.isspace() for c in t) or NOT_A_CAPTION.search(t):
        return False
    if not HAS_LOWER.search(t):
        return False  # capitals alone: an abbreviation or a column name
    return bool(CAMEL.search(t) or UNDERSCORE_WORD.search(t))


def read_captions(path):
    """The case-folded keys of the file's [Messages] section."""
    keys = set()
    section = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            s = line.strip()
            if not s or s.startswith(";"):
                continue
            if s.startswith("[") and s.endswith("]"):
                section = s[1:-1].strip().lower()
                continue
            if section == "messages" and "=" in line:
                key, value = line.split("=", 1)
                if value.strip():
                    keys.add(key.strip().casefold())
    return keys


def strip_comments(text):
    """Comments blanked (lines kept), literals left as they are."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def unescape(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def labels_of(source):
    """(line, label) of every label the source gives, in key form or not."""
    code = strip_comments(source)
    found = []
    for pattern in (SET_DISPLAY_LABEL, TRANSLATED, COLUMN_CALL):
        for m in pattern.finditer(code):
            label = unescape(m.group(m.lastindex))
            found.append((code.count("\n", 0, m.start()) + 1, label))
    for m in COLUMN_ENTRY.finditer(code):
        line = code.count("\n", 0, m.start()) + 1
        for lit in ENTRY_LITERAL.finditer(m.group(2)):
            found.append((line, unescape(lit.group(1))))
    return found


def uncaptioned(source, captions):
    """(line, label) of each key-form label the captions lack, in order."""
    seen = set()
    out = []
    for line, label in sorted(labels_of(source)):
        # A form's label "Key:" reads as the key's caption with the colon.
        label = label.strip()
        if len(label) > 1 and label.endswith(":"):
            label = label[:-1].rstrip()
        key = label.casefold()
        if is_key_form(label) and key not in captions and (line, key) not in seen:
            seen.add((line, key))
            out.append((line, label))
    return out


def sources(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "*.cpp", "*.h"], capture_output=True, text=True, check=True
        ).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        listed = []
        for base, _dirs, files in os.walk(root):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    listed.append(os.path.relpath(os.path.join(base, f), root))
    # Files being added beside git's list are read too.
    try:
        extra = subprocess.run(
            ["git", "-C", root, "ls-files", "--others", "--exclude-standard", "*.cpp", "*.h"],
            capture_output=True,
            text=True,
            check=True,
        ).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        extra = []
    return sorted(p for p in set(listed + extra) if not p.startswith(SKIPPED_TOP))


def check(root):
    captions = read_captions(os.path.join(root, LANGUAGE_FILE))
    faults = []
    for rel in sources(root):
        path = os.path.join(root, rel)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line, label in uncaptioned(f.read(), captions):
                if exempt(rel, label):
                    continue
                faults.append("%s:%d: label \"%s\" has no caption in %s" % (rel, line, label, LANGUAGE_FILE))
    for fault in faults:
        print(fault)
    if faults:
        print("%d label(s) in key form without an Estonian caption" % len(faults))
        return 1
    return 0


def self_test():
    cases = [
        # (label, key form)
        ("TegMakseKuup", True),
        ("PvID", True),
        ("Kuupäev_2", True),
        ("E_post", True),
        ("BaasHind_KM-ga", True),
        ("Töösuhe_lõpetatud", True),
        ("Kogumispensioni_määr_%", True),
        ("ID", False),
        ("Kood", False),
        ("Upload ", False),
        ("Delete", False),
        ("Login", False),
        ("Väljamakse dok.", False),
        ("-nr", False),
        ("KANDE_NR", False),
        ("Väli '%1' peab olema täidetud", False),
        ("dd.MM.yyyy", False),
        ("", False),
    ]
    failed = 0
    for label, expected in cases:
        if is_key_form(label) != expected:
            print("key form of %r: expected %s" % (label, expected))
            failed += 1
    source = "\n".join(
        [
            '// {"NOT_SEEN", "InComment"}',
            'f->setDisplayLabel(QStringLiteral("OrderNr"));',
            'f.setDisplayLabel(_("Kuupäev_2"));',
            '    {"VALJA_MAKSTA", "VäljaMaksta"},',
            '    {"DOK_KUUP_2", "Kuupäev_3", Edit("$NOW_DATE()")},',
            'label->setText(_("PalgaPeriood:"));',
            'label->setText(_("Kas jätkata?"));',
            'q.setParam(QStringLiteral("PartID"), 1);',
            "/* _(\"AlsoInComment\") */",
            '    {"I_K_ID", "ID"},',
            '    {QStringLiteral("KOG_PENS_ALATES"), QString::fromUtf8("Kogumispension_alates")},',
            '    {"AMORDI_MAAR", "Amordimäär %", "AmordiMäär"},',
            '    cols.emplace_back("SHOW_COMPUTED_DISCOUNT", "NäitaAllahindlust");',
        ]
    )
    captions = {"ordernr", "väljamaksta"}
    got = [(line, label) for line, label in uncaptioned(source, captions)]
    want = [(3, "Kuupäev_2"), (5, "Kuupäev_3"), (6, "PalgaPeriood"), (11, "Kogumispension_alates"), (12, "AmordiMäär"), (13, "NäitaAllahindlust")]
    if got != want:
        print("uncaptioned labels: expected %r, got %r" % (want, got))
        failed += 1
    import tempfile

    with tempfile.NamedTemporaryFile("w", suffix=".lng", delete=False, encoding="utf-8") as f:
        f.write("; comment\n[Messages]\n OrderNr = Orderi nr\nEmpty=\n[Translations]\nfm.lb.text=X\n")
        name = f.name
    try:
        keys = read_captions(name)
    finally:
        os.unlink(name)
    if keys != {"ordernr"}:
        print("captions read: expected {'ordernr'}, got %r" % (keys,))
        failed += 1
    print("self-test: %s" % ("failed" if failed else "passed"))
    return 1 if failed else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return check(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
