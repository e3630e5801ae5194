-- The central VAT rates name the default rate of each country
-- (KASUTA_VAIKIMISI 1); a company that copies such a rate is offered to make
-- it its own default. The company rows keep the same column. The rights on
-- the table stay as they were: every role reads it, the administrator writes.

ALTER TABLE KM_MAARAD ADD KASUTA_VAIKIMISI SMALLINT DEFAULT 0;
