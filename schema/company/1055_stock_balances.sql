-- The stock of every item in every own warehouse, kept by a trigger on the
-- stock rows, so that the stock check of a confirm reads one row instead
-- of summing the item's whole history. A row counts while it is valid
-- (STATE 0) and changes stock: its quantity enters SIHT_LADU and leaves
-- LAHTE_LADU. L_DOK_LAOJAAK answers from here, less the rows of the version
-- it is told to leave out, as it answered by summing.

CREATE TABLE L_LAOSEIS (
    ART_ID   VARCHAR(200) NOT NULL,
    LADU_ID  INTEGER NOT NULL,
    KOGUS    NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_L_LAOSEIS PRIMARY KEY (ART_ID, LADU_ID)
);

-- The newest number of a document type is found without reading them all.
CREATE DESCENDING INDEX IX_L_DOK_HEAD_NR_DESC ON L_DOK_HEAD (DOK_TYYP_KOOD, DOK_NR);

-- Every read of a head counts the documents it consolidates.
CREATE INDEX IX_L_DOK_HEAD_KOONDAV ON L_DOK_HEAD (KOONDAV_DOK);
