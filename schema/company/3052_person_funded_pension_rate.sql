-- The funded pension a person has chosen: 2, 4 or 6 % of the gross withheld.
-- Empty on the cards made before the choice was kept; their computation
-- takes the company's payroll constant KOGUMISPENSION as before.
ALTER TABLE ISIKU_KAARDID ADD KOG_PENS_MAAR NUMERIC(3,1);
ALTER TABLE ISIKU_KAARDID ADD CONSTRAINT CHK_ISIKU_KAARDID_KOG_PENS_MAAR
    CHECK (KOG_PENS_MAAR IS NULL OR KOG_PENS_MAAR IN (2, 4, 6));
