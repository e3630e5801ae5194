-- The Estonian payroll tax rates as dated tax constants, each beside the
-- values it follows, so that a payment is taxed at the rates of its own
-- date: income tax 21 % in 2014, 20 % from 2015 and 22 % from 2025; social
-- tax 33 %; unemployment insurance 1.6 % from the employee and 0.8 % from
-- the employer; the funded pension's 2 %, the rate of those who have not
-- chosen 4 % or 6 %. The yearly tax-free
-- income: 1,728 in 2014 up to 2,160 in 2017; 6,000 from 2018 and 7,848
-- (654 a month) from 2024, falling from a yearly income of 14,400 to
-- nothing at 25,200; from 2026 8,400 (700 a month) whatever the income,
-- which the limits of its reduction say by being one and the same amount
-- above any income (equal limits read as no fall).
-- The order taxes read the rates by name, so a new rate is a new row here.
INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KIRJELDUS, KEHTIV_ALATES, VAARTUS, VAL_KOOD)
    SELECT GEN_ID(GEN_MAKSU_KONSTANDID_ID, 1), K.KOOD, K.KIRJELDUS, K.ALATES, K.VAARTUS, 'EUR'
    FROM (SELECT 'TULUMAKSU_MAAR' AS KOOD, CAST('Tulumaksu määr' AS VARCHAR(255)) AS KIRJELDUS,
                 DATE '2014-01-01' AS ALATES, CAST(0.21 AS NUMERIC(18,4)) AS VAARTUS FROM RDB$DATABASE
          UNION ALL SELECT 'TULUMAKSU_MAAR', 'Tulumaksu määr', DATE '2015-01-01', 0.2 FROM RDB$DATABASE
          UNION ALL SELECT 'TULUMAKSU_MAAR', 'Tulumaksu määr', DATE '2025-01-01', 0.22 FROM RDB$DATABASE
          UNION ALL SELECT 'SOTSMAKSU_MAAR', 'Sotsiaalmaksu määr', DATE '2014-01-01', 0.33 FROM RDB$DATABASE
          UNION ALL SELECT 'TOOTUS_K_M_ISIK', 'Töötuskindlustusmakse määr (töötaja)', DATE '2014-01-01', 0.016
              FROM RDB$DATABASE
          UNION ALL SELECT 'TOOTUS_K_M_TOOANDJA', 'Töötuskindlustusmakse määr (tööandja)', DATE '2014-01-01', 0.008
              FROM RDB$DATABASE
          UNION ALL SELECT 'KOGUM_PENS_MAAR', 'Kohustusliku kogumispensioni makse määr', DATE '2014-01-01', 0.02
              FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2014-01-01', 1728 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2015-01-01', 1848 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2016-01-01', 2040 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2017-01-01', 2160 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2024-01-01', 7848 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_MIN', 'Maksuvaba tulu aastas', DATE '2026-01-01', 8400 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_VAH', 'Maksuvaba tulu ei vähene (piir üle igasuguse tulu)',
                           DATE '2026-01-01', 2000000000000 FROM RDB$DATABASE
          UNION ALL SELECT 'KOGUM_P_M_ERI_2', 'Kogumispensioni makse määr (avaldus 2014-2017)',
                           DATE '2026-01-01', 0.03 FROM RDB$DATABASE
          UNION ALL SELECT 'AASTA_TMV_NULL', 'Maksuvaba tulu ei vähene (piir üle igasuguse tulu)',
                           DATE '2026-01-01', 2000000000000 FROM RDB$DATABASE) K
    WHERE NOT EXISTS (SELECT 1 FROM MAKSU_KONSTANDID M WHERE M.RIIGI_KOOD = 'EE' AND M.MAKSU_KONST_KOOD = K.KOOD
                      AND M.KEHTIV_ALATES = K.ALATES);

-- The order taxes take their rates from the constants of the payment date
-- instead of numbers written into the formulas; the employer pays its
-- unemployment insurance on the gross pay, as it pays the social tax.
UPDATE MAKSU_LIIGID SET MAKSU_VALEM = 'BAAS_SUMMA * MAKSU_MAAR_TOOTUS_K_M_ISIK'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'TK';
UPDATE MAKSU_LIIGID SET MAKSU_VALEM = 'BAAS_SUMMA * MAKSU_MAAR_KOGUM_PENS_MAAR'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'KP';
UPDATE MAKSU_LIIGID SET MAKSU_VALEM = 'BAAS_SUMMA * MAKSU_MAAR_TULUMAKSU_MAAR'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'TM';
UPDATE MAKSU_LIIGID SET MAKSU_VALEM = 'BRUTO_SUMMA * MAKSU_MAAR_SOTSMAKSU_MAAR'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'SM';
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA, MAKSU_VALEM)
    VALUES ('EE', 'PALK', 'TKA', 'Töötuskindlustusmakse (tööandja)', 1, 5, 0, 1, 0,
            'BRUTO_SUMMA * MAKSU_MAAR_TOOTUS_K_M_TOOANDJA')
    MATCHING (RIIGI_KOOD, ML_KOOD);

-- The declaration's tax codes that the net-to-gross calculation and the
-- declaration's annex look for among a pay type's taxes: income tax, the
-- employee's unemployment insurance, the funded pension, social tax and the
-- employer's unemployment insurance. They are no order taxes of their own.
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA)
    VALUES ('EE', 'PALK', '0001', 'Tulumaks (deklaratsioon)', 0, 11, 1, 0, 0)
    MATCHING (RIIGI_KOOD, ML_KOOD);
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA)
    VALUES ('EE', 'PALK', '0003', 'Töötuskindlustusmakse (deklaratsioon)', 0, 12, 1, 1, 0)
    MATCHING (RIIGI_KOOD, ML_KOOD);
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA)
    VALUES ('EE', 'PALK', '0004', 'Kogumispensioni makse (deklaratsioon)', 0, 13, 1, 1, 0)
    MATCHING (RIIGI_KOOD, ML_KOOD);
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA)
    VALUES ('EE', 'PALK', '0005', 'Sotsiaalmaks (deklaratsioon)', 0, 14, 0, 1, 0)
    MATCHING (RIIGI_KOOD, ML_KOOD);
UPDATE OR INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ON_PALGAORDERI_MAKS, ARVUTUSE_JRK,
                                    PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, YMARDA)
    VALUES ('EE', 'PALK', '0009', 'Töötuskindlustusmakse, tööandja (deklaratsioon)', 0, 15, 0, 1, 0)
    MATCHING (RIIGI_KOOD, ML_KOOD);
