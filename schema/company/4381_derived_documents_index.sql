-- The documents derived from a document are found by their basis: the
-- consolidated invoices' lists leave out every note that already has an
-- invoice derived from it, one look-up per listed note, which without this
-- index read all stock documents each time.
CREATE INDEX IX_L_DOK_HEAD_ALUSDOK ON L_DOK_HEAD (ALUSDOK_ID, ALUSDOK_KLASS);
