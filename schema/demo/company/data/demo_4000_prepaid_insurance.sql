-- A prepaid expense of "Demo OÜ" to accrue: the insurance of the first
-- quarter of 2027, paid in advance onto the prepaid-expenses account, and
-- the entry that takes it to expenses. Opened in the entry window, edited,
-- "Tee  ajatamiskanded" from 01.01.2027 to 01.04.2027 spreads it over
-- January, February and March by the days of the months (310.00, 280.00,
-- 310.00). Both entries are dated in 2027, so no figure of 2026 changes;
-- they take the next ids of the generators.
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('1270', 'Ettemakstud tulevaste perioodide kulud', 'Prepaid expenses', 'AKT', 'KV', NULL);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
BEGIN
    HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                            PVAL_KOOD, PARITOLU)
        VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-02', '2027-01-02',
                'Kindlustusmakse I kvartal 2027', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1270', 900.00, 0, 900.00, 0, 'EUR', 'EUR');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1020', 0, 900.00, 0, 900.00, 'EUR', 'EUR');

    HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                            PVAL_KOOD, PARITOLU)
        VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-01', '2027-01-02',
                'Kindlustus I kvartal 2027', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '5100', 900.00, 0, 900.00, 0, 'EUR', 'EUR');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1270', 0, 900.00, 0, 900.00, 'EUR', 'EUR');
END^
SET TERM ; ^
