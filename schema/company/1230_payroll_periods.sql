SET TERM ^ ;
-- New payroll periods and the summary rows of calculation cards. Periods
-- never overlap: the check runs in the database, for the procedure that
-- makes a period and for every other insert or change of a period row, and
-- the writers queue on one row so that two users cannot both pass the check
-- with overlapping ranges before either has committed.

CREATE EXCEPTION E_PALGAPERIOOD_KATTUB 'Kattumine olemasoleva palgaperioodiga!'^

-- One row; every writer of a period updates it first. With no-wait
-- transactions the second writer fails at once instead of passing the
-- overlap check beside an uncommitted period.
CREATE TABLE PALGA_PERIOODID_JARJEKORD (
    ID     SMALLINT NOT NULL,
    MUUDA  INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PALGA_PERIOODID_JARJEKORD PRIMARY KEY (ID)
)^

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
