-- Further references of "Demo OÜ" on the partners' sub-accounts: customer
-- references drawn from GEN_VIITENUMBER (100000 plus the counter and the
-- 7-3-1 check digit, after the numbers the contracts took) and a supplier's
-- purchase reference.
INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE)
    VALUES (4, '3-MA-2026-003', 3, 1, 5, '1000054');
INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE)
    VALUES (5, '1-MA-2026-004', 1, 1, 1, '1000067');
INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, OSTU_VIIDE)
    VALUES (6, '1-LL-4410', 1, 2, 2, '4410-2026');
SET GENERATOR ARVE_ID_GEN TO 6;
SET GENERATOR GEN_VIITENUMBER TO 6;
