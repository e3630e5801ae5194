-- A calculation card names the person-card version it was computed from,
-- so that the card opens that version of the person. Cards saved before
-- have none; their version is found by the card's date when they are read.
ALTER TABLE PALGA_AK_HEAD ADD I_K_VERSIOON INTEGER;
