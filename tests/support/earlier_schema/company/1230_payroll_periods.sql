-- New payroll periods and the summary rows of calculation cards. Periods
-- never overlap: the check runs in the database, for the procedure that
-- makes a period and for every other insert or change of a period row, and
-- the writers queue on one row so that two users cannot both pass the check
-- with overlapping ranges before either has committed.

SET TERM ^ ;

CREATE EXCEPTION E_PALGAPERIOOD_KATTUB 'Kattumine olemasoleva palgaperioodiga!'^

-- One row; every writer of a period updates it first. With no-wait
-- transactions the second writer fails at once instead of passing the
-- overlap check beside an uncommitted period.
CREATE TABLE PALGA_PERIOODID_JARJEKORD (
    ID     SMALLINT NOT NULL,
    MUUDA  INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PALGA_PERIOODID_JARJEKORD PRIMARY KEY (ID)
)^

CREATE TRIGGER PALGA_PERIOODID_KATTUB FOR PALGA_PERIOODID ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
BEGIN
    IF (UPDATING AND NEW.P_PER_ALGUS = OLD.P_PER_ALGUS AND NEW.P_PER_LOPP = OLD.P_PER_LOPP) THEN
        EXIT;
    UPDATE PALGA_PERIOODID_JARJEKORD SET MUUDA = MUUDA + 1 WHERE ID = 1;
    IF (EXISTS (SELECT 1 FROM PALGA_PERIOODID P
                WHERE P.P_PER_ID <> NEW.P_PER_ID AND P.P_PER_ALGUS <= NEW.P_PER_LOPP
                  AND P.P_PER_LOPP >= NEW.P_PER_ALGUS)) THEN
        EXCEPTION E_PALGAPERIOOD_KATTUB;
END^

-- Makes the period P_PER_ALGUS to P_PER_LOPP and returns its id, or -1 when
-- the range overlaps an existing period (nothing is made). The base period
-- is the one the new period follows; a base that is not there is refused.
CREATE PROCEDURE UUS_PALGA_PER (P_PER_ALGUS DATE, P_PER_LOPP DATE, ALUS_P_PER_ID INTEGER)
RETURNS (UUS_P_PER_ID INTEGER)
AS
BEGIN
    IF (P_PER_ALGUS IS NULL OR P_PER_LOPP IS NULL OR P_PER_LOPP < P_PER_ALGUS) THEN
        EXCEPTION E_PALGAPERIOOD_KATTUB 'Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!';
    IF (ALUS_P_PER_ID IS NOT NULL AND ALUS_P_PER_ID > 0
        AND NOT EXISTS (SELECT 1 FROM PALGA_PERIOODID WHERE P_PER_ID = :ALUS_P_PER_ID)) THEN
        EXCEPTION E_PALGAPERIOOD_KATTUB 'Aluseks olevat palgaperioodi ei ole';
    UPDATE PALGA_PERIOODID_JARJEKORD SET MUUDA = MUUDA + 1 WHERE ID = 1;
    IF (EXISTS (SELECT 1 FROM PALGA_PERIOODID
                WHERE P_PER_ALGUS <= :P_PER_LOPP AND P_PER_LOPP >= :P_PER_ALGUS)) THEN
    BEGIN
        UUS_P_PER_ID = -1;
        SUSPEND;
        EXIT;
    END
    UUS_P_PER_ID = GEN_ID(PALGA_PERIOODID_ID_GEN, 1);
    INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_LOPETATUD)
        VALUES (:UUS_P_PER_ID, :P_PER_ALGUS, :P_PER_LOPP, 0);
    SUSPEND;
END^

-- The summed rows of a calculation card per pay type and dimensions, kept
-- by the card procedures; a card without such rows is an empty card.
CREATE TABLE PALGA_AK_KOOND (
    PALGA_AK_KOOND_ID    INTEGER NOT NULL,
    PALGA_AK_HEAD_ID     INTEGER NOT NULL,
    TOOTASU_LIIGID_KOOD  CHAR(10),
    VAL_KOOD             CHAR(3) NOT NULL,
    ARVESTATUD_VAL       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    OBJKL_KOOD           VARCHAR(20),
    OBJKL_KOOD_2         VARCHAR(20),
    OBJKL_KOOD_3         VARCHAR(20),
    PROJEKT_ID           INTEGER,
    LEPING_ID            INTEGER,
    CONSTRAINT PK_PALGA_AK_KOOND PRIMARY KEY (PALGA_AK_KOOND_ID),
    CONSTRAINT FK_PALGA_AK_KOOND_HEAD FOREIGN KEY (PALGA_AK_HEAD_ID)
        REFERENCES PALGA_AK_HEAD (PALGA_AK_HEAD_ID) ON DELETE CASCADE,
    CONSTRAINT FK_PALGA_AK_KOOND_TTLS FOREIGN KEY (TOOTASU_LIIGID_KOOD)
        REFERENCES TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD)
)^
CREATE GENERATOR PALGA_AK_KOOND_ID_GEN^
CREATE INDEX IX_PALGA_AK_KOOND_HEAD ON PALGA_AK_KOOND (PALGA_AK_HEAD_ID)^

SET TERM ; ^
