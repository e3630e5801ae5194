-- "Demo OÜ" takes orders from its web shop: one payment method (the bank
-- link, into the company's first account, paid in advance), one transport
-- method (a courier billed as the TRANSPORT item) and one default order type
-- whose goods issues are sales invoices MYA numbered "W" + the order number.
-- Two orders: 1001 of Põhjala Puit, new and ready to deliver, paid by the
-- bank link; 1002 of Lõuna Logistika, awaiting its prepayment. So that
-- "Veebipoe tellimused" -> "Kauba väljastus" on 1001 makes a goods issue and
-- the order shows "Täidetud". The menus offer the web shop once the company
-- has its web-shop key (FIRMAD.WSHOP_APIKEY), which the demo leaves unset.
INSERT INTO W_PAYMENT_METHODS (PAYMENT_METHODS_ID, NAME, ON_AKTIIVNE, PKONTO_ID, MAKSE_T_ID, PAYMENT_DESCR_TEMPLATE)
    VALUES ('PANGALINK', 'Pangalink', 1, 1, 2, 'Veebitellimus <#DOK_NR#>');

INSERT INTO W_TRANSPORT_METHODS (W_TRANSPORT_METHODS_ID, NAME, ON_AKTIIVNE, ART_ID, TARNE_T_ID)
    VALUES ('1', 'Kuller', 1, 'TRANSPORT', 1);
SET GENERATOR GEN_W_TRANSPORT_METHODS_ID TO 1;

INSERT INTO W_ORDER_TYPES (ORDER_TYPE, KASUTA_VAIKIMISI, TEH_LIIK_KOOD, ETTEM_TEH_LIIK_KOOD, TEH_LIIK_KOOD_KM,
                           ETTEM_TEH_LIIK_KOOD_KM, TELL_NR_TO_DOK_NR, TELL_NR_TO_ETTEM_DOK_NR, TEE_L_DOK_AUTOM,
                           DOK_NR_PREFIKS, ORDER_SOURCE_TO_DOK_NR_PREFIX)
    VALUES ('VEEB', 1, 'MYA', NULL, NULL, NULL, 1, 0, 1, 'W', 0);

INSERT INTO W_ORDER_HEAD (W_ORDER_HEAD_ID, DOK_NR, DOK_SEERIA, DOK_KUUP, ORDER_STATE, ORDER_SOURCE, ORDER_TYPE, PART_ID,
                          MAKSE_T_ID, VAL_KOOD, KAUBAD_KOKKU, KOKKU_KM_TA, KAIBEMAKS, YMARDUS, KOIK_KOKKU, MAKSTUD,
                          SELGITUS, INVOICE_REQUIRED, W_TRANSPORT_METHODS_ID, TRANSPORT_NOTES, TARNETAHTAEG,
                          LAHTE_LADU, REA_HINNAD_KMGA, LAST_MODIFIED)
    VALUES (1, 1001, 1, '2026-02-10', 0, 'POOD', NULL, 1, 1, 'EUR', 50, 50, 12, 0, 62, 62,
            'Palun helistada enne toomist', 1, '1', 'Kaubahoov', '2026-02-12', 1, 0, '2026-02-10 10:15:00');
INSERT INTO W_ORDER_HEAD (W_ORDER_HEAD_ID, DOK_NR, DOK_SEERIA, DOK_KUUP, ORDER_STATE, ORDER_SOURCE, ORDER_TYPE, PART_ID,
                          MAKSE_T_ID, VAL_KOOD, KAUBAD_KOKKU, KOKKU_KM_TA, KAIBEMAKS, YMARDUS, KOIK_KOKKU, MAKSTUD,
                          INVOICE_REQUIRED, LAHTE_LADU, REA_HINNAD_KMGA, LAST_MODIFIED)
    VALUES (2, 1002, 1, '2026-02-11', 1, 'POOD', 'VEEB', 2, 2, 'EUR', 5, 5, 1.2, 0, 6.2, 0,
            0, 1, 0, '2026-02-11 09:00:00');
SET GENERATOR GEN_W_ORDER_ID TO 2;

INSERT INTO W_ORDER_ITEMS (W_ORDER_ITEM_ID, W_ORDER_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, KOKKU, KM_MAKSUST, KM_ID,
                           HIND_KM, KOKKU_KM)
    VALUES (1, 1, 1, 'RAAMAT', 2, 25, 50, 50, 1, 31, 62);
INSERT INTO W_ORDER_ITEMS (W_ORDER_ITEM_ID, W_ORDER_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, KOKKU, KM_MAKSUST, KM_ID,
                           HIND_KM, KOKKU_KM)
    VALUES (2, 2, 1, 'PLIIATS', 10, 0.5, 5, 5, 1, 0.62, 6.2);
SET GENERATOR GEN_W_ORDER_ITEMS_ID TO 2;

INSERT INTO W_ORDER_PAYMENTS (W_ORDER_PAYMENTS_ID, W_ORDER_HEAD_ID, PAYMENT_TIME, AMOUNT, VAL_KOOD, PAYMENT_METHODS_ID,
                              BANK_REF, END_TO_END_ID)
    VALUES (1, 1, '2026-02-10 10:16:00', 62, 'EUR', 'PANGALINK', 'SWED-20260210-0001', 'W1001');
SET GENERATOR GEN_W_ORDER_PAYMENTS_ID TO 1;

INSERT INTO W_ORDER_VAT (W_ORDER_VAT_ID, W_ORDER_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA) VALUES (1, 1, 1, 50, 12);
INSERT INTO W_ORDER_VAT (W_ORDER_VAT_ID, W_ORDER_HEAD_ID, KM_ID, ALUNE_SUMMA, MAKSU_SUMMA) VALUES (2, 2, 1, 5, 1.2);
SET GENERATOR GEN_W_ORDER_VAT_ID TO 2;
