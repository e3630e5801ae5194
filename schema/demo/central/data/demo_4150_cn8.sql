-- The combined-nomenclature codes of the central list that the demo's
-- companies copy from ("Lisa kesk&baasist" of the CN8 list).
INSERT INTO CN8_KOOD (CN8, NIMI, ALATES_AASTA, KUNI_AASTA)
    VALUES ('73170080', 'Naelad, tihvtid ja naastud rauast või terasest', 2010, NULL);
INSERT INTO CN8_KOOD (CN8, NIMI, ALATES_AASTA, KUNI_AASTA)
    VALUES ('96081010', 'Pastapliiatsid vedela tindiga', 2010, NULL);
