-- The monthly export to the reporting system of a group abroad: the
-- settings of the export (one row) and the group's analysis codes of the
-- accounts. Only a company that belongs to such a group has these tables;
-- the finance program offers the export where they exist.
CREATE TABLE VKZ_SA_PARAMS (
    -- The company's identifier in the group's system; part of every file name.
    CLIENT_ID           VARCHAR(20) NOT NULL,
    DEFAULT_OBJKL_KOOD  VARCHAR(20),
    -- Account lists as search criteria ("171;1711..1719").
    RE_KONTOD           VARCHAR(500),
    RE_KONTOD_NEG       VARCHAR(500),
    PA_KONTOD           VARCHAR(500),
    HR_KONTOD           VARCHAR(500),
    -- Item group numbers of the group's own products, as search criteria.
    PRO_OMA_ART_GRUPID  VARCHAR(500),
    -- 0 local folder, 1 FTP, 2 FTP and local folder; empty counts as 0.
    TARGET_TYPE         SMALLINT,
    -- "host" or "host:port". The password is never stored: it is asked per run.
    FTP_HOST            VARCHAR(200),
    FTP_USERNAME        VARCHAR(100),
    CONSTRAINT PK_VKZ_SA_PARAMS PRIMARY KEY (CLIENT_ID),
    CONSTRAINT CHK_VKZ_SA_PARAMS_TARGET CHECK (TARGET_TYPE IS NULL OR TARGET_TYPE BETWEEN 0 AND 2)
);

CREATE TABLE VKZ_SA_KONTO_MAP (
    KONTO_MAP_ID      INTEGER NOT NULL,
    KONTO_NR          VARCHAR(10) NOT NULL,
    ANALYSIS_CODE_CA  VARCHAR(10),
    ANALYSIS_CODE_CT  VARCHAR(10),
    -- 1: a switchover account ("T" in the account attributes).
    SWITCHOVER        SMALLINT,
    CONSTRAINT PK_VKZ_SA_KONTO_MAP PRIMARY KEY (KONTO_MAP_ID),
    CONSTRAINT UNQ_VKZ_SA_KONTO_MAP_KONTO UNIQUE (KONTO_NR),
    CONSTRAINT FK_VKZ_SA_KONTO_MAP_KONTO FOREIGN KEY (KONTO_NR) REFERENCES KONTOPLAAN (KONTO_NR)
        ON UPDATE CASCADE ON DELETE CASCADE
);

CREATE GENERATOR GEN_VKZ_SA_KONTO_MAP_ID;
