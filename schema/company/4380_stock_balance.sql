-- The stock of each item in each warehouse as it stood at the end of a day,
-- kept for the web shop: once the warehouse period is locked up to a date
-- the documents before it no longer change, so the shop reads these rows
-- and adds only the movements after the date instead of summing every
-- stock row on each page it shows. A warehouse lock recalculates them
-- (CALC_STOCK_BALANCE); an item without a row had no stock at the date.
CREATE TABLE STOCK_BALANCE (
    OMA_LADU_ID  INTEGER NOT NULL,
    ART_ID       VARCHAR(200) NOT NULL,
    KUUPAEV      DATE NOT NULL,
    KOGUS        NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_STOCK_BALANCE PRIMARY KEY (OMA_LADU_ID, ART_ID),
    CONSTRAINT FK_STOCK_BALANCE_LADU FOREIGN KEY (OMA_LADU_ID) REFERENCES OMA_LADU (LADU_ID) ON DELETE CASCADE
);
