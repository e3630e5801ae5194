-- The tax notice of "Demo OÜ": the notice kind "MTA" of the tax board with
-- its two tax-kind groups (VAT, and the income and social taxes of the
-- payroll), the collector's accounts at two banks, the payment deadlines,
-- the journal accounts of the standard chart each amount is summed from, the
-- collector's prepayment account and the company's reference numbers.

INSERT INTO MAKSUTEATE_GRUPID (RIIGI_KOOD, MK_TEATE_GR_KOOD, MK_TEATE_GR_NIMI, MK_TEATE_GR_NIMI_2)
    VALUES ('EE', 'MTA', 'Maksuteatis (Maksu- ja Tolliamet)', 'Tax notice (Tax and Customs Board)');

INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, MK_TEATE_GR_KOOD, ML_GR_KOOD, ML_GR_NIMI, ML_GR_NIMI_2, ML_GR_MK_SELGITUS,
                            KOGUJA_NIMI, MAKSUAEG, PANK_ID_K1, KONTO_1, IBAN_KONTO_1, PANK_ID_K2, KONTO_2,
                            IBAN_KONTO_2)
    VALUES ('EE', 'MTA', 'KM', 'Käibemaks', 'Value added tax', 'Käibemaks', 'Maksu- ja Tolliamet', '20', 1,
            '221023241719', 'EE712200221023241719', 2, '10220034796011', 'EE891010220034796011');
INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, MK_TEATE_GR_KOOD, ML_GR_KOOD, ML_GR_NIMI, ML_GR_NIMI_2, ML_GR_MK_SELGITUS,
                            KOGUJA_NIMI, MAKSUAEG, PANK_ID_K1, KONTO_1, IBAN_KONTO_1, PANK_ID_K2, KONTO_2,
                            IBAN_KONTO_2)
    VALUES ('EE', 'MTA', 'TSM', 'Tulu- ja sotsiaalmaks', 'Income and social tax', 'Tulu- ja sotsiaalmaks',
            'Maksu- ja Tolliamet', '10', 1, '221023241719', 'EE712200221023241719', 2, '10220034796011',
            'EE891010220034796011');

INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ML_NIMI_2)
    VALUES ('EE', 'KM', 'KM', 'Käibemaks', 'Value added tax');
INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ML_NIMI_2)
    VALUES ('EE', 'TSM', 'TM_TSD', 'Kinnipeetud tulumaks', 'Income tax withheld');
INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ML_NIMI_2)
    VALUES ('EE', 'TSM', 'SM_TSD', 'Sotsiaalmaks', 'Social tax');
INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ML_NIMI_2)
    VALUES ('EE', 'TSM', 'TK_TSD', 'Töötuskindlustusmaksed', 'Unemployment insurance');
INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, ML_NIMI_2)
    VALUES ('EE', 'TSM', 'KP_TSD', 'Kogumispensioni makse', 'Funded pension');

-- The tax of the month and the balance at its end debit less credit (a debt
-- is negative); the payments after the month are the debits.
INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER,
                                 D_K_PER, KONTOD_KOKKU, D_K_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2)
    VALUES (3900, 'EE', 'KM', '2018-01-01', 'EE', '2260', 0, '2260', 0, '2260', 1);
INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER,
                                 D_K_PER, KONTOD_KOKKU, D_K_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2)
    VALUES (3901, 'EE', 'TM_TSD', '2018-01-01', 'EE', '2293', 0, '2293', 0, '2293', 1);
INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER,
                                 D_K_PER, KONTOD_KOKKU, D_K_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2)
    VALUES (3902, 'EE', 'SM_TSD', '2018-01-01', 'EE', '2292', 0, '2292', 0, '2292', 1);
INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER,
                                 D_K_PER, KONTOD_KOKKU, D_K_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2)
    VALUES (3903, 'EE', 'TK_TSD', '2018-01-01', 'EE', '2294;2295', 0, '2294;2295', 0, '2294;2295', 1);
INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER,
                                 D_K_PER, KONTOD_KOKKU, D_K_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2)
    VALUES (3904, 'EE', 'KP_TSD', '2018-01-01', 'EE', '2296', 0, '2296', 0, '2296', 1);
SET GENERATOR GEN_MAKSU_LIIGI_ARVUTUS_ID TO 3904;

INSERT INTO MAKSU_ETTEM_ARVUT (MAKSU_ETTEM_ARVUT_ID, MAKSUKOGUJA_KOOD, KPLAAN_ID, MAKSUKOGUJA_NIMI, KONTOD, D_K)
    VALUES (3900, 'MTA', 'EE', 'Maksu- ja Tolliamet', '1530', 0);
SET GENERATOR GEN_MAKSU_ETTEM_ARVUT_ID TO 3900;

INSERT INTO FIRMA_MAKSULIIGID (FIRMA_MAKSULIIK_ID, FIR_KOOD, RIIGI_KOOD, ML_GR_KOOD, MAKSU_VIITENUMBER,
                               VIIVISE_VIITENUMBER)
    VALUES (3900, 'DEMO', 'EE', 'KM', '10123456783', '10123456796');
INSERT INTO FIRMA_MAKSULIIGID (FIRMA_MAKSULIIK_ID, FIR_KOOD, RIIGI_KOOD, ML_GR_KOOD, MAKSU_VIITENUMBER,
                               VIIVISE_VIITENUMBER)
    VALUES (3901, 'DEMO', 'EE', 'TSM', '10123456783', '10123456796');
SET GENERATOR GEN_FIRMA_MAKSULIIGID_ID TO 3901;
