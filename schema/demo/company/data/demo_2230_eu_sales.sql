-- Intra-community sales of "Demo OÜ" in November 2026, so that the EU sales
-- list of that month has rows: the Latvian customer Baltic Trade SIA with
-- its VAT number bought goods twice and a service once, paid into the bank
-- account at once. The rows carry the 0% VAT code of the company's country.
-- The new accounts, the partner and the entries take the next ids of the
-- generators, which then go on after them.
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4010', 'Kaupade müük EL-i', 'Sales of goods within the EU', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4020', 'Teenuste müük EL-i', 'Sales of services within the EU', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4030', 'Kolmnurktehingud EL-is', 'Triangular trade within the EU', 'PAS', 'TU', NULL);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE PART_ID INTEGER;
DECLARE VARIABLE HEAD_ID INTEGER;
DECLARE VARIABLE DOK_NR INTEGER;
DECLARE VARIABLE I INTEGER = 0;
DECLARE VARIABLE KUUP DATE;
DECLARE VARIABLE KONTO VARCHAR(10);
DECLARE VARIABLE SUMMA NUMERIC(18,2);
DECLARE VARIABLE SELGITUS VARCHAR(100);
BEGIN
    PART_ID = GEN_ID(PART_ID_GEN, 1);
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, AADR,
                         E_POST, KLIENT, HANKIJA)
        VALUES (:PART_ID, 1, 0, 'Baltic Trade', 'SIA', 'BTRADE', '40003123456', 'LV', 'LV40003123456',
                'Brīvības iela 40, Rīga, LV-1050', 'info@baltictrade.example', 1, 0);
    WHILE (I < 3) DO
    BEGIN
        I = I + 1;
        IF (I = 1) THEN
        BEGIN
            KUUP = '2026-11-06'; KONTO = '4010'; SUMMA = 1850.00; SELGITUS = 'Kaupade müük EL-i';
        END
        ELSE IF (I = 2) THEN
        BEGIN
            KUUP = '2026-11-18'; KONTO = '4020'; SUMMA = 640.00; SELGITUS = 'Paigaldusteenus EL-i';
        END
        ELSE
        BEGIN
            KUUP = '2026-11-25'; KONTO = '4010'; SUMMA = 2400.00; SELGITUS = 'Kaupade müük EL-i';
        END
        HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
        UPDATE DOK_TYYP_NUMBRID SET LAST_ID = LAST_ID + 1 WHERE DOK_TYYP_KOOD = 'MA' RETURNING LAST_ID INTO :DOK_NR;
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_NR,
                                KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU)
            VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, :KUUP, :KUUP, 'MA', :DOK_NR,
                    'Müügiarve Baltic Trade SIA', 'EUR', 'EUR', 'Baltic Trade SIA', 1);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                                PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1020', '1', :SUMMA, 0, :SUMMA, 0, 'EUR', 'EUR',
                    'Baltic Trade SIA');
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                REA_SELGITUS, KM_KOOD, RIIGI_KOOD)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, :KONTO, 0, :SUMMA, 0, :SUMMA, 'EUR', 'EUR', :SELGITUS, '0', 'LV');
    END
END^
SET TERM ; ^
