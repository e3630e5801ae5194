-- Stock-document types of "Demo OÜ": a sales invoice and a purchase invoice
-- posted by the company's sales and purchase descriptions (one stored
-- description each, shared with the journal's types), and a goods receipt
-- without posting. None names a stored screen form: they open with the
-- built-in layout. One warehouse and a few items with their VAT rates.

INSERT INTO DOK_MENYYGRUPP (DOK_MENYYGRUPP_ID, DOK_MENYYGRUPP_TIITEL) VALUES (1, 'Müük');
INSERT INTO DOK_MENYYGRUPP (DOK_MENYYGRUPP_ID, DOK_MENYYGRUPP_TIITEL) VALUES (2, 'Ost');
SET GENERATOR GEN_DOK_MENYYGRUPP_ID TO 2;

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('MYA', 'Müügiarve (ladu)', 2, 2);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('OSA', 'Ostuarve (ladu)', 1, 2);
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('SL', 'Sissetulekuleht', 0, 2);

INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, RES_OPT, AKTIIVNE,
                      KONTEERI_KOHE, DOK_MENYYGRUPP_ID)
    VALUES ('MYA', 'MYA', 'Müügiarve', 1, 2, 2, 1, 1, 1);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, RES_OPT, AKTIIVNE,
                      KONTEERI_KOHE, DOK_MENYYGRUPP_ID)
    VALUES ('OSA', 'OSA', 'Ostuarve', 2, 2, 1, 1, 1, 2);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID)
    VALUES ('SL', 'SL', 'Kauba vastuvõtt', 0, 1, 0, 2);

INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS) VALUES (1, 'Põhiladu', 'Tartu mnt 1, Tallinn');
SET GENERATOR GEN_OMA_LADU_ID TO 1;

INSERT INTO ARTIKKEL (ART_ID, NIMETUS, YHIK, JOON_KOOD, KM_ID, MYYGI_HIND, LADUSTATUD)
    VALUES ('PLIIATS', 'Harilik pliiats', 'tk', '4740000000017', 1, 0.5, 1);
INSERT INTO ARTIKKEL (ART_ID, NIMETUS, YHIK, JOON_KOOD, KM_ID, MYYGI_HIND, LADUSTATUD)
    VALUES ('VIHIK', 'Ruuduline vihik', 'tk', '4740000000024', 1, 1.2, 1);
INSERT INTO ARTIKKEL (ART_ID, NIMETUS, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD)
    VALUES ('RAAMAT', 'Raamatupidamise käsiraamat', 'tk', 4, 25, 1);
INSERT INTO ARTIKKEL (ART_ID, NIMETUS, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD)
    VALUES ('TRANSPORT', 'Transporditeenus', 'km', 1, 0.8, 0);
