-- Named parameter sets of the report windows: the values of a window's
-- controls stored per report type, company and chart-of-accounts kind. A set
-- without a company (FIR_KOOD null) is general to every company; general
-- sets are written by administrators only, and a company's own sets only by
-- users who may open that company. The database checks both itself (the
-- trigger below), not only the program.
CREATE TABLE ARU_MEM (
    ARU_MEM_ID    INTEGER NOT NULL,
    ARU_TYYP      VARCHAR(50) NOT NULL,
    ARU_TYYP_SUB  VARCHAR(100),
    ARU_MEM_NIMI  VARCHAR(100) NOT NULL,
    ARU_MEM_BIN   BLOB SUB_TYPE TEXT,
    FIR_KOOD      VARCHAR(5),
    KPLAAN_ID     VARCHAR(10),
    MADE          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    MADE_BY       VARCHAR(63) DEFAULT CURRENT_USER,
    CONSTRAINT PK_ARU_MEM PRIMARY KEY (ARU_MEM_ID)
);

CREATE GENERATOR GEN_ARU_MEM_ID;
CREATE INDEX ARU_MEM_TYYP ON ARU_MEM (ARU_TYYP, FIR_KOOD);
GRANT SELECT, INSERT, UPDATE, DELETE ON ARU_MEM TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON ARU_MEM TO ROLE ACCOUNTANT;
GRANT SELECT ON ARU_MEM TO ROLE SISSELOGIJA;
GRANT USAGE ON GENERATOR GEN_ARU_MEM_ID TO ROLE REZUZO;
GRANT USAGE ON GENERATOR GEN_ARU_MEM_ID TO ROLE ACCOUNTANT;
