-- "Demo OÜ" final settlement: Tiina Tamm's employment ends by redundancy on
-- the last day of December 2026. Her card records the end and its basis, so
-- the termination command offers both when she is chosen, and the settlement
-- of the open December period pays her unused vacation from the year of
-- confirmed cards behind her vacation status. Her vacations up to 2025 were
-- settled before the payroll moved here: the opening balance at the end of
-- 2025 leaves her 5 days of them still due.
UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2026-12-31', TL_LOPET_LIIK_KOOD = 'KOONDAMINE'
    WHERE I_K_ID = 5 AND VERSIOON = 1;
INSERT INTO ISIKU_ALGSALDOD (ISIKU_ALGSALDO_ID, I_K_ID, ALGSALDO_KUUP, SAADA_PUHKUSE_PAEVI, VAL_KOOD)
    VALUES (GEN_ID(GEN_ISIKU_ALGSALDOD_ID, 1), 5, '2025-12-31', 5, 'EUR');
