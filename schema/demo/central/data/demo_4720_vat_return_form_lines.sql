-- The VAT return of "Demo OÜ" declares, besides its rate lines, every line
-- of the form its entries reach: the intra-community supply of goods and
-- services with the goods apart (lines 3.1 and 3.1.1, as its EU sales list
-- declares them), the export (3.2) and the deductible input VAT (5). Each
-- row reads a line of the company's own statement 963 ("Käibedeklaratsiooni
-- read") for the return's month, in every report type of the demo, so that a
-- return of any of its periods is one the company could file. The rows take
-- the next ids of the generator.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE TYYP INTEGER;
DECLARE VARIABLE SYMBOL VARCHAR(50);
DECLARE VARIABLE REA VARCHAR(5);
DECLARE VARIABLE SELGITUS VARCHAR(200);
BEGIN
    FOR SELECT T.KMD_ARU_TYYP_ID FROM KMD_ARU_TYYP T ORDER BY T.KMD_ARU_TYYP_ID INTO :TYYP
    DO
        FOR SELECT L.SYMBOL, L.REA, L.SELGITUS
            FROM (SELECT 1 AS NR, CAST('euSupplyInclGoodsAndServicesZeroVat' AS VARCHAR(50)) AS SYMBOL,
                         CAST('R1' AS VARCHAR(5)) AS REA,
                         CAST('Kauba ühendusesisene käive ja teise liikmesriigi maksukohustuslasele osutatud '
                              || 'teenuste käive kokku' AS VARCHAR(200)) AS SELGITUS FROM RDB$DATABASE
                  UNION ALL SELECT 2, 'euSupplyGoodsZeroVat', 'R2', 'Kauba ühendusesisene käive' FROM RDB$DATABASE
                  UNION ALL SELECT 3, 'exportZeroVat', 'R3', 'Kauba eksport' FROM RDB$DATABASE
                  UNION ALL SELECT 4, 'inputVatTotal', 'R4',
                                   'Kokku sisendkäibemaksusumma, mis on seadusega lubatud maha arvata'
                            FROM RDB$DATABASE) L
            WHERE NOT EXISTS (SELECT 1 FROM KMD_MAIN M WHERE M.KMD_ARU_TYYP_ID = :TYYP AND M.ROW_SYMBOL = L.SYMBOL)
            ORDER BY L.NR
            INTO :SYMBOL, :REA, :SELGITUS
        DO
            INSERT INTO KMD_MAIN (KMD_MAIN_ID, KMD_ARU_TYYP_ID, ROW_SYMBOL, FORMULA_STRING, SELGITUS)
                VALUES (GEN_ID(KMD_MAIN_ID_GEN, 1), :TYYP, :SYMBOL, 'Oma963:' || :REA || ':Sum1', :SELGITUS);
END^
SET TERM ; ^
