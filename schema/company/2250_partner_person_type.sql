-- A partner's person type may be left undetermined (-1): the VAT return's
-- annex refuses to file such a partner until its type is set.
ALTER TABLE PARTNER DROP CONSTRAINT CHK_PARTNER_TYYP;
ALTER TABLE PARTNER ADD CONSTRAINT CHK_PARTNER_TYYP CHECK (ISIKU_TYYP IS NULL OR ISIKU_TYYP IN (-1, 0, 1, 2));
