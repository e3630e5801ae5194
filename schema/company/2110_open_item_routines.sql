

-- The partner level of the ledgers groups a debt account's rows by
-- sub-account and currency.
CREATE INDEX IX_KANDE_READ_RESK ON KANDE_READ (KONTO_NR, ALLKONTO_NR, VAL_KOOD);
