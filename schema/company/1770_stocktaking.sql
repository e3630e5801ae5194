-- Stocktaking acts: the head of an act that counts one own warehouse at one
-- date, its rows (one per item, or per item and batch), the exchange table
-- the hand-held scanners write their counts into, and the items chosen for a
-- new act. A removed row stays in the table with DELETED set.
--
-- KINNITATUD: 0 or empty open, 1 confirmed, 2 cancelled.
-- INV_STATE: 1 primary count, 2 and up recounts, 0 counting finished.
-- INV_TYYP: 1 confirmed as a whole, 2 confirmed row by row.

CREATE TABLE INV_PAIS (
    INV_PAIS_ID          INTEGER NOT NULL,
    ARV_KUUP             DATE,
    OMA_LADU_ID          INTEGER NOT NULL,
    INV_NIMI             VARCHAR(100) NOT NULL,
    KINNITATUD           SMALLINT DEFAULT 0,
    KINNIT_AEG           TIMESTAMP,
    PUUDU_L_DOK_ID       INTEGER,
    YLE_L_DOK_ID         INTEGER,
    MADE                 TIMESTAMP,
    MADE_BY              VARCHAR(30),
    DELETED              TIMESTAMP,
    DELETED_BY           VARCHAR(30),
    ART_GR_FILT          VARCHAR(255),
    ARTIKKEL_FILT        VARCHAR(255),
    HANKIJA_FILT         VARCHAR(255),
    ART_KONT_KLASS_FILT  VARCHAR(255),
    ARTIKKEL_COND        SMALLINT,
    INV_TYYP             SMALLINT DEFAULT 2,
    PVAL_KOOD            VARCHAR(3),
    INV_STATE            INTEGER,
    CONSTRAINT PK_INV_PAIS PRIMARY KEY (INV_PAIS_ID),
    CONSTRAINT FK_INV_PAIS_LADU FOREIGN KEY (OMA_LADU_ID) REFERENCES OMA_LADU (LADU_ID)
);
CREATE GENERATOR GEN_INV_PAIS_ID;
CREATE INDEX IX_INV_PAIS_KUUP ON INV_PAIS (ARV_KUUP);

-- The stored columns of a row. VAHE, MAARATUD_SOETUS, YHIKU_HIND and
-- DUPLIKAAT are computed from them (added below, once the table exists).
CREATE TABLE INV_READ (
    INV_REA_ID              INTEGER NOT NULL,
    INV_PAIS_ID             INTEGER NOT NULL,
    ART_ID                  VARCHAR(200) NOT NULL,
    SN_NUM                  VARCHAR(100),
    PARTII_TOOTM_AEG        DATE,
    KOLBLIK_KUNI            DATE,
    PARTII_LISAINFO         VARCHAR(300),
    PARTII_EAN              VARCHAR(25),
    ARV_KOGUS               NUMERIC(18,4),
    ARVUTATUD_SOETUS        NUMERIC(18,4),
    ARVUTATUD_YHIKU_SOETUS  NUMERIC(18,4),
    LOET_KOGUS              NUMERIC(18,4),
    MAARATUD_YHIKU_SOETUS   NUMERIC(18,4),
    KASITSI_LISATUD         TIMESTAMP,
    MADE_BY                 VARCHAR(30),
    DELETED                 TIMESTAMP,
    DELETED_BY              VARCHAR(30),
    KOGUS_KINNITATUD        TIMESTAMP,
    KOGUSE_KINNITAS         VARCHAR(30),
    KOGUS_TYHISTATUD        TIMESTAMP,
    KOGUSE_TYHISTAS         VARCHAR(30),
    MAHAKANDMISE_REA_ID     INTEGER,
    MAHAKANDMISE_REA_NUM    INTEGER,
    PEALEKANDMISE_REA_ID    INTEGER,
    PEALEKANDMISE_REA_NUM   INTEGER,
    DO_REPEAT               INTEGER DEFAULT 0,
    ADDED_BY_INV_RESULT     INTEGER DEFAULT 0,
    CONSTRAINT PK_INV_READ PRIMARY KEY (INV_REA_ID),
    CONSTRAINT FK_INV_READ_PAIS FOREIGN KEY (INV_PAIS_ID) REFERENCES INV_PAIS (INV_PAIS_ID) ON DELETE CASCADE
);
CREATE GENERATOR GEN_INV_READ_ID;
CREATE INDEX IX_INV_READ_ART ON INV_READ (INV_PAIS_ID, ART_ID);

ALTER TABLE INV_READ ADD VAHE COMPUTED BY (LOET_KOGUS - ARV_KOGUS);
ALTER TABLE INV_READ ADD MAARATUD_SOETUS COMPUTED BY (CAST(LOET_KOGUS * MAARATUD_YHIKU_SOETUS AS NUMERIC(18,4)));
-- A first-kind difference is written on or off at the assessed unit cost,
-- else at the computed one.
ALTER TABLE INV_READ ADD YHIKU_HIND COMPUTED BY (COALESCE(MAARATUD_YHIKU_SOETUS, ARVUTATUD_YHIKU_SOETUS));
-- 1 on a row whose item and batch an earlier row of the act that is not
-- removed already has; the first such row stays unmarked.
ALTER TABLE INV_READ ADD DUPLIKAAT COMPUTED BY (
    (SELECT IIF(COUNT(*) > 0, 1, NULL) FROM INV_READ D
        WHERE INV_READ.DELETED IS NULL AND D.INV_PAIS_ID = INV_READ.INV_PAIS_ID AND D.ART_ID = INV_READ.ART_ID
            AND D.INV_REA_ID < INV_READ.INV_REA_ID AND D.DELETED IS NULL
            AND D.SN_NUM IS NOT DISTINCT FROM INV_READ.SN_NUM
            AND D.PARTII_TOOTM_AEG IS NOT DISTINCT FROM INV_READ.PARTII_TOOTM_AEG
            AND D.KOLBLIK_KUNI IS NOT DISTINCT FROM INV_READ.KOLBLIK_KUNI));

-- Written by the scanner side under the company's stocktaking key: one row
-- is one count of one scanner. This program reads and deletes its rows.
CREATE TABLE INV_RESULT (
    INV_RESULT_ID     INTEGER NOT NULL,
    INV_PAIS_ID       INTEGER NOT NULL,
    ART_ID            VARCHAR(200) NOT NULL,
    PARTII_TOOTM_AEG  DATE,
    KOLBLIK_KUNI      DATE,
    SN_NUM            VARCHAR(100),
    QUANTITY          NUMERIC(18,4),
    SCANNER_ID        VARCHAR(100),
    MADE_TIME         TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    DO_REPEAT         INTEGER DEFAULT 0,
    CONSTRAINT PK_INV_RESULT PRIMARY KEY (INV_RESULT_ID)
);
CREATE GENERATOR GEN_INV_RESULT_ID;
CREATE INDEX IX_INV_RESULT_ART ON INV_RESULT (INV_PAIS_ID, ART_ID);

-- The items chosen for a new act, read by KOPEERI_INV_READ in the same
-- transaction; nothing of it outlives the transaction.
CREATE GLOBAL TEMPORARY TABLE TEMP_INV_READ (
    ART_ID       VARCHAR(200) NOT NULL,
    INV_PAIS_ID  INTEGER NOT NULL
) ON COMMIT DELETE ROWS;
