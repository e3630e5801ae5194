-- The company-wide preferences that every user of the company shares (how
-- stock-document file names are made) are changed by the administrator role
-- only; other roles keep reading them.

CREATE EXCEPTION E_ZQ_SEADE_ADMIN 'Firma ühiseid eelistusi muudab ainult administraator';

SET TERM ^ ;

CREATE TRIGGER SETUP_PARAMS_BIUD_ADMIN FOR SETUP_PARAMS ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 10
AS
DECLARE VARIABLE NIMI VARCHAR(100);
BEGIN
    IF (CURRENT_ROLE IN ('REZUZO', 'NONE', 'RDB$ADMIN')) THEN
        EXIT;
    IF (DELETING) THEN
        NIMI = OLD.PARAM_NAME;
    ELSE
        NIMI = NEW.PARAM_NAME;
    IF (UPPER(TRIM(NIMI)) STARTING WITH 'L_DOK_FAILINIMI_'
        OR (UPDATING AND UPPER(TRIM(OLD.PARAM_NAME)) STARTING WITH 'L_DOK_FAILINIMI_')) THEN
        EXCEPTION E_ZQ_SEADE_ADMIN;
END^

SET TERM ; ^

GRANT USAGE ON EXCEPTION E_ZQ_SEADE_ADMIN TO PUBLIC;
