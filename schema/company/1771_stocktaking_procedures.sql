SET TERM ^ ;
-- The stocktaking rules the database keeps (tables in 1770).
--
-- Computed stock of a row: the valid stock rows (STATE 0, MUUDAB_LADU 1) of
-- the item dated up to the act date, into the act's warehouse less out of
-- it, whose batch columns (SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI) equal the
-- row's, two empty values being equal. An item kept without batches thus
-- has one row with its whole stock; an item kept in batches has one row per
-- batch.
-- Computed unit cost: the average cost of what came into the warehouse up
-- to the act date (the row's own cost when the document gave one, else its
-- amount), four decimals; the computed cost is the quantity at that unit
-- cost.
-- Last purchase cost: the unit cost of the item's newest receipt (a row
-- into a warehouse from no other warehouse) up to the act date.
-- Relative shelf life: the part of the batch's life from its production to
-- its best-before date that is still left at the act date.

-- The columns the first-kind confirmation reads from the transaction types.
EXECUTE BLOCK AS
DECLARE VARIABLE COL VARCHAR(63);
BEGIN
    FOR SELECT C FROM (
            SELECT 'INV_YLE' AS C FROM RDB$DATABASE
            UNION ALL SELECT 'INV_PUUDU' FROM RDB$DATABASE
            UNION ALL SELECT 'INV_MAHA' FROM RDB$DATABASE
            UNION ALL SELECT 'INV_PEALE' FROM RDB$DATABASE) INTO :COL
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = 'TEH_LIIK' AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE TEH_LIIK ADD ' || :COL || ' INTEGER DEFAULT 0';
END^

SET TERM ; ^
