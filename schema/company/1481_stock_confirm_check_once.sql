-- Confirming a stock document that no valid row of its version moves yet
-- checks the stock while it adds it: the rows are grouped by item and
-- warehouse once instead of twice, and a warehouse left short undoes the
-- whole confirm (the block's changes) with the same answer -20 as before.
CREATE EXCEPTION E_L_DOK_LAOSEIS 'Laoseis ei luba laodokumenti kinnitada';
