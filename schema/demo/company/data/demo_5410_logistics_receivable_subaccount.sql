-- Lõuna Logistika AS, a supplier of "Demo OÜ", also buys from its warehouse
-- (the felt-tip pens of December). Its customer number in the buyers' group
-- is 5, the one its payables sub-account on 2015 has; its receivable
-- sub-account on 1200 gets the same number, so its sales invoices post on
-- it and the VAT return's annex and the sub-ledger find the buyer.
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI)
    SELECT '1200', V.ALLKONTO_NR, 'Lõuna Logistika AS' FROM PART_AK_VAST V
    WHERE V.PART_ID = 2 AND V.AKG_ID = 1
      AND NOT EXISTS (SELECT 1 FROM ALLKONTOD S WHERE S.KONTO_NR = '1200' AND S.ALLKONTO_NR = V.ALLKONTO_NR);
