-- The e-documents the EDI operator delivered, one row per transfer id, and
-- what an import session records of its run.

CREATE TABLE EDI_IMP (
    EDI_IMP_ID         INTEGER NOT NULL,
    DOCUMENT_TID       VARCHAR(20) NOT NULL,
    DOC_TYPE           VARCHAR(20),
    DOCUMENT_NUMBER    VARCHAR(25),
    DOCUMENT_DATE      DATE,
    TAHTAEG            DATE,
    PARTNER_NAME       VARCHAR(100),
    PARTNER_REGNUMBER  VARCHAR(20),
    DOCUMENT_NAME      VARCHAR(50),
    TOTAL_SUM          NUMERIC(18, 2),
    VAL_KOOD           VARCHAR(3),
    DOCUMENT_XML       BLOB SUB_TYPE TEXT,
    IMP_SESS_ID        INTEGER,
    IMPORTED           TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    TEE_DOK_KANNE      SMALLINT DEFAULT 1,
    MARKED_RECEIVED    TIMESTAMP,
    REJECTED           TIMESTAMP,
    ERR_TEXT           BLOB SUB_TYPE TEXT,
    L_DOK_HEAD_ID      INTEGER,
    CONSTRAINT PK_EDI_IMP PRIMARY KEY (EDI_IMP_ID),
    CONSTRAINT UQ_EDI_IMP_TID UNIQUE (DOCUMENT_TID)
);
CREATE GENERATOR GEN_EDI_IMP_ID;
CREATE INDEX IX_EDI_IMP_IMPORTED ON EDI_IMP (IMPORTED);

-- An import session keeps when it ran, what it read and how it ended; the
-- statement import (2600) added the times, the file name and the comments,
-- whose room the EDI import's error texts need widened.
ALTER TABLE IMP_SESS
    ADD IMP_TYYP      INTEGER,
    ADD IMP_BOOKMARK  VARCHAR(100);
ALTER TABLE IMP_SESS ALTER COLUMN COMMENTS TYPE VARCHAR(1000);
