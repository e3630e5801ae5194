-- A central currency carries what a company copies of it: a fixed rate to
-- the euro (a currency that was replaced by the euro) and the rounding step
-- of cash payments.

ALTER TABLE VALUUTAD ADD FIX_KURSS NUMERIC(18,8);
ALTER TABLE VALUUTAD ADD YMARDUSTAPSUSSULA NUMERIC(18,4);
ALTER TABLE VALUUTAD ADD CONSTRAINT CHK_VALUUTAD_FIX_KURSS CHECK (FIX_KURSS IS NULL OR FIX_KURSS > 0);
