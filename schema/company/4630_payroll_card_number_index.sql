-- A card's versions are found by its number: the paid amounts of its
-- summary rows are recomputed by number whenever a saved order's row or a
-- card's summary row is written, and the card history and the orders'
-- links read by it too. Without this index each of them read every card
-- head of the company, so storing a year of orders for many persons took
-- time growing with the square of their number.
CREATE INDEX IX_PALGA_AK_HEAD_NR ON PALGA_AK_HEAD (PALGA_AK_NR);
