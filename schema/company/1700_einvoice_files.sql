-- The numbers of the e-invoice XML files a company writes: each file (and
-- each single invoice sent on its own) takes the next value as its file id.

CREATE GENERATOR GEN_E_ARVE_XML_FILE_ID;

GRANT USAGE ON GENERATOR GEN_E_ARVE_XML_FILE_ID TO ROLE REZUZO;
GRANT USAGE ON GENERATOR GEN_E_ARVE_XML_FILE_ID TO ROLE ACCOUNTANT;
GRANT USAGE ON GENERATOR GEN_E_ARVE_XML_FILE_ID TO ROLE SISSELOGIJA;
