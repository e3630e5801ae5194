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

SET TERM ; ^
