-- The accounts of "Demo OÜ" that the one-stop-shop return reads (goods sent
-- to consumers in other EU countries from Estonia, 3131, or from a warehouse
-- abroad such as the Finnish one the company is registered for VAT at, 3132,
-- and services, 3141) and the prepayment account of the tax board's notices.

INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3131', 'Kaugmüük EL tarbijatele (kaup)', 'Distance sales of goods (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3132', 'Kaugmüük EL laost (kaup)', 'Distance sales from EU stock (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3141', 'Teenused EL tarbijatele', 'Services to EU consumers (OSS)', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1530', 'Maksude ettemaksukonto', 'Tax prepayment account', 'AKT', 'KV', NULL);
