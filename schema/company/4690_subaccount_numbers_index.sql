-- The next free sub-account number of an account is the largest one it
-- has: read from the end of this index instead of from every sub-account
-- of the account's group, which made an import of many assets into one
-- group slower with each sub-account it added.
CREATE DESCENDING INDEX IX_ALLKONTOD_KONTO_NR_DESC ON ALLKONTOD (KONTO_NR, ALLKONTO_NR);
