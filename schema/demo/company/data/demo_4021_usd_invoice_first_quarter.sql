-- A dollar sales invoice of the first quarter of 2026 to Saare Kala OÜ,
-- still open at the quarter's end: 500 USD booked on 16.02.2026 at the rate
-- then in force (1.1608 dollars a euro, 430.74 EUR). A revaluation at
-- 31.03.2026 (1.0850 dollars a euro, 460.83 EUR) books its difference of
-- 30.09 EUR as a gain. The entry takes the next ids of the generators.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
BEGIN
    HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
        VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-02-16', '2026-02-16', 'MA', 15,
                'Müügiarve 1-MA-2026-USD-2 (eksport)', 'USD', 'EUR', 'Saare Kala OÜ', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1200', 2, 430.74, 0, 500.00, 0, 'USD', 'EUR', 'Saare Kala OÜ');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '4000', NULL, 0, 430.74, 0, 500.00, 'USD', 'EUR', 'Eksport');
END^
SET TERM ; ^
