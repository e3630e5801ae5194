-- The company's default VAT rate: KASUTA_VAIKIMISI 1 marks the rate that new
-- rows of its country take. The database keeps one default per country (a
-- rate of a VAT sub-region is the default of that sub-region only): marking
-- a rate clears the mark of the one before it.
ALTER TABLE KM_MAARAD ADD KASUTA_VAIKIMISI SMALLINT DEFAULT 0;
