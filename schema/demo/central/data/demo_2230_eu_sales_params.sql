-- Which accounts feed the EU sales list of the Estonian chart: intra-EU
-- sales of goods on 4010, triangular trade on 4030 and services on 4020,
-- each as its credit minus debit, so a credit note lowers the column.
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('VD_ARU_KAUP_KD', 'EE', '4010');
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('VD_ARU_KOLMNURKTEHING_KD', 'EE', '4030');
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('VD_ARU_TEENUS_KD', 'EE', '4020');
