-- Supplier settlement ("Tarnijatega arveldamine") of "Demo OÜ". That report
-- follows the partners' sub-accounts of group 1 on the payables accounts of
-- group 1 whose account class is one of the numbered payables classes; the
-- demo's suppliers sit on 2000 (group 2, class 'LK'), so the report listed
-- none. The suppliers get sub-accounts of group 1 (Saare Kala OÜ keeps the
-- one it has as a customer; 4 is the doubtful debtor's) on a payables
-- account of its own, 2015 of class 21, with one open purchase invoice
-- each. The purchases are goods (1400), so the year's income statement
-- stays as it was; the entries are dated before the demo's last journal
-- day. Keys are explicit and below the journal generators (heads 1191..,
-- rows 4191.., references 4191..); generators stay as they are.
--
-- Partners taking their invoices by e-mail: the two customers, one of them
-- at an invoice address of its own, so that bulk mailing of the stock
-- documents' search list has someone to mail.
UPDATE OR INSERT INTO K_KLASS (KL_KOOD, KL_NIMI) VALUES ('21', 'Võlad tarnijatele') MATCHING (KL_KOOD);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2015', 'Võlad tarnijatele (partnerite allkontod)', 'Trade payables (partner sub-accounts)', 'PAS',
            '21', 1);

INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2015', 2, 'Saare Kala OÜ');
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2015', 5, 'Lõuna Logistika AS');
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2015', 6, 'Kontoriabi OÜ');
INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (2, 1, 5);
INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (4, 1, 6);
-- The group's next sub-account number follows the two taken here.
UPDATE ALLKONTO_GR_NUMBRID SET LAST_ID = 6 WHERE AKG_ID = 1 AND LAST_ID < 6;

INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID) VALUES (4191, 'LL-2611', 5, 1, 2);
INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                        KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
    VALUES (1191, 1191, 1, 0, '2026-12-05', '2026-12-05', '2026-12-19', 'OA', 'Ostuarve LL-2611', 'EUR', 'EUR', 'LL-2611', 'Lõuna Logistika AS', 1);
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4191, 1191, '1400', NULL, NULL, 620.00, 0, 620.00, 0, 'EUR', 'EUR', 'Kaup', 0, 1191, '2026-12-05',
            '2026-12-05', '2026-12-19', 'OA', 'LL-2611');
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4192, 1191, '2015', 5, 4191, 0, 620.00, 0, 620.00, 'EUR', 'EUR', 'Lõuna Logistika AS', 0, 1191, '2026-12-05',
            '2026-12-05', '2026-12-19', 'OA', 'LL-2611');

INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID) VALUES (4192, 'SK-9100', 2, 1, 3);
INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                        KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
    VALUES (1192, 1192, 1, 0, '2026-12-08', '2026-12-08', '2026-12-28', 'OA', 'Ostuarve SK-9100', 'EUR', 'EUR', 'SK-9100', 'Saare Kala OÜ', 1);
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4193, 1192, '1400', NULL, NULL, 240.00, 0, 240.00, 0, 'EUR', 'EUR', 'Kaup', 0, 1192, '2026-12-08',
            '2026-12-08', '2026-12-28', 'OA', 'SK-9100');
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4194, 1192, '2015', 2, 4192, 0, 240.00, 0, 240.00, 'EUR', 'EUR', 'Saare Kala OÜ', 0, 1192, '2026-12-08',
            '2026-12-08', '2026-12-28', 'OA', 'SK-9100');

INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID) VALUES (4193, 'KA-77', 6, 1, 4);
INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                        KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
    VALUES (1193, 1193, 1, 0, '2026-12-12', '2026-12-12', '2027-01-11', 'OA', 'Ostuarve KA-77', 'EUR', 'EUR', 'KA-77', 'Kontoriabi OÜ', 1);
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4195, 1193, '1400', NULL, NULL, 180.00, 0, 180.00, 0, 'EUR', 'EUR', 'Kaup', 0, 1193, '2026-12-12',
            '2026-12-12', '2027-01-11', 'OA', 'KA-77');
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                        DOK_TYYP, DOK_TEG_NR)
    VALUES (4196, 1193, '2015', 6, 4193, 0, 180.00, 0, 180.00, 'EUR', 'EUR', 'Kontoriabi OÜ', 0, 1193, '2026-12-12',
            '2026-12-12', '2027-01-11', 'OA', 'KA-77');

UPDATE PARTNER SET ARVE_EPOSTIGA = 1 WHERE PART_ID = 1;
UPDATE PARTNER SET ARVE_EPOSTIGA = 1, ARVE_EPOST = 'arved@parnuehitus.example' WHERE PART_ID = 5;
