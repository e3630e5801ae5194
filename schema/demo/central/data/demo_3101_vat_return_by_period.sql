-- The VAT return of "Demo OÜ" by the forms of its periods: the first report
-- type serves until 2023 and a report type per later form follows, each
-- with a row per rate line of its periods. Every row reads the turnover at
-- its rate from the company's statement of turnover per VAT rate (own
-- statement 962), so the standard rate's turnover is declared on the line
-- of the rate of its day and the zero-rated sales on the 0 % line. The new
-- report types and rows take the next ids of the generators.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE FORM INTEGER;
DECLARE VARIABLE NIMI VARCHAR(100);
DECLARE VARIABLE ALATES DATE;
DECLARE VARIABLE KUNI DATE;
DECLARE VARIABLE TYYP INTEGER;
DECLARE VARIABLE SYMBOL VARCHAR(50);
DECLARE VARIABLE REA VARCHAR(5);
DECLARE VARIABLE MAAR VARCHAR(5);
BEGIN
    UPDATE KMD_ARU_TYYP SET KASUTUSEL_KUNI = '2023-12-31' WHERE KMD_ARU_TYYP_ID = 1 AND KASUTUSEL_KUNI IS NULL;
    UPDATE KMD_MAIN SET FORMULA_STRING = 'Oma962:R3:Sum1', SELGITUS = '20% määraga maksustatav käive'
        WHERE KMD_MAIN_ID = 1 AND FORMULA_STRING = 'Oma961:R1:Sum1';
    -- Form 1 is the first report type (its 20 % row is the one above).
    FOR SELECT F.FORM, F.NIMI, F.ALATES, F.KUNI
        FROM (SELECT 1 AS FORM, CAST(NULL AS VARCHAR(100)) AS NIMI, CAST(NULL AS DATE) AS ALATES,
                     CAST(NULL AS DATE) AS KUNI FROM RDB$DATABASE
              UNION ALL SELECT 2, 'Käibedeklaratsioon KMD4', '2024-01-01', '2024-12-31' FROM RDB$DATABASE
              UNION ALL SELECT 3, 'Käibedeklaratsioon KMD5', '2025-01-01', '2025-06-30' FROM RDB$DATABASE
              UNION ALL SELECT 4, 'Käibedeklaratsioon KMD6', '2025-07-01', NULL FROM RDB$DATABASE) F
        ORDER BY F.FORM
        INTO :FORM, :NIMI, :ALATES, :KUNI
    DO
    BEGIN
        TYYP = 1;
        IF (FORM > 1) THEN
        BEGIN
            TYYP = GEN_ID(KMD_ARU_TYYP_ID_GEN, 1);
            INSERT INTO KMD_ARU_TYYP (KMD_ARU_TYYP_ID, KMD_ARU_NIMI, KPLAAN_ID, KASUTUSEL_ALATES, KASUTUSEL_KUNI)
                VALUES (:TYYP, :NIMI, 'EE', :ALATES, :KUNI);
        END
        -- The rate lines in the order of the form, each with its line of
        -- statement 962 and the forms that have it.
        FOR SELECT L.SYMBOL, L.REA, L.MAAR
            FROM (SELECT 1 AS NR, 'transactions24' AS SYMBOL, 'R1' AS REA, '24%' AS MAAR, 4 AS ESIMENE,
                         4 AS VIIMANE FROM RDB$DATABASE
                  UNION ALL SELECT 2, 'transactions22', 'R2', '22%', 2, 4 FROM RDB$DATABASE
                  UNION ALL SELECT 3, 'transactions20', 'R3', '20%', 2, 4 FROM RDB$DATABASE
                  UNION ALL SELECT 4, 'transactions9', 'R5', '9%', 1, 4 FROM RDB$DATABASE
                  UNION ALL SELECT 5, 'transactions5', 'R6', '5%', 1, 4 FROM RDB$DATABASE
                  UNION ALL SELECT 6, 'transactions13', 'R4', '13%', 3, 4 FROM RDB$DATABASE
                  UNION ALL SELECT 7, 'transactionsZeroVat', 'R7', '0%', 1, 4 FROM RDB$DATABASE) L
            WHERE :FORM BETWEEN L.ESIMENE AND L.VIIMANE
            ORDER BY L.NR
            INTO :SYMBOL, :REA, :MAAR
        DO
            INSERT INTO KMD_MAIN (KMD_MAIN_ID, KMD_ARU_TYYP_ID, ROW_SYMBOL, FORMULA_STRING, SELGITUS)
                VALUES (GEN_ID(KMD_MAIN_ID_GEN, 1), :TYYP, :SYMBOL, 'Oma962:' || :REA || ':Sum1',
                        :MAAR || ' määraga maksustatav käive');
    END
END^
SET TERM ; ^
