-- The read-only role opens the payroll periods and the partner card's
-- merge log like the working roles do: without reading the period queue
-- row and the merge log a reader's payroll windows fail on open.
GRANT SELECT ON LOG_KUSTUTA_ASENDA_LOG TO ROLE LUGEJA;
GRANT SELECT ON PALGA_PERIOODID_JARJEKORD TO ROLE LUGEJA;
