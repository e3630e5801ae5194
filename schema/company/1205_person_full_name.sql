SET TERM ^ ;
-- The person's full name on the one row per person, so that person searches
-- over ISIKUTE_POHI find a person by any part of the name. The name lives in
-- ISIK; these triggers keep the copy in step from both sides.
ALTER TABLE ISIKUTE_POHI ADD ISIK_KOGUNIMI VARCHAR(101)^

SET TERM ; ^
