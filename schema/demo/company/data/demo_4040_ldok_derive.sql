-- Derived documents in "Demo OÜ": a sales invoice (MYA) takes its cash
-- receipt (KSO) from the invoice's "Tu&leta" menu (the cash receipt may be
-- derived, stated here for the menu whatever the cash types' script gave),
-- as the sales invoice itself follows the sales order (MTE) by its order
-- option; and the second sales order keeps a scanned document as its
-- attachment.

UPDATE TEH_LIIK SET KASITSI_TULETATAV = 1 WHERE TEH_LIIK_KOOD = 'KSO';

INSERT INTO ATTD_L_DOK (ATTD_L_DOK_ID, ATTD_DOCUMENT_ID, L_DOK_HEAD_ID)
    VALUES (NEXT VALUE FOR GEN_ATTD_L_DOK_ID, 1, 3);
