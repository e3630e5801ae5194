-- Received e-invoices of the demo's carrier go to the various operating
-- costs, and every invoice row that mentions fuel does too.
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_NIMI, PART_ID, REA_SELGITUS_STR, REA_SELGITUS_OPT, KULUKONTO)
    VALUES ('Lõuna Logistika veoteenus', 2, 'vedu', 0, '5100');
INSERT INTO E_ARVE_IMP_VASTED (E_ARVE_IMP_VASTED_NIMI, REA_SELGITUS_STR, REA_SELGITUS_OPT, KULUKONTO)
    VALUES ('Kütus', 'kütus', 0, '5000');
