-- The rows written before the transaction numbers are left to the next
-- fold (number 0, which no transaction gets).
UPDATE KONTO_KAIBED SET TRANS_ID = 0;
