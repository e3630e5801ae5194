-- Where the year's sales of "Demo OÜ" went: a part of the domestic sales
-- revenue of December 2026 was goods delivered to Finland and a service
-- rendered in Norway, so the sales-revenue annex has a country of each table
-- beside the domestic sales (EE) and the Latvian customer's (LV). The entry
-- moves the amounts between rows of the same revenue account (credit with
-- the country, debit without), so no balance, statement or VAT figure of the
-- year changes. The entry and its rows take the next ids of the generators.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
BEGIN
    HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                            PVAL_KOOD, PARITOLU)
        VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-12-30', '2026-12-30',
                'Müügitulu jaotus riikide kaupa', 'EUR', 'EUR', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '4000', 4680.00, 0, 4680.00, 0, 'EUR', 'EUR', 'Müük välismaale');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS, RIIGI_KOOD, TEGEVUSALA_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '4000', 0, 4200.00, 0, 4200.00, 'EUR', 'EUR',
                'Helsingin Paperi Oy', 'FI', 'HULGI');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS, RIIGI_KOOD, TEGEVUSALA_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '4000', 0, 480.00, 0, 480.00, 'EUR', 'EUR', 'Nordfjord Tre AS',
                'NO', 'TEENUS');
END^
SET TERM ; ^
