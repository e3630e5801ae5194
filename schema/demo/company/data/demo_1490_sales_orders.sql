-- Sales orders of "Demo OÜ" with stock to deliver them: the sales order type
-- (order option 1) in the sales menu, the sales invoice as its delivery
-- (option 2), the opening stock of pencils and exercise books in the main
-- warehouse (a document type the program makes, not the user), and three
-- open orders of two customers. The first customer's two orders are covered
-- by the stock; the second customer orders more exercise books than there
-- are, so that order is delivered only in part. "Võlas müügitellimused"
-- lists them on the first start.

UPDATE TEH_LIIK SET TELL_OPT = 2 WHERE TEH_LIIK_KOOD = 'MYA';

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('MTE', 'Müügitellimus', 0, 2);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, TELL_OPT)
    VALUES ('MTE', 'MTE', 'Müügitellimus', 0, 1, 0, 1, 1);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('ALG', 'Laoseisu algsaldo', 0, 2);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, KASITSI_KOOSTATAV)
    VALUES ('ALG', 'ALG', 'Laoseisu algsaldo', 0, 1, 0, 2, 0);

-- Written as the engine leaves a confirmed document: stored in state 5, then
-- confirmed (state 0), which books the receipt's stock.
INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, SIHT_LADU, MUUDAB_LADU)
    VALUES (1, 1, 'ALG', 1, 5, 'ALG', '2026-01-05', NULL, 'EUR', 1, 1);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID, SIHT_LADU)
    VALUES (1, 1, 1, 'PLIIATS', 100, 0.2, 5, 1, '2026-01-05', NULL, 1);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID, SIHT_LADU)
    VALUES (2, 1, 2, 'VIHIK', 40, 0.6, 5, 1, '2026-01-05', NULL, 1);

INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, MUUDAB_LADU, SELGITUS)
    VALUES (2, 1, 'MTE', 1, 5, 'MTE', '2026-01-10', 1, 'EUR', 0, 'Kontoritarbed jaanuar');
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID)
    VALUES (3, 2, 1, 'PLIIATS', 30, 0.5, 5, 0, '2026-01-10', 1);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID)
    VALUES (4, 2, 2, 'VIHIK', 10, 1.2, 5, 0, '2026-01-10', 1);

INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, MUUDAB_LADU)
    VALUES (3, 2, 'MTE', 1, 5, 'MTE', '2026-01-12', 5, 'EUR', 0);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID)
    VALUES (5, 3, 1, 'PLIIATS', 20, 0.45, 5, 0, '2026-01-12', 5);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID)
    VALUES (6, 3, 2, 'VIHIK', 50, 1.1, 5, 0, '2026-01-12', 5);

INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, MUUDAB_LADU)
    VALUES (4, 3, 'MTE', 1, 5, 'MTE', '2026-01-14', 1, 'EUR', 0);
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP,
                        PART_ID)
    VALUES (7, 4, 1, 'PLIIATS', 10, 0.5, 5, 0, '2026-01-14', 1);

UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID IN (1, 2, 3, 4);
UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID IN (1, 2, 3, 4);

SET GENERATOR L_DOK_HEAD_ID_GEN TO 4;
SET GENERATOR L_DOK_READ_ID TO 7;
