-- What the one-stop-shop return of "Demo OÜ" reads besides its journal: the
-- OSS accounts of goods sent to consumers in other EU countries (from
-- Estonia, 3131, or from a warehouse abroad, 3132) and of services (3141),
-- the destination countries' rates, a VAT registration in Latvia beside the
-- Finnish one, and the prepayment account of the tax board's notices.

INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3131', 'Kaugmüük EL tarbijatele (kaup)', 'Distance sales of goods (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3132', 'Kaugmüük EL laost (kaup)', 'Distance sales from EU stock (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3141', 'Teenused EL tarbijatele', 'Services to EU consumers (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1530', 'Maksude ettemaksukonto', 'Tax prepayment account', 'AKT', 'KV', NULL);

INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (GEN_ID(GEN_KM_MAARAD_ID, 1), 'OSS-FI', 'Soome käibemaks 25,5%', 'FI', 0, 25.5, '2024-09-01', NULL,
            'STANDARD');
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (GEN_ID(GEN_KM_MAARAD_ID, 1), 'OSS-LV', 'Läti käibemaks 21%', 'LV', 0, 21, '2021-07-01', NULL,
            'STANDARD');
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (GEN_ID(GEN_KM_MAARAD_ID, 1), 'OSS-SE', 'Rootsi käibemaks 6%', 'SE', 0, 6, '2021-07-01', NULL,
            'REDUCED');

INSERT INTO KAUGMYYK_KMREG (KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, KMREG_KUSTUT_KUUP)
    VALUES (GEN_ID(GEN_KAUGMYYK_KMREG_ID, 1), 'LV', 'LV40000000001', '2025-01-01', NULL);
