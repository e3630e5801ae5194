-- Two entries of "Demo OÜ" whose versions the entry history shows
-- ("Probleemid" -> "Otsi pooleliolevad" -> "Kande ajalugu"): an office
-- expense corrected once (the first version kept as corrected, the second
-- valid) and a new entry left unfinished (state 5, never posted). Both on
-- accounts without sub-accounts, in numbers of their own; the corrected one
-- is of the new year, so that the demo year's statements stay as they are.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE H1 INTEGER;
DECLARE VARIABLE H2 INTEGER;
BEGIN
    NR = GEN_ID(KANDE_NR_GEN, 1);
    H1 = GEN_ID(KAN_HEAD_ID_GEN, 1);
    H2 = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
        VALUES (:H1, :NR, 1, 1, '2027-01-05 09:00:00', '2027-01-05', '2027-01-05', 'MO', 3342,
                'Kontoritarbed', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H1, '5100', 45, 0, 45, 0, 'EUR', 'EUR', 'Kontoritarbed');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H1, '2100', 0, 45, 0, 45, 'EUR', 'EUR', 'Kontoritarbed');
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
        VALUES (:H2, :NR, 2, 0, '2027-01-06 14:30:00', '2027-01-05', '2027-01-05', 'MO', 3342,
                'Kontoritarbed, parandatud summa', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H2, '5100', 54, 0, 54, 0, 'EUR', 'EUR', 'Kontoritarbed');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H2, '2100', 0, 54, 0, 54, 'EUR', 'EUR', 'Kontoritarbed');

    NR = GEN_ID(KANDE_NR_GEN, 1);
    H1 = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
        VALUES (:H1, :NR, 1, 5, '2026-03-12 16:00:00', '2026-03-12', '2026-03-12', 'MO', 3343,
                'Lähetuskulud (pooleli)', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H1, '5100', 120, 0, 120, 0, 'EUR', 'EUR', 'Lähetuskulud');
END^
SET TERM ; ^
