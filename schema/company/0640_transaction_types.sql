-- The engine finds a document's transaction type by its code alone (the
-- documents carry only TEH_LIIK_KOOD): an index on the code serves that
-- look-up, which runs before every posting.

CREATE INDEX TEH_LIIK_KOOD_IDX ON TEH_LIIK (TEH_LIIK_KOOD);
