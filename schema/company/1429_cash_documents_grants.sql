-- Rights on the cash-document tables and procedures (1400): the working
-- roles edit documents and run the procedures that change their states;
-- readers and the login role only read, so a reader can neither create,
-- confirm, cancel nor delete a cash document. Each procedure gets the
-- rights on what it reads and writes.
GRANT SELECT, INSERT, UPDATE, DELETE ON OMA_KASSAD TO ROLE REZUZO;

GRANT SELECT, INSERT, UPDATE, DELETE ON OMA_KASSAD TO ROLE ACCOUNTANT;
GRANT SELECT ON OMA_KASSAD TO ROLE SISSELOGIJA;
GRANT SELECT ON OMA_KASSAD TO ROLE LUGEJA;
GRANT SELECT, UPDATE ON R_DOK TO ROLE REZUZO;
GRANT SELECT, UPDATE ON R_DOK TO ROLE ACCOUNTANT;
GRANT SELECT ON R_DOK TO ROLE SISSELOGIJA;
GRANT SELECT ON R_DOK TO ROLE LUGEJA;
GRANT USAGE ON GENERATOR KASSA_ID_GEN TO ROLE REZUZO;
GRANT USAGE ON GENERATOR KASSA_ID_GEN TO ROLE ACCOUNTANT;
