-- A second-kind stocktaking act of "Demo OÜ" in a recount: the main
-- warehouse counted at the end of February over its stocked items, the
-- primary count done (every item counted as computed but the pencils, three
-- short), the pencils marked for a second count and the other rows
-- confirmed, waiting for their stock acts. An act moves no stock.

INSERT INTO INV_PAIS (INV_PAIS_ID, ARV_KUUP, OMA_LADU_ID, INV_NIMI, KINNITATUD, ARTIKKEL_COND, INV_TYYP, PVAL_KOOD,
                      INV_STATE)
    VALUES (2, '2026-02-28', 1, 'Põhilao kordusloendus veebruar 2026', 0, 0, 2, 'EUR', 2);
SET GENERATOR GEN_INV_PAIS_ID TO 2;

INSERT INTO TEMP_INV_READ (ART_ID, INV_PAIS_ID) SELECT A.ART_ID, 2 FROM ARTIKKEL A WHERE A.LADUSTATUD = 1;
EXECUTE PROCEDURE KOPEERI_INV_READ(2, 1, '2026-02-28', 0);

UPDATE INV_READ SET LOET_KOGUS = ARV_KOGUS, MAARATUD_YHIKU_SOETUS = ARVUTATUD_YHIKU_SOETUS,
                    KOGUS_KINNITATUD = '2026-02-28 17:00:00'
    WHERE INV_PAIS_ID = 2 AND ART_ID <> 'PLIIATS';
UPDATE INV_READ SET LOET_KOGUS = ARV_KOGUS - 3, DO_REPEAT = 1 WHERE INV_PAIS_ID = 2 AND ART_ID = 'PLIIATS';
