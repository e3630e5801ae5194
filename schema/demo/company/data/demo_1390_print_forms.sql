-- Demo OÜ's stock-document types print with the general forms of the
-- central store (demo_0865_print_forms.sql of the central database).
UPDATE TEH_LIIK SET TRYKIVORM_ID = 1, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'MYA';
UPDATE TEH_LIIK SET TRYKIVORM_ID = 2, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'OSA';
UPDATE TEH_LIIK SET TRYKIVORM_ID = 3, TRYKIVORM_OMA = 1 WHERE TEH_LIIK_KOOD = 'SL';
