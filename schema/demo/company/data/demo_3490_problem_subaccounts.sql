-- What the two sub-account finders of "Demo OÜ" find ("Probleemsed
-- allkontod", "Partnerite seostamine"):
-- - sub-account 2 of the customers' group is "Saare Kala OÜ" on 1200 but was
--   opened as "Saare Kala AS" on the doubtful-receivables account 1290: one
--   number with two names in one group;
-- - "Tartu Mööbel OÜ" got sub-account 4 of the customers' group on 1290 and a
--   doubtful receivable moved onto it, but no partner is linked to it.
-- The move is of the new year and stays within 1290, so that the demo
-- year's statements and every account's balance stay as they are.
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1290', 2, 'Saare Kala AS');
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1290', 4, 'Tartu Mööbel OÜ');
UPDATE ALLKONTO_GR_NUMBRID SET LAST_ID = 4 WHERE AKG_ID = 1;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE H INTEGER;
BEGIN
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-08 10:00:00', '2027-01-08', '2027-01-08', 'MO', 3490,
                'Ebatõenäoline nõue ostja allkontole', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1290', 4, 80, 0, 80, 0, 'EUR', 'EUR', 'Tartu Mööbel OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1290', NULL, 0, 80, 0, 80, 'EUR', 'EUR', 'Ebatõenäoline nõue');
END^
SET TERM ; ^
