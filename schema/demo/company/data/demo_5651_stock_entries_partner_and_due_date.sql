-- The entries of "Demo OÜ" as the programs now write them:
--   the stock invoices' entries (made by the posting descriptions of
--   demo_5411) carry the document's partner on their head, as the
--   descriptions of demo_5650 put it there: the VAT return's annex names the
--   buyer or the seller of an invoice by it where the partner has no
--   sub-account on the receivable or payable account;
--   every entry with a due date has it as its sub-ledger date, as the
--   database gives a new entry: a stock invoice past its due date shows as
--   overdue, and the open items are paid in the order they fell due.

UPDATE KANDE_HEAD K
    SET K.PART_NIMI = (SELECT FIRST 1 SUBSTRING(P.FULL_NAME FROM 1 FOR 70)
                           FROM L_DOK_HEAD H JOIN PARTNER P ON P.PART_ID = H.PART_ID
                           WHERE H.KANDE_HEAD_ID = K.HEAD_ID AND H.STATE = 0
                           ORDER BY H.L_DOK_HEAD_ID)
    WHERE K.STATE = 0 AND COALESCE(TRIM(K.PART_NIMI), '') = ''
      AND EXISTS (SELECT 1 FROM L_DOK_HEAD H
                      JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD AND T.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD
                      JOIN PARTNER P ON P.PART_ID = H.PART_ID
                      WHERE H.KANDE_HEAD_ID = K.HEAD_ID AND H.STATE = 0 AND T.KONT_ID IN (1001, 1002, 5201)
                        AND COALESCE(TRIM(P.FULL_NAME), '') <> '');

UPDATE KANDE_HEAD SET RES_KUUP = MAKSE_KUUP WHERE RES_KUUP IS NULL AND MAKSE_KUUP IS NOT NULL;
