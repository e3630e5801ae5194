-- When an item's location row was last changed: a new row gets the time it
-- was added, a move between location codes writes the time of the move.
ALTER TABLE ART_LAOKOHAD ADD LAST_MODIFIED TIMESTAMP DEFAULT CURRENT_TIMESTAMP;
-- The moves between codes find an item's rows at one code of a warehouse.
CREATE INDEX IX_ART_LAOKOHAD_KOOD ON ART_LAOKOHAD (OMA_LADU_ID, LAOKOHT_KOOD);
