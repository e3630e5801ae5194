-- What the work-unit register shows and the imports and public holidays
-- use: the abbreviation, the active mark (a unit taken out of use stays for
-- the work done in it), the report groups, the unit that replaces it on a
-- public holiday and the external code of imported time sheets; the
-- product units get their abbreviation.
ALTER TABLE TOO_YHIKUD ADD TOO_YHIK_LYHEND VARCHAR(10), ADD TOO_YHIK_AKTIIVNE SMALLINT DEFAULT 1 NOT NULL,
    ADD TOO_YHIK_ARU_GR_ID VARCHAR(20), ADD TOO_YHIK_KOOD_RP CHAR(10), ADD EXT_TOO_YHIK_KOOD VARCHAR(20);
ALTER TABLE TOOTE_YHIKUD ADD TOOTE_YHIK_LYHEND VARCHAR(10);
