-- Confirming a stock document with fewer writes: the stock check is one
-- statement over the document's own rows, and the rows are written once.
--
-- When none of the version's rows moves stock yet (the usual case: a new or
-- corrected version), the rows are made valid in one update that also stores
-- each row's stock after the document, and the stock is then added once per
-- item and warehouse instead of once per row by the trigger of the rows. The
-- trigger is told to leave that version's rows alone through a context value
-- of the transaction, which is cleared again however the procedure ends.
-- Any other case takes the former way, row by row.

SET TERM ^ ;

CREATE OR ALTER TRIGGER L_DOK_READ_LAOSEIS FOR L_DOK_READ ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
    IF (UPDATING AND NEW.STATE IS NOT DISTINCT FROM OLD.STATE
        AND NEW.MUUDAB_LADU IS NOT DISTINCT FROM OLD.MUUDAB_LADU AND NEW.ART_ID IS NOT DISTINCT FROM OLD.ART_ID
        AND NEW.KOGUS IS NOT DISTINCT FROM OLD.KOGUS AND NEW.SIHT_LADU IS NOT DISTINCT FROM OLD.SIHT_LADU
        AND NEW.LAHTE_LADU IS NOT DISTINCT FROM OLD.LAHTE_LADU) THEN
        EXIT;
    -- The confirm of this version adds its stock itself, per item.
    IF (UPDATING AND OLD.STATE <> 0
        AND RDB$GET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS') = CAST(NEW.L_DOK_HEAD_ID AS VARCHAR(12))) THEN
        EXIT;
    IF (NOT INSERTING) THEN
        IF (OLD.STATE = 0 AND OLD.MUUDAB_LADU = 1) THEN
        BEGIN
            EXECUTE PROCEDURE L_LAOSEIS_LISA(OLD.ART_ID, OLD.SIHT_LADU, -OLD.KOGUS);
            EXECUTE PROCEDURE L_LAOSEIS_LISA(OLD.ART_ID, OLD.LAHTE_LADU, OLD.KOGUS);
        END
    IF (NOT DELETING) THEN
        IF (NEW.STATE = 0 AND NEW.MUUDAB_LADU = 1) THEN
        BEGIN
            EXECUTE PROCEDURE L_LAOSEIS_LISA(NEW.ART_ID, NEW.SIHT_LADU, NEW.KOGUS);
            EXECUTE PROCEDURE L_LAOSEIS_LISA(NEW.ART_ID, NEW.LAHTE_LADU, -NEW.KOGUS);
        END
END^

-- The same answers as before. The stock check: for every item the document
-- takes out of a warehouse, the kept stock, less what the version's own
-- valid rows moved, plus what the document brings into that warehouse, less
-- what it takes out, must not be negative.
ALTER PROCEDURE POST_L_DOK (HEAD_ID INTEGER)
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
    IF (ST NOT IN (3, 5)) THEN
        RESULT = -2;
    ELSE IF (EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND COALESCE(R.RIDA_KMS_ERI, 0) = 3)
             AND EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND R.KM_ID IS NOT NULL
                         AND COALESCE(R.RIDA_KMS_ERI, 0) <> 3)) THEN
        RESULT = -30;
    ELSE IF (LADU_MUUTUS = 1 AND EXISTS (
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
    IF (ST = 3) THEN
        FOR SELECT H.L_DOK_HEAD_ID FROM L_DOK_HEAD H
            WHERE H.DOK_NR = :NR AND H.DOK_TYYP_KOOD = :TYYP AND H.STATE = 4 INTO :VANA
        DO BEGIN
            UPDATE L_DOK_READ R SET R.STATE = 1 WHERE R.L_DOK_HEAD_ID = :VANA;
            UPDATE L_DOK_HEAD H SET H.STATE = 1 WHERE H.L_DOK_HEAD_ID = :VANA;
        END
    UPDATE L_DOK_HEAD H SET H.STATE = 0 WHERE H.L_DOK_HEAD_ID = :HEAD_ID;
    KORRAGA = IIF(LADU_MUUTUS = 1 AND NOT EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                                                  AND R.STATE + 0 = 0), 1, 0);
    IF (KORRAGA = 1) THEN
    BEGIN
        EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', HEAD_ID);
        -- A row's stock after the document: the kept stock of its warehouse
        -- and what the whole document moves there. The rows' warehouses are
        -- worked out from columns the update does not change, so the rows
        -- already written read the same.
        UPDATE L_DOK_READ R SET R.STATE = 0, R.DOK_KUUP = :KUUP, R.PART_ID = :PART, R.MUUDAB_LADU = 1,
                R.LAHTE_LADU = IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                R.SIHT_LADU = IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT),
                R.LAOJAAK = IIF(COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                         IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)) IS NULL,
                    R.LAOJAAK,
                    COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = R.ART_ID
                        AND S.LADU_ID = COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                                 IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT))), 0)
                    + COALESCE((SELECT SUM(IIF(IIF(COALESCE(D.SIHT_LADU_ERINEV, 0) = 1, D.SIHT_LADU, :SIHT)
                                               = COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                                          IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)),
                                           D.KOGUS, 0)
                                       - IIF(IIF(COALESCE(D.LAHTE_LADU_ERINEV, 0) = 1, D.LAHTE_LADU, :LAHTE)
                                               = COALESCE(IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
                                                          IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)),
                                           D.KOGUS, 0))
                                FROM L_DOK_READ D WHERE D.L_DOK_HEAD_ID = :HEAD_ID AND D.ART_ID || '' = R.ART_ID), 0))
            WHERE R.L_DOK_HEAD_ID = :HEAD_ID;
        FOR SELECT X.ART, X.LADU, SUM(X.KOGUS) FROM (
                SELECT R.ART_ID AS ART, R.SIHT_LADU AS LADU, R.KOGUS AS KOGUS
                    FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
                UNION ALL
                SELECT R.ART_ID, R.LAHTE_LADU, -R.KOGUS FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = :HEAD_ID
            ) X GROUP BY X.ART, X.LADU INTO :ART, :LADU, :KOGUS
        DO
            EXECUTE PROCEDURE L_LAOSEIS_LISA(:ART, :LADU, :KOGUS);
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
    SUSPEND;
    WHEN ANY DO
    BEGIN
        EI_KASUTA = RDB$SET_CONTEXT('USER_TRANSACTION', 'L_LAOSEIS_KINNITUS', NULL);
        EXCEPTION;
    END
END^

SET TERM ; ^

GRANT EXECUTE ON PROCEDURE L_LAOSEIS_LISA TO PROCEDURE POST_L_DOK;
