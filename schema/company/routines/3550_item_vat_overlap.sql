SET TERM ^ ;
-- Refuses a VAT row of an item that would make two rates valid at once in
-- one country and VAT sub-region: another row of the item whose rate has the
-- same country and sub-region and the same start date (both undated
-- included). Rows of other countries or other start dates are periods of
-- their own. The item's rows are reached by the item alone (`|| ''`: not
-- through the index of every item's rows with the rate code).
CREATE OR ALTER TRIGGER ART_KM_MAARAD_BIU_KATTUMINE FOR ART_KM_MAARAD ACTIVE BEFORE INSERT OR UPDATE
POSITION 10
AS
DECLARE VARIABLE RIIK VARCHAR(10);
DECLARE VARIABLE SUB INTEGER;
BEGIN
    RIIK = NULL;
    SUB = NULL;
    SELECT FIRST 1 RIIGI_KOOD, VAT_SUBREGION_ID FROM KM_MAARAD WHERE KOOD = NEW.KM_KOOD
      INTO :RIIK, :SUB;
    IF (RIIK IS NULL) THEN
        EXIT;
    IF (EXISTS (SELECT 1 FROM ART_KM_MAARAD M JOIN KM_MAARAD K ON K.KOOD = M.KM_KOOD || ''
                 WHERE M.ART_ID = NEW.ART_ID AND M.ART_KM_MAARAD_ID <> NEW.ART_KM_MAARAD_ID
                   AND K.RIIGI_KOOD = :RIIK AND K.VAT_SUBREGION_ID IS NOT DISTINCT FROM :SUB
                   AND M.ART_KM_ALATES_KUUP IS NOT DISTINCT FROM NEW.ART_KM_ALATES_KUUP)) THEN
        EXCEPTION E_ART_KM_RIIGI_KATTUMINE;
END^
SET TERM ; ^

GRANT SELECT ON KM_MAARAD TO TRIGGER ART_KM_MAARAD_BIU_KATTUMINE;
GRANT SELECT ON ART_KM_MAARAD TO TRIGGER ART_KM_MAARAD_BIU_KATTUMINE;
