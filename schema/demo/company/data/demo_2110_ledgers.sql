-- A month of invoices for the purchase and sales ledgers of "Demo OÜ"
-- (November 2026): sales and purchase invoices with their VAT rows and due
-- dates, each on an invoice reference of its own, and bank payments in full,
-- in part or late, so the ledgers show open, overdue, partly paid and paid
-- invoices (the sales ledger as of 30.11.2026, the purchase ledger today).
-- Every id comes from the demo's generators, which move on past them. The
-- receivables get their problem account 1290, where doubtful debts move.

INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1290', 'Ebatõenäoliselt laekuvad nõuded', 'Doubtful receivables', 'AKT', 'KV', 1);

-- Late interest: 0.05 % of the open balance a day, from the first day
-- after the due date, on invoices overdue by at least 5 days.
UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_NUM_VALUE, PARAM_COMMENT)
    VALUES ('VIIVISE_MAAR', 0.0005, 'Viivis päevas (osa võlast)') MATCHING (PARAM_NAME);
UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE, PARAM_COMMENT)
    VALUES ('VIIVIS_ALATES_YLET_PAEVI', 5, 'Viivis alates ületähtaja päevast') MATCHING (PARAM_NAME);
UPDATE OR INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE, PARAM_COMMENT)
    VALUES ('VIIVIS_ARMUAEG_PAEVI', 0, 'Viivise armuaeg päevades') MATCHING (PARAM_NAME);

SET TERM ^ ;

-- Müügiarve 1-MA-2026-101, Põhjala Puit OÜ: 1240.00 due 2026-11-17, paid 600.00 on 2026-11-20 and 640.00 on 2026-12-14
EXECUTE BLOCK AS
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:A, '1-MA-2026-101', 1, 1);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-03', '2026-11-03', '2026-11-17', 'MA', 'Müügiarve 1-MA-2026-101', 'EUR', 'EUR',
                '1-MA-2026-101', 'Põhjala Puit OÜ', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 1, :A, 1240, 0, 1240, 0, 'EUR', 'EUR',
                'Põhjala Puit OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '4000', 0, 1000, 0, 1000, 'EUR', 'EUR', 'Saematerjal');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', 0, 240, 0, 240, 'EUR', 'EUR',
                'Käibemaks 24%');
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-20', '2026-11-20', '2026-11-20', 'PV', 'Laekumine arvele 1-MA-2026-101', 'EUR', 'EUR',
                'Põhjala Puit OÜ', 21);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1020', '1', 600, 0, 600, 0, 'EUR', 'EUR',
                'Põhjala Puit OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 1, :A, 0, 600, 0, 600, 'EUR', 'EUR',
                'Põhjala Puit OÜ');
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-12-14', '2026-12-14', '2026-12-14', 'PV', 'Laekumine arvele 1-MA-2026-101', 'EUR', 'EUR',
                'Põhjala Puit OÜ', 21);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1020', '1', 640, 0, 640, 0, 'EUR', 'EUR',
                'Põhjala Puit OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 1, :A, 0, 640, 0, 640, 'EUR', 'EUR',
                'Põhjala Puit OÜ');
END^

-- Müügiarve 1-MA-2026-102, Pärnu Ehitus AS: 2480.00 due 2026-11-24, paid 2480.00 on 2026-11-24
EXECUTE BLOCK AS
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:A, '1-MA-2026-102', 3, 1);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-10', '2026-11-10', '2026-11-24', 'MA', 'Müügiarve 1-MA-2026-102', 'EUR', 'EUR',
                '1-MA-2026-102', 'Pärnu Ehitus AS', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 3, :A, 2480, 0, 2480, 0, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '4000', 0, 2000, 0, 2000, 'EUR', 'EUR', 'Ehitusmaterjal');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', 0, 480, 0, 480, 'EUR', 'EUR',
                'Käibemaks 24%');
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-24', '2026-11-24', '2026-11-24', 'PV', 'Laekumine arvele 1-MA-2026-102', 'EUR', 'EUR',
                'Pärnu Ehitus AS', 21);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1020', '1', 2480, 0, 2480, 0, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 3, :A, 0, 2480, 0, 2480, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
END^

-- Müügiarve 1-MA-2026-103, Pärnu Ehitus AS: 620.00 due 2026-12-09, paid 620.00 on 2026-12-09
EXECUTE BLOCK AS
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:A, '1-MA-2026-103', 3, 1);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-25', '2026-11-25', '2026-12-09', 'MA', 'Müügiarve 1-MA-2026-103', 'EUR', 'EUR',
                '1-MA-2026-103', 'Pärnu Ehitus AS', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 3, :A, 620, 0, 620, 0, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '4000', 0, 500, 0, 500, 'EUR', 'EUR', 'Pakkematerjal');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', 0, 120, 0, 120, 'EUR', 'EUR',
                'Käibemaks 24%');
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-12-09', '2026-12-09', '2026-12-09', 'PV', 'Laekumine arvele 1-MA-2026-103', 'EUR', 'EUR',
                'Pärnu Ehitus AS', 21);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1020', '1', 620, 0, 620, 0, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', 3, :A, 0, 620, 0, 620, 'EUR', 'EUR',
                'Pärnu Ehitus AS');
END^

-- Ostuarve LL-9120, Lõuna Logistika AS: 744.00 due 2026-11-19, paid 400.00 on 2026-11-19
EXECUTE BLOCK AS
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:A, 'LL-9120', 1, 2);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-05', '2026-11-05', '2026-11-19', 'OA', 'Ostuarve LL-9120', 'EUR', 'EUR',
                'LL-9120', 'Lõuna Logistika AS', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2000', 1, :A, 0, 744, 0, 744, 'EUR', 'EUR',
                'Lõuna Logistika AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '5000', 600, 0, 600, 0, 'EUR', 'EUR', 'Veoteenus');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1260', 144, 0, 144, 0, 'EUR', 'EUR',
                'Sisendkäibemaks 24%');
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-19', '2026-11-19', '2026-11-19', 'PV', 'Tasumine arvele LL-9120', 'EUR', 'EUR',
                'Lõuna Logistika AS', 21);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1020', '1', 0, 400, 0, 400, 'EUR', 'EUR',
                'Lõuna Logistika AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2000', 1, :A, 400, 0, 400, 0, 'EUR', 'EUR',
                'Lõuna Logistika AS');
END^

-- Ostuarve SK-311, Saare Kala OÜ: 310.00 due 2026-11-30, unpaid
EXECUTE BLOCK AS
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:A, 'SK-311', 2, 2);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-16', '2026-11-16', '2026-11-30', 'OA', 'Ostuarve SK-311', 'EUR', 'EUR',
                'SK-311', 'Saare Kala OÜ', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2000', 2, :A, 0, 310, 0, 310, 'EUR', 'EUR',
                'Saare Kala OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '5000', 250, 0, 250, 0, 'EUR', 'EUR', 'Kalatooted');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1260', 60, 0, 60, 0, 'EUR', 'EUR',
                'Sisendkäibemaks 24%');
END^

SET TERM ; ^
