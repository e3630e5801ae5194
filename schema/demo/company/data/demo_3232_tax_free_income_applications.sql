-- Every employee of "Demo OÜ" works here in a main job and has applied for
-- the basic tax-free income for 2026 (from the start of the year or of the
-- employment, without a maximum of their own), so the payroll orders use it
-- as the calculation cards' income-tax formulas do. The application is for
-- the tax year: the orders paid in 2027 use none.

INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, KUNI_KUUP, MAX_MV_TULU, I_MV_ALUS, I_MV_ALUS_KUUP)
    SELECT K.I_K_ID, MAXVALUE(DATE '2026-01-01', MIN(K.TOOSUHE_ALATES)), DATE '2026-12-31', NULL,
           'Avaldus 2026', MAXVALUE(DATE '2026-01-01', MIN(K.TOOSUHE_ALATES))
    FROM ISIKU_KAARDID K
    WHERE K.STATE = 0 AND K.TOR_TOOT_LIIK_ID = 'TL' AND K.TOOSUHE_ALATES <= DATE '2026-12-31'
      AND (K.TOOSUHTE_LOPP IS NULL OR K.TOOSUHTE_LOPP >= DATE '2026-01-01')
      AND NOT EXISTS (SELECT 1 FROM ISIKU_MV_TULU M WHERE M.I_K_ID = K.I_K_ID)
    GROUP BY K.I_K_ID;
