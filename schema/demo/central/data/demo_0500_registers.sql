-- Other names the demo countries are also found by.
UPDATE RIIGID SET RIIGI_NIMI_ALIAS = 'Madalmaad', RIIGI_NIMI_ENG_ALIAS = 'Holland' WHERE RIIGI_KOOD = 'NL';
UPDATE RIIGID SET RIIGI_NIMI_ALIAS = 'Inglismaa; Ühendkuningriik', RIIGI_NIMI_ENG_ALIAS = 'Great Britain; UK'
    WHERE RIIGI_KOOD = 'GB';
UPDATE RIIGID SET RIIGI_NIMI_ALIAS = 'USA', RIIGI_NIMI_ENG_ALIAS = 'USA; America' WHERE RIIGI_KOOD = 'US';
UPDATE RIIGID SET RIIGI_NIMI_ALIAS = 'Eestimaa' WHERE RIIGI_KOOD = 'EE';

-- Further cash-flow classes of the Estonian chart.
INSERT INTO RV_KLASS (KPLAAN_ID, RVK_ID, NIMI) VALUES ('EE', 'K11', 'Laekumised kaupade müügist ja teenuste osutamisest');
INSERT INTO RV_KLASS (KPLAAN_ID, RVK_ID, NIMI) VALUES ('EE', 'K12', 'Maksed tarnijatele kaupade ja teenuste eest');
INSERT INTO RV_KLASS (KPLAAN_ID, RVK_ID, NIMI) VALUES ('EE_R', 'R1', 'Põhitegevuse tulud');
