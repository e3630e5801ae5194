-- The revaluation account list of a chart of accounts: for each account
-- whose foreign-currency balances are revalued at a period end, the accounts
-- that take the exchange gains and losses.
CREATE TABLE KONTO_KORR (
    KPLAAN_ID  VARCHAR(10) NOT NULL,
    KONTO_NR   VARCHAR(10) NOT NULL,
    VAL_TULU   VARCHAR(10) NOT NULL,
    VAL_KULU   VARCHAR(10) NOT NULL,
    CONSTRAINT PK_KONTO_KORR PRIMARY KEY (KPLAAN_ID, KONTO_NR),
    CONSTRAINT FK_KONTO_KORR_KPLAAN FOREIGN KEY (KPLAAN_ID) REFERENCES KPLAAN_TYYP (KPLAAN_ID)
);
