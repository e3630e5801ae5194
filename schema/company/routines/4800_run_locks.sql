SET TERM ^ ;
-- Takes the run of LUKU_VOTI for the calling transaction, which keeps it
-- until it ends (the caller holds that transaction open for the whole run
-- and rolls it back at the end). VOETUD 1: taken, and the run is written as
-- this user's; VOETUD 0: another run holds it, KASUTAJA and ALGUS tell whose
-- and since when. The row lock itself is the lock: it is never committed,
-- so no stale lock outlives the run's attachment.
CREATE OR ALTER PROCEDURE ARVUTUS_LUKUSTA (LUKU_VOTI VARCHAR(40))
RETURNS (VOETUD SMALLINT, KASUTAJA VARCHAR(63), ALGUS TIMESTAMP)
AS
BEGIN
    VOETUD = 0;
    -- The key's row exists committed before anyone locks it; two first
    -- runs meeting here leave it to the one that inserted.
    IF (NOT EXISTS (SELECT 1 FROM ARVUTUSE_LUKUD L WHERE L.LUKU_VOTI = :LUKU_VOTI)) THEN
    BEGIN
        IN AUTONOMOUS TRANSACTION DO
            INSERT INTO ARVUTUSE_LUKUD (LUKU_VOTI) VALUES (:LUKU_VOTI);
        WHEN ANY DO
        BEGIN
        END
    END
    BEGIN
        UPDATE ARVUTUSE_LUKUD L SET L.VOETUD = CURRENT_TIMESTAMP WHERE L.LUKU_VOTI = :LUKU_VOTI;
        -- No row: another first run's insert is not committed yet (its
        -- insert refused ours), so that run holds the key.
        IF (ROW_COUNT = 1) THEN
            VOETUD = 1;
        WHEN GDSCODE lock_conflict, GDSCODE update_conflict, GDSCODE deadlock DO
            VOETUD = 0;
    END
    IF (VOETUD = 1) THEN
    BEGIN
        KASUTAJA = CURRENT_USER;
        ALGUS = CURRENT_TIMESTAMP;
        -- Only the holder writes here, so this step meets no one.
        IN AUTONOMOUS TRANSACTION DO
            UPDATE OR INSERT INTO ARVUTUSE_LUKU_INFO (LUKU_VOTI, KASUTAJA, ALGUS)
                VALUES (:LUKU_VOTI, :KASUTAJA, :ALGUS) MATCHING (LUKU_VOTI);
    END
    ELSE
        SELECT I.KASUTAJA, I.ALGUS FROM ARVUTUSE_LUKU_INFO I WHERE I.LUKU_VOTI = :LUKU_VOTI
            INTO :KASUTAJA, :ALGUS;
    SUSPEND;
END^

-- A person's valid main card of a period is one: the key is the person and
-- the period while the card is valid and main, else NULL; the unique index
-- refuses a second one written at the same time, the look-up one written
-- before the key existed. The look-up reads the person's index alone: with
-- the period's beside it every card made valid read the index entries of
-- all the period's cards.
CREATE OR ALTER TRIGGER PALGA_AK_HEAD_PEAKAART FOR PALGA_AK_HEAD ACTIVE BEFORE INSERT OR UPDATE POSITION 5
AS
BEGIN
    IF (NEW.STATE = 0 AND COALESCE(NEW.LISAKAART, 0) = 0) THEN
    BEGIN
        NEW.KEHTIV_PEAKAART = NEW.I_K_ID || '/' || NEW.P_PER_ID;
        IF (EXISTS (SELECT 1 FROM PALGA_AK_HEAD H WHERE H.I_K_ID = NEW.I_K_ID AND H.P_PER_ID + 0 = NEW.P_PER_ID
                    AND H.STATE = 0 AND COALESCE(H.LISAKAART, 0) = 0
                    AND H.PALGA_AK_HEAD_ID <> NEW.PALGA_AK_HEAD_ID AND H.PALGA_AK_NR <> NEW.PALGA_AK_NR)) THEN
            EXCEPTION E_TOPELT_PEAKAART;
    END
    ELSE
        NEW.KEHTIV_PEAKAART = NULL;
END^

-- An asset has one depreciation act of a date that is not deleted: a
-- second run of the same month finds it instead of making another.
CREATE OR ALTER TRIGGER PV_AKT_HEAD_AMORT_VOTI FOR PV_AKT_HEAD ACTIVE BEFORE INSERT OR UPDATE POSITION 5
AS
BEGIN
    IF (NEW.PV_AKTI_LIIK = 4 AND NEW.DELETED IS NULL AND NEW.PV_ID IS NOT NULL) THEN
    BEGIN
        NEW.AMORT_AKT_VOTI = NEW.PV_ID || '/' || DATEDIFF(DAY FROM DATE '1900-01-01' TO NEW.DOK_KUUP);
        IF (EXISTS (SELECT 1 FROM PV_AKT_HEAD A WHERE A.PV_ID = NEW.PV_ID AND A.DOK_KUUP = NEW.DOK_KUUP
                    AND A.PV_AKTI_LIIK = 4 AND A.DELETED IS NULL
                    AND A.PV_AKT_HEAD_ID <> NEW.PV_AKT_HEAD_ID)) THEN
            EXCEPTION E_TOPELT_AMORDIAKT;
    END
    ELSE
        NEW.AMORT_AKT_VOTI = NULL;
END^
SET TERM ; ^

GRANT SELECT, INSERT, UPDATE ON ARVUTUSE_LUKUD TO PROCEDURE ARVUTUS_LUKUSTA;
GRANT SELECT, INSERT, UPDATE ON ARVUTUSE_LUKU_INFO TO PROCEDURE ARVUTUS_LUKUSTA;
GRANT EXECUTE ON PROCEDURE ARVUTUS_LUKUSTA TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE ARVUTUS_LUKUSTA TO ROLE ACCOUNTANT;
GRANT SELECT ON PALGA_AK_HEAD TO TRIGGER PALGA_AK_HEAD_PEAKAART;
GRANT USAGE ON EXCEPTION E_TOPELT_PEAKAART TO TRIGGER PALGA_AK_HEAD_PEAKAART;
GRANT SELECT ON PV_AKT_HEAD TO TRIGGER PV_AKT_HEAD_AMORT_VOTI;
GRANT USAGE ON EXCEPTION E_TOPELT_AMORDIAKT TO TRIGGER PV_AKT_HEAD_AMORT_VOTI;
