-- Demo OÜ: the Estonian banks with their IBAN recognition masks (the country
-- letters, two check characters and the bank code of the IBAN), further
-- banks and a distance-sale VAT registration. The company's cash-flow
-- classes are taken from the central set as they are needed.

UPDATE PANGAD SET IBAN_TUNNUS_MASK = 'EE__22%' WHERE PANK_ID = 1;
UPDATE PANGAD SET IBAN_TUNNUS_MASK = 'EE__10%' WHERE PANK_ID = 2;
UPDATE PANGAD SET IBAN_TUNNUS_MASK = 'EE__77%' WHERE PANK_ID = 3;
INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, BIC, RIIGI_KOOD, IBAN_TUNNUS_MASK)
    VALUES (4, '96', 'Luminor', 'Luminor Bank AS', 'Liivalaia 45, 10145 Tallinn', 'RIKOEE22', 'EE', 'EE__(96|17)%');
INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, BIC, RIIGI_KOOD, IBAN_TUNNUS_MASK)
    VALUES (5, '42', 'Coop Pank', 'Coop Pank AS', 'Maakri 30, 15014 Tallinn', 'EKRDEE22', 'EE', 'EE__42%');
INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, BIC, RIIGI_KOOD, IBAN_TUNNUS_MASK)
    VALUES (6, '75', 'Citadele', 'AS Citadele banka Eesti filiaal', 'Narva mnt 63/1, 10152 Tallinn', 'PARXEE22', 'EE',
            'EE__75%');
INSERT INTO PANGAD (PANK_ID, PANGA_KOOD, PANGA_NIMI, PANGA_JUR_NIMI, PANGA_AADRESS, BIC, RIIGI_KOOD, IBAN_TUNNUS_MASK)
    VALUES (7, NULL, 'Nordea Finland', 'Nordea Bank Abp', 'Satamaradankatu 5, Helsinki', 'NDEAFIHH', 'FI', 'FI__1%');
SET GENERATOR GEN_PANGAD_ID TO 7;

INSERT INTO KAUGMYYK_KMREG (KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, KMREG_KUSTUT_KUUP)
    VALUES (1, 'FI', 'FI12345671', '2024-07-01', NULL);
SET GENERATOR GEN_KAUGMYYK_KMREG_ID TO 1;
