-- "Demo OÜ"'s import definition for its bank statements ("Kanded" ->
-- "Impordid" -> "Pangaväljavõtete import vahetabeli kaudu", "Impordi"):
-- the bank's camt.053 file read by the statement import plug-in and staged.
-- The supplier pay-outs get the pay-out type, every other line is staged
-- without a type for the posting of the staging view; the patterns cover
-- every line, so nothing is reported as an unknown code.
INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, DLL_NAME, PVV_VAHETABEL, ARVESTA_TEHINGUID)
    VALUES (5270, 'Pangaväljavõte (camt.053)', 5270, 'libzq_camt053_import.so', 1, 0);
INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, SELGITUS, TEH_LIIK_KOOD)
    VALUES (5270, 1, 'PMNT/ICDT/*/D', 'Väljamaksed tarnijatele', 'PVVMAKSE');
INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, SELGITUS, TEH_LIIK_KOOD)
    VALUES (5270, 2, '*/*/*/D', 'Muud väljamaksed', NULL);
INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, SELGITUS, TEH_LIIK_KOOD)
    VALUES (5270, 3, '*/*/*/C', 'Laekumised', NULL);
