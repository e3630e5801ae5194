-- Goods of "Demo OÜ" that crossed borders in November 2026, so that the
-- Intrastat report of the demo year has a dispatch and an arrival: boxes of
-- nails (CN8 73170080, net weight, kilograms as the supplementary unit at
-- 0.5 kg a box, origin Germany, delivery terms DAP by road) bought from the
-- Finnish supplier Helsingin Tukku Oy, a part moved to the own warehouse in
-- Riga, and a part sold to the Latvian customer Baltic Trade SIA of the EU
-- sales demo. The transaction types are new ones that take part in
-- Intrastat; the item is new, so no balance of the earlier demo moves. Ids
-- come from the generators.
INSERT INTO CN8_KOOD (CN8, NIMI, ALATES_AASTA, KUNI_AASTA)
    VALUES ('73170080', 'Naelad, tihvtid ja naastud rauast või terasest', 2010, NULL);

INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, ON_INTRASTAT_TEHING, ISTAT_TEH_LIIK_KOOD)
    VALUES ('MYA', 'MYAEL', 'Müük EL-i', 2, 1, 0, 1, 1, '11');
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, ON_INTRASTAT_TEHING, ISTAT_TEH_LIIK_KOOD)
    VALUES ('OSA', 'OSAEL', 'Ost EL-ist', 1, 1, 0, 2, 1, '11');
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, ON_INTRASTAT_TEHING, ISTAT_TEH_LIIK_KOOD)
    VALUES ('SL', 'SLEL', 'Siire oma lattu EL-is', 0, 1, 0, 2, 1, '31');

INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, CN8, KN_YHIK_KOOD, KN_YHIK_KOEF,
                      RIIGI_KOOD_P, BAASHIND, VAL_KOOD)
    VALUES ('NAELAD', 'Naelad 50 mm (karp)', 'karp', 1, 4.5, 1, '73170080', 'kg', 0.5, 'DE', 3.00, 'EUR');
-- The wholesale lists hold the item's rows as a run of their rules gives
-- them (base price times 1.1 and 1.15).
INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, PAIS_ARVUTATUD)
    SELECT NEXT VALUE FOR HK_RIDA_ID_GEN, P.HK_ID, 'NAELAD', IIF(P.HK_ID = 2, 3.30, 3.45),
           IIF(P.HK_ID = 2, 3, 4), 0, P.ARVUTATUD
      FROM HK_PAIS P
     WHERE P.HK_ID IN (2, 20);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE FI INTEGER;
    DECLARE LV INTEGER;
    DECLARE RIIA INTEGER;
    DECLARE ID INTEGER;
BEGIN
    FI = GEN_ID(PART_ID_GEN, 1);
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, RIIGI_KOOD, KMREGNR, AADR, KLIENT,
                         HANKIJA)
        VALUES (:FI, 1, 0, 'Helsingin Tukku', 'Oy', 'STUKKU', 'FI', 'FI23456780', 'Teollisuuskatu 5, Helsinki', 0, 1);
    SELECT FIRST 1 PART_ID FROM PARTNER WHERE KOOD = 'BTRADE' INTO :LV;
    RIIA = GEN_ID(GEN_OMA_LADU_ID, 1);
    INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS, RIIGI_KOOD) VALUES (:RIIA, 'Riia ladu', 'Rīga', 'LV');

    -- 100 boxes from Finland into the main warehouse.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, PART_ID, SIHT_LADU, VAL_KOOD, KOIK_KOKKU_VAL, SELGITUS, MUUDAB_LADU,
                            INCOTERM_KOOD, INCOTERM_KOHT, TRANSP_LIIK_ID)
        VALUES (:ID, 41501, 'OSA', 'OSAEL', 1, 5, 'ST-41501', 'Arve', '2026-11-05', :FI, 1, 'EUR', 300,
                'Naelad Soomest', 1, 'DAP', 'Tallinn', 3);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_SISSE, NETOKAAL, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'NAELAD', 'Naelad 50 mm', 100, 3, 300, 300, 3, 52.5, 1, 1,
                '2026-11-05', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- 20 boxes moved to the warehouse in Riga.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP,
                            LAHTE_LADU, SIHT_LADU, VAL_KOOD, SELGITUS, MUUDAB_LADU, INCOTERM_KOOD, TRANSP_LIIK_ID)
        VALUES (:ID, 41502, 'SL', 'SLEL', 1, 5, '2026-11-08', 1, :RIIA, 'EUR', 'Siire Riia lattu', 1, 'DAP', 3);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, SOETUS_VALJA,
                            SOETUS_SISSE, NETOKAAL, LAHTE_LADU, SIHT_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'NAELAD', 'Naelad 50 mm', 20, 60, 3, 10.5, 1, :RIIA, 1,
                '2026-11-08', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;

    -- 30 boxes sold to Latvia.
    ID = GEN_ID(L_DOK_HEAD_ID_GEN, 1);
    INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, STATE, DOK_TEG_NR,
                            DOK_TEG_NIMI, DOK_KUUP, PART_ID, LAHTE_LADU, VAL_KOOD, KOIK_KOKKU_VAL, SELGITUS,
                            MUUDAB_LADU, INCOTERM_KOOD, INCOTERM_KOHT, TRANSP_LIIK_ID)
        VALUES (:ID, 41500, 'MYA', 'MYAEL', 1, 5, 'A-41500', 'Arve', '2026-11-12', :LV, 1, 'EUR', 135,
                'Naelad Lätti', 1, 'DAP', 'Rīga', 3);
    INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, KOGUS, HIND_VAL, KOKKU_VAL,
                            KOKKU_SOOD_VAL, SOETUS_VALJA, NETOKAAL, LAHTE_LADU, MUUDAB_LADU, DOK_KUUP, PVAL_KOOD)
        VALUES (GEN_ID(L_DOK_READ_ID, 1), :ID, 1, 'NAELAD', 'Naelad 50 mm', 30, 4.5, 135, 135, 90, 15.75, 1, 1,
                '2026-11-12', 'EUR');
    UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID;
END^
SET TERM ; ^
