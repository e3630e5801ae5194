-- "Demo OÜ" is allowed to collect by direct debit: the warehouse program
-- shows its "Otsekorraldused" menu.
UPDATE FIRMAD SET OTSEKORR_LUBATUD = 1 WHERE FIR_KOOD = 'DEMO';
