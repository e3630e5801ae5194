-- Confirming a stock document reads only the document's own rows and one
-- stock row per item, however many documents the company already has.
--
-- The rows of one version are found by the head index: the item index would
-- otherwise be combined with it (or lead a join from the items) and walk
-- every row the item ever had.
-- Leaving out no version (ILMA_HEAD_ID 0) reads the stock row alone.

SET TERM ^ ;

ALTER PROCEDURE L_DOK_LAOJAAK (ART_ID VARCHAR(200), LADU_ID INTEGER, ILMA_HEAD_ID INTEGER)
RETURNS (JAAK NUMERIC(18,4))
AS
DECLARE VARIABLE OMA NUMERIC(18,4);
BEGIN
    JAAK = 0;
    SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = :ART_ID AND S.LADU_ID = :LADU_ID INTO :JAAK;
    JAAK = COALESCE(JAAK, 0);
    IF (COALESCE(ILMA_HEAD_ID, 0) <> 0) THEN
    BEGIN
        SELECT SUM(IIF(R.SIHT_LADU = :LADU_ID, R.KOGUS, 0)) - SUM(IIF(R.LAHTE_LADU = :LADU_ID, R.KOGUS, 0))
            FROM L_DOK_READ R
            WHERE R.L_DOK_HEAD_ID = :ILMA_HEAD_ID AND R.ART_ID || '' = :ART_ID AND R.STATE + 0 = 0
                AND R.MUUDAB_LADU = 1 AND (R.SIHT_LADU = :LADU_ID OR R.LAHTE_LADU = :LADU_ID)
            INTO :OMA;
        JAAK = JAAK - COALESCE(OMA, 0);
    END
    SUSPEND;
END^

-- The same answers as before with fewer passes over the rows: the head's
-- values are read once, the stock check works out the rows' warehouses
-- itself, one update then stores state, date, partner, switch and
-- warehouses, and the corrected versions are found through the number
-- index.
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
DECLARE VARIABLE RLAHTE INTEGER;
DECLARE VARIABLE KOGUS NUMERIC(18,4);
DECLARE VARIABLE SISSE NUMERIC(18,4);
DECLARE VARIABLE JAAK NUMERIC(18,4);
DECLARE VARIABLE VANA INTEGER;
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
    IF (RESULT <> 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    -- The rows' warehouses as posting will store them: the head's, unless
    -- the row names its own.
    IF (LADU_MUUTUS = 1) THEN
        FOR SELECT R.ART_ID, IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE), SUM(R.KOGUS)
            FROM L_DOK_READ R
            JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID || ''
            WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND A.LADUSTATUD = 1
            GROUP BY 1, 2 INTO :ART, :RLAHTE, :KOGUS
        DO BEGIN
            IF (RLAHTE IS NOT NULL) THEN
            BEGIN
                SELECT J.JAAK FROM L_DOK_LAOJAAK(:ART, :RLAHTE, :HEAD_ID) J INTO :JAAK;
                -- Incoming rows of the same document into the same warehouse count.
                SELECT SUM(R.KOGUS) FROM L_DOK_READ R
                    WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND R.ART_ID || '' = :ART
                        AND IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT) = :RLAHTE
                    INTO :SISSE;
                IF (JAAK + COALESCE(SISSE, 0) - KOGUS < 0) THEN
                    RESULT = -20;
            END
        END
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
    UPDATE L_DOK_READ R SET R.STATE = 0, R.DOK_KUUP = :KUUP, R.PART_ID = :PART, R.MUUDAB_LADU = :LADU_MUUTUS,
            R.LAHTE_LADU = IIF(COALESCE(R.LAHTE_LADU_ERINEV, 0) = 1, R.LAHTE_LADU, :LAHTE),
            R.SIHT_LADU = IIF(COALESCE(R.SIHT_LADU_ERINEV, 0) = 1, R.SIHT_LADU, :SIHT)
        WHERE R.L_DOK_HEAD_ID = :HEAD_ID;
    -- The stock after the document, straight from the kept stock.
    UPDATE L_DOK_READ R SET R.LAOJAAK = COALESCE((SELECT S.KOGUS FROM L_LAOSEIS S WHERE S.ART_ID = R.ART_ID
            AND S.LADU_ID = COALESCE(R.LAHTE_LADU, R.SIHT_LADU)), 0)
        WHERE R.L_DOK_HEAD_ID = :HEAD_ID AND COALESCE(R.LAHTE_LADU, R.SIHT_LADU) IS NOT NULL;
    SUSPEND;
END^

SET TERM ; ^

-- The next number of a document type is the first entry of a descending
-- index, not the largest of all the type's entries.
CREATE DESCENDING INDEX IX_KANDE_HEAD_DOK_DESC ON KANDE_HEAD (DOK_TYYP, DOK_NR);

-- The open amounts of a partner read the partner's documents only.
CREATE INDEX IX_L_DOK_HEAD_PART ON L_DOK_HEAD (PART_ID, STATE);

GRANT SELECT ON L_LAOSEIS TO PROCEDURE POST_L_DOK;
