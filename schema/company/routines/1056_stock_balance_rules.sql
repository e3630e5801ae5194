SET TERM ^ ;
-- The rules of the stock balances (1055): the trigger of the stock rows
-- that keeps them and the stock read from them.



-- Adds the quantity to the item's stock in the warehouse.
--
-- Every document over an item changes its one row per warehouse, so the
-- tills and sellers of a shop meet on it. A read-committed transaction that
-- waits for another's change of the row is refused when that one commits
-- (the engine raises the update conflict after the wait instead of reading
-- the committed row), and two that add an item's first row at once meet on
-- its key; either way the row is free now, and the same step made again
-- reads what was committed and adds to it. Only the step is undone and made
-- again, the caller's work around it stays. Each repeat follows another
-- transaction's commit of the row, so it ends as soon as the others let it.
-- The engine gives a row refused to a transaction that does not wait, and
-- a wait that ran out the transaction's lock time-out, the same codes:
-- those met a row still held and go to the caller at once (a step that
-- failed only in the last second of the time-out counts as one), as does
-- any conflict after a quarter of a minute of repeats (a deadlock too,
-- which the engine finds only after a time-out of its own).
CREATE OR ALTER PROCEDURE L_LAOSEIS_LISA (ART_ID VARCHAR(200), LADU_ID INTEGER, KOGUS NUMERIC(18,4))
AS
DECLARE VARIABLE TEHTUD SMALLINT = 0;
DECLARE VARIABLE ALGUS TIMESTAMP;
DECLARE VARIABLE KATSE TIMESTAMP;
DECLARE VARIABLE OOTEAEG INTEGER;
BEGIN
    IF (ART_ID IS NULL OR LADU_ID IS NULL OR COALESCE(KOGUS, 0) = 0) THEN
        EXIT;
    ALGUS = CAST('NOW' AS TIMESTAMP);
    OOTEAEG = CAST(RDB$GET_CONTEXT('SYSTEM', 'LOCK_TIMEOUT') AS INTEGER);
    WHILE (TEHTUD = 0) DO
    BEGIN
        KATSE = CAST('NOW' AS TIMESTAMP);
        UPDATE L_LAOSEIS S SET S.KOGUS = S.KOGUS + :KOGUS WHERE S.ART_ID = :ART_ID AND S.LADU_ID = :LADU_ID;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO L_LAOSEIS (ART_ID, LADU_ID, KOGUS) VALUES (:ART_ID, :LADU_ID, :KOGUS);
        TEHTUD = 1;
        WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE unique_key_violation, GDSCODE no_dup DO
        BEGIN
            IF (OOTEAEG = 0
                OR (OOTEAEG > 0 AND DATEDIFF(MILLISECOND FROM KATSE TO CAST('NOW' AS TIMESTAMP)) >= (OOTEAEG - 1) * 1000)
                OR DATEDIFF(MILLISECOND FROM ALGUS TO CAST('NOW' AS TIMESTAMP)) >= 15000) THEN
                EXCEPTION;
        END
    END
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
    -- The confirm of this version adds its stock itself, per item (also
    -- for a row written without a state, which moved no stock either).
    IF (UPDATING AND OLD.STATE IS DISTINCT FROM 0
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

