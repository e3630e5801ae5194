-- Received e-invoices of Demo OÜ: the sample invoice of Kontoriabi
-- (schema/demo/samples/kontoriabi_e_arve.xml, with its PDF inside) takes in
-- from a file; its rows name Kontoriabi's own item codes, which lead to the
-- demo's items; the stock document is a goods receipt and the journal entry
-- a purchase. The mapping rules of the demo are those of 0930.
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_KONT_TEH_LIIK', 'OST24', 'Vastuvõetud e-arve kande tehingu liik');
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK', 'SL', 'Vastuvõetud e-arve laodokumendi tehingu liik');
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK_KRED', 'SL', 'Vastuvõetud kreeditarve laodokumendi tehingu liik');

-- Kontoriabi also sells the pencils, under a code of its own.
INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID)
    VALUES (4400, 'PLIIATS', 4, 0, 'KA-PL-HB');
