-- A confirmed sales invoice of "Demo OÜ" that makes a valid e-invoice: the
-- first customer (with its registry code and VAT number), rows with their
-- texts and the 24 % rate, the company's reference number. "E-arve" →
-- "Salvesta faili" in its window writes it into the company's e-invoice
-- folder. Its rows move no stock, so the open orders keep theirs. The ids
-- come from the generators, so the documents of the other demo files and
-- the user's later ones follow on.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE ID INTEGER;
BEGIN
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, MAKSETAHTAEG, PART_ID, LAHTE_LADU, VAL_KOOD, KOKKU_KM_TA_VAL,
                            KAIBEMAKS_VAL, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB_VAL, YMARDUS_VAL, DOK_KMS_ERI, VIITENUMBER, SELGITUS, MADE_BY,
                            MUUDAB_LADU)
        VALUES (:ID, 1001, 'MYA', 'MYA', 1, 5, 'A-1001', 'Arve', '2026-02-10', '2026-02-24', 1, 1, 'EUR', 22, 5.28,
                27.28, 27.28, 0, 0, '1234561', 'Kontoritarbed veebruar', 'DEMO', 0);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, RIDA_KMS_ERI, LAHTE_LADU, MUUDAB_LADU)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'VIHIK', 'Ruuduline vihik', 10, 1.2, 12, 12, 12, 1, 0, 1, 0);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, RIDA_KMS_ERI, LAHTE_LADU, MUUDAB_LADU)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 2, 'PLIIATS', 'Pliiats HB', 20, 0.5, 10, 10, 10, 1, 0, 1, 0);
    INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA)
        VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :ID, 1, 22, 5.28);
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
END^
SET TERM ; ^
