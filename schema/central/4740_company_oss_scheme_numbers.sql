-- The company's identification numbers in the one-stop-shop's non-union
-- scheme and import scheme, which the tax board gives apart from the VAT
-- number; the returns of those schemes name the trader by them.
ALTER TABLE FIRMAD ADD VOES_NR VARCHAR(20);
ALTER TABLE FIRMAD ADD IOSS_NR VARCHAR(20);
