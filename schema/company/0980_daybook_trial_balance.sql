SET TERM ^ ;


-- The valid journal's turnover per account, month and base currency, so
-- that a trial balance sums months instead of every posting. Posting only
-- inserts rows here (concurrent postings to one account never meet on one
-- row); KONTO_KAIBED_KOONDA folds each group into one row.
CREATE TABLE KONTO_KAIBED (
    KONTO_NR   VARCHAR(10) NOT NULL,
    KUU        DATE,
    PVAL_KOOD  VARCHAR(3),
    D_SUM      NUMERIC(18,4) NOT NULL,
    K_SUM      NUMERIC(18,4) NOT NULL
)^

CREATE INDEX IX_KONTO_KAIBED ON KONTO_KAIBED (KONTO_NR, KUU)^

SET TERM ; ^
-- The account rows of a period are read by account and date, the days of
-- partial months by date.
CREATE INDEX IX_KANDE_READ_KONTO_KUUP ON KANDE_READ (KONTO_NR, KANDE_KUUP);

CREATE INDEX IX_KANDE_READ_KUUP ON KANDE_READ (KANDE_KUUP);
