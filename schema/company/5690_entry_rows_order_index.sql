-- The trial balance's entry rows of one account come in date and entry
-- order. Through the index on account and date alone every row of the
-- account's period was read and sorted before the first one could be shown
-- (ten thousand rows of a busy account); in this index's order they are
-- read as they are shown.
CREATE INDEX IX_KANDE_READ_KONTO_JARJEKORD ON KANDE_READ (KONTO_NR, KANDE_KUUP, KANDE_NR, REA_ID);
