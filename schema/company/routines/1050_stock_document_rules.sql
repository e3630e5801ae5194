SET TERM ^ ;
-- ESITUS_SUM4(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA): SUMMA, an amount in
-- VAL_KOOD, in ESITUS_VAL at the date, to four decimals: a unit price or a
-- cost converted keeps its precision (ESITUS_SUM rounds to the cent).
-- Currencies and rates as in ESITUS_SUMD; NULL SUMMA gives NULL.
CREATE OR ALTER FUNCTION ESITUS_SUM4 (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3), SUMMA NUMERIC(18,4))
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
CREATE OR ALTER PROCEDURE ART_MYYGI_HIND (ART_ID VARCHAR(200), PART_ID INTEGER, VAL_KOOD VARCHAR(3), KUUP DATE,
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
-- Rights on what the stock-document rules add (1050): every user converts
-- amounts and reads sales prices; the routines read what they need.
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PUBLIC;

GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO FUNCTION ESITUS_SUM4;
GRANT EXECUTE ON PROCEDURE ART_MYYGI_HIND TO PUBLIC;
GRANT SELECT ON ARTIKKEL TO PROCEDURE ART_MYYGI_HIND;
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PROCEDURE ART_MYYGI_HIND;

