-- The company-wide preferences that every user of the company shares (how
-- stock-document file names are made) are changed by the administrator role
-- only; other roles keep reading them.
CREATE EXCEPTION E_ZQ_SEADE_ADMIN 'Firma ühiseid eelistusi muudab ainult administraator';

GRANT USAGE ON EXCEPTION E_ZQ_SEADE_ADMIN TO PUBLIC;
