SET TERM ^ ;
-- The rules of the stock balances (1055): the trigger of the stock rows
-- that keeps them and the stock read from them.



-- Adds the quantity to the item's stock in the warehouse.
CREATE OR ALTER PROCEDURE L_LAOSEIS_LISA (ART_ID VARCHAR(200), LADU_ID INTEGER, KOGUS NUMERIC(18,4))
AS
BEGIN
    IF (ART_ID IS NULL OR LADU_ID IS NULL OR COALESCE(KOGUS, 0) = 0) THEN
        EXIT;
    UPDATE L_LAOSEIS S SET S.KOGUS = S.KOGUS + :KOGUS WHERE S.ART_ID = :ART_ID AND S.LADU_ID = :LADU_ID;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO L_LAOSEIS (ART_ID, LADU_ID, KOGUS) VALUES (:ART_ID, :LADU_ID, :KOGUS);
END^

-- The old row's part comes off, the new row's part goes on; a change that
-- moves no stock (texts, amounts, the stock shown on the row) writes nothing.
-- Confirming a stock document with fewer writes: the stock check is one
-- statement over the document's own rows, and the rows are written once.
--
-- When none of the version's rows moves stock yet (the usual case: a new or
-- corrected version), the stock is added once per item and warehouse instead
-- of once per row by the trigger of the rows, and the rows are then made
-- valid in one update that also stores each row's stock after the document. The
-- trigger is told to leave that version's rows alone through a context value
-- of the transaction, which is cleared again however the procedure ends.
-- Any other case takes the former way, row by row.

CREATE OR ALTER TRIGGER L_DOK_READ_LAOSEIS FOR L_DOK_READ ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    IF (UPDATING AND NEW.STATE IS NOT DISTINCT FROM OLD.STATE
        AND NEW.MUUDAB_LADU IS NOT DISTINCT FROM OLD.MUUDAB_LADU AND NEW.ART_ID IS NOT DISTINCT FROM OLD.ART_ID
        AND NEW.KOGUS IS NOT DISTINCT FROM OLD.KOGUS AND NEW.SIHT_LADU IS NOT DISTINCT FROM OLD.SIHT_LADU
        AND NEW.LAHTE_LADU IS NOT DISTINCT FROM OLD.LAHTE_LADU) THEN
        EXIT;
    -- The confirm of this version adds its stock itself, per item.
    IF (UPDATING AND OLD.STATE <> 0
        AND RDB$GET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS') = CAST(NEW.L_DOK_HEAD_ID AS VARCHAR(12))) THEN
        EXIT;
    -- The transaction's own valid rows are noted with what they move
    -- (L_LAOSEIS_OMA), so that a stock check can leave them out.
    IF (NOT INSERTING) THEN
        IF (OLD.STATE = 0 AND OLD.MUUDAB_LADU = 1) THEN
        BEGIN
            EXECUTE PROCEDURE L_LAOSEIS_LISA(OLD.ART_ID, OLD.SIHT_LADU, -OLD.KOGUS);
            EXECUTE PROCEDURE L_LAOSEIS_LISA(OLD.ART_ID, OLD.LAHTE_LADU, OLD.KOGUS);
            DELETE FROM L_LAOSEIS_OMA O WHERE O.L_DOK_READ_ID = OLD.L_DOK_READ_ID;
        END
    IF (NOT DELETING) THEN
        IF (NEW.STATE = 0 AND NEW.MUUDAB_LADU = 1) THEN
        BEGIN
            EXECUTE PROCEDURE L_LAOSEIS_LISA(NEW.ART_ID, NEW.SIHT_LADU, NEW.KOGUS);
            EXECUTE PROCEDURE L_LAOSEIS_LISA(NEW.ART_ID, NEW.LAHTE_LADU, -NEW.KOGUS);
            IF (NEW.ART_ID IS NOT NULL AND NEW.SIHT_LADU IS NOT NULL) THEN
                INSERT INTO L_LAOSEIS_OMA (L_DOK_READ_ID, ART_ID, LADU_ID, KOGUS)
                    VALUES (NEW.L_DOK_READ_ID, NEW.ART_ID, NEW.SIHT_LADU, COALESCE(NEW.KOGUS, 0));
            IF (NEW.ART_ID IS NOT NULL AND NEW.LAHTE_LADU IS NOT NULL) THEN
                INSERT INTO L_LAOSEIS_OMA (L_DOK_READ_ID, ART_ID, LADU_ID, KOGUS)
                    VALUES (NEW.L_DOK_READ_ID, NEW.ART_ID, NEW.LAHTE_LADU, -COALESCE(NEW.KOGUS, 0));
        END
END^

SET TERM ; ^
GRANT SELECT, INSERT, UPDATE ON L_LAOSEIS TO PROCEDURE L_LAOSEIS_LISA;
GRANT EXECUTE ON PROCEDURE L_LAOSEIS_LISA TO TRIGGER L_DOK_READ_LAOSEIS;
GRANT SELECT, INSERT, DELETE ON L_LAOSEIS_OMA TO TRIGGER L_DOK_READ_LAOSEIS;

