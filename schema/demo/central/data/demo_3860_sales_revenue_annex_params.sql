-- Which accounts feed the sales-revenue annex (annex 32) of the Estonian
-- chart: every sales account, split into the EU and the outside-EU table by
-- each row's country, and the same accounts for the activity and EMTAK
-- breakdown.
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('XBRL_LISA_32_MYYK_EL_SISE', 'EE', '4000..4099');
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('XBRL_LISA_32_MYYK_EL_VALJA', 'EE', '4000..4099');
INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES ('XBRL_LISA_32_MYYK_TAKL', 'EE', '4000..4099');
