SET TERM ^ ;
-- What the stock-document field rules and posting variables read beyond
-- the stock tables: the items' unit weights and special VAT arrangement,
-- the country of an own warehouse, the posting problems' document columns, the VAT rates' name under the column
-- name the stored screen forms use, the amount in another currency to four
-- decimals (ESITUS_SUM4) and the sales price of an item (ART_MYYGI_HIND)
-- that the price functions of the formula language ask for. Columns are
-- added only where missing: the item registers may bring some of them.

EXECUTE BLOCK AS
DECLARE VARIABLE TBL VARCHAR(63);
DECLARE VARIABLE COL VARCHAR(63);
DECLARE VARIABLE DEF VARCHAR(100);
BEGIN
    FOR SELECT T, C, D FROM (
            SELECT 'ARTIKKEL' AS T, 'YHIKU_NETOKAAL' AS C, 'NUMERIC(18,6) DEFAULT 0' AS D FROM RDB$DATABASE
            UNION ALL SELECT 'ARTIKKEL', 'YHIKU_BRUTOKAAL', 'NUMERIC(18,6) DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'ARTIKKEL', 'ART_KMS_ERI', 'SMALLINT DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'RIIGI_KOOD', 'VARCHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'KM_MAARAD', 'NIMI', 'COMPUTED BY (KM_NIMI)' FROM RDB$DATABASE
            UNION ALL SELECT 'KONTER_PROB', 'ERR_DESC', 'VARCHAR(200)' FROM RDB$DATABASE
            UNION ALL SELECT 'KONTER_PROB', 'TEH_LIIK_KOOD', 'VARCHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'KONTER_PROB', 'DOK_TYYP_KOOD', 'VARCHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'KONTER_PROB', 'KANNE_ID', 'INTEGER' FROM RDB$DATABASE) INTO :TBL, :COL, :DEF
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = :TBL AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE ' || :TBL || ' ADD ' || :COL || ' ' || :DEF;
END^

SET TERM ; ^
