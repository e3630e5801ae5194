-- The leasing demo company "Demo Liising OÜ" beside Demo OÜ: the same demo
-- rows with the contract register of a leasing company (its database is
-- made from the leasing scripts at the first start). Its own demo user
-- LIISING opens it; DEMO keeps its one company, which it opens by itself.
INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI, TEL, E_POST, FULL_ACC, OMA_TOOTAJA, IS_ADMIN, ISIKUKOOD)
    VALUES ('LIISING', 'LIISING', 'Liis', 'Liisingmaa', '+372 5555 0103', 'liis.liisingmaa@demo.example', 1, 0, 0,
            NULL);

INSERT INTO FIRMAD (FIR_KOOD, PREFIKS, NIMI, OMVORM, FIR_KOGUNIMI, AADR, POSTAADR, EPOST, TELEFON, JUHT_NIMI,
                    JUHT_PERE, RIIGI_KOOD, REGUL_RIIGI_KOOD, REGNR, KMREGNR, KPLAAN_ID, VIITE_NR_PIKKUS,
                    PV_AMORDI_PER, SERVER_ID, FILE_NAME, ON_ALUSBAAS, STAATUS, HALDUR, KASUTA_RESK, KASUTA_LADU,
                    KASUTA_PALK, KASUTA_POHIVARA, KASUTA_LIISINGUT, PDF_EMAIL_LUBATUD, MAKSE_T_ETTEM_TEHING,
                    OTSEKORR_LUBATUD)
    VALUES ('LIIS', NULL, 'Demo Liising', 'OÜ', 'Demo Liising OÜ', 'Narva mnt 7, 10117 Tallinn',
            'Narva mnt 7, 10117 Tallinn', 'liising@demo.example', '+372 600 0001', 'Liis', 'Liisingmaa', 'EE', 'EE',
            '10456770', NULL, 'EE', 7, 0, 1, 'liising.fdb', 0, 0, 'LIISING', 1, 0, 0, 0, 1, 1, 0, 0);

INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_ID, ROLE_NAME, LUGEJA) VALUES ('LIISING', 'LIIS', 1, 'REZUZO', 0);

INSERT INTO MAJ_AASTAD (MAJ_AASTA_ID, FIR_KOOD, MA_ALGUS, MA_LOPP) VALUES (3750, 'LIIS', '2026-01-01', '2026-12-31');

GRANT REZUZO TO LIISING;
