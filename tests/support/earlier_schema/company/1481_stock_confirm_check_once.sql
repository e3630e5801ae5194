-- Confirming a stock document that no valid row of its version moves yet
-- checks the stock while it adds it: the rows are grouped by item and
-- warehouse once instead of twice, and a warehouse left short undoes the
-- whole confirm (the block's changes) with the same answer -20 as before.

CREATE EXCEPTION E_L_DOK_LAOSEIS 'Laoseis ei luba laodokumenti kinnitada';

SET TERM ^ ;

CREATE OR ALTER PROCEDURE POST_L_DOK (HEAD_ID INTEGER)
RETURNS (RESULT INTEGER)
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
    ELSE IF (LADU_MUUTUS = 1 AND KEHTIVAID = 1 AND EXISTS (
        SELECT 1 FROM (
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
              + G.NETO < 0)) THEN
        RESULT = -20;
    IF (RESULT <> 0) THEN
    BEGIN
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
                IF (VALJA = 1 AND LADU IS NOT NULL
                    AND EXISTS (SELECT 1 FROM ARTIKKEL A WHERE A.ART_ID = :ART AND A.LADUSTATUD = 1)
                    AND COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = :ART AND S.LADU_ID = :LADU), 0)
                        < 0) THEN
                    EXCEPTION E_L_DOK_LAOSEIS;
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
