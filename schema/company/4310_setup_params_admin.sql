-- The company's parameters are changed by the administrator role only,
-- whatever tool the change comes from; every other role reads them. A
-- parameter may also keep a longer text, edited in its own dialog.
CREATE EXCEPTION E_ZQ_PARAM_ADMIN 'Parameetreid muudab ainult administraator';

GRANT USAGE ON EXCEPTION E_ZQ_PARAM_ADMIN TO PUBLIC;

ALTER TABLE SETUP_PARAMS ADD PARAM_MEMO_VALUE BLOB SUB_TYPE TEXT;
