-- The valid journal's turnover per account, day and base currency, kept by
-- the same trigger and fold as the monthly turnover (KONTO_KAIBED), so that
-- the trial balance of a period that cuts months sums the account-days of
-- its partial months instead of their postings. TRANS_ID as there: a
-- posting transaction's own row, a fold's claim, or no number when folded.
CREATE TABLE KONTO_PAEVAKAIBED (
    KONTO_NR   VARCHAR(10) NOT NULL,
    PAEV       DATE,
    PVAL_KOOD  VARCHAR(3),
    D_SUM      NUMERIC(18,4) NOT NULL,
    K_SUM      NUMERIC(18,4) NOT NULL,
    TRANS_ID   BIGINT
);

CREATE INDEX IX_KONTO_PAEVAKAIBED ON KONTO_PAEVAKAIBED (KONTO_NR, PAEV);

CREATE INDEX IX_KONTO_PAEVAKAIBED_TRANS ON KONTO_PAEVAKAIBED (TRANS_ID, KONTO_NR, PAEV);
