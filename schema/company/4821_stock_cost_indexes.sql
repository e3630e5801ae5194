-- The average unit cost of an item in a warehouse sums the item's receipts
-- into that warehouse up to a date, and the stock a confirm checks sums its
-- rows into and out of it. Through the item index alone each look-up read
-- every row of the item in every warehouse, in and out, so confirming a
-- sale grew with the item's whole history; these read only the rows of the
-- warehouse and dates asked for.
CREATE INDEX IX_L_DOK_READ_ART_SIHT ON L_DOK_READ (ART_ID, SIHT_LADU, DOK_KUUP);
CREATE INDEX IX_L_DOK_READ_ART_LAHTE ON L_DOK_READ (ART_ID, LAHTE_LADU, DOK_KUUP);
