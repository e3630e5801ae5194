-- The stock-document engine values the goods a document takes out of a
-- warehouse while it is confirmed, with the rights of whoever confirms.

GRANT EXECUTE ON PROCEDURE INV_YHIKU_SOETUS TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE INV_YHIKU_SOETUS TO ROLE ACCOUNTANT;
