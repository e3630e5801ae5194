-- The users of a company keep its operator accounts; the login role reads
-- them to set up the operator's client.

GRANT SELECT, INSERT, UPDATE, DELETE ON FIR_EDI_KONTOD TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON FIR_EDI_KONTOD TO ROLE ACCOUNTANT;
GRANT SELECT ON FIR_EDI_KONTOD TO ROLE SISSELOGIJA;
