SET TERM ^ ;
-- A confirm that stock refuses (-20) tells which item and warehouse fall
-- short: the first of them by item and warehouse, with its name, the
-- warehouse's name, the stock there before the document and the quantity
-- the document takes out of it (what it brings into the same warehouse
-- counted against it). Every other answer leaves these empty. The checks
-- and the changes of the confirm are as before.



-- The names a refused confirm shows: the item's and the warehouse's; empty
-- for what is not named.
CREATE OR ALTER PROCEDURE L_DOK_PUUDU_NIMED (ART_ID VARCHAR(200), LADU_ID INTEGER)
RETURNS (ART_NIMI VARCHAR(200), LADU_NIMI VARCHAR(100))
AS
BEGIN
    ART_NIMI = NULL;
    LADU_NIMI = NULL;
    IF (ART_ID IS NOT NULL) THEN
        SELECT A.NIMI FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID INTO :ART_NIMI;
    IF (LADU_ID IS NOT NULL) THEN
        SELECT L.LADU_NIMI FROM OMA_LADU L WHERE L.LADU_ID = :LADU_ID INTO :LADU_NIMI;
END^

-- The same answers as before with fewer passes over the rows: the head's
-- values are read once, the stock check works out the rows' warehouses
-- itself, one update then stores state, date, partner, switch and
-- warehouses, and the corrected versions are found through the number
-- index.
-- Confirming a stock document asks once whether any of the version's rows
-- already moves stock. Usually none does (a new or corrected version): the
-- stock check then reads the rows twice instead of four times, and the
-- rows are made valid per item as before. The answers are the same.

CREATE OR ALTER PROCEDURE POST_L_DOK (HEAD_ID INTEGER)
RETURNS (RESULT INTEGER, PUUDU_ART_ID VARCHAR(200), PUUDU_ART_NIMI VARCHAR(200), PUUDU_LADU_ID INTEGER,
         PUUDU_LADU_NIMI VARCHAR(100), PUUDU_LAOSEIS NUMERIC(18,4), PUUDU_KOGUS NUMERIC(18,4))
AS
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE TYYP CHAR(10);
DECLARE VARIABLE ST INTEGER;
DECLARE VARIABLE LADU_MUUTUS INTEGER;
DECLARE VARIABLE LAHTE INTEGER;
DECLARE VARIABLE SIHT INTEGER;
DECLARE VARIABLE KUUP DATE;
DECLARE VARIABLE PART INTEGER;
DECLARE VARIABLE ART VARCHAR(200);
DECLARE VARIABLE LADU INTEGER;
DECLARE VARIABLE KOGUS NUMERIC(18,4);
DECLARE VARIABLE VANA INTEGER;
DECLARE VARIABLE KORRAGA SMALLINT;
DECLARE VARIABLE EI_KASUTA INTEGER;
DECLARE VARIABLE KEHTIVAID SMALLINT;
DECLARE VARIABLE VALJA SMALLINT;
DECLARE VARIABLE ALLIKAS INTEGER;
DECLARE VARIABLE KASSAMYYK SMALLINT;
BEGIN
    RESULT = -5;
    SELECT H.DOK_NR, H.DOK_TYYP_KOOD, H.STATE, COALESCE(H.MUUDAB_LADU, 0), H.LAHTE_LADU, H.SIHT_LADU,
            H.DOK_KUUP, H.PART_ID
        FROM L_DOK_HEAD H WHERE H.L_DOK_HEAD_ID = :HEAD_ID
        INTO :NR, :TYYP, :ST, :LADU_MUUTUS, :LAHTE, :SIHT, :KUUP, :PART;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    RESULT = 0;
    -- A shop's day made from its tills' sales (any version of it) records
    -- goods that have left the shop already: its confirm moves the stock
    -- even below zero rather than refuse what was sold, and the sales into
    -- negative stock show in the costing report.
    KASSAMYYK = 0;
    IF (TYYP = 'MYA' AND EXISTS (SELECT 1 FROM L_DOK_HEAD K JOIN KASSA_MYYGID M ON M.L_DOK_HEAD_ID = K.L_DOK_HEAD_ID
                                 WHERE K.DOK_NR = :NR AND K.DOK_TYYP_KOOD = :TYYP)) THEN
        KASSAMYYK = 1;
    -- Whether any of the version's rows already moves stock: asked once,
    -- for the stock check and for the way the rows are made valid.
    KEHTIVAID = 0;
    IF (LADU_MUUTUS = 1 AND ST IN (3, 5) AND EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                                                     AND R.STATE + 0 = 0)) THEN
        KEHTIVAID = 1;
    IF (ST NOT IN (3, 5)) THEN
        RESULT = -2;
    ELSE IF (EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND COALESCE(R.RIDA_KMS_ERI, 0) = 3)
             AND EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND R.KM_ID IS NOT NULL
                         AND COALESCE(R.RIDA_KMS_ERI, 0) <> 3)) THEN
        RESULT = -30;
    ELSE IF (LADU_MUUTUS = 1 AND KEHTIVAID = 1 AND KASSAMYYK = 0) THEN
    BEGIN
        SELECT FIRST 1 G.ART, G.LADU,
                COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = G.ART AND S.LADU_ID = G.LADU), 0),
                -G.NETO
            FROM (
                SELECT X.ART, X.LADU, SUM(X.KOGUS) AS NETO, MAX(X.VALJA) AS VALJA FROM (
                    SELECT R.ART_ID AS ART, IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE) AS LADU,
                            -R.KOGUS AS KOGUS, 1 AS VALJA
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                    UNION ALL
                    SELECT R.ART_ID, IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT), R.KOGUS, 0
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                    UNION ALL
                    SELECT R.ART_ID, R.SIHT_LADU, -R.KOGUS, 0
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND R.STATE + 0 = 0 AND R.MUUDAB_LADU = 1
                    UNION ALL
                    SELECT R.ART_ID, R.LAHTE_LADU, R.KOGUS, 0
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND R.STATE + 0 = 0 AND R.MUUDAB_LADU = 1
                ) X GROUP BY X.ART, X.LADU) G
            JOIN ARTIKKEL A ON A.ART_ID = G.ART
            WHERE G.VALJA = 1 AND G.LADU IS NOT NULL AND A.LADUSTATUD = 1
              AND COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = G.ART AND S.LADU_ID = G.LADU), 0)
                  + G.NETO < 0
            ORDER BY G.ART, G.LADU
            INTO :PUUDU_ART_ID, :PUUDU_LADU_ID, :PUUDU_LAOSEIS, :PUUDU_KOGUS;
        IF (ROW_COUNT > 0) THEN
            RESULT = -20;
    END
    IF (RESULT <> 0) THEN
    BEGIN
        EXECUTE PROCEDURE L_DOK_PUUDU_NIMED(:PUUDU_ART_ID, :PUUDU_LADU_ID) RETURNING_VALUES :PUUDU_ART_NIMI, :PUUDU_LADU_NIMI;
        SUSPEND;
        EXIT;
    END
    -- The changes of the confirm as one block: a stock check that fails
    -- while the stock is added undoes all of them.
    BEGIN
        IF (ST = 3) THEN
            FOR SELECT H.L_DOK_HEAD_ID FROM L_DOK_HEAD H
                WHERE H.DOK_NR = :NR AND H.DOK_TYYP_KOOD = :TYYP AND H.STATE = 4 INTO :VANA
            DO BEGIN
                UPDATE L_DOK_READ R SET R.STATE = 1 WHERE R.L_DOK_HEAD_ID = :VANA;
                UPDATE L_DOK_HEAD H SET H.STATE = 1 WHERE H.L_DOK_HEAD_ID = :VANA;
            END
        UPDATE L_DOK_HEAD H SET H.STATE = 0 WHERE H.L_DOK_HEAD_ID = :HEAD_ID;
        -- The documents whose rows this one consolidates now name it as their
        -- consolidating document (an earlier version's mark moves to this
        -- one): only a confirmed invoice takes its sources out of the lists.
        -- Walked from this document's rows, so a confirmation never scans
        -- every document head.
        FOR SELECT DISTINCT SR.L_DOK_HEAD_ID FROM L_DOK_READ R
                JOIN L_DOK_READ SR ON SR.L_DOK_READ_ID = R.KOONDATAV_DOK
                WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                INTO :ALLIKAS DO
            UPDATE L_DOK_HEAD S SET S.KOONDAV_DOK = :HEAD_ID
                WHERE S.L_DOK_HEAD_ID = :ALLIKAS
                  AND (S.KOONDAV_DOK IS NULL OR NOT EXISTS (SELECT 1 FROM L_DOK_HEAD K
                                                            WHERE K.L_DOK_HEAD_ID = S.KOONDAV_DOK AND K.STATE = 0));
        KORRAGA = IIF(LADU_MUUTUS = 1 AND KEHTIVAID = 0, 1, 0);
        IF (KORRAGA = 1) THEN
        BEGIN
            EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', HEAD_ID);
            -- The stock first, per item and warehouse the rows will name ...
            FOR SELECT X.ART, X.LADU, SUM(X.KOGUS), MAX(X.VALJA) FROM (
                    SELECT R.ART_ID AS ART, IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT) AS LADU,
                            R.KOGUS AS KOGUS, 0 AS VALJA
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                    UNION ALL
                    SELECT R.ART_ID, IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE), -R.KOGUS, 1
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                ) X GROUP BY X.ART, X.LADU INTO :ART, :LADU, :KOGUS, :VALJA
            DO
            BEGIN
                EXECUTE PROCEDURE L_LAOSEIS_LISA(:ART, :LADU, :KOGUS);
                -- A warehouse the document takes a stocked item out of must not
                -- be left short: the whole confirm is then undone.
                IF (KASSAMYYK = 0 AND VALJA = 1 AND LADU IS NOT NULL
                    AND EXISTS (SELECT 1 FROM ARTIKKEL A WHERE A.ART_ID = :ART AND A.LADUSTATUD = 1)
                    AND COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = :ART AND S.LADU_ID = :LADU), 0)
                        < 0) THEN
                BEGIN
                    -- The stock before the document and what it takes out.
                    PUUDU_ART_ID = ART;
                    PUUDU_LADU_ID = LADU;
                    PUUDU_KOGUS = -KOGUS;
                    PUUDU_LAOSEIS = COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = :ART
                                              AND S.LADU_ID = :LADU), 0) + PUUDU_KOGUS;
                    EXCEPTION E_L_DOK_LAOSEIS;
                END
            END
            -- ... then the rows, each with the stock after the document.
            UPDATE L_DOK_READ R SET R.STATE = 0, R.DOK_KUUP = :KUUP, R.PART_ID = :PART, R.MUUDAB_LADU = 1,
                    R.LAHTE_LADU = IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                    R.SIHT_LADU = IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT),
                    R.LAOJAAK = IIF(COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                             IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)) IS NULL,
                        R.LAOJAAK,
                        COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = R.ART_ID
                            AND S.LADU_ID = COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                                     IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT))), 0))
                WHERE R.L_DOK_HEAD_ID = :HEAD_ID;
            -- The rows are now this transaction's own valid ones, as the
            -- trigger notes them (none of them was valid before).
            INSERT INTO L_LAOSEIS_OMA (L_DOK_READ_ID, ART_ID, LADU_ID, KOGUS)
                SELECT X.ID, X.ART, X.LADU, X.KOGUS FROM (
                    SELECT R.L_DOK_READ_ID AS ID, R.ART_ID AS ART, R.SIHT_LADU AS LADU, COALESCE(R.KOGUS, 0) AS KOGUS
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                    UNION ALL
                    SELECT R.L_DOK_READ_ID, R.ART_ID, R.LAHTE_LADU, -COALESCE(R.KOGUS, 0)
                        FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                ) X WHERE X.ART IS NOT NULL AND X.LADU IS NOT NULL;
            EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', NULL);
        END
        ELSE
        BEGIN
            UPDATE L_DOK_READ R SET R.STATE = 0, R.DOK_KUUP = :KUUP, R.PART_ID = :PART, R.MUUDAB_LADU = :LADU_MUUTUS,
                    R.LAHTE_LADU = IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                    R.SIHT_LADU = IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)
                WHERE R.L_DOK_HEAD_ID = :HEAD_ID;
            UPDATE L_DOK_READ R SET R.LAOJAAK = COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = R.ART_ID
                    AND S.LADU_ID = COALESCE(R.LAHTE_LADU, R.SIHT_LADU)), 0)
                WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND COALESCE(R.LAHTE_LADU, R.SIHT_LADU) IS NOT NULL;
        END
        WHEN EXCEPTION E_L_DOK_LAOSEIS DO
        BEGIN
            EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', NULL);
            RESULT = -20;
            EXECUTE PROCEDURE L_DOK_PUUDU_NIMED(:PUUDU_ART_ID, :PUUDU_LADU_ID)
                RETURNING_VALUES :PUUDU_ART_NIMI, :PUUDU_LADU_NIMI;
        END
    END
    SUSPEND;
    WHEN ANY DO
    BEGIN
        EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', NULL);
        EXCEPTION;
    END
END^

SET TERM ; ^
-- The names of a refused confirm.
GRANT SELECT ON ARTIKKEL TO PROCEDURE L_DOK_PUUDU_NIMED;

GRANT SELECT ON OMA_LADU TO PROCEDURE L_DOK_PUUDU_NIMED;
GRANT SELECT, UPDATE ON L_DOK_HEAD TO PROCEDURE POST_L_DOK;
GRANT INSERT ON L_LAOSEIS_OMA TO PROCEDURE POST_L_DOK;
GRANT SELECT, UPDATE ON L_DOK_READ TO PROCEDURE POST_L_DOK;
GRANT SELECT ON ARTIKKEL TO PROCEDURE POST_L_DOK;
GRANT SELECT ON KASSA_MYYGID TO PROCEDURE POST_L_DOK;
GRANT EXECUTE ON PROCEDURE L_DOK_LAOJAAK TO PROCEDURE POST_L_DOK;
GRANT EXECUTE ON PROCEDURE POST_L_DOK TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE POST_L_DOK TO ROLE ACCOUNTANT;
GRANT SELECT ON L_LAOSEIS TO PROCEDURE POST_L_DOK;
GRANT EXECUTE ON PROCEDURE L_LAOSEIS_LISA TO PROCEDURE POST_L_DOK;
-- The stock confirm's own exception.
GRANT USAGE ON EXCEPTION E_L_DOK_LAOSEIS TO PROCEDURE POST_L_DOK;

GRANT EXECUTE ON PROCEDURE L_DOK_PUUDU_NIMED TO PROCEDURE POST_L_DOK;

