SET TERM ^ ;
-- A received invoice written with IMPORTED empty was taken in now: the
-- received e-invoices window compares this time with the time of the entry
-- or stock document made from it, so the database keeps it, not a client.
CREATE OR ALTER TRIGGER E_ARVE_IMP_BIU FOR E_ARVE_IMP ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.E_ARVE_IMP_ID IS NULL) THEN
        NEW.E_ARVE_IMP_ID = NEXT VALUE FOR GEN_E_ARVE_IMP_ID;
    IF (NEW.IMPORTED IS NULL) THEN
        NEW.IMPORTED = CURRENT_TIMESTAMP;
END^
SET TERM ; ^
