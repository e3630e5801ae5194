-- The accounts of the chart of "Demo OÜ" that its VAT return's annex reads,
-- for the report types of the forms from 2024 (KMD4, KMD5 and KMD6, ids 2
-- to 4 of the demo's central database): the sales revenue 4000-4099 and the
-- book sales 4101, the receivables 1200, the input VAT 1260 and 21161, the
-- payables 2000 and 2211, and for the entry total the payables with the
-- cash desk and the bank account. The chart has no special sales, special
-- purchase or extra VAT accounts, and every debit of a sales account is a
-- credit note that lowers the sales.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE TYYP INTEGER;
DECLARE VARIABLE ROLL VARCHAR(20);
DECLARE VARIABLE ALG VARCHAR(10);
DECLARE VARIABLE LOPP VARCHAR(10);
BEGIN
    TYYP = 2;
    WHILE (TYYP <= 4) DO
    BEGIN
        FOR SELECT K.ROLL, K.ALG, K.LOPP
            FROM (SELECT 1 AS NR, CAST('MYYGITULU' AS VARCHAR(20)) AS ROLL, CAST('4000' AS VARCHAR(10)) AS ALG,
                         CAST('4099' AS VARCHAR(10)) AS LOPP FROM RDB$DATABASE
                  UNION ALL SELECT 2, 'MYYGITULU', '4101', '4101' FROM RDB$DATABASE
                  UNION ALL SELECT 3, 'NOUDED', '1200', '1200' FROM RDB$DATABASE
                  UNION ALL SELECT 4, 'SISENDKM', '1260', '1260' FROM RDB$DATABASE
                  UNION ALL SELECT 5, 'SISENDKM', '21161', '21161' FROM RDB$DATABASE
                  UNION ALL SELECT 6, 'VOLAD', '2000', '2000' FROM RDB$DATABASE
                  UNION ALL SELECT 7, 'VOLAD', '2211', '2211' FROM RDB$DATABASE
                  UNION ALL SELECT 8, 'KOKKU', '2000', '2000' FROM RDB$DATABASE
                  UNION ALL SELECT 9, 'KOKKU', '2211', '2211' FROM RDB$DATABASE
                  UNION ALL SELECT 10, 'KOKKU', '1000', '1000' FROM RDB$DATABASE
                  UNION ALL SELECT 11, 'KOKKU', '1020', '1020' FROM RDB$DATABASE) K
            ORDER BY K.NR
            INTO :ROLL, :ALG, :LOPP
        DO
            INSERT INTO KMD_INF_KONTOD (KMD_INF_KONTOD_ID, KMD_ARU_TYYP_ID, ROLL, KONTO_ALG, KONTO_LOPP)
                VALUES (GEN_ID(GEN_KMD_INF_KONTOD_ID, 1), :TYYP, :ROLL, :ALG, :LOPP);
        TYYP = TYYP + 1;
    END
END^
SET TERM ; ^

-- The input VAT rows of the purchase invoices carry the code of the rate
-- they were charged at (their text names it), as the sales revenue rows do,
-- so that the annex finds the purchases and their VAT per rate.
UPDATE KANDE_READ R SET R.KM_KOOD = IIF(R.KANDE_KUUP >= '2025-07-01', '24', '22')
    WHERE R.KM_KOOD IS NULL AND R.KONTO_NR = '1260' AND R.D_SUM > 0 AND R.KANDE_KUUP >= '2024-01-01'
      AND R.REA_SELGITUS STARTING WITH 'Sisendkäibemaks 2';
