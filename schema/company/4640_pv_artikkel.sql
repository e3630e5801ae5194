-- An asset names the article it was bought as by the article's key, which
-- is its code (ARTIKKEL.ART_ID is text); as a number the column could not
-- hold it.
ALTER TABLE POHIVARA ALTER COLUMN ART_ID TYPE VARCHAR(200);
