-- What the balances and limit checks of stock documents read: the journal
-- rows' balance of two sides (KANDEREA_SALDO), the sub-ledger's open debts
-- (RES_VOLAD) and free receipts (RES_LAEK) of partners, the dates up to
-- which late-payment interest was computed (VIIVIS_ARVUTATUD), and the
-- recalculation stamp of a stock-document version. The sub-ledger keeps the
-- three tables; the stock documents only read them.

SET TERM ^ ;

-- KANDEREA_SALDO(A, B): A less B, an empty side counting 0.
CREATE FUNCTION KANDEREA_SALDO (A NUMERIC(18,4), B NUMERIC(18,4))
RETURNS NUMERIC(18,4)
AS
BEGIN
    RETURN COALESCE(A, 0) - COALESCE(B, 0);
END^

EXECUTE BLOCK AS
DECLARE VARIABLE COL VARCHAR(63);
DECLARE VARIABLE DEF VARCHAR(100);
BEGIN
    FOR SELECT C, D FROM (
            SELECT 'RECALCULATED' AS C, 'TIMESTAMP' AS D FROM RDB$DATABASE
            UNION ALL SELECT 'RECALCULATED_BY', 'VARCHAR(63)' FROM RDB$DATABASE) INTO :COL, :DEF
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = 'L_DOK_HEAD' AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE L_DOK_HEAD ADD ' || :COL || ' ' || :DEF;
END^

SET TERM ; ^

-- One open debt of a partner: what is left uncovered of a document's amount
-- in its currency, by sub-ledger option (2 receivable, 1 payable ...).
CREATE TABLE RES_VOLAD (
    RES_VOLAD_ID  INTEGER NOT NULL,
    PART_ID       INTEGER NOT NULL,
    RES_OPT       SMALLINT NOT NULL,
    DOK_KUUP      DATE NOT NULL,
    VAL_KOOD      VARCHAR(3),
    KATMATA       NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ALUSDOK_ID    INTEGER,
    ALUSDOK_LIIK  SMALLINT,
    CONSTRAINT PK_RES_VOLAD PRIMARY KEY (RES_VOLAD_ID)
);
CREATE GENERATOR GEN_RES_VOLAD_ID;
CREATE INDEX IX_RES_VOLAD_PART ON RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP);

-- One receipt of a partner that is not yet set against a debt.
CREATE TABLE RES_LAEK (
    RES_LAEK_ID   INTEGER NOT NULL,
    PART_ID       INTEGER NOT NULL,
    RES_OPT       SMALLINT NOT NULL,
    DOK_KUUP      DATE NOT NULL,
    VAL_KOOD      VARCHAR(3),
    VABA          NUMERIC(18,4) DEFAULT 0 NOT NULL,
    ALUSDOK_ID    INTEGER,
    ALUSDOK_LIIK  SMALLINT,
    CONSTRAINT PK_RES_LAEK PRIMARY KEY (RES_LAEK_ID)
);
CREATE GENERATOR GEN_RES_LAEK_ID;
CREATE INDEX IX_RES_LAEK_PART ON RES_LAEK (PART_ID, RES_OPT, DOK_KUUP);

-- Late-payment interest computed up to a date for a sub-account's account
-- and invoice reference (empty: the sub-account as a whole).
CREATE TABLE VIIVIS_ARVUTATUD (
    VIIVIS_ARVUTATUD_ID     INTEGER NOT NULL,
    ALLKONTO_NR             INTEGER NOT NULL,
    KONTO_NR                VARCHAR(10) NOT NULL,
    ARVE_ID                 INTEGER,
    VIIVIS_ARVUTATUD_KUNI   DATE NOT NULL,
    CONSTRAINT PK_VIIVIS_ARVUTATUD PRIMARY KEY (VIIVIS_ARVUTATUD_ID)
);
CREATE GENERATOR GEN_VIIVIS_ARVUTATUD_ID;
CREATE INDEX IX_VIIVIS_ARVUTATUD_AK ON VIIVIS_ARVUTATUD (ALLKONTO_NR, KONTO_NR);
