-- The demo's payroll constants as their register list shows them: each with
-- its description and currency.
UPDATE PALGA_KONST SET KIRJELDUS = KONST_NIMI WHERE KIRJELDUS IS NULL;
UPDATE PALGA_KONST SET VAL_KOOD = 'EUR' WHERE VAL_KOOD IS NULL;
