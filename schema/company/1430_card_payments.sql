-- Card payments of sales documents: one row per payment through the card
-- terminal; a reversal or refund marks the row of the payment it cancels.
-- The rows belong to the document by number and type, so every version of a
-- document shares them.

CREATE TABLE L_MYYK_KAART (
    L_MYYK_KAART_ID    INTEGER NOT NULL,
    DOK_NR             INTEGER NOT NULL,
    DOK_TYYP_KOOD      CHAR(10) NOT NULL,
    SUMMA              NUMERIC(18,2),
    VAL_KOOD           CHAR(3),
    TEHINGU_INFO_XML   BLOB SUB_TYPE TEXT,
    TEHINGU_AEG        TIMESTAMP,
    TRANSACTION_STAN   INTEGER,
    TYHIST_SUMMA       NUMERIC(18,2),
    TYHIST_INFO_XML    BLOB SUB_TYPE TEXT,
    TYHIST_AEG         TIMESTAMP,
    CONSTRAINT PK_L_MYYK_KAART PRIMARY KEY (L_MYYK_KAART_ID)
);

CREATE INDEX IX_L_MYYK_KAART_DOK ON L_MYYK_KAART (DOK_NR, DOK_TYYP_KOOD);

CREATE GENERATOR GEN_L_MYYK_KAART_ID;

-- Whoever confirms sales documents takes card payments and cancels them;
-- readers see them. Only the administrator and the accountant delete rows.
GRANT SELECT, INSERT, UPDATE, DELETE ON L_MYYK_KAART TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON L_MYYK_KAART TO ROLE ACCOUNTANT;
GRANT SELECT, INSERT, UPDATE ON L_MYYK_KAART TO ROLE SISSELOGIJA;
GRANT SELECT ON L_MYYK_KAART TO ROLE LUGEJA;
GRANT USAGE ON GENERATOR GEN_L_MYYK_KAART_ID TO ROLE REZUZO;
GRANT USAGE ON GENERATOR GEN_L_MYYK_KAART_ID TO ROLE ACCOUNTANT;
GRANT USAGE ON GENERATOR GEN_L_MYYK_KAART_ID TO ROLE SISSELOGIJA;
