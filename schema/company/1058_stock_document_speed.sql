

-- The next number of a document type is the first entry of a descending
-- index, not the largest of all the type's entries.
CREATE DESCENDING INDEX IX_KANDE_HEAD_DOK_DESC ON KANDE_HEAD (DOK_TYYP, DOK_NR);

-- The open amounts of a partner read the partner's documents only.
CREATE INDEX IX_L_DOK_HEAD_PART ON L_DOK_HEAD (PART_ID, STATE);
