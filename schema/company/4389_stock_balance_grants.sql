-- Rights on the stock balances of 4380: the working roles recalculate and
-- clear them (a warehouse lock does), the login role and the read-only role
-- only read them.
GRANT SELECT, INSERT, UPDATE, DELETE ON STOCK_BALANCE TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON STOCK_BALANCE TO ROLE ACCOUNTANT;
GRANT SELECT ON STOCK_BALANCE TO ROLE SISSELOGIJA;
GRANT SELECT ON STOCK_BALANCE TO ROLE LUGEJA;
