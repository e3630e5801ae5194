-- The company's default VAT rate: KASUTA_VAIKIMISI 1 marks the rate that new
-- rows of its country take. The database keeps one default per country (a
-- rate of a VAT sub-region is the default of that sub-region only): marking
-- a rate clears the mark of the one before it.

ALTER TABLE KM_MAARAD ADD KASUTA_VAIKIMISI SMALLINT DEFAULT 0;

SET TERM ^ ;

CREATE TRIGGER KM_MAARAD_AIU_VAIKIMISI FOR KM_MAARAD ACTIVE AFTER INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (COALESCE(NEW.KASUTA_VAIKIMISI, 0) <> 0) THEN
        UPDATE KM_MAARAD SET KASUTA_VAIKIMISI = 0
         WHERE KM_ID <> NEW.KM_ID
           AND KASUTA_VAIKIMISI <> 0
           AND RIIGI_KOOD = NEW.RIIGI_KOOD
           AND VAT_SUBREGION_ID IS NOT DISTINCT FROM NEW.VAT_SUBREGION_ID;
END^

SET TERM ; ^

GRANT SELECT, UPDATE ON KM_MAARAD TO TRIGGER KM_MAARAD_AIU_VAIKIMISI;
