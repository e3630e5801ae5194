-- The extra print forms of a transaction type name one form per partner
-- language, like the type's own three. A row is first added with its name
-- and gets its forms chosen after, so the first form may still be empty.
-- Its key comes from the generator when the program leaves it empty.
ALTER TABLE TEH_LIIK_TRYKIVORMID ADD TRYKIVORM_ID_2 INTEGER;

ALTER TABLE TEH_LIIK_TRYKIVORMID ADD TRYKIVORM_OMA_2 SMALLINT;
ALTER TABLE TEH_LIIK_TRYKIVORMID ADD TRYKIVORM_ID_3 INTEGER;
ALTER TABLE TEH_LIIK_TRYKIVORMID ADD TRYKIVORM_OMA_3 SMALLINT;
ALTER TABLE TEH_LIIK_TRYKIVORMID ALTER TRYKIVORM_ID DROP NOT NULL;
ALTER TABLE TEH_LIIK_TRYKIVORMID ALTER TRYKIVORM_OMA DROP NOT NULL;
-- A form's store is 1 (central) or 2 (company), and only beside a form.
ALTER TABLE TEH_LIIK_TRYKIVORMID ADD CONSTRAINT CK_TEH_LIIK_TRYKIVORMID_OMA CHECK (
    (TRYKIVORM_ID IS NULL OR TRYKIVORM_OMA IN (1, 2))
    AND (TRYKIVORM_ID_2 IS NULL OR TRYKIVORM_OMA_2 IN (1, 2))
    AND (TRYKIVORM_ID_3 IS NULL OR TRYKIVORM_OMA_3 IN (1, 2)));
