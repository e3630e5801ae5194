-- A transaction that posts adds its turnover to one row of its own per
-- account, month and currency, numbered by TRANS_ID (one number per
-- transaction from the generator), so a batch of postings leaves as many
-- rows as it touched months and concurrent postings still never meet on one
-- row. A folded row has no number: the fold finds the rows left to fold by
-- the index's first column.
ALTER TABLE KONTO_KAIBED ADD TRANS_ID BIGINT;

CREATE GENERATOR KONTO_KAIBED_TRANS_GEN;

CREATE INDEX IX_KONTO_KAIBED_TRANS ON KONTO_KAIBED (TRANS_ID, KONTO_NR, KUU);

-- The trial balance asks whether any row is in another base currency than
-- the presentation currency.
CREATE INDEX IX_KONTO_KAIBED_PVAL ON KONTO_KAIBED (PVAL_KOOD);
