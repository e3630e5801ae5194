-- The refusals of the import-session deletion, raised by the procedure
-- itself so that a user who calls it from another tool meets them too.
CREATE EXCEPTION E_ZQ_IMP_SESS 'Impordisessiooni ei saa kustutada';
GRANT USAGE ON EXCEPTION E_ZQ_IMP_SESS TO PUBLIC;
