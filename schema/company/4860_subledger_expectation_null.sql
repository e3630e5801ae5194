-- A debt without an expected prepayment has none rather than an expectation
-- of zero: both expectation columns are empty then, and only the kinds that
-- are expectations carry an amount there. Rows filed before keep their zero
-- until they are next written (the readers take both as none).
ALTER TABLE RES_VOLAD ALTER ETTEM_OOTUS_SUMMA DROP NOT NULL;
ALTER TABLE RES_VOLAD ALTER ETTEM_OOTUS_SUMMA DROP DEFAULT;
ALTER TABLE RES_VOLAD ALTER ETTEM_OOTUS_KAETUD DROP NOT NULL;
ALTER TABLE RES_VOLAD ALTER ETTEM_OOTUS_KAETUD DROP DEFAULT;
