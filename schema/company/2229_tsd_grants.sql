-- Rights on the tax-kind accounts of the declaration's pay kinds: the
-- accountants keep them, the login role and the readers only read.

GRANT SELECT, INSERT, UPDATE, DELETE ON TTL_TSD_ML TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON TTL_TSD_ML TO ROLE ACCOUNTANT;
GRANT SELECT ON TTL_TSD_ML TO ROLE SISSELOGIJA;
GRANT SELECT ON TTL_TSD_ML TO ROLE LUGEJA;
