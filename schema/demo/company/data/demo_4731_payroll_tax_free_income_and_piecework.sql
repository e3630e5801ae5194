-- The income tax of the demo packages takes the tax-free income from the
-- person's own application (ISIKU_MAKSUVABA_TULU, the month's amount the
-- application gives at the pay date; nothing without one) instead of one
-- company constant for everybody. The piecework package withholds the
-- employee's unemployment insurance and the funded pension of those who pay
-- it, as the monthly package does, and taxes the pay less both.
UPDATE PALGA_VALEMID SET
    VALEM = '-MAX(0; (PALGA_MAAR_KUUPALK + TOOAEG_KOKKU_TA_YLE_TUNDE * PALGA_MAAR_KUUPALK / 168 * 1,5) * '
         || '(1 - PALGA_MAAR_TK_TOOTAJA / 100 - ISIKUL_KOGUM_PENSION * PALGA_MAAR_KOGUMISPENSION / 100) '
         || '- ISIKU_MAKSUVABA_TULU) * PALGA_MAAR_TM_MAAR / 100'
    WHERE PALGA_PAKETID_ID = 1 AND TOOTASU_LIIGID_KOOD = 'TM';
UPDATE PALGA_VALEMID SET
    VALEM = '-MAX(0; TOOYHIKUTE_KOGUS * PALGA_MAAR_TYKIHIND * '
         || '(1 - PALGA_MAAR_TK_TOOTAJA / 100 - ISIKUL_KOGUM_PENSION * PALGA_MAAR_KOGUMISPENSION / 100) '
         || '- ISIKU_MAKSUVABA_TULU) * PALGA_MAAR_TM_MAAR / 100',
    VALEMI_RAKEND_TING = 'TOOYHIKUTE_KOGUS * PALGA_MAAR_TYKIHIND > ISIKU_MAKSUVABA_TULU'
    WHERE PALGA_PAKETID_ID = 2 AND TOOTASU_LIIGID_KOOD = 'TM';
INSERT INTO PALGA_VALEMID (PALGA_VALEMID_ID, PALGA_PAKETID_ID, PALGA_VALEMID_NIMI, VALEM, TOOTASU_LIIGID_KOOD, VAL_KOOD,
                           KEHTIV_ALATES, SOBIVAD_TOOYHIKUD, SELGITUS_AK_REAL)
    SELECT GEN_ID(PALGA_VALEMID_ID_GEN, 1), 2, 'Töötuskindlustus',
           '-TOOYHIKUTE_KOGUS * PALGA_MAAR_TYKIHIND * PALGA_MAAR_TK_TOOTAJA / 100', 'TK', 'EUR', '2025-01-01',
           'DETAIL', 'Töötuskindlustusmakse'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = 2
                                        AND TOOTASU_LIIGID_KOOD = 'TK');
INSERT INTO PALGA_VALEMID (PALGA_VALEMID_ID, PALGA_PAKETID_ID, PALGA_VALEMID_NIMI, VALEM, TOOTASU_LIIGID_KOOD, VAL_KOOD,
                           KEHTIV_ALATES, SOBIVAD_TOOYHIKUD, SELGITUS_AK_REAL, VALEMI_RAKEND_TING)
    SELECT GEN_ID(PALGA_VALEMID_ID_GEN, 1), 2, 'Kogumispension',
           '-TOOYHIKUTE_KOGUS * PALGA_MAAR_TYKIHIND * PALGA_MAAR_KOGUMISPENSION / 100', 'KP', 'EUR', '2025-01-01',
           'DETAIL', 'Kogumispensioni makse', 'ISIKUL_KOGUM_PENSION = 1'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = 2
                                        AND TOOTASU_LIIGID_KOOD = 'KP');

-- The declaration's annex 1 reads the tax-free income applied and the raise
-- of the social-tax base to the monthly minimum from the persons'
-- sub-accounts; their counterpart is one account without persons.
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2298', 'Maksuvaba tulu (isikud)', 'PAS', 'LK', 7);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2299', 'Sotsiaalmaksu kuumäära suurendus (isikud)', 'PAS', 'LK', 7);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD)
    VALUES ('2290', 'Maksuvaba tulu ja kuumäära vastaskonto', 'PAS', 'LK');
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI)
    SELECT K.KONTO_NR, A.ALLKONTO_NR, A.ALLKONTO_NIMI
    FROM (SELECT CAST('2298' AS VARCHAR(10)) AS KONTO_NR FROM RDB$DATABASE
          UNION ALL SELECT '2299' FROM RDB$DATABASE) K
    CROSS JOIN ALLKONTOD A
    WHERE A.KONTO_NR = '2291';

-- Mari Maasikas's November 2026 card used the 700 of her application: the
-- entry of the withholdings records it on her sub-account.
INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                        REA_SELGITUS)
    SELECT H.HEAD_ID, R.KONTO_NR, R.AK, R.D, R.K, R.D, R.K, 'EUR', 'EUR', 'Maksuvaba tulu'
    FROM KANDE_HEAD H
    CROSS JOIN (SELECT CAST('2298' AS VARCHAR(10)) AS KONTO_NR, CAST(1 AS INTEGER) AS AK,
                       CAST(700 AS NUMERIC(18,2)) AS D, CAST(0 AS NUMERIC(18,2)) AS K FROM RDB$DATABASE
                UNION ALL SELECT '2290', NULL, 0, 700 FROM RDB$DATABASE) R
    WHERE H.DOK_TYYP = 'MO' AND H.KANDE_KUUP = '2026-11-30' AND H.DOK_NR = 9004;
