-- Rights on the direct-debit contracts of 4130: the working roles replace
-- and edit the lists, the login role and the read-only role only read them.
GRANT SELECT, INSERT, UPDATE, DELETE ON OK_LEPINGUD TO ROLE REZUZO;
GRANT SELECT, INSERT, UPDATE, DELETE ON OK_LEPINGUD TO ROLE ACCOUNTANT;
GRANT SELECT ON OK_LEPINGUD TO ROLE SISSELOGIJA;
GRANT SELECT ON OK_LEPINGUD TO ROLE LUGEJA;
