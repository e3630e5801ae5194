-- What the designable warehouse and cash reports read: the stock-row
-- columns their statements name (the head's document type, transaction type
-- and base currency of the amounts, kept on every row by the triggers below
-- so a report filters rows without reading heads; the sales-tax amounts in
-- and out), the names the group kinds join (own warehouses by OMA_LADU_ID
-- and NIMI, the item groups and shelf life), and the period-window
-- functions PER_P_K_SV and PER_K_SV. Columns are added only where missing:
-- the item registers may bring some of them.

CREATE TABLE ART_GRUPP (
    ART_G_ID  INTEGER NOT NULL,
    NIMI      VARCHAR(100) NOT NULL,
    CONSTRAINT PK_ART_GRUPP PRIMARY KEY (ART_G_ID)
);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE TBL VARCHAR(63);
DECLARE VARIABLE COL VARCHAR(63);
DECLARE VARIABLE DEF VARCHAR(300);
BEGIN
    FOR SELECT T, C, D FROM (
            SELECT 'L_DOK_READ' AS T, 'DOK_TYYP_KOOD' AS C, 'CHAR(10)' AS D FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'TEH_LIIK_KOOD', 'CHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'PVAL_KOOD', 'VARCHAR(3)' FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'SM_SISSE', 'NUMERIC(18,4) DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'SM_VALJA', 'NUMERIC(18,4) DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'OMA_LADU_ID', 'COMPUTED BY (LADU_ID)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'NIMI', 'COMPUTED BY (LADU_NIMI)' FROM RDB$DATABASE
            UNION ALL SELECT 'ARTIKKEL', 'ART_G_ID', 'INTEGER' FROM RDB$DATABASE
            UNION ALL SELECT 'ARTIKKEL', 'ART_SAILIVUSAEG', 'INTEGER' FROM RDB$DATABASE) INTO :TBL, :COL, :DEF
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = :TBL AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE ' || :TBL || ' ADD ' || :COL || ' ' || :DEF;
END^

-- PER_P_K_SV(target store, source store, value, row date, period start,
-- period end, direction, window, store): the value when the row moves it
-- into (direction 1: the target is the store) or out of (2: the source is
-- the store) the given store within the window, else 0. Windows: 1 before
-- the start, 2 from the start to the end, 3 up to the end, 4 after the end,
-- 5 from the start on; the bounds belong to the period. The report
-- statements pass a missing store (0) as -1, so a row of no own store meets
-- the group of the missing store key. A row whose two stores are the same
-- (both missing, or a move within one store) counts as coming in only.
CREATE FUNCTION PER_P_K_SV (SIHT INTEGER, LAHTE INTEGER, VAL NUMERIC(18,4), KUUP DATE, ALGUS DATE, LOPP DATE,
    SUUND INTEGER, AKEN INTEGER, LADU INTEGER)
RETURNS NUMERIC(18,4)
AS
BEGIN
    IF (VAL IS NULL OR KUUP IS NULL OR LADU IS NULL) THEN
        RETURN 0;
    IF (NOT ((SUUND = 1 AND SIHT = LADU) OR (SUUND = 2 AND LAHTE = LADU AND SIHT IS DISTINCT FROM LAHTE))) THEN
        RETURN 0;
    IF ((AKEN = 1 AND KUUP < ALGUS) OR (AKEN = 2 AND KUUP >= ALGUS AND KUUP <= LOPP) OR (AKEN = 3 AND KUUP <= LOPP)
        OR (AKEN = 4 AND KUUP > LOPP) OR (AKEN = 5 AND KUUP >= ALGUS)) THEN
        RETURN VAL;
    RETURN 0;
END^

-- PER_K_SV: the same for all own stores together: a transfer between two
-- own stores moves nothing in or out.
CREATE FUNCTION PER_K_SV (SIHT INTEGER, LAHTE INTEGER, VAL NUMERIC(18,4), KUUP DATE, ALGUS DATE, LOPP DATE,
    SUUND INTEGER, AKEN INTEGER)
RETURNS NUMERIC(18,4)
AS
DECLARE VARIABLE SIHT_OMA SMALLINT;
DECLARE VARIABLE LAHTE_OMA SMALLINT;
BEGIN
    SIHT_OMA = IIF(EXISTS (SELECT 1 FROM OMA_LADU L WHERE L.LADU_ID = :SIHT), 1, 0);
    LAHTE_OMA = IIF(EXISTS (SELECT 1 FROM OMA_LADU L WHERE L.LADU_ID = :LAHTE), 1, 0);
    IF (SUUND = 1 AND SIHT_OMA = 1 AND LAHTE_OMA = 0) THEN
        RETURN PER_P_K_SV(SIHT, LAHTE, VAL, KUUP, ALGUS, LOPP, 1, AKEN, SIHT);
    IF (SUUND = 2 AND LAHTE_OMA = 1 AND SIHT_OMA = 0) THEN
        RETURN PER_P_K_SV(SIHT, LAHTE, VAL, KUUP, ALGUS, LOPP, 2, AKEN, LAHTE);
    RETURN 0;
END^
-- A row takes its head's document type, transaction type and base
-- currency when written; a head that changes them passes them on.
CREATE TRIGGER L_DOK_READ_ARU_VEERUD FOR L_DOK_READ ACTIVE BEFORE INSERT OR UPDATE POSITION 5
AS
BEGIN
    IF (UPDATING AND NEW.L_DOK_HEAD_ID = OLD.L_DOK_HEAD_ID AND NEW.DOK_TYYP_KOOD IS NOT NULL) THEN
        EXIT;
    SELECT H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.PVAL_KOOD FROM L_DOK_HEAD H WHERE H.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID
        INTO NEW.DOK_TYYP_KOOD, NEW.TEH_LIIK_KOOD, NEW.PVAL_KOOD;
END^

CREATE TRIGGER L_DOK_HEAD_ARU_VEERUD FOR L_DOK_HEAD ACTIVE AFTER UPDATE POSITION 5
AS
BEGIN
    IF (NEW.DOK_TYYP_KOOD IS DISTINCT FROM OLD.DOK_TYYP_KOOD OR NEW.TEH_LIIK_KOOD IS DISTINCT FROM OLD.TEH_LIIK_KOOD
        OR NEW.PVAL_KOOD IS DISTINCT FROM OLD.PVAL_KOOD) THEN
        UPDATE L_DOK_READ R SET R.DOK_TYYP_KOOD = NEW.DOK_TYYP_KOOD, R.TEH_LIIK_KOOD = NEW.TEH_LIIK_KOOD,
                                R.PVAL_KOOD = NEW.PVAL_KOOD
            WHERE R.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID;
END^
SET TERM ; ^
