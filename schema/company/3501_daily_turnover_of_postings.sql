-- A company's existing valid postings, folded: one row per account, day and
-- base currency whose turnover is not zero. The journal's trigger writes
-- the daily turnover only once the routines are defined, after every
-- script, so each posting is counted here exactly once.
INSERT INTO KONTO_PAEVAKAIBED (KONTO_NR, PAEV, PVAL_KOOD, D_SUM, K_SUM)
    SELECT R.KONTO_NR, R.KANDE_KUUP, R.PVAL_KOOD, SUM(COALESCE(R.D_SUM, 0)), SUM(COALESCE(R.K_SUM, 0))
    FROM KANDE_READ R
    WHERE R.STATE = 0
    GROUP BY R.KONTO_NR, R.KANDE_KUUP, R.PVAL_KOOD
    HAVING SUM(COALESCE(R.D_SUM, 0)) <> 0 OR SUM(COALESCE(R.K_SUM, 0)) <> 0;
