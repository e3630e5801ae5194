-- What the stock-document field rules and posting variables read beyond
-- the stock tables: the items' unit weights and special VAT arrangement,
-- the country of an own warehouse, the posting problems' document columns, the VAT rates' name under the column
-- name the stored screen forms use, the amount in another currency to four
-- decimals (ESITUS_SUM4) and the sales price of an item (ART_MYYGI_HIND)
-- that the price functions of the formula language ask for. Columns are
-- added only where missing: the item registers may bring some of them.

SET TERM ^ ;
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

-- ESITUS_SUM4(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA): SUMMA, an amount in
-- VAL_KOOD, in ESITUS_VAL at the date, to four decimals: a unit price or a
-- cost converted keeps its precision (ESITUS_SUM rounds to the cent).
-- Currencies and rates as in ESITUS_SUMD; NULL SUMMA gives NULL.
CREATE FUNCTION ESITUS_SUM4 (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3), SUMMA NUMERIC(18,4))
RETURNS NUMERIC(18,4)
AS
BEGIN
    RETURN ESITUS_SUMD(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA);
END^

-- ART_MYYGI_HIND(item, partner, currency, date, quantity, payment term,
-- delivery term, contract, price list): the item's sales price per unit in
-- the currency (empty: the base currency of the date) on the date. The
-- price is the item's MYYGI_HIND, kept in euros and converted by
-- ESITUS_SUM4; partner, quantity, terms, contract and
-- price list are taken for the callers' sake and change nothing until the
-- company keeps price lists and special prices. No row for an unknown item.
CREATE PROCEDURE ART_MYYGI_HIND (ART_ID VARCHAR(200), PART_ID INTEGER, VAL_KOOD VARCHAR(3), KUUP DATE,
    KOGUS NUMERIC(18,4), MAKSE_T_ID INTEGER, TARNE_T_ID INTEGER, LEPING_ID INTEGER, HK_ID INTEGER)
RETURNS (HIND NUMERIC(18,4))
AS
DECLARE VARIABLE BAAS NUMERIC(18,4);
DECLARE VARIABLE D DATE;
BEGIN
    D = COALESCE(KUUP, CURRENT_DATE);
    SELECT A.MYYGI_HIND FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID INTO :BAAS;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    HIND = ESITUS_SUM4(D, 'EUR', COALESCE(NULLIF(TRIM(VAL_KOOD), ''), IIF(D < DATE '2011-01-01', 'EEK', 'EUR')),
                       COALESCE(BAAS, 0));
    SUSPEND;
END^
SET TERM ; ^
