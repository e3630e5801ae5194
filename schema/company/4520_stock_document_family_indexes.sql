-- A document's family and its derived documents are looked up by the
-- family id and the base document's id: the search list's family order asks
-- for the first member of every listed document's family, and the links
-- window for the documents derived from one. Without these indexes each
-- look-up read every stock document, so the family order over a month of a
-- large company took minutes.
CREATE INDEX IX_L_DOK_HEAD_PEREKOND ON L_DOK_HEAD (DOK_PEREKOND_ID);
CREATE INDEX IX_L_DOK_HEAD_ALUSDOK ON L_DOK_HEAD (ALUSDOK_ID);
