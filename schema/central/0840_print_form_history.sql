-- The earlier states of the general print forms, written by the trigger
-- alone whenever a form's name, class or content changes or the form is
-- deleted (a state with no content is not kept); the programs only read
-- them. LAST_MOD of TRYKIVORMID is set by its own trigger.
--
-- General print forms are shared by every company, so only an administrator
-- writes them: the programs check IS_ADMIN for their menus, and the database
-- refuses the rest to anyone else, also a new row (an accountant keeps new
-- forms in the company's own store).
CREATE TABLE TRYKIVORMID_AJALUGU (
    TRYKIVORMID_AJALUGU_ID  INTEGER NOT NULL,
    VORM_ID                 INTEGER NOT NULL,
    DOK_KLASS               SMALLINT NOT NULL,
    VORM_NIMI               VARCHAR(100),
    VORM_SISU               BLOB SUB_TYPE 0,
    LAST_MOD                TIMESTAMP,
    ASENDATUD               TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    ASENDAJA                VARCHAR(63) DEFAULT CURRENT_USER,
    CONSTRAINT PK_TRYKIVORMID_AJALUGU PRIMARY KEY (TRYKIVORMID_AJALUGU_ID)
);

CREATE GENERATOR GEN_TRYKIVORMID_AJALUGU_ID;
CREATE INDEX IX_TRYKIVORMID_AJALUGU_VORM ON TRYKIVORMID_AJALUGU (VORM_ID);
REVOKE INSERT ON TRYKIVORMID FROM ROLE ACCOUNTANT;
REVOKE USAGE ON GENERATOR GEN_TRYKIVORMID_ID FROM ROLE ACCOUNTANT;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE REZUZO;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE ACCOUNTANT;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE SISSELOGIJA;
