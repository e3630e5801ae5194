-- A branch of the EMTAK tree for the demo: agriculture down to its classes.

INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('A', 'Põllumajandus, metsamajandus ja kalapüük', 'A', 1, NULL);
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('01', 'Taime- ja loomakasvatus, jahindus', '01', 2, 'A');
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('011', 'Üheaastaste kultuuride kasvatamine', '011', 3, '01');
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('0111', 'Teravilja, kaunviljade ja õlitaimede kasvatamine', '0111', 4, '011');
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('01111', 'Teraviljakasvatus', '01111', 5, '0111');
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('014', 'Loomakasvatus', '014', 3, '01');
INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI, CODE, H_LEVEL, PARENTCODE) VALUES ('0141', 'Piimakarjakasvatus', '0141', 4, '014');
