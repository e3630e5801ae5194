-- A confirmed purchase invoice of "Demo OÜ" from Kontoriabi OÜ whose debt can
-- be paid from its window ("Algata tasumine"): its entry owes 124.00 on the
-- supplier's sub-account 3 of the payables account 2000 under the invoice's
-- own reference, and nothing of the supplier is in payment yet. The rows
-- move no stock, so the stock balances stay as they were; the entry is dated
-- the 15th, so the journal's last day stays the demo's. Ids come from the
-- generators.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE A INTEGER;
    DECLARE H INTEGER;
    DECLARE N INTEGER;
    DECLARE ID INTEGER;
BEGIN
    A = GEN_ID(ARVE_ID_GEN, 1);
    INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID) VALUES (:A, 'KA-4050', 3, 2, 4);
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    N = GEN_ID(KANDE_NR_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            TEH_LIIK, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, :N, 1, 0, '2026-12-15', '2026-12-15', '2026-12-29', 'OSA', 'OSA',
                'Ostuarve KA-4050', 'EUR', 'EUR', 'KA-4050', 'Kontoriabi OÜ', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP, DOK_TEG_NR)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1400', 100, 0, 100, 0, 'EUR', 'EUR', 'Ostuarve KA-4050', 0, :N,
                '2026-12-15', '2026-12-15', '2026-12-29', 'OSA', 'KA-4050');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP, DOK_TEG_NR)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1260', 24, 0, 24, 0, 'EUR', 'EUR', 'Ostuarve KA-4050', 0, :N,
                '2026-12-15', '2026-12-15', '2026-12-29', 'OSA', 'KA-4050');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                            VAL_KOOD, PVAL_KOOD, REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, RES_KUUP,
                            DOK_TYYP, DOK_TEG_NR)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2000', 3, :A, 0, 124, 0, 124, 'EUR', 'EUR', 'Kontoriabi OÜ', 0, :N,
                '2026-12-15', '2026-12-15', '2026-12-29', 'OSA', 'KA-4050');

    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, MAKSETAHTAEG, PART_ID, SIHT_LADU, VAL_KOOD, KOKKU_KM_TA_VAL,
                            KAIBEMAKS_VAL, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB_VAL, YMARDUS_VAL, DOK_KMS_ERI,
                            SELGITUS, MADE_BY, MUUDAB_LADU, RES_OPT)
        VALUES (:ID, 4050, 'OSA', 'OSA', 1, 5, 'KA-4050', 'Arve', '2026-12-15', '2026-12-29', 4, 1, 'EUR', 100, 24,
                124, 124, 0, 0, 'Kontoritarbed detsember', 'DEMO', 0, 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, RIDA_KMS_ERI, SIHT_LADU, MUUDAB_LADU)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'PLIIATS', 'Harilik pliiats', 200, 0.5, 100, 100, 100, 1, 0, 1, 0);
    INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA)
        VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :ID, 1, 100, 24);
    UPDATE L_DOK_HEAD SET STATE = 0, KANDE_HEAD_ID = :H WHERE L_DOK_HEAD_ID = :ID;
END^
SET TERM ; ^
