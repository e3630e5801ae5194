-- Demo OÜ revalues its receivables, bank and payables in foreign currency:
-- gains go to other operating income, losses to other operating expenses.
-- A dollar rate at the end of the first quarter of 2026 gives the USD
-- invoice a difference to book.
INSERT INTO KONTO_KORR (KPLAAN_ID, KONTO_NR, VAL_TULU, VAL_KULU) VALUES ('EE', '1020', '4100', '5100');
INSERT INTO KONTO_KORR (KPLAAN_ID, KONTO_NR, VAL_TULU, VAL_KULU) VALUES ('EE', '1200', '4100', '5100');
INSERT INTO KONTO_KORR (KPLAAN_ID, KONTO_NR, VAL_TULU, VAL_KULU) VALUES ('EE', '2000', '4100', '5100');
INSERT INTO VAL_KURSS (VAL_KURSS_ID, VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J)
    VALUES (NEXT VALUE FOR GEN_VAL_KURSS_ID, 'USD', '2026-03-31', 1, 1.0850);
