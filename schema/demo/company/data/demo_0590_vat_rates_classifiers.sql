-- "Demo OÜ" has the Estonian standard rate (its default), the reduced, zero
-- and exempt rates copied from the central set (same ids); the earlier
-- standard rates are left for the user to add from the central set with
-- "Lisa". A few more object classes and document types.
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS,
                       KASUTA_VAIKIMISI)
    VALUES (1, '24', 'Käibemaks 24%', 'EE', 0, 24, '2025-07-01', NULL, 'STANDARD', 1);
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (4, '9', 'Käibemaks 9%', 'EE', 0, 9, '2009-01-01', NULL, 'REDUCED');
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (5, '0', 'Käibemaks 0%', 'EE', 0, 0, '2009-01-01', NULL, 'ZERO');
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (6, 'MV', 'Maksuvaba käive', 'EE', 1, 0, '2009-01-01', NULL, 'EXEMPT');
-- A rate made in the company itself takes an id past the copied ones.
SET GENERATOR GEN_KM_MAARAD_ID TO 1000;

INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('TARTU', 'Tartu esindus');
INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('TALLINN-2', 'Tallinna teine kontor');

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('KR', 'Kreeditarve', 2, 1);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('AA', 'Avansiaruanne', 0, 3);
