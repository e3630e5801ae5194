-- A distance sale of "Demo OÜ" in the first quarter of 2026 that the
-- one-stop-shop return declares: goods sent from the Finnish warehouse, where
-- the company is registered for VAT (FI12345671), to a consumer in Latvia at
-- the Latvian standard rate. The February sales of that warehouse were booked
-- on 3132 without their destination; the entry gives 200.00 of them the
-- Latvian consumer's country, dispatch country and VAT code (credit with
-- them, debit without), so no balance, statement or Estonian VAT figure
-- changes. The keys are explicit: the rate in this script's range (4010), the
-- entry and its rows below the demo's other entries (719), apart from the ids
-- tests give their own entries and below the generators, which stay as they
-- are.
INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    SELECT 4010, 'LV-PVN21', 'PVN 21% (Läti)', 'LV', 0, 21, '2021-07-01', NULL, 'STANDARD'
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM KM_MAARAD WHERE KM_ID = 4010 OR KOOD = 'LV-PVN21');

INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                        PVAL_KOOD, PARITOLU)
    VALUES (719, 719, 1, 0, '2026-02-16', '2026-02-16', 'Kaugmüük Läti tarbijale Soome laost', 'EUR', 'EUR', 1);
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                        REA_SELGITUS, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP)
    VALUES (7191, 719, '3132', 200.00, 0, 200.00, 0, 'EUR', 'EUR', 'Soome lao müük veebruar', 0, 719,
            '2026-02-16', '2026-02-16');
INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                        REA_SELGITUS, KM_KOOD, RIIGI_KOOD, OMA_RIIGI_KOOD, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP)
    VALUES (7192, 719, '3132', 0, 200.00, 0, 200.00, 'EUR', 'EUR', 'Läti tarbija veebipood', 'LV-PVN21', 'LV', 'FI',
            0, 719, '2026-02-16', '2026-02-16');
