-- What the fixed warehouse reports of "Demo OÜ" show: felt pens kept in the
-- main warehouse (minimum 10) and in Viru pood (minimum 10), bought from
-- Kontoriabi under its own code, packed in cardboard and plastic; a sale by
-- the demo agent that takes them out of both warehouses on one invoice
-- (below the minimum in the main warehouse only, so the per-warehouse report
-- lists it and the summed one does not), and a return of one felt pen; and
-- two shop tills whose retail price list has no row for the new item. Ids come
-- from the generators.
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, BAASHIND, VAL_KOOD)
    VALUES ('VILTPLIIATS', 'Viltpliiats must', 'tk', 1, 1.9, 1, 0.80, 'EUR');

INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS)
    VALUES (NEXT VALUE FOR GEN_ART_LADU_KOGUS_ID, 'VILTPLIIATS', 1, 10, 40);
INSERT INTO ART_LADU_KOGUS (ART_LADU_KOGUS_ID, ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS)
    VALUES (NEXT VALUE FOR GEN_ART_LADU_KOGUS_ID, 'VILTPLIIATS', 20, 10, 20);
INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID)
    VALUES (NEXT VALUE FOR GEN_ART_HANKIJAD_ID, 'VILTPLIIATS', 4, 1, 'KA-MRK-01');
INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS)
    VALUES (NEXT VALUE FOR GEN_MYYGI_PAKENDID_ID, 'VILTPLIIATS', 1, 0.01);
INSERT INTO MYYGI_PAKENDID (MY_P_ID, ART_ID, PAK_MAT_ID, MY_P_KOGUS)
    VALUES (NEXT VALUE FOR GEN_MYYGI_PAKENDID_ID, 'VILTPLIIATS', 2, 0.005);
-- The wholesale lists hold the item's rows as a run of their rules gives
-- them (base price times 1.1 and 1.15); the retail list of the tills has
-- none.
INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, PAIS_ARVUTATUD)
    SELECT NEXT VALUE FOR HK_RIDA_ID_GEN, P.HK_ID, 'VILTPLIIATS', IIF(P.HK_ID = 2, 0.88, 0.92),
           IIF(P.HK_ID = 2, 3, 4), 0, P.ARVUTATUD
      FROM HK_PAIS P
     WHERE P.HK_ID IN (2, 20);
-- The felt pens lie on the shop's shelf in Viru pood; the main warehouse
-- has no place for them.
INSERT INTO ART_LAOKOHAD (ART_LAOKOHAD_ID, ART_ID, OMA_LADU_ID, LAOKOHT_KOOD, LAOKOHT_ID, POHIKOHT)
    VALUES (NEXT VALUE FOR GEN_ART_LAOKOHAD_ID, 'VILTPLIIATS', 20, 'RIIUL-1', 4, 1);

INSERT INTO KASSAAPARAADID (KASSA_AP_KOOD, KAUPLUSE_NIMI, OMA_LADU_ID, KASSA_ID, HK_ID, VAL_KOOD, YMARDUSTAPSUS,
                            YMARDUSTAPSUSSULA, TEHLIIK_MYYK, LAEK_TEHLIIK)
    VALUES ('PEA-K1', 'Põhiladu', 1, 2, 1, 'EUR', 0.01, 0.05, 'MYA', 'LAEK');

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE ID INTEGER;
BEGIN
    -- 50 felt pens from Kontoriabi: 20 into the main warehouse, 30 into Viru pood.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, PART_ID, SIHT_LADU, VAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42301, 'OSA', 'OSA', 1, 5, 'KA-4230', 'Arve', '2026-12-01', 4, 1, 'EUR', 40, 'Viltpliiatsid', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'VILTPLIIATS', 'Viltpliiats must', 20, 0.8, 16, 16, 0.8, 1, 1, '2026-12-01',
                'EUR');
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 2, 'VILTPLIIATS', 'Viltpliiats must', 30, 0.8, 24, 24, 0.8, 20, 1, '2026-12-01',
                'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
    UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- One invoice by the demo agent from both warehouses: 15 felt pens from the
    -- main warehouse (with the return 6 are left there, below its minimum) and 2
    -- from Viru pood.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, PART_ID, LAHTE_LADU, AGENT_ID, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL,
                            KOKKU_KM_TA, KOIK_KOKKU, YLD_KULUD, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42302, 'MYA', 'MYA', 1, 5, 'A-42302', 'Arve', '2026-12-02', 2, 1, 20, 'EUR', 'EUR', 40.28,
                32.30, 40.28, 3.00, 'Viltpliiatsid kahest laost', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'VILTPLIIATS', 'Viltpliiats must', 15, 1.9, 28.5, 28.5, 12, 1, 1,
                '2026-12-02', 'EUR');
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 2, 'VILTPLIIATS', 'Viltpliiats must', 2, 1.9, 3.8, 3.8, 1.6, 20, 1,
                '2026-12-02', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
    UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- One felt pen comes back to the main warehouse.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, PART_ID, SIHT_LADU, AGENT_ID, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL,
                            KOKKU_KM_TA, KOIK_KOKKU, YLD_KULUD, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42303, 'MYA', 'MYA', 1, 5, 'A-42303', 'Kreeditarve', '2026-12-03', 2, 1, 20, 'EUR', 'EUR',
                2.37, 1.90, 2.37, 0, 'Tagastatud viltpliiats', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'VILTPLIIATS', 'Viltpliiats must', 1, 1.9, 1.9, 1.9, 0.8, 1, 1,
                '2026-12-03', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
    UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
END^
SET TERM ; ^
