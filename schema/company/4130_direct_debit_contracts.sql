-- The direct-debit contracts: per direct-debit bank (the program's fixed
-- table, ids 1 to 6) the reference numbers that carry a contract. The claims
-- export bills exactly the invoices whose reference number is listed here.
CREATE TABLE OK_LEPINGUD (
    OK_PANK_ID   INTEGER NOT NULL,
    VIITENUMBER  VARCHAR(30) NOT NULL,
    CONSTRAINT PK_OK_LEPINGUD PRIMARY KEY (OK_PANK_ID, VIITENUMBER),
    CONSTRAINT CHK_OK_LEPINGUD_PANK CHECK (OK_PANK_ID BETWEEN 1 AND 6)
);

CREATE INDEX IX_OK_LEPINGUD_VIITENUMBER ON OK_LEPINGUD (VIITENUMBER);
