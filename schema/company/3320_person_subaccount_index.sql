-- The declaration's person rows find each journal row's person by its
-- sub-account (ISIKU_AK_SEOS.ALLKONTO_NR = the row's sub-account); the table's
-- key begins with the person, so without this index every row read every
-- link and a month took time in the square of the persons.

CREATE INDEX IX_ISIKU_AK_SEOS_ALLKONTO ON ISIKU_AK_SEOS (ALLKONTO_NR);
