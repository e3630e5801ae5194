-- The VAT return of "Demo OÜ": one report type in use since 2017, whose main
-- part takes the taxable turnover from the sales revenue line of the
-- company's own income statement for the return's month.
INSERT INTO KMD_ARU_TYYP (KMD_ARU_TYYP_ID, KMD_ARU_NIMI, KPLAAN_ID, KASUTUSEL_ALATES, KASUTUSEL_KUNI)
    VALUES (1, 'Käibedeklaratsioon KMD', 'EE', '2017-01-01', NULL);
INSERT INTO KMD_MAIN (KMD_MAIN_ID, KMD_ARU_TYYP_ID, ROW_SYMBOL, FORMULA_STRING, SELGITUS)
    VALUES (1, 1, 'transactions20', 'Oma961:R1:Sum1', 'Maksustatav käive (müügitulu)');
SET GENERATOR KMD_ARU_TYYP_ID_GEN TO 1;
SET GENERATOR KMD_MAIN_ID_GEN TO 1;
