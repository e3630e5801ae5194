-- Sales of "Demo OÜ" abroad at the end of 2026, so that the sales-revenue
-- annex has a country of each table beside the domestic sales (EE) and the
-- Latvian customer's (LV): goods to Finland and a service to Norway, paid
-- into the bank account at once. The rows carry no VAT code, so the VAT
-- return and the EU sales list of the month stay as they were. The new
-- account, the entries and their rows take the next ids of the generators.
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4040', 'Müük väljapoole EL-i', 'Sales outside the EU', 'PAS', 'TU', NULL);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
DECLARE VARIABLE I INTEGER = 0;
DECLARE VARIABLE KONTO VARCHAR(10);
DECLARE VARIABLE RIIK VARCHAR(10);
DECLARE VARIABLE TEGEVUSALA VARCHAR(25);
DECLARE VARIABLE SUMMA NUMERIC(18,2);
DECLARE VARIABLE PARTNER VARCHAR(100);
BEGIN
    WHILE (I < 2) DO
    BEGIN
        I = I + 1;
        IF (I = 1) THEN
        BEGIN
            KONTO = '4010'; RIIK = 'FI'; TEGEVUSALA = 'HULGI'; SUMMA = 1260.00; PARTNER = 'Helsingin Paperi Oy';
        END
        ELSE
        BEGIN
            KONTO = '4040'; RIIK = 'NO'; TEGEVUSALA = 'TEENUS'; SUMMA = 480.00; PARTNER = 'Nordfjord Tre AS';
        END
        HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                                PVAL_KOOD, PART_NIMI, PARITOLU)
            VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-12-30', '2026-12-30', 'Müük välismaale',
                    'EUR', 'EUR', :PARTNER, 1);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                                PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1020', '1', :SUMMA, 0, :SUMMA, 0, 'EUR', 'EUR', :PARTNER);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                REA_SELGITUS, RIIGI_KOOD, TEGEVUSALA_KOOD)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, :KONTO, 0, :SUMMA, 0, :SUMMA, 'EUR', 'EUR', 'Müük välismaale',
                    :RIIK, :TEGEVUSALA);
    END
END^
SET TERM ; ^
