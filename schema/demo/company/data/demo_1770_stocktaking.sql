-- An open stocktaking act of "Demo OÜ": the main warehouse counted at the
-- end of January over every stocked item, made as the program makes a new
-- act (the items chosen into TEMP_INV_READ, then KOPEERI_INV_READ), in the
-- primary count with the pencils counted. An act moves no stock.

INSERT INTO INV_PAIS (INV_PAIS_ID, ARV_KUUP, OMA_LADU_ID, INV_NIMI, KINNITATUD, ARTIKKEL_COND, INV_TYYP, PVAL_KOOD,
                      INV_STATE)
    VALUES (1, '2026-01-31', 1, 'Põhilao inventuur jaanuar 2026', 0, 0, 2, 'EUR', 1);
SET GENERATOR GEN_INV_PAIS_ID TO 1;

INSERT INTO TEMP_INV_READ (ART_ID, INV_PAIS_ID) SELECT A.ART_ID, 1 FROM ARTIKKEL A WHERE A.LADUSTATUD = 1;
EXECUTE PROCEDURE KOPEERI_INV_READ(1, 1, '2026-01-31', 0);

UPDATE INV_READ SET LOET_KOGUS = ARV_KOGUS WHERE INV_PAIS_ID = 1 AND ART_ID = 'PLIIATS';
