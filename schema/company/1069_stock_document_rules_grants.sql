

-- The stock balances (1055): read by everyone who reads stock documents,
-- written only through the trigger of the stock rows.
GRANT SELECT ON L_LAOSEIS TO ROLE REZUZO;

GRANT SELECT ON L_LAOSEIS TO ROLE ACCOUNTANT;
GRANT SELECT ON L_LAOSEIS TO ROLE SISSELOGIJA;
GRANT SELECT ON L_LAOSEIS TO ROLE LUGEJA;
