-- The warehouse sub-ledger keeps per partner its debts, its payments and
-- the splits between them. The debt key takes the sub-ledger's own name,
-- the written due date becomes the sub-ledger date, and the open and free
-- amounts are no longer written by whoever files a row: they follow the
-- amount and what the splits cover, kept by the database. A row filed
-- before keeps its open amount as its whole amount (no split existed).

ALTER TABLE RES_VOLAD DROP CONSTRAINT PK_RES_VOLAD;
ALTER TABLE RES_VOLAD ALTER COLUMN RES_VOLAD_ID TO RES_V_ID;
ALTER TABLE RES_VOLAD ADD CONSTRAINT PK_RES_VOLAD PRIMARY KEY (RES_V_ID);
ALTER TABLE RES_VOLAD ALTER COLUMN MAKSE_AEG TO RES_KUUP;

ALTER TABLE RES_VOLAD
    ADD DOK_SUMMA           NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD KAETUD              NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD DOK_KOKKU_SUMMA     NUMERIC(18,4),
    ADD VIIVISE_MAAR        NUMERIC(18,4),
    ADD ARVUTAME_VIIVISEID  INTEGER DEFAULT 0,
    ADD DOK_TEG_NR          VARCHAR(25),
    ADD DOK_TEG_NIMI        VARCHAR(50),
    ADD SELGITUS            VARCHAR(250),
    ADD KLIENDI_VIIDE       VARCHAR(30),
    ADD MAKSJA_PART_ID      INTEGER,
    ADD LEPING_ID           INTEGER,
    ADD ETTEM_OOTUS_SUMMA   NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD ETTEM_OOTUS_KAETUD  NUMERIC(18,4) DEFAULT 0 NOT NULL;

ALTER TABLE RES_LAEK
    ADD RES_KUUP               DATE,
    ADD DOK_SUMMA              NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD KASUTATUD              NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD DOK_KOKKU_SUMMA        NUMERIC(18,4),
    ADD ETTEM_OOTUS_KASUTATUD  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD ETTEM_OOTUS_VABA       NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ADD ALUSDOK_REA_ID         INTEGER,
    ADD DOK_TEG_NR             VARCHAR(25),
    ADD DOK_TEG_NIMI           VARCHAR(50),
    ADD TULEMUSPALGA_ALUS      SMALLINT DEFAULT 0,
    ADD SELGITUS               VARCHAR(250),
    ADD KLIENDI_VIIDE          VARCHAR(30),
    ADD MAKSJA_PART_ID         INTEGER,
    ADD LEPING_ID              INTEGER,
    ADD KANDE_HEAD_ID          INTEGER,
    ADD TEH_LIIK_KOOD          VARCHAR(10),
    ADD OMA_PANGAKONTO         VARCHAR(34);
