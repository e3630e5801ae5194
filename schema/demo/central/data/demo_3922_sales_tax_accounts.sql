-- The turnover of the local sales tax in the Estonian chart: the sales
-- revenue on 4000, its credit minus debit.
INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE)
    VALUES (NEXT VALUE FOR GEN_YLD_PARAMS_ID, 'MYYGIMAKSU_KAIBE_KONTOD', 'EE', '4000');
