-- A company's accounts with the e-document operators, one row per company
-- and channel (10 is the EDI operator). The two passwords are kept only in
-- their protected form; the key that opens them is never in a database.

CREATE TABLE FIR_EDI_KONTOD (
    FIR_KOOD           VARCHAR(10) NOT NULL,
    EDI_CHANNEL        INTEGER NOT NULL,
    EDI_USER_AUTH      VARCHAR(100),
    EDI_PW             VARCHAR(400),
    EDI_CERT_BIN       BLOB SUB_TYPE BINARY,
    EDI_CERT_FILENAME  VARCHAR(250),
    EDI_CERT_PW        VARCHAR(400),
    EDI_URL            VARCHAR(250),
    EDI_USER_REQUIRED  SMALLINT DEFAULT 1,
    EDI_PW_REQUIRED    SMALLINT DEFAULT 1,
    EDI_ON_TEST        SMALLINT DEFAULT 0,
    EDI_SUBCHANNEL     INTEGER DEFAULT 0,
    CONSTRAINT PK_FIR_EDI_KONTOD PRIMARY KEY (FIR_KOOD, EDI_CHANNEL)
);
