-- Every user who books (and the login role) reads the revaluation accounts;
-- only the administrators' role keeps the list.
GRANT SELECT, INSERT, UPDATE, DELETE ON KONTO_KORR TO ROLE REZUZO;
GRANT SELECT ON KONTO_KORR TO ROLE ACCOUNTANT;
GRANT SELECT ON KONTO_KORR TO ROLE SISSELOGIJA;
