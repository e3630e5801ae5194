-- The social tax is paid at least on the monthly base that the state budget
-- act sets for the year: 886 in 2026 (the minimum wage of 2025), and the
-- bases of the earlier years so that an older payment is taxed at the base
-- of its own date. The order's social tax is 33 % of the gross pay or
-- of that base, whichever is larger, except for the persons whom the law
-- frees from the minimum and whose card says so: old-age pensioners and
-- those who receive the work-incapacity pension.
INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KIRJELDUS, KEHTIV_ALATES, VAARTUS, VAL_KOOD)
    SELECT GEN_ID(GEN_MAKSU_KONSTANDID_ID, 1), 'SOTSM_KUUMAAR', 'Sotsiaalmaksu kuumäär', K.ALATES, K.VAARTUS, 'EUR'
    FROM (SELECT DATE '2014-01-01' AS ALATES, CAST(355 AS NUMERIC(18,4)) AS VAARTUS FROM RDB$DATABASE
          UNION ALL SELECT DATE '2015-01-01', 390 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2016-01-01', 430 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2017-01-01', 470 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2018-01-01', 500 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2019-01-01', 540 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2020-01-01', 584 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2023-01-01', 654 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2024-01-01', 725 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2025-01-01', 820 FROM RDB$DATABASE
          UNION ALL SELECT DATE '2026-01-01', 886 FROM RDB$DATABASE) K
    WHERE NOT EXISTS (SELECT 1 FROM MAKSU_KONSTANDID M WHERE M.RIIGI_KOOD = 'EE'
                      AND M.MAKSU_KONST_KOOD = 'SOTSM_KUUMAAR' AND M.KEHTIV_ALATES = K.ALATES);

UPDATE MAKSU_LIIGID SET MAKSU_VALEM =
    'MAX(BRUTO_SUMMA; IF(ISIK_ON_PENSIONAR + ISIK_ON_TOOVOIMETUSPENSIONAR; 0; MAKSU_MAAR_SOTSM_KUUMAAR)) '
    || '* MAKSU_MAAR_SOTSMAKSU_MAAR'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'SM';
