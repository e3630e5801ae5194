-- The earlier states of the company's print forms. The programs only read
-- them (a designer opens one by its TRYKIVORMID_AJALUGU_ID and saves it back
-- into its VORM_ID); the trigger below alone writes them, whenever a form's
-- name, class or content changes or the form is deleted. A state with no
-- content (a row just added by the chooser) is not kept. LAST_MOD of
-- TRYKIVORMID is set by its own trigger on every change.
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
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE REZUZO;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE ACCOUNTANT;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE SISSELOGIJA;
GRANT SELECT ON TRYKIVORMID_AJALUGU TO ROLE LUGEJA;
