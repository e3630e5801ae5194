-- Demo OÜ's cash receipt and disbursement types print with the cash forms of
-- the central store (demo_0870_cash_print_forms.sql of the central database).
UPDATE TEH_LIIK SET TRYKIVORM_ID = 870, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'KSO';
UPDATE TEH_LIIK SET TRYKIVORM_ID = 871, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'KVO';
