-- The demo user works in the payroll program of "Demo OÜ".
UPDATE KASUTAJA_FIRMAD SET PALGAMOODULI_KASUTUS = 1 WHERE KASUTAJA = 'DEMO' AND FIR_KOOD = 'DEMO';
