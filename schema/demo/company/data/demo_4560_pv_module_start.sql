-- The fixed-assets module of "Demo OÜ" is in use from the start of 2024:
-- acts may not be dated earlier, and the transition date of an import of
-- earlier assets (the sample schema/demo/samples/pv_import.txt) is not
-- before it.

INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_DATE_VALUE) VALUES ('PV_MOODUL_KASUTUSEL_ALATES', DATE '2024-01-01');
