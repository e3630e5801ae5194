-- Open orders: a delivery row names the order row it delivers against in
-- TELL_REA_NUM, which holds the order row's L_DOK_REA_NUM. That number is
-- the row's own id when it is first written and is carried over to the
-- editable copy of a corrected document, so a delivery keeps pointing at
-- its order row however often the order is changed.

ALTER TABLE L_DOK_READ ADD L_DOK_REA_NUM INTEGER;
-- Null or 1: the warehouse counts in the overall stock of the open-order lists.
ALTER TABLE OMA_LADU ADD KAJASTA_YLDISES_LAOSEISUS SMALLINT;

CREATE INDEX IX_L_DOK_READ_TELL_REA ON L_DOK_READ (TELL_REA_NUM);
CREATE INDEX IX_L_DOK_READ_REA_NUM ON L_DOK_READ (L_DOK_REA_NUM);
CREATE INDEX IX_L_DOK_READ_PART_ART ON L_DOK_READ (PART_ID, ART_ID);
