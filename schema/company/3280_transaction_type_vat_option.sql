-- The VAT option of a transaction type (0 ordinary, 1 export, 2 not a
-- turnover). The transaction-types window does not show it but keeps what
-- is stored, so that a value set elsewhere survives an edit of the type.
ALTER TABLE TEH_LIIK ADD KM_OPT INTEGER;
