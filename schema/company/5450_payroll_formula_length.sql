-- A pay formula that takes its base after the withholdings rounded to the
-- cent names the gross and each withholding again inside the rounding, and
-- so runs past 500 characters.
ALTER TABLE PALGA_VALEMID ALTER COLUMN VALEM TYPE VARCHAR(1000);
