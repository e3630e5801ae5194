-- Items of "Demo OÜ" with their account classes and VAT rows by country:
-- the stationery is of the class "Kaubad", the transport of "Teenused" (the
-- book keeps the default class of stocked items); the book and the pencils
-- sold to Finland take the Finnish reduced rate, every item its Estonian
-- rate as its undated row.
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    SELECT 40, 'FI14', 'ALV 14%', 'FI', 0, 14, '2024-09-01', NULL, 'REDUCED' FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM KM_MAARAD WHERE KM_ID = 40 OR KOOD = 'FI14');
UPDATE ARTIKKEL SET ART_KONT_KLASS_ID = 1 WHERE ART_ID IN ('VIHIK', 'PLIIATS', 'MARKER');
UPDATE ARTIKKEL SET ART_KONT_KLASS_ID = 2 WHERE ART_ID = 'TRANSPORT';
INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP)
    SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, A.ART_ID, 'FI14', '2024-09-01' FROM ARTIKKEL A
    WHERE A.ART_ID IN ('RAAMAT', 'PLIIATS');
