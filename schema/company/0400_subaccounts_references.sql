-- Sub-account groups and their number series, partner links of the
-- sub-accounts, outside partner codes, persons, contracts, projects, invoice
-- references, the journal tables the sub-account services move rows in, and
-- the procedures that number, add, rename and delete sub-accounts.
CREATE EXCEPTION E_ZQ_KONTO_PUUDUB 'Kontot ei ole kontoplaanis';

CREATE EXCEPTION E_ZQ_ALLKONTO_KASUTUSES
    'Allkontot on kasutatud kannetel, viidetel või lepingutel: kustutamiseks anna asendav allkonto';

-- The partner's head and chief accountant, as the partner data of a
-- sub-account gives them.
ALTER TABLE PARTNER
    ADD JUHT_NIMI   VARCHAR(50),
    ADD JUHT_PERE   VARCHAR(50),
    ADD RAAMV_NIMI  VARCHAR(50),
    ADD RAAMV_PERE  VARCHAR(50);

-- Sub-account groups. 1 customers, 2 suppliers, 3 employees, 7 users of
-- company cars; one number means one party on every account of a group.
CREATE TABLE AKGRUPP (
    AKG_ID    INTEGER NOT NULL,
    AKG_NIMI  VARCHAR(100) NOT NULL,
    CONSTRAINT PK_AKGRUPP PRIMARY KEY (AKG_ID)
);

-- The last number used in a group, and (AKG_ID 0) in an account that has
-- no group.
CREATE TABLE ALLKONTO_GR_NUMBRID (
    AKG_ID   INTEGER NOT NULL,
    LAST_ID  INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ALLKONTO_GR_NUMBRID PRIMARY KEY (AKG_ID)
);

CREATE TABLE ALLKONTO_NUMBRID (
    AKG_ID        INTEGER DEFAULT 0 NOT NULL,
    KONTO_NUMBER  VARCHAR(10) NOT NULL,
    LAST_ID       INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ALLKONTO_NUMBRID PRIMARY KEY (AKG_ID, KONTO_NUMBER)
);

-- The company's account types and classes, as copied with the accounts.
CREATE TABLE K_TYYP (
    KT_KOOD  VARCHAR(3) NOT NULL,
    KT_NIMI  VARCHAR(100),
    CONSTRAINT PK_K_TYYP PRIMARY KEY (KT_KOOD)
);

CREATE TABLE K_KLASS (
    KL_KOOD  VARCHAR(10) NOT NULL,
    KL_NIMI  VARCHAR(100),
    CONSTRAINT PK_K_KLASS PRIMARY KEY (KL_KOOD)
);

-- A partner's sub-account in a group: one link per partner and group.
CREATE TABLE PART_AK_VAST (
    PART_ID      INTEGER NOT NULL,
    AKG_ID       INTEGER NOT NULL,
    ALLKONTO_NR  INTEGER NOT NULL,
    CONSTRAINT PK_PART_AK_VAST PRIMARY KEY (PART_ID, AKG_ID),
    CONSTRAINT FK_PART_AK_VAST_PARTNER FOREIGN KEY (PART_ID) REFERENCES PARTNER (PART_ID) ON DELETE CASCADE
);

CREATE INDEX IX_PART_AK_VAST_AK ON PART_AK_VAST (AKG_ID, ALLKONTO_NR);
-- An outside system's partner code (the plug-in's IMP_AK) for a sub-account.
CREATE TABLE IMP_AK_VAST (
    IMP_AK_VAST_ID  INTEGER NOT NULL,
    KONTO_NR        VARCHAR(10),
    ALLKONTO_NR     INTEGER NOT NULL,
    IMP_AK          VARCHAR(50) NOT NULL,
    CONSTRAINT PK_IMP_AK_VAST PRIMARY KEY (IMP_AK_VAST_ID)
);

CREATE GENERATOR IMP_AK_VAST_ID_GEN;
CREATE INDEX IX_IMP_AK_VAST_AK ON IMP_AK_VAST (KONTO_NR, ALLKONTO_NR);
-- Persons (contact persons of partners, persons of journal rows).
CREATE TABLE ISIK (
    ISIK_ID    INTEGER NOT NULL,
    EESNIMI    VARCHAR(50),
    PERENIMI   VARCHAR(50) NOT NULL,
    ISIKUKOOD  VARCHAR(20),
    TEL        VARCHAR(30),
    TEL2       VARCHAR(30),
    E_POST     VARCHAR(100),
    AMET       VARCHAR(100),
    CONSTRAINT PK_ISIK PRIMARY KEY (ISIK_ID)
);

CREATE GENERATOR ISIK_ID_GEN;
-- The contact persons of a partner, in their order.
CREATE TABLE PART_KONT (
    PART_KONT_ID  INTEGER NOT NULL,
    PART_ID       INTEGER NOT NULL,
    ISIK_ID       INTEGER NOT NULL,
    JRK           SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_PART_KONT PRIMARY KEY (PART_KONT_ID),
    CONSTRAINT FK_PART_KONT_PARTNER FOREIGN KEY (PART_ID) REFERENCES PARTNER (PART_ID) ON DELETE CASCADE,
    CONSTRAINT FK_PART_KONT_ISIK FOREIGN KEY (ISIK_ID) REFERENCES ISIK (ISIK_ID) ON DELETE CASCADE
);

CREATE GENERATOR GEN_PART_KONT_ID;
-- Contracts with a partner (its sub-account in the customers' group) and
-- the reference number the partner pays them with.
CREATE TABLE LEPING (
    LEPING_ID    INTEGER NOT NULL,
    NIMI         VARCHAR(100) NOT NULL,
    LEPING_NR    VARCHAR(30),
    PART_ID      INTEGER,
    ALLKONTO_NR  INTEGER,
    AKG_ID       INTEGER,
    VIITENUMBER  VARCHAR(20),
    ALGUS        DATE,
    LOPP         DATE,
    KOMMENT      VARCHAR(1000),
    MADE_BY      VARCHAR(63) DEFAULT CURRENT_USER,
    MADE         TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_LEPING PRIMARY KEY (LEPING_ID),
    CONSTRAINT FK_LEPING_PARTNER FOREIGN KEY (PART_ID) REFERENCES PARTNER (PART_ID),
    CONSTRAINT CHK_LEPING_AEG CHECK (ALGUS IS NULL OR LOPP IS NULL OR ALGUS <= LOPP)
);

CREATE GENERATOR LEPING_ID_GEN;
CREATE TABLE PROJEKT (
    PROJEKT_ID    INTEGER NOT NULL,
    KOOD          VARCHAR(20),
    NIMI          VARCHAR(100) NOT NULL,
    ALGUS         DATE,
    LOPP          DATE,
    VASTUTAJA     VARCHAR(100),
    AKTIIVNE      SMALLINT DEFAULT 1 NOT NULL,
    KOMMENT       VARCHAR(1000),
    CONSTRAINT PK_PROJEKT PRIMARY KEY (PROJEKT_ID),
    CONSTRAINT CHK_PROJEKT_AKTIIVNE CHECK (AKTIIVNE IN (0, 1))
);

CREATE GENERATOR PROJEKT_ID_GEN;
-- Invoice references: a claim of a sub-account with the reference numbers
-- that payments quote (the customer's, printed by the company, and the
-- purchase reference printed by the supplier).
CREATE TABLE ARVE (
    ARVE_ID        INTEGER NOT NULL,
    NIMI           VARCHAR(100) NOT NULL,
    ALLKONTO_NR    INTEGER,
    AKG_ID         INTEGER,
    PART_ID        INTEGER,
    KLIENDI_VIIDE  VARCHAR(20),
    OSTU_VIIDE     VARCHAR(40),
    EXT_ARVE_ID    VARCHAR(40),
    MADE_BY        VARCHAR(63) DEFAULT CURRENT_USER,
    MADE           TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_ARVE PRIMARY KEY (ARVE_ID),
    CONSTRAINT FK_ARVE_PARTNER FOREIGN KEY (PART_ID) REFERENCES PARTNER (PART_ID) ON DELETE SET NULL
);

CREATE GENERATOR ARVE_ID_GEN;
CREATE INDEX IX_ARVE_KLIENDI_VIIDE ON ARVE (KLIENDI_VIIDE);
CREATE INDEX IX_ARVE_OSTU_VIIDE ON ARVE (OSTU_VIIDE);
CREATE INDEX IX_ARVE_NIMI ON ARVE (NIMI);
-- New payment reference numbers are the company's base plus this counter.
CREATE GENERATOR GEN_VIITENUMBER;

-- The general ledger: one header row per version of an entry and the rows
-- of a version. The entry procedures come with the journal engine.
CREATE TABLE KANDE_HEAD (
    HEAD_ID             INTEGER NOT NULL,
    KANDE_NR            INTEGER NOT NULL,
    VERSIOON            INTEGER DEFAULT 1 NOT NULL,
    STATE               INTEGER DEFAULT 5 NOT NULL,
    MADE_BY             VARCHAR(30) DEFAULT CURRENT_USER,
    MADE                TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    KANDE_KUUP          DATE,
    DOK_KUUP            DATE,
    MAKSE_KUUP          DATE,
    DOK_TYYP            CHAR(10),
    TEH_LIIK            VARCHAR(10),
    DELETED_BY          VARCHAR(30),
    DELETED             TIMESTAMP,
    KANDE_SELGITUS      VARCHAR(250),
    DOK_NR              INTEGER,
    PROJEKT_ID          INTEGER,
    VAL_KOOD            VARCHAR(3),
    PVAL_KOOD           VARCHAR(3),
    RES_KUUP            DATE,
    DOK_TEG_NR          VARCHAR(25),
    DOK_TEG_NIMI        VARCHAR(50),
    PART_NIMI           VARCHAR(70),
    IMP_SESS_ID         INTEGER,
    EXT_DOK_ID          VARCHAR(30),
    PARANDUS_KANDELE    INTEGER,
    PARANDATUD_KANDEGA  INTEGER,
    PARITOLU            SMALLINT,
    TEHING_ID           INTEGER,
    CONSTRAINT PK_KANDE_HEAD PRIMARY KEY (HEAD_ID),
    CONSTRAINT CHK_KANDE_HEAD_STATE CHECK (STATE BETWEEN 0 AND 5)
);

CREATE GENERATOR KAN_HEAD_ID_GEN;
CREATE INDEX IX_KANDE_HEAD_NR ON KANDE_HEAD (KANDE_NR, STATE);
CREATE TABLE KANDE_READ (
    REA_ID               INTEGER NOT NULL,
    HEAD_ID              INTEGER NOT NULL,
    KONTO_NR             VARCHAR(10) NOT NULL,
    ALLKONTO_NR          INTEGER,
    ARVE_ID              INTEGER,
    ISIK_ID              INTEGER,
    LEPING_ID            INTEGER,
    PROJEKT_ID           INTEGER,
    D_SUM                NUMERIC(18,4) DEFAULT 0,
    K_SUM                NUMERIC(18,4) DEFAULT 0,
    D_SUM_VAL            NUMERIC(18,4) DEFAULT 0,
    K_SUM_VAL            NUMERIC(18,4) DEFAULT 0,
    VAL_KOOD             VARCHAR(3),
    PVAL_KOOD            VARCHAR(3),
    REA_SELGITUS         VARCHAR(250),
    STATE                INTEGER DEFAULT 5,
    RVK_ID               VARCHAR(10),
    KM_KOOD              VARCHAR(10),
    RIIGI_KOOD           VARCHAR(10),
    OMA_RIIGI_KOOD       VARCHAR(10),
    PVK_KOOD             VARCHAR(10),
    R_ALLIKAS_KOOD       VARCHAR(10),
    R_RAHAVOO_KOOD       VARCHAR(10),
    R_TEGEVUSALA_KOOD    VARCHAR(10),
    R_TEH_PART_KOOD      VARCHAR(10),
    OMAKAPIT_KOOD        VARCHAR(25),
    OBJKL_KOOD           VARCHAR(25),
    OBJKL_KOOD_2         VARCHAR(25),
    OBJKL_KOOD_3         VARCHAR(25),
    TEGEVUSALA_KOOD      VARCHAR(25),
    EMTAK_KOOD           VARCHAR(25),
    MM_KOOD              VARCHAR(20),
    DIM_FUNCTION_CODE    VARCHAR(10),
    TEHING_ID            INTEGER,
    ART_ID               VARCHAR(20),
    D_KOGUS              NUMERIC(18,4),
    K_KOGUS              NUMERIC(18,4),
    CN8                  VARCHAR(10),
    ISTAT_TEH_LIIK_KOOD  VARCHAR(3),
    KARVL2020AP_ID       VARCHAR(20),
    TEENOV2020AP_ID      VARCHAR(20),
    KANDE_NR             INTEGER,
    KANDE_KUUP           DATE,
    DOK_KUUP             DATE,
    MAKSE_KUUP           DATE,
    DOK_TYYP             CHAR(10),
    TEH_LIIK             VARCHAR(10),
    DOK_NR               INTEGER,
    DOK_TEG_NR           VARCHAR(25),
    RES_KUUP             DATE,
    IMP_SESS_ID          INTEGER,
    CONSTRAINT PK_KANDE_READ PRIMARY KEY (REA_ID),
    CONSTRAINT FK_KANDE_READ_HEAD FOREIGN KEY (HEAD_ID) REFERENCES KANDE_HEAD (HEAD_ID) ON DELETE CASCADE,
    -- A renumbered sub-account takes its rows along.
    CONSTRAINT FK_KANDE_READ_ALLKONTO FOREIGN KEY (KONTO_NR, ALLKONTO_NR) REFERENCES ALLKONTOD (KONTO_NR, ALLKONTO_NR)
        ON UPDATE CASCADE
);

CREATE GENERATOR REA_ID_GEN;
CREATE INDEX IX_KANDE_READ_ARVE ON KANDE_READ (ARVE_ID);
CREATE INDEX IX_KANDE_READ_LEPING ON KANDE_READ (LEPING_ID);
