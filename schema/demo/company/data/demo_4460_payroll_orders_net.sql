-- "Demo OÜ" payroll orders and the net-to-gross calculator: the salary's
-- declaration code 10 names the declaration's income tax, the employee's
-- unemployment insurance and the funded pension, so the calculator grosses
-- a net up over them; Mari Maasikas and Šarlotte Kask have applied for the
-- tax-free income from the start of 2026, with no maximum of their own.
UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES ('10', '0001')
    MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD);
UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES ('10', '0003')
    MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD);
UPDATE OR INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD) VALUES ('10', '0004')
    MATCHING (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD);
UPDATE OR INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, KUNI_KUUP, MAX_MV_TULU, I_MV_ALUS, I_MV_ALUS_KUUP)
    VALUES (1, '2026-01-01', NULL, NULL, 'Avaldus', '2025-12-15') MATCHING (I_K_ID, ALATES_KUUP);
UPDATE OR INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, KUNI_KUUP, MAX_MV_TULU, I_MV_ALUS, I_MV_ALUS_KUUP)
    VALUES (3, '2026-03-01', NULL, NULL, 'Avaldus', '2026-02-25') MATCHING (I_K_ID, ALATES_KUUP);
