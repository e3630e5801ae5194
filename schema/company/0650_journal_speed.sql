-- The next entry number looks up the highest number in use for every new
-- entry: a descending index makes that one index read instead of a walk
-- over every header.
CREATE DESCENDING INDEX IX_KANDE_HEAD_NR_DESC ON KANDE_HEAD (KANDE_NR);
