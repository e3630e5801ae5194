-- The accounting services of the finance main data module that work in the
-- company database: presentation-currency sums, the kroon-to-euro changeover
-- of 1 January 2011 and the interest entries at an interim date.
--
-- Amounts of the journal: D_SUM / K_SUM are in the base currency of the
-- entry (KANDE_HEAD.PVAL_KOOD; the kroon before 2011, the euro from then on),
-- D_SUM_VAL / K_SUM_VAL in the row's currency VAL_KOOD. Every entry these
-- procedures make is posted through POST_KANNE and balances exactly.
CREATE EXCEPTION E_ZQ_ESITUS_KURSS 'Valuuta kurss puudub';

CREATE EXCEPTION E_ZQ_EUR_YLEMINEK 'EEK->EUR ülemineku parameetrid puuduvad';
CREATE EXCEPTION E_ZQ_INTR_VP 'Intressi vahepunkti kande viga';
