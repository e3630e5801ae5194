SET TERM ^ ;

-- TAGASTATUD_ART_SOETUS_SUMMA(item, date, quantity, partner, batch,
-- currency): what the goods a partner gives back cost when they were sold
-- to it. The partner's sales rows of the item up to the date (confirmed,
-- moving stock out of a warehouse into no warehouse of ours; a batch given
-- narrows them to it) are valued at what their confirm stored (SOETUS_VALJA),
-- else at the average unit cost of the warehouse they left. Rows with a
-- negative quantity are earlier returns and lessen what may still come back.
-- The rows the caller's own transaction has just confirmed are not counted:
-- the return being posted is among them.
-- KOKKU_SUMMA is the cost of the quantity and YHE_HIND of one unit, both in
-- the currency (empty: the base currency); codes in both: -1 unknown item,
-- -2 an item whose stock is not kept, -3 unknown partner, -4 more than the
-- partner bought and kept.
CREATE OR ALTER PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA (ART_ID VARCHAR(200), KUUP DATE, KOGUS NUMERIC(18,4),
    PART_ID INTEGER, SN_NUM VARCHAR(200), VAL_KOOD VARCHAR(3))
RETURNS (KOKKU_SUMMA NUMERIC(18,4), YHE_HIND NUMERIC(18,4))
AS
DECLARE VARIABLE LADUSTATUD SMALLINT;
DECLARE VARIABLE D DATE;
DECLARE VARIABLE POHI VARCHAR(3);
DECLARE VARIABLE SN VARCHAR(200);
DECLARE VARIABLE Q NUMERIC(18,4);
DECLARE VARIABLE MYYDUD NUMERIC(18,4);
DECLARE VARIABLE MYYDUD_SOETUS NUMERIC(18,4);
DECLARE VARIABLE NETO NUMERIC(18,4);
DECLARE VARIABLE LADU INTEGER;
BEGIN
    KOKKU_SUMMA = NULL;
    YHE_HIND = NULL;
    D = COALESCE(KUUP, CURRENT_DATE);
    Q = ABS(COALESCE(KOGUS, 0));
    SN = NULLIF(TRIM(SN_NUM), '');
    SELECT COALESCE(A.LADUSTATUD, 0) FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID INTO :LADUSTATUD;
    IF (ROW_COUNT = 0) THEN
        KOKKU_SUMMA = -1;
    ELSE IF (LADUSTATUD <> 1) THEN
        KOKKU_SUMMA = -2;
    ELSE IF (NOT EXISTS (SELECT 1 FROM PARTNER P WHERE P.PART_ID = :PART_ID)) THEN
        KOKKU_SUMMA = -3;
    IF (KOKKU_SUMMA IS NOT NULL) THEN
    BEGIN
        YHE_HIND = KOKKU_SUMMA;
        SUSPEND;
        EXIT;
    END
    SELECT SUM(IIF(R.KOGUS > 0, R.KOGUS, 0)), SUM(IIF(R.KOGUS > 0, COALESCE(R.SOETUS_VALJA, 0), 0)), SUM(R.KOGUS),
            MAX(R.LAHTE_LADU)
        FROM L_DOK_READ R
        WHERE R.ART_ID = :ART_ID AND R.PART_ID = :PART_ID AND R.STATE = 0 AND R.MUUDAB_LADU = 1
            AND R.LAHTE_LADU IS NOT NULL AND R.SIHT_LADU IS NULL AND R.DOK_KUUP <= :D
            AND (:SN IS NULL OR R.SN_NUM = :SN) AND R.RDB$RECORD_VERSION <> CURRENT_TRANSACTION
        INTO :MYYDUD, :MYYDUD_SOETUS, :NETO, :LADU;
    IF (COALESCE(NETO, 0) < Q OR COALESCE(MYYDUD, 0) <= 0) THEN
    BEGIN
        KOKKU_SUMMA = -4;
        YHE_HIND = -4;
        SUSPEND;
        EXIT;
    END
    IF (COALESCE(MYYDUD_SOETUS, 0) <> 0) THEN
        YHE_HIND = CAST(MYYDUD_SOETUS / MYYDUD AS NUMERIC(18,4));
    ELSE
        SELECT U.YHIKU_SOETUS FROM INV_YHIKU_SOETUS(:ART_ID, :LADU, :D) U INTO :YHE_HIND;
    YHE_HIND = COALESCE(YHE_HIND, 0);
    KOKKU_SUMMA = CAST(Q * YHE_HIND AS NUMERIC(18,2));
    POHI = IIF(D < DATE '2011-01-01', 'EEK', 'EUR');
    IF (NULLIF(TRIM(VAL_KOOD), '') IS NOT NULL AND TRIM(VAL_KOOD) <> POHI) THEN
    BEGIN
        KOKKU_SUMMA = ESITUS_SUM4(D, POHI, TRIM(VAL_KOOD), KOKKU_SUMMA);
        YHE_HIND = ESITUS_SUM4(D, POHI, TRIM(VAL_KOOD), YHE_HIND);
    END
    SUSPEND;
END^

-- ART_SOETUS_SUMMA_INT(item, warehouse, date, quantity, stock row, stocktaking
-- act, batch, currency[, return, partner]): the acquisition cost of the
-- quantity taken out of the warehouse on the date, at the warehouse's
-- average unit cost (INV_YHIKU_SOETUS, the cost a confirm stores on its
-- rows), rounded to cents, in the currency (empty: the base currency).
-- With the return flag the quantity comes back from the partner at what it
-- cost when it was sold (TAGASTATUD_ART_SOETUS_SUMMA), as a positive
-- amount. Codes in KOKKU_SUMMA: -1 unknown item, -2 an item whose stock is
-- not kept, -3 unknown warehouse, -4 not enough stock (for a return: more
-- than the partner bought), -5 the item is being counted in an open
-- stocktaking act of the warehouse other than the act given, one that
-- counts the stock of a day on or after the date (what moves later does not
-- change what the act counts).
-- The stock compared with the quantity is the one on the date from the
-- confirmed rows (of the batch when one is given), without the stock row
-- given and without the rows the caller's own transaction has just
-- confirmed: the document being posted is then among them and the stock
-- before it is what the quantity is taken from.
CREATE OR ALTER PROCEDURE ART_SOETUS_SUMMA_INT (ART_ID VARCHAR(200), LADU_ID INTEGER, KUUP DATE,
    KOGUS NUMERIC(18,4), L_DOK_READ_ID INTEGER, INV_PAIS_ID INTEGER, SN_NUM VARCHAR(200), VAL_KOOD VARCHAR(3),
    TAGASTUS SMALLINT = 0, PART_ID INTEGER = 0)
RETURNS (KOKKU_SUMMA NUMERIC(18,4))
AS
DECLARE VARIABLE LADUSTATUD SMALLINT;
DECLARE VARIABLE D DATE;
DECLARE VARIABLE POHI VARCHAR(3);
DECLARE VARIABLE SN VARCHAR(200);
DECLARE VARIABLE JAAK NUMERIC(18,4);
DECLARE VARIABLE YHIK NUMERIC(18,4);
BEGIN
    KOKKU_SUMMA = NULL;
    D = COALESCE(KUUP, CURRENT_DATE);
    SN = NULLIF(TRIM(SN_NUM), '');
    SELECT COALESCE(A.LADUSTATUD, 0) FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID INTO :LADUSTATUD;
    IF (ROW_COUNT = 0) THEN
        KOKKU_SUMMA = -1;
    ELSE IF (NOT EXISTS (SELECT 1 FROM OMA_LADU L WHERE L.LADU_ID = :LADU_ID)) THEN
        KOKKU_SUMMA = -3;
    ELSE IF (LADUSTATUD <> 1) THEN
        KOKKU_SUMMA = -2;
    ELSE IF (EXISTS (SELECT 1 FROM INV_PAIS P
                     WHERE P.OMA_LADU_ID = :LADU_ID AND COALESCE(P.KINNITATUD, 0) = 0 AND P.DELETED IS NULL
                         AND P.INV_PAIS_ID <> COALESCE(:INV_PAIS_ID, 0) AND P.ARV_KUUP >= :D
                         AND EXISTS (SELECT 1 FROM INV_READ I WHERE I.INV_PAIS_ID = P.INV_PAIS_ID
                                         AND I.ART_ID = :ART_ID AND I.DELETED IS NULL))) THEN
        KOKKU_SUMMA = -5;
    IF (KOKKU_SUMMA IS NOT NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    IF (COALESCE(TAGASTUS, 0) = 1) THEN
    BEGIN
        SELECT T.KOKKU_SUMMA FROM TAGASTATUD_ART_SOETUS_SUMMA(:ART_ID, :D, :KOGUS, :PART_ID, :SN, :VAL_KOOD) T
            INTO :KOKKU_SUMMA;
        -- A partner unknown here has bought nothing that could come back.
        IF (KOKKU_SUMMA = -3) THEN
            KOKKU_SUMMA = -4;
        SUSPEND;
        EXIT;
    END
    IF (KOGUS > 0) THEN
    BEGIN
        IF (SN IS NULL) THEN
        BEGIN
            -- The kept stock of the item in the warehouse as this transaction
            -- sees it (L_LAOSEIS), less what the transaction's own valid rows
            -- move (L_LAOSEIS_OMA), less what the other rows moved after the
            -- date or on no date, less the stock row given: only the rows after
            -- the date are read, not the item's whole history.
            SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = :ART_ID AND S.LADU_ID = :LADU_ID INTO :JAAK;
            SELECT COALESCE(:JAAK, 0) - COALESCE(SUM(O.KOGUS), 0)
                FROM L_LAOSEIS_OMA O WHERE O.ART_ID = :ART_ID AND O.LADU_ID = :LADU_ID
                INTO :JAAK;
            SELECT :JAAK - COALESCE(SUM(X.KOGUS), 0) FROM (
                    SELECT R.L_DOK_READ_ID AS ID, R.KOGUS AS KOGUS FROM L_DOK_READ R
                        WHERE R.ART_ID = :ART_ID AND R.SIHT_LADU = :LADU_ID AND R.DOK_KUUP > :D
                            AND R.STATE = 0 AND R.MUUDAB_LADU = 1
                        PLAN (R INDEX (IX_L_DOK_READ_ART_SIHT))
                    UNION ALL
                    SELECT R.L_DOK_READ_ID, R.KOGUS FROM L_DOK_READ R
                        WHERE R.ART_ID = :ART_ID AND R.SIHT_LADU = :LADU_ID AND R.DOK_KUUP IS NULL
                            AND R.STATE = 0 AND R.MUUDAB_LADU = 1
                        PLAN (R INDEX (IX_L_DOK_READ_ART_SIHT))
                    UNION ALL
                    SELECT R.L_DOK_READ_ID, -R.KOGUS FROM L_DOK_READ R
                        WHERE R.ART_ID = :ART_ID AND R.LAHTE_LADU = :LADU_ID AND R.DOK_KUUP > :D
                            AND R.STATE = 0 AND R.MUUDAB_LADU = 1
                        PLAN (R INDEX (IX_L_DOK_READ_ART_LAHTE))
                    UNION ALL
                    SELECT R.L_DOK_READ_ID, -R.KOGUS FROM L_DOK_READ R
                        WHERE R.ART_ID = :ART_ID AND R.LAHTE_LADU = :LADU_ID AND R.DOK_KUUP IS NULL
                            AND R.STATE = 0 AND R.MUUDAB_LADU = 1
                        PLAN (R INDEX (IX_L_DOK_READ_ART_LAHTE))
                    UNION ALL
                    SELECT R.L_DOK_READ_ID, IIF(R.SIHT_LADU = :LADU_ID, R.KOGUS, 0) - IIF(R.LAHTE_LADU = :LADU_ID, R.KOGUS, 0)
                        FROM L_DOK_READ R
                        WHERE R.L_DOK_READ_ID = :L_DOK_READ_ID AND R.ART_ID = :ART_ID AND R.DOK_KUUP <= :D
                            AND R.STATE = 0 AND R.MUUDAB_LADU = 1) X
                WHERE NOT EXISTS (SELECT 1 FROM L_LAOSEIS_OMA O WHERE O.L_DOK_READ_ID = X.ID)
                INTO :JAAK;
        END
        ELSE
        BEGIN
            -- A batch has no kept stock: what came in and what went out apart,
            -- each through its own index of item, warehouse and date (one
            -- statement with both warehouses read every row of the item).
            SELECT SUM(R.KOGUS)
                FROM L_DOK_READ R
                WHERE R.ART_ID = :ART_ID AND R.SIHT_LADU = :LADU_ID AND R.DOK_KUUP <= :D AND R.STATE = 0
                    AND R.MUUDAB_LADU = 1 AND R.SN_NUM = :SN
                    AND R.L_DOK_READ_ID <> COALESCE(:L_DOK_READ_ID, 0) AND R.RDB$RECORD_VERSION <> CURRENT_TRANSACTION
                PLAN (R INDEX (IX_L_DOK_READ_ART_SIHT))
                INTO :JAAK;
            SELECT COALESCE(:JAAK, 0) - COALESCE(SUM(R.KOGUS), 0)
                FROM L_DOK_READ R
                WHERE R.ART_ID = :ART_ID AND R.LAHTE_LADU = :LADU_ID AND R.DOK_KUUP <= :D AND R.STATE = 0
                    AND R.MUUDAB_LADU = 1 AND R.SN_NUM = :SN
                    AND R.L_DOK_READ_ID <> COALESCE(:L_DOK_READ_ID, 0) AND R.RDB$RECORD_VERSION <> CURRENT_TRANSACTION
                PLAN (R INDEX (IX_L_DOK_READ_ART_LAHTE))
                INTO :JAAK;
        END
        IF (COALESCE(JAAK, 0) < KOGUS) THEN
        BEGIN
            KOKKU_SUMMA = -4;
            SUSPEND;
            EXIT;
        END
    END
    SELECT U.YHIKU_SOETUS FROM INV_YHIKU_SOETUS(:ART_ID, :LADU_ID, :D) U INTO :YHIK;
    KOKKU_SUMMA = CAST(KOGUS * COALESCE(YHIK, 0) AS NUMERIC(18,2));
    POHI = IIF(D < DATE '2011-01-01', 'EEK', 'EUR');
    IF (NULLIF(TRIM(VAL_KOOD), '') IS NOT NULL AND TRIM(VAL_KOOD) <> POHI) THEN
        KOKKU_SUMMA = ESITUS_SUM4(D, POHI, TRIM(VAL_KOOD), KOKKU_SUMMA);
    SUSPEND;
END^

SET TERM ; ^

GRANT SELECT ON ARTIKKEL TO PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA;
GRANT SELECT ON PARTNER TO PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA;
GRANT SELECT ON L_DOK_READ TO PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA;
GRANT EXECUTE ON PROCEDURE INV_YHIKU_SOETUS TO PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA;
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA;
GRANT EXECUTE ON PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA TO ROLE ACCOUNTANT;
GRANT SELECT ON ARTIKKEL TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON OMA_LADU TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON INV_PAIS TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON INV_READ TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON L_DOK_READ TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON L_LAOSEIS TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT SELECT ON L_LAOSEIS_OMA TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT EXECUTE ON PROCEDURE TAGASTATUD_ART_SOETUS_SUMMA TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT EXECUTE ON PROCEDURE INV_YHIKU_SOETUS TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PROCEDURE ART_SOETUS_SUMMA_INT;
GRANT EXECUTE ON PROCEDURE ART_SOETUS_SUMMA_INT TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE ART_SOETUS_SUMMA_INT TO ROLE ACCOUNTANT;
-- The cost-calculation errors report asks it for the cost of every sales row
-- it examines; it only reads, so the read-only role runs that report too.
GRANT EXECUTE ON PROCEDURE ART_SOETUS_SUMMA_INT TO ROLE LUGEJA;
