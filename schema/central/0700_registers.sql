-- Search aliases of the countries: other Estonian and English names a
-- country is also found by in the country list.

ALTER TABLE RIIGID
    ADD RIIGI_NIMI_ALIAS      VARCHAR(500),
    ADD RIIGI_NIMI_ENG_ALIAS  VARCHAR(500);
