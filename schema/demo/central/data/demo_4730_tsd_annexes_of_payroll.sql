-- The demo's declaration of 2015 onwards as a company with wages only files
-- it. Annex 4 declares fringe benefits and the taxes due on them: its field
-- 4000 is the coverage of accommodation expenses, so the labour costs of
-- account 5200 (wages and the employer's taxes) have no place there, and
-- the demo grants no fringe benefits: the row goes.
-- Annex 1 of the wages reads two more amounts from the persons'
-- sub-accounts: the basic tax-free income applied to the income tax
-- (account 2298, debit) and the amount by which the social-tax base is
-- raised to the monthly minimum (account 2299, debit).
DELETE FROM TSD_MAIN WHERE TSD_ARU_TYYP_ID = 1 AND ROW_SYMBOL = 'R4000' AND FORMULA_STRING = '5200';
UPDATE TSD_L1_KOOD SET MVT_FORMULA = '2298', SOTSMAKS_KUUM_SUUR_FORMULA = '2299'
    WHERE TSD_L1_KOOD_ID = 1 AND TSD_ARU_TYYP_ID = 1 AND TULULIIK_KOOD = '10';
