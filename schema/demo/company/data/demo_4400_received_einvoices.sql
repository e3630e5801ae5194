-- Received e-invoices of Demo OÜ: the sample invoice of Kontoriabi
-- (schema/demo/samples/kontoriabi_e_arve.xml, with its PDF inside) takes in
-- from "E-arvete vastuvõtmine" › "Tõmba" › "Failist"; its rows name
-- Kontoriabi's own item codes, which lead to the demo's items; the stock
-- document is a goods receipt and the journal entry a purchase.
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_KONT_TEH_LIIK', 'OST24', 'Vastuvõetud e-arve kande tehingu liik');
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK', 'SL', 'Vastuvõetud e-arve laodokumendi tehingu liik');
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_COMMENT)
    VALUES ('E_ARVE_XML_LAODOK_TEH_LIIK_KRED', 'SL', 'Vastuvõetud kreeditarve laodokumendi tehingu liik');

-- Kontoriabi's office supplies are goods and materials; its rulers of any
-- length are one rule of their own.
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, KULUKONTO)
    VALUES (NEXT VALUE FOR GEN_E_ARVE_IMP_VASTED_ID, 'Kontoriabi kontoritarbed', 4, '5000');
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_ID, E_ARVE_IMP_VASTED_NIMI, PART_ID, REA_SELGITUS_STR,
                               REA_SELGITUS_OPT, KULUKONTO)
    VALUES (NEXT VALUE FOR GEN_E_ARVE_IMP_VASTED_ID, 'Kontoriabi joonlauad', 4, 'joonlaud', 1, '5100');

-- Kontoriabi also sells the pencils, under a code of its own.
INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, PART_ART_ID)
    VALUES (4400, 'PLIIATS', 4, 0, 'KA-PL-HB');
