-- The receivables of "Demo OÜ" with due dates: every sales invoice of the
-- year is due 14 days after it, a receipt is due on its own day, so the
-- sub-ledger can count days late and late interest. Saare Kala OÜ has paid
-- 2000.00 of its December invoice (4712.00, due 24.12.2026): the rest is
-- open and becomes overdue, and credit control follows it as a running
-- collection problem with a planned call.

UPDATE KANDE_HEAD SET RES_KUUP = DATEADD(14 DAY TO KANDE_KUUP)
    WHERE DOK_TYYP = 'MA' AND HEAD_ID BETWEEN 1001 AND 2999 AND RES_KUUP IS NULL;
UPDATE KANDE_HEAD SET RES_KUUP = KANDE_KUUP
    WHERE DOK_TYYP = 'PV' AND HEAD_ID BETWEEN 1001 AND 2999 AND RES_KUUP IS NULL;

INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP, DOK_NR,
                        KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
    VALUES (2109, 112, 1, 0, '2026-12-15', '2026-12-15', '2026-12-15', 'PV', 60,
            'Osaline laekumine arvele 1-MA-2026-013', 'EUR', 'EUR', 'Saare Kala OÜ', 21);
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
    VALUES (20256, 2109, '1020', NULL, '1', 2000.00, 0, 2000.00, 0, 'EUR', 'EUR', 'Saare Kala OÜ');
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                        VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
    VALUES (20257, 2109, '1200', 2, NULL, 0, 2000.00, 0, 2000.00, 'EUR', 'EUR', 'Saare Kala OÜ');

-- The entry and its rows take the next ids of the demo's generators, which
-- then go on after them.
SET GENERATOR KAN_HEAD_ID_GEN TO 2109;
SET GENERATOR REA_ID_GEN TO 20257;
SET GENERATOR KANDE_NR_GEN TO 112;
UPDATE DOK_TYYP_NUMBRID SET LAST_ID = 60 WHERE DOK_TYYP_KOOD = 'PV';

INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, ALGATATUD, VAL_KOOD, KAS_KOOD, KOMMENT, SUUND)
    VALUES (1, '1200', 2, '2026-12-15', 'EUR', 'DEMO', 'Arve 1-MA-2026-013 osaliselt tasumata', 1);
INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG, PLANEERIS, KOMMENT_1, ON_ESMANE)
    VALUES (1, 1, '2026-12-28', 'DEMO', 'Helistada raamatupidajale', 1);
SET GENERATOR GEN_LAEKUMISE_PROBLEEMID_ID TO 1;
SET GENERATOR GEN_LAEKUMISTE_TEGEVUSED_ID TO 1;
