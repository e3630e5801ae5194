-- A company may demand that its users prove presence with their ID card in
-- a reader (for users whose own row demands it as well, CHECK_ID_CARD).
-- Only an administrator switches the demand.
ALTER TABLE FIRMAD ADD FIR_CHECK_ID_CARD SMALLINT DEFAULT 0 NOT NULL;
