-- The payer names a bank-statement import learnt, each with the sub-account
-- it posts to: the name as the bank wrote it (the earlier partner code of a
-- row becomes that name), the partner when one is known and how many times
-- the match was confirmed (a row kept from before counts as learnt once).

ALTER TABLE PVV_PART_VAST DROP CONSTRAINT PK_PVV_PART_VAST;
ALTER TABLE PVV_PART_VAST ALTER COLUMN PVV_PART_VAST_ID TO PVV_PART_V_ID;
ALTER TABLE PVV_PART_VAST ADD CONSTRAINT PK_PVV_PART_VAST PRIMARY KEY (PVV_PART_V_ID);
ALTER TABLE PVV_PART_VAST ALTER COLUMN PART_KOOD TO PVV_PARTNER;
ALTER TABLE PVV_PART_VAST ALTER COLUMN PVV_PARTNER TYPE VARCHAR(100);
ALTER TABLE PVV_PART_VAST ADD PART_ID INTEGER;
ALTER TABLE PVV_PART_VAST ADD KASUTATUD INTEGER DEFAULT 1;
CREATE INDEX IX_PVV_PART_VAST_AKG ON PVV_PART_VAST (AKG_ID, ALLKONTO_NR);
