#!/usr/bin/env python3
"""Writes the screen-form description golden streams of this folder.

The bytes are put together here field by field from the stream layout, with
no help from the C++ code under test, so that the reader and the writer are
checked against an independent encoding. Run it from this folder:

    python3 make_formdesc_golden.py

Layout: int32 little-endian; flag = one byte 0/1; date-time = 8-byte
little-endian IEEE double, days since 30.12.1899; string = int32 byte count,
then the bytes (UTF-8, or Windows-1257 from older programs); string list =
one string of the lines, each ended by CR LF; array = int32 count, then the
records.
"""
import struct

TAG = "VER$INF_FORMDESC"
DAY_1991_01_01 = 33239.0


def i32(v):
    return struct.pack("<i", v)


def flag(v):
    return b"\x01" if v else b"\x00"


def days(v):
    return struct.pack("<d", v)


def s(text, encoding="utf-8"):
    raw = text.encode(encoding)
    return i32(len(raw)) + raw


def strlist(lines):
    return s("".join(line + "\r\n" for line in lines))


def array(records):
    return i32(len(records)) + b"".join(records)


def control(field, caption, sysname, formula, visible, enabled, required,
            autocalc=False, version=None, encoding="utf-8"):
    """version None: an untagged record of an older program."""
    out = b""
    if version is not None:
        out += s(TAG) + i32(version)
    out += s(field) + s(caption, encoding) + s(sysname) + s(formula)
    out += flag(visible) + flag(enabled) + flag(required)
    if version is not None and version >= 2:
        out += flag(autocalc)
    return out


def column(align, width, *args, **kw):
    return control(*args, **kw) + i32(align) + i32(width)


def variable(name, formula, datatype, autocalc=False, version=None):
    out = b""
    if version is not None:
        out += s(TAG) + i32(version)
    out += s(name) + s(formula) + i32(datatype)
    if version is not None and version >= 2:
        out += flag(autocalc)
    return out


def grid(name, caption, sysname, sql, manual, visible, columns):
    return (s(name) + s(caption) + s(sysname) + strlist(sql) + flag(manual) + flag(visible)
            + array(columns))


def head(caption, name, version, created=None, modified=None, comment="",
         caption_encoding="utf-8"):
    out = s(caption, caption_encoding) + s(name) + i32(version)
    if version >= 2:
        out += days(created) + days(modified) + s(comment)
    return out


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# --- 1. A grid description as an older program wrote it: version 1, no
# dates, no comment, untagged records, a caption in Windows-1257.
V1_SQL = ["SELECT 1", "FROM RDB$DATABASE"]


def v1_body(tagged):
    ver = 2 if tagged else None
    controls = [
        control("DOK_KUUP", "Kuupäev", "DOK_KUUP", "$NOW_DATE()", True, True, False, version=ver),
        control("PART_ID", "Partner", "PART_ID", "", True, False, True, version=ver),
    ]
    variables = [variable("VAL_KURSS", "$VAL_KURSS(VAL_KOOD; DOK_KUUP; PVAL_KOOD)", 2, version=ver)]
    grids = [grid("Read", "Dokumendi read", "L_DOK_READ", V1_SQL, False, True, [
        column(0, 35, "ART_ID", "Art. kood", "ART_ID", "", True, True, False, version=ver),
        column(2, 90, "KOGUS", "Kogus õäöüšž", "KOGUS", "", True, True, False, version=ver),
    ])]
    return array(controls) + array(variables) + array(grids)


write("formdesc_v1_grids.bin",
      head("Vana müügivorm", "VANA1", 1, caption_encoding="cp1257") + v1_body(False))
# What this program writes after loading it: version 2, created 01.01.1991,
# modified 0.0 standing in for the day of the save (the test puts today's
# date there before comparing), empty comment, every record tagged.
write("formdesc_v1_grids_saved.bin",
      head("Vana müügivorm", "VANA1", 2, DAY_1991_01_01, 0.0, "") + v1_body(True))

# --- 2. Version 2 with records of all three item forms: tagged 2, tagged 1
# (no recalculation flag) and untagged.
CREATED = 45000.5      # 15.03.2023 12:00
MODIFIED = 45001.25    # 16.03.2023 06:00
COMMENT = "Selgitus omale: õäöüšž ÕÄÖÜŠŽ"


def mixed_body(all_tagged):
    v1 = 2 if all_tagged else 1
    vu = 2 if all_tagged else None
    controls = [
        control("SUMMA", "Summa", "SUMMA", "KOGUS * HIND", True, False, True, autocalc=True, version=2),
        control("DOK_NR", "Dok. nr.", "DOK_NR", "", True, False, False, version=v1),
        control("SELGITUS", "Selgitus", "SELGITUS", "", False, True, False, version=vu),
    ]
    variables = [
        variable("ALGUS", "$NOW_DATE()", 6, autocalc=True, version=2),
        variable("KOGUS_KOKKU", "", 1, version=v1),
        variable("MÄRKUS", "<#DOK_NR#>", 4, version=vu),
    ]
    grids = [grid("Käibemaksud", "Käibemaksud", "L_DOK_KM", [], True, True, [
        column(1, 30, "KM_ID", "Maksumäär", "KM_ID", "", True, True, False, autocalc=True, version=2),
        column(2, 90, "MAKSU_SUMMA", "Maksusumma", "MAKSU_SUMMA", "", True, False, False, version=v1),
        column(0, 200, "KM_NIMI", "Nimi", "KM_NIMI", "", False, False, False, version=vu),
    ])]
    return array(controls) + array(variables) + array(grids)


write("formdesc_v2_mixed.bin",
      head("Ostuarve", "OSTUARVE_2", 2, CREATED, MODIFIED, COMMENT) + mixed_body(False))
write("formdesc_v2_mixed_saved.bin",
      head("Ostuarve", "OSTUARVE_2", 2, CREATED, 0.0, COMMENT) + mixed_body(True))

# --- 3. A cash-document description: no row tables, the cash flag last.
rdok_controls = [
    control("DOK_KUUP", "Kuupäev", "DOK_KUUP", "", True, True, False, version=2),
    control("SUMMA", "Summa", "SUMMA", "", True, True, True, autocalc=True, version=2),
]
write("rdokform_v2.bin",
      head("Kassa sissetulek", "KASSA_SISSE", 2, CREATED, MODIFIED, "")
      + array(rdok_controls) + array([]) + flag(False))

# --- 4. A stock-document description: the row tables, then five switches
# and 40 reserved bytes.
ldok_controls = [control("PART_ID", "Partner", "PART_ID", "", True, True, True, version=2)]
ldok_grids = [grid("Dokumendi read", "Dokumendi read", "L_DOK_READ", ["SELECT *", "", "FROM L_DOK_READ"],
                   True, True,
                   [column(2, 90, "KOGUS", "Kogus", "KOGUS", "", True, True, False, version=2)])]
write("ldokform_v2.bin",
      head("Ostuarve", "OSTUARVE", 2, CREATED, MODIFIED, "")
      + array(ldok_controls) + array([variable("VAL_KURSS", "1", 2, version=2)]) + array(ldok_grids)
      + flag(False) + flag(True) + flag(False) + flag(True) + flag(False)
      + bytes(range(1, 41)))
