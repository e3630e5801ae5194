-- Purchasing of "Demo OÜ": the purchase order type (order option 3) in the
-- purchase menu, printed with the central store's purchase document form,
-- and Kontoriabi as the main supplier of the exercise books,
-- which it sells in packs of ten from 25 up. The books' minimum stock in
-- the main warehouse (10) and the open sales orders (60, more than the 40
-- in stock) make "Vajalikud ostutellimused" propose an order of 30.

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('OST', 'Ostutellimus', 0, 2);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, TELL_OPT, TRYKIVORM_ID, TRYKIVORM_OMA)
    VALUES ('OST', 'OST', 'Ostutellimus', 0, 1, 0, 2, 3, 2, 1);

INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID, MIN_TELLIMUS,
                          TELL_KORDSUSE_KOGUS, TARNEAEG)
    VALUES (4, 'VIHIK', 4, 1, 'KA-VH-12', 25, 10, 5);
SET GENERATOR GEN_ART_HANKIJAD_ID TO 4;
