-- An item of "Demo OÜ" sold by weight beside the piece items: paper clips
-- taken loose from the warehouse and weighed on the counter's scale, so F8
-- in a stock document's quantity cell writes the weight in kilograms. It is
-- in no item group; the wholesale lists hold its rows as a run of their
-- rules gives them (base price times 1.1 and 1.15).
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, YHIKU_NETOKAAL, YHIKU_BRUTOKAAL, BAASHIND,
                      VAL_KOOD)
    VALUES ('KIRJAKLAMBRID', 'Kirjaklambrid (kaalukaup)', 'kg', 1, 12.5, 1, 1, 1, 10.00, 'EUR');
INSERT INTO HK_RIDA (HKR_ID, HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD, PAIS_ARVUTATUD)
    SELECT NEXT VALUE FOR HK_RIDA_ID_GEN, P.HK_ID, 'KIRJAKLAMBRID', IIF(P.HK_ID = 2, 11.00, 11.50),
           IIF(P.HK_ID = 2, 3, 4), 0, P.ARVUTATUD
      FROM HK_PAIS P
     WHERE P.HK_ID IN (2, 20);
