SET TERM ^ ;
-- What the balances and limit checks of stock documents read: the journal
-- rows' balance of two sides (KANDEREA_SALDO), the sub-ledger's open debts
-- (RES_VOLAD) and free receipts (RES_LAEK) of partners, the dates up to
-- which late-payment interest was computed (VIIVIS_ARVUTATUD), and the
-- recalculation stamp of a stock-document version. The sub-ledger keeps the
-- three tables; the stock documents only read them.



-- KANDEREA_SALDO(A, B): A less B, an empty side counting 0.
CREATE OR ALTER FUNCTION KANDEREA_SALDO (A NUMERIC(18,4), B NUMERIC(18,4))
RETURNS NUMERIC(18,4)
AS
BEGIN
    RETURN COALESCE(A, 0) - COALESCE(B, 0);
END^

SET TERM ; ^
-- Rights on what the stock-document balances read (1310): everyone who
-- reads stock documents reads the sub-ledger amounts; the administrator and
-- the accountants keep them.
GRANT EXECUTE ON FUNCTION KANDEREA_SALDO TO PUBLIC;

