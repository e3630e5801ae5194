-- A document's family is looked up by its family id: the search list's
-- family order asks for the first member of every listed document's
-- family. Without this index each look-up read every stock document, so
-- the family order over a month of a large company took minutes.
CREATE INDEX IX_L_DOK_HEAD_PEREKOND ON L_DOK_HEAD (DOK_PEREKOND_ID);
