-- The stock rows the current transaction has made valid, each with what it
-- moves in each warehouse (into SIHT_LADU plus, out of LAHTE_LADU minus).
-- The stock check of a cost look-up takes the kept stock (L_LAOSEIS, which
-- holds these rows already as the transaction sees it) less these, so that
-- a document being confirmed does not count for the stock it is taken
-- from, without reading the item's history to find them. Kept by the
-- trigger of the stock rows and by the confirm; a commit or a rollback
-- empties it, and a rolled-back statement takes its rows with it.
CREATE GLOBAL TEMPORARY TABLE L_LAOSEIS_OMA (
    L_DOK_READ_ID  INTEGER NOT NULL,
    ART_ID         VARCHAR(200) NOT NULL,
    LADU_ID        INTEGER NOT NULL,
    KOGUS          NUMERIC(18,4) DEFAULT 0 NOT NULL
) ON COMMIT DELETE ROWS;
CREATE INDEX IX_L_LAOSEIS_OMA_REA ON L_LAOSEIS_OMA (L_DOK_READ_ID);
CREATE INDEX IX_L_LAOSEIS_OMA_ART ON L_LAOSEIS_OMA (ART_ID, LADU_ID);
