-- "Demo OÜ" took assets on the books from 30000 kroons before the euro
-- (the euro threshold of 2020 is the company's own row).
INSERT INTO PV_ARVELE_ALAMPIIR (PV_ARVELE_ALAMPIIR_ID, FIR_KOOD, KEHTIV_ALATES, SUMMA, VAL_KOOD)
    VALUES (2, 'DEMO', '2005-01-01', 30000, 'EEK');
SET GENERATOR GEN_PV_ARVELE_ALAMPIIR_ID TO 2;
