-- The register of received e-invoices: one row per invoice taken in from a
-- file, the e-invoice centre or an operator channel, with the XML of its
-- Invoice element as it came, its attached file and what was made of it
-- (a journal entry or a stock document). An invoice is the same one when
-- its id, its seller's registry code and the kind of its source agree.
CREATE TABLE E_ARVE_IMP (
    E_ARVE_IMP_ID           INTEGER NOT NULL,
    INVOICE_ID              VARCHAR(100) NOT NULL,
    DOCUMENT_NAME           VARCHAR(50) NOT NULL,
    INVOICE_DATE            DATE,
    INVOICE_NUMBER          VARCHAR(25) NOT NULL,
    INVOICE_TYPE            VARCHAR(10) NOT NULL,
    SELLER_NAME             VARCHAR(100) NOT NULL,
    SELLER_REGNUMBER        VARCHAR(20) NOT NULL,
    INVOICE_CONTENT_TEXT    VARCHAR(250),
    TOTAL_SUM               NUMERIC(18,2) NOT NULL,
    VAL_KOOD                CHAR(3),
    E_ARVE_XML              BLOB SUB_TYPE TEXT,
    E_ARVE_ATTACH_FILENAME  VARCHAR(250),
    E_ARVE_ATTACH_BIN       BLOB SUB_TYPE BINARY,
    E_ARVE_ATTACH_SAVENAME  VARCHAR(300),
    SRC_TYPE_ID             SMALLINT,
    IMPORTED                TIMESTAMP,
    IMP_SESS_ID             INTEGER,
    TEE_DOK_KANNE           SMALLINT DEFAULT 1,
    KANDE_HEAD_ID           INTEGER,
    L_DOK_HEAD_ID           INTEGER,
    CONSTRAINT PK_E_ARVE_IMP PRIMARY KEY (E_ARVE_IMP_ID),
    CONSTRAINT FK_E_ARVE_IMP_SESS FOREIGN KEY (IMP_SESS_ID) REFERENCES IMP_SESS (IMP_SESS_ID) ON DELETE SET NULL
);

CREATE UNIQUE INDEX UX_E_ARVE_IMP_INVOICE ON E_ARVE_IMP (INVOICE_ID, SELLER_REGNUMBER, SRC_TYPE_ID);
CREATE INDEX IX_E_ARVE_IMP_DATE ON E_ARVE_IMP (INVOICE_DATE);
CREATE GENERATOR GEN_E_ARVE_IMP_ID;
