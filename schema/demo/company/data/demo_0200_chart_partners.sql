-- Demo chart of accounts, partners and document types of "Demo OÜ". The
-- accounts are those of the central template of chart kind 'EE'.

INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID, ON_RAHA_KONTO, DEF_RVK_ID_D, DEF_RVK_ID_K)
    VALUES ('1000', 'Kassa', 'Cash', 'AKT', 'KV', NULL, 1, '1', '1');
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID, ON_RAHA_KONTO, DEF_RVK_ID_D, DEF_RVK_ID_K)
    VALUES ('1020', 'Arveldusarve', 'Bank account', 'AKT', 'KV', NULL, 1, '1', '1');
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1200', 'Nõuded ostjate vastu', 'Trade receivables', 'AKT', 'KV', 1);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1260', 'Ettemakstud käibemaks', 'Prepaid VAT', 'AKT', 'KV', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1400', 'Kaubad', 'Goods for resale', 'AKT', 'KV', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1700', 'Masinad ja seadmed', 'Machinery and equipment', 'AKT', 'PV', 10);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1790', 'Masinate ja seadmete kulum', 'Accumulated depreciation', 'AKT', 'PV', 10);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2000', 'Võlad tarnijatele', 'Trade payables', 'PAS', 'LK', 2);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2100', 'Võlad töövõtjatele', 'Payables to employees', 'PAS', 'LK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2200', 'Maksuvõlad', 'Tax liabilities', 'PAS', 'LK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2260', 'Käibemaksukohustus', 'VAT payable', 'PAS', 'LK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2600', 'Pikaajalised laenukohustused', 'Long-term loans', 'PAS', 'PK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3000', 'Osakapital', 'Share capital', 'PAS', 'OK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3100', 'Kohustuslik reservkapital', 'Legal reserve', 'PAS', 'OK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('3200', 'Eelmiste perioodide jaotamata kasum', 'Retained earnings', 'PAS', 'OK', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4000', 'Müügitulu', 'Revenue', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4100', 'Muud äritulud', 'Other operating income', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('5000', 'Kaubad, materjal ja teenused', 'Cost of goods and services', 'AKT', 'KU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('5100', 'Mitmesugused tegevuskulud', 'Other operating expenses', 'AKT', 'KU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('5200', 'Tööjõukulud', 'Personnel expenses', 'AKT', 'KU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('5300', 'Põhivara kulum', 'Depreciation', 'AKT', 'KU', NULL);

INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA)
    VALUES (1, 1, 0, 'Põhjala Puit', 'OÜ', 'PPUIT', '10345125', 'EE', 'EE100823459', '2005-03-01',
            'Tööstuse 48, 10416 Tallinn', 'Tööstuse 48, 10416 Tallinn', '+372 600 1234', 'arved@pohjalapuit.example', 1, 0);
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA)
    VALUES (2, 1, 0, 'Lõuna Logistika', 'AS', 'LLOG', '11872648', 'EE', 'EE101765435', '2007-09-15',
            'Ringtee 25, 50105 Tartu', 'Ringtee 25, 50105 Tartu', '+372 730 4567', 'info@lounalogistika.example', 0, 1);
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA)
    VALUES (3, 1, 0, 'Saare Kala', 'OÜ', 'SKALA', '12158396', 'EE', 'EE102349876', '2011-05-02',
            'Tallinna mnt 12, 93815 Kuressaare', 'Tallinna mnt 12, 93815 Kuressaare', '+372 453 2211',
            'saarekala@saarekala.example', 1, 1);
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA)
    VALUES (4, 1, 0, 'Kontoriabi', 'OÜ', 'KABI', '14603274', 'EE', 'EE103456124', '2018-11-20',
            'Pärnu mnt 130, 11313 Tallinn', 'Postkast 17, 11302 Tallinn', '+372 5123 4567', 'tellimus@kontoriabi.example',
            0, 1);
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA)
    VALUES (5, 1, 0, 'Pärnu Ehitus', 'AS', 'PEHIT', '16320988', 'EE', 'EE102987652', '2021-02-08',
            'Riia mnt 101, 80010 Pärnu', 'Riia mnt 101, 80010 Pärnu', '+372 444 9000', 'raamatupidamine@parnuehitus.example',
            1, 0);
SET GENERATOR PART_ID_GEN TO 5;

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU) VALUES ('MA', 'Müügiarve', 2);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU) VALUES ('OA', 'Ostuarve', 1);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU) VALUES ('KO', 'Kassaorder', 0);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU) VALUES ('PV', 'Pangaväljavõte', 0);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU) VALUES ('MO', 'Memoriaalorder', 0);
