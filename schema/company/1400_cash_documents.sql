-- Cash documents: the company's own cash boxes and one row per version of
-- a cash receipt, disbursement or transfer. Every change of a version's
-- state goes through the procedures below.
--
-- UUS_R_DOK: a new document (STATE 5, VERSIOON 1). DOK_NR 0 or less takes
--   the next number of the document type (DOK_TYYP_NUMBRID, shared with
--   the journal's and the stock documents' numbering).
-- EDIT_R_DOK: a copy of the valid version (STATE 0) for editing with the
--   next VERSIOON and STATE 3; the original waits in STATE 4. NEW_ID -5 no
--   such version, -6 deleted, -7 corrected, -8 credited by another
--   document, -4 already being edited, -2 a new or edited version.
-- CANCEL_R_DOK: a new version is removed (PREV_ID 0); an edited copy is
--   removed and the version it came from is valid again (PREV_ID its id);
--   other states answer -2, an unknown id -5.
-- POST_R_DOK: a new or edited version becomes valid; the version it
--   replaced becomes corrected (STATE 1).
-- KUSTUTA_R_DOK: a valid or new version is marked deleted (STATE 2) with
--   DELETED and DELETED_BY; DELETE_RESULT -5 unknown, -6 deleted,
--   -7 corrected, -4 being edited.
CREATE TABLE OMA_KASSAD (
    KASSA_ID    INTEGER NOT NULL,
    KASSA_NIMI  VARCHAR(100),
    KAS_KOOD    CHAR(10),
    CONSTRAINT PK_OMA_KASSAD PRIMARY KEY (KASSA_ID)
);

CREATE GENERATOR KASSA_ID_GEN;
CREATE TABLE R_DOK (
    R_DOK_HEAD_ID     INTEGER NOT NULL,
    DOK_NR            INTEGER,
    DOK_SEERIA        INTEGER,
    DOK_KUUP          DATE,
    MAKSUSTAMIS_KUUP  DATE,
    PART_ID           INTEGER,
    LAHTE_KASSA       INTEGER,
    SIHT_KASSA        INTEGER,
    VERSIOON          INTEGER NOT NULL,
    STATE             INTEGER,
    MADE              TIMESTAMP,
    MADE_BY           VARCHAR(30),
    DELETED           TIMESTAMP,
    DELETED_BY        VARCHAR(30),
    KANDE_HEAD_ID     INTEGER,
    DOK_TYYP_KOOD     CHAR(10),
    TEH_LIIK_KOOD     CHAR(10),
    VAL_KOOD          CHAR(3),
    SUMMA             NUMERIC(18,4),
    SEOTUD_L_DOK      INTEGER,
    SULARAHA          SMALLINT,
    SELGITUS          VARCHAR(250),
    KREDITEERITUD_ID  INTEGER,
    VIITENUMBER       VARCHAR(30),
    RES_OPT           INTEGER,
    RES_V_ID          INTEGER,
    RES_LAEK_ID       INTEGER,
    ALUSDOK_ID        INTEGER,
    ALUSDOK_KLASS     INTEGER,
    DOK_PEREKOND_ID   INTEGER,
    CONSTRAINT PK_R_DOK PRIMARY KEY (R_DOK_HEAD_ID)
);

CREATE GENERATOR R_DOK_HEAD_ID_GEN;
CREATE INDEX IDX_R_DOK_NR ON R_DOK (DOK_TYYP_KOOD, DOK_NR);
CREATE INDEX IDX_R_DOK_KUUP ON R_DOK (DOK_KUUP);
