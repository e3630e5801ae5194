-- The calculation card's own procedures: a new or edited version of a card
-- becomes valid (POST_PALGA_AK) or is given up (CANCEL_PALGA_AK), and the
-- card's totals per currency follow its rows (ARVUTA_PALGA_AK_KOKKU). The
-- products a period's persons made become work units
-- (ARVUTA_P_PER_TOO_YHIKUD). A card of a confirmed period is refused.
--
-- Rows made by a card's own computation carry MASINA_TEHTUD 1; rows typed
-- by hand keep 0 and survive a new computation.

ALTER TABLE PALGA_AK_READ ADD MASINA_TEHTUD SMALLINT DEFAULT 0;
-- The work units that came from products carry this mark, so a new
-- conversion replaces them and leaves the typed ones alone.
ALTER TABLE TEHTUD_TOOYHIKUID ADD TOOTEST SMALLINT DEFAULT 0;

SET TERM ^ ;

CREATE PROCEDURE ARVUTA_PALGA_AK_KOKKU (PALGA_AK_HEAD_ID INTEGER)
AS
BEGIN
    DELETE FROM PALGA_AK_KOKKU WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID;
    INSERT INTO PALGA_AK_KOKKU (PALGA_AK_HEAD_ID, VAL_KOOD, BRUTO, KINNI, NETO)
        SELECT :PALGA_AK_HEAD_ID, VAL_KOOD,
               COALESCE(SUM(IIF(SUMMA > 0, SUMMA, 0)), 0),
               COALESCE(SUM(IIF(SUMMA < 0, -SUMMA, 0)), 0),
               COALESCE(SUM(SUMMA), 0)
        FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID
        GROUP BY VAL_KOOD;
END^

-- A version in state 3 (edited) or 5 (new) becomes valid; the version it
-- was copied from (4) becomes corrected and its id is answered (0 for a
-- new card). A valid card is only given its totals again. Any other state
-- answers -1.
CREATE PROCEDURE POST_PALGA_AK (PALGA_AK_HEAD_ID INTEGER)
RETURNS (OLD_ID INTEGER)
AS
DECLARE VARIABLE ST SMALLINT;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE PER INTEGER;
BEGIN
    OLD_ID = -1;
    SELECT STATE, PALGA_AK_NR, P_PER_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID
        INTO :ST, :NR, :PER;
    IF (ST IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END
    -- The head's update asks the period lock; a valid card, whose head is
    -- not written, asks it here.
    IF (ST IN (3, 5)) THEN
    BEGIN
        OLD_ID = 0;
        -- Only an edited version has a saved one waiting (state 4).
        IF (ST = 3) THEN
        BEGIN
            SELECT FIRST 1 PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = :NR AND STATE = 4
                INTO :OLD_ID;
            UPDATE PALGA_AK_HEAD SET STATE = 1 WHERE PALGA_AK_NR = :NR AND STATE = 4;
        END
        UPDATE PALGA_AK_HEAD SET STATE = 0 WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID;
    END
    ELSE IF (ST = 0) THEN
    BEGIN
        EXECUTE PROCEDURE KONTROLLI_P_PER_ID_LUKUS :PER;
        OLD_ID = 0;
    END
    IF (OLD_ID >= 0) THEN
        EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :PALGA_AK_HEAD_ID;
    SUSPEND;
END^

-- A new card (5) is removed with its rows; an edited version (3) is removed
-- and the version in state 4 becomes valid again and is answered. Any other
-- state (or no such card) answers -1.
CREATE PROCEDURE CANCEL_PALGA_AK (PALGA_AK_HEAD_ID INTEGER)
RETURNS (OLD_ID INTEGER)
AS
DECLARE VARIABLE ST SMALLINT;
DECLARE VARIABLE NR INTEGER;
BEGIN
    OLD_ID = -1;
    SELECT STATE, PALGA_AK_NR FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID INTO :ST, :NR;
    IF (ST = 5) THEN
    BEGIN
        DELETE FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID;
        OLD_ID = 0;
    END
    ELSE IF (ST = 3) THEN
    BEGIN
        DELETE FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :PALGA_AK_HEAD_ID;
        OLD_ID = 0;
        SELECT FIRST 1 PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = :NR AND STATE = 4 INTO :OLD_ID;
        UPDATE PALGA_AK_HEAD SET STATE = 0 WHERE PALGA_AK_NR = :NR AND STATE = 4;
    END
    SUSPEND;
END^

-- The products of the period's persons as work units: each product's
-- quantity times the units one product counts, replacing the earlier
-- conversion of the period. The schedules script made the procedure; the
-- card run needs it to refuse a confirmed period and to mark its rows, so
-- it is redefined here (rows typed or imported stay).
ALTER PROCEDURE ARVUTA_P_PER_TOO_YHIKUD (P_PER_ID INTEGER)
AS
BEGIN
    EXECUTE PROCEDURE KONTROLLI_P_PER_ID_LUKUS :P_PER_ID;
    DELETE FROM TEHTUD_TOOYHIKUID WHERE P_PER_ID = :P_PER_ID AND (TOOTEST = 1 OR TT_ID IS NOT NULL);
    INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, P_PER_ID, ISIK_ID, TOO_YHIK_KOOD, TTY_KOGUS, TTY_SELGITUS, TT_ID, TOOTEST)
        SELECT GEN_ID(TEHTUD_TOOYHIKUID_ID_GEN, 1), T.P_PER_ID, T.ISIK_ID, Y.TOO_YHIK_KOOD,
               T.TT_KOGUS * COALESCE(Y.TOO_YHIKU_KOGUS, 1), T.TT_SELGITUS, T.TT_ID, 1
        FROM TEHTUD_TOOTEID T JOIN TOOTE_YHIKUD Y ON Y.TOOTE_YHIK_KOOD = T.TOOTE_YHIK_KOOD
        WHERE T.P_PER_ID = :P_PER_ID AND Y.TOO_YHIK_KOOD IS NOT NULL;
END^

SET TERM ; ^
