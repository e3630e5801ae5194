-- Demo OÜ's calculation cards print with the card form of the central store
-- (demo_0842_payroll_card_form.sql of the central database).
UPDATE TEH_LIIK SET TRYKIVORM_ID = 842, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'PALGAAK';
