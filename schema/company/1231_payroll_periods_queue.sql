-- The one row the writers of payroll periods queue on (table made in 1230).
INSERT INTO PALGA_PERIOODID_JARJEKORD (ID, MUUDA) VALUES (1, 0);
