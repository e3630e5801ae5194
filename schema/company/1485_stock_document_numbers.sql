-- Each stock document type numbers its documents in a series of its own.
-- The journal's system number of the same type code (MAKE_DOK_ID, which
-- the entry of a confirmed document takes) used to count in the same row,
-- so that every posted document made the next one skip a number. A type
-- goes on above its highest document, as before.
CREATE TABLE L_DOK_TYYP_NUMBRID (
    DOK_TYYP_KOOD  VARCHAR(10) NOT NULL,
    LAST_NR        INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_L_DOK_TYYP_NUMBRID PRIMARY KEY (DOK_TYYP_KOOD)
);
