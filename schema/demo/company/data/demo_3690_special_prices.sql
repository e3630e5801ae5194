-- Special prices of "Demo OÜ": Põhjala Puit buys exercise books at 0.99 from
-- ten pieces when it collects them at the factory ("Tehasest"), and gets
-- 10 % off the list price of markers.
INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, SOODUSTUS, FIX_HIND, KEHTIV_ALATES,
                              KEHTIV_KUNI, MAX_MAKSE_PAEVI, MIN_KOGUS)
    VALUES (3690, 1, 'VIHIK', 'EUR', 0.99, NULL, 0, '2026-01-01', NULL, 30, 10);
INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (3690, 2);
INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, SOODUSTUS, FIX_HIND, KEHTIV_ALATES,
                              KEHTIV_KUNI, MAX_MAKSE_PAEVI, MIN_KOGUS)
    VALUES (3691, 1, 'MARKER', NULL, NULL, 10, 0, '2026-01-01', NULL, NULL, NULL);
SET GENERATOR GEN_PART_ART_ERIHIND_ID TO 3691;
