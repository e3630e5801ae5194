-- What the faulty-entry finder of "Demo OÜ" finds: an entry was begun and
-- left half made ("Kanded" -> "Probleemid" -> "Otsi pooleliolevad"). Being
-- made, it counts in no balance.

SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE H INTEGER;
BEGIN
    -- Begun and never saved: its only version is still being made.
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                            PVAL_KOOD, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 3, '2026-12-30', '2026-12-30', 'Kontoritarbed (pooleli)', 'EUR',
                'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS, STATE)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1400', NULL, 35.00, 0, 35.00, 0, 'EUR', 'EUR', 'Paber', 3);
END^
SET TERM ; ^
