-- Each cash document type numbers its documents in a series of its own,
-- for the same reason as the stock documents (1485): the entry a cash
-- document makes takes the journal's system number of the same type code,
-- which used to count in the same row and made every next document skip a
-- number. A type goes on above its highest document, as before.
CREATE TABLE R_DOK_TYYP_NUMBRID (
    DOK_TYYP_KOOD  VARCHAR(10) NOT NULL,
    LAST_NR        INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_R_DOK_TYYP_NUMBRID PRIMARY KEY (DOK_TYYP_KOOD)
);
