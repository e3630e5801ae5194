-- The general fixed-asset and equity classifiers are the administrator's:
-- the company lists copy from them, and only an administrator changes them,
-- whatever a program offers. The kroon-to-euro changeover mark of a company
-- and the presentation-currency functions of the central database (the
-- asset threshold is read in the threshold's own currency).
ALTER TABLE FIRMAD ADD EUR_KONV_TEHTUD TIMESTAMP;

CREATE EXCEPTION E_ZQ_ESITUS_KURSS 'Valuuta kurss puudub';
GRANT USAGE ON EXCEPTION E_ZQ_ESITUS_KURSS TO PUBLIC;
