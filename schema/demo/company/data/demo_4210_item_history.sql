-- Goods of "Demo OÜ" whose history the fixed item reports show, in March
-- 2025 in the main warehouse, sold out or counted back to nothing by the
-- month's end so that no later stock report moves: strawberry
-- yoghurt kept by batch with production and expiry dates and an additional
-- code, bought twice at different costs from Lõuna Logistika AS (the second
-- purchase costs more than the stock's average, so the price deviation
-- report lists it) and sold to Saare Kala OÜ with a stored cost that differs
-- from the computed one; and vacuum flasks with serial numbers, one of them
-- sold more than the warehouse holds. The purchases carry the document type
-- code "OAR", the purchase invoice the fixed reports read; the demo has no
-- such document type of its own, so they are not opened in a window. The items are new,
-- so no balance of the earlier demo moves. Ids come from the generators.
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, BAASHIND, VAL_KOOD)
    VALUES ('MJOGURT', 'Maasikajogurt 150 g', 'tk', 1, 0.99, 1, 0.60, 'EUR');
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, BAASHIND, VAL_KOOD)
    VALUES ('TERMOS', 'Termos 0,5 l', 'tk', 1, 19.90, 1, 12.00, 'EUR');

-- The wholesale lists hold the items' rows as a run of their rules gives
-- them (base price times 1.1 and 1.15).
INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, PAIS_ARVUTATUD)
    SELECT NEXT VALUE FOR HK_RIDA_ID_GEN, P.HK_ID, 'MJOGURT', IIF(P.HK_ID = 2, 0.66, 0.69), IIF(P.HK_ID = 2, 3, 4), 0,
           P.ARVUTATUD
      FROM HK_PAIS P
     WHERE P.HK_ID IN (2, 20);
INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, PAIS_ARVUTATUD)
    SELECT NEXT VALUE FOR HK_RIDA_ID_GEN, P.HK_ID, 'TERMOS', IIF(P.HK_ID = 2, 13.20, 13.80), IIF(P.HK_ID = 2, 3, 4), 0,
           P.ARVUTATUD
      FROM HK_PAIS P
     WHERE P.HK_ID IN (2, 20);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE HANKIJA INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE ID INTEGER;
    DECLARE LADU INTEGER;
BEGIN
    -- The main warehouse; by the month's end the goods are gone again.
    LADU = 1;
    SELECT FIRST 1 PART_ID FROM PARTNER WHERE KOOD = 'LLOG' INTO :HANKIJA;
    SELECT FIRST 1 PART_ID FROM PARTNER WHERE KOOD = 'SKALA' INTO :KLIENT;

    -- 40 yoghurts of the batch J0302 at 0.50.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, SIHT_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42101, 'OAR', 'OAR', 1, 5, 'LL-3021', '2025-03-02', :HANKIJA, :LADU, 'EUR', 'EUR', 20,
                'Jogurtid, partii J0302', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD, PART_ID,
                            SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, ADDITIONAL_CODE)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'MJOGURT', 'Maasikajogurt 150 g', 40, 0.5, 20, 20, 0.5, :LADU, 1,
                '2025-03-02', 'EUR', :HANKIJA, 'J0302', '2025-03-01', '2025-03-20', 'JOG-MAASIKAS');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- 30 of the batch J0309 at 0.62.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, SIHT_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42102, 'OAR', 'OAR', 1, 5, 'LL-3094', '2025-03-09', :HANKIJA, :LADU, 'EUR', 'EUR', 18.6,
                'Jogurtid, partii J0309', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD, PART_ID,
                            SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, ADDITIONAL_CODE)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'MJOGURT', 'Maasikajogurt 150 g', 30, 0.62, 18.6, 18.6, 0.62, :LADU, 1,
                '2025-03-09', 'EUR', :HANKIJA, 'J0309', '2025-03-08', '2025-03-27', 'JOG-MAASIKAS');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- 25 of J0302 sold, its cost stored at the first purchase's 0.50 where
    -- the warehouse's average is higher.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, LAHTE_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42103, 'MYA', 'MYA', 1, 5, NULL, '2025-03-10', :KLIENT, :LADU, 'EUR', 'EUR', 24.75,
                'Jogurtid kohvikule', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD,
                            PART_ID, SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, ADDITIONAL_CODE)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'MJOGURT', 'Maasikajogurt 150 g', 25, 0.99, 24.75, 24.75, 12.5, :LADU,
                1, '2025-03-10', 'EUR', :KLIENT, 'J0302', '2025-03-01', '2025-03-20', 'JOG-MAASIKAS');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- Two vacuum flasks with their serial numbers at 12.00.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, SIHT_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42104, 'OAR', 'OAR', 1, 5, 'LL-3031', '2025-03-03', :HANKIJA, :LADU, 'EUR', 'EUR', 24,
                'Termosed', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD, PART_ID,
                            SERIAL_NUMBER)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'TERMOS', 'Termos 0,5 l', 1, 12, 12, 12, 12, :LADU, 1, '2025-03-03',
                'EUR', :HANKIJA, 'TR-0001');
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD, PART_ID,
                            SERIAL_NUMBER)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 2, 2, 'TERMOS', 'Termos 0,5 l', 1, 12, 12, 12, 12, :LADU, 1, '2025-03-03',
                'EUR', :HANKIJA, 'TR-0002');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- TR-0001 sold, then three more where one is left: into negative stock.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, LAHTE_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42105, 'MYA', 'MYA', 1, 5, NULL, '2025-03-15', :KLIENT, :LADU, 'EUR', 'EUR', 19.9, 'Termos', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD,
                            PART_ID, SERIAL_NUMBER)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'TERMOS', 'Termos 0,5 l', 1, 19.9, 19.9, 19.9, 12, :LADU, 1,
                '2025-03-15', 'EUR', :KLIENT, 'TR-0001');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, LAHTE_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42106, 'MYA', 'MYA', 1, 5, NULL, '2025-03-16', :KLIENT, :LADU, 'EUR', 'EUR', 59.7, 'Termosed', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD,
                            PART_ID)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'TERMOS', 'Termos 0,5 l', 3, 19.9, 59.7, 59.7, 36, :LADU, 1,
                '2025-03-16', 'EUR', :KLIENT);
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- The rest of the yoghurts sold at the warehouse's average cost.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            PART_ID, LAHTE_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42107, 'MYA', 'MYA', 1, 5, NULL, '2025-03-25', :KLIENT, :LADU, 'EUR', 'EUR', 44.55,
                'Jogurtid kohvikule', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD,
                            PART_ID, SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, ADDITIONAL_CODE)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'MJOGURT', 'Maasikajogurt 150 g', 15, 0.99, 14.85, 14.85, 8.27,
                :LADU, 1, '2025-03-25', 'EUR', :KLIENT, 'J0302', '2025-03-01', '2025-03-20', 'JOG-MAASIKAS');
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_VALJA, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD,
                            PART_ID, SN_NUM, PARTII_TOOTM_AEG, KOLBLIK_KUNI, ADDITIONAL_CODE)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 2, 2, 'MJOGURT', 'Maasikajogurt 150 g', 30, 0.99, 29.7, 29.7, 16.54,
                :LADU, 1, '2025-03-25', 'EUR', :KLIENT, 'J0309', '2025-03-08', '2025-03-27', 'JOG-MAASIKAS');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- The two flasks sold without stock come to light at the month's count.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR, DOK_KUUP,
                            SIHT_LADU, VAL_KOOD, PVAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU)
        VALUES (:ID, 42108, 'SL', 'SL', 1, 5, NULL, '2025-03-31', :LADU, 'EUR', 'EUR', 24, 'Inventuuri leid', 1);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, STATE, REA_NR, L_DOK_REA_NUM, ART_ID, LISASTR, KOGUS, HIND_VAL,
                            KOKKU_VAL, KOKKU_SOOD_VAL, SOETUS_SISSE, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 0, 1, 1, 'TERMOS', 'Termos 0,5 l', 2, 12, 24, 24, 12, :LADU, 1,
                '2025-03-31', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
END^
SET TERM ; ^
