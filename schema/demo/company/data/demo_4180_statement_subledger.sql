-- A later statement of "Demo OÜ" whose receipts the warehouse files into
-- its sub-ledger ("Pangaväljavõtte import"): a payer whose name the payer
-- mappings know (asked about until confirmed), a payer met for the first
-- time (the sub-account list opens) and a payment quoting the reference
-- number of invoice 1 (its sub-account without a question). Ids of their
-- own range.

INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, MADE_BY, STARTED, FINISHED, COMMENTS)
    VALUES (4180, 'Pangaväljavõte', 'DEMO', '2026-12-23 08:30:00', '2026-12-23 08:30:02', 'Laekumised reskontrasse');

INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, OMA_PANGA_KOOD, OMA_PANGA_NIMI, OMA_PANGAKONTO, OMA_PANGA_BIC,
                      PER_ALGUS, PER_LOPP, PVV_KUUP, PVV_KELL, PKONTO_ID)
    VALUES (4180, 4180, '767', 'Swedbank', 'EE382200221020145685', 'HABAEE2X', '2026-12-22', '2026-12-22',
            '2026-12-23', '08:00:00', 1);

INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, PANGA_VIIDE, OMA_PANGAKONTO, VALUUTA, TEHINGU_KUUP,
                      MAKSE_KUUP, SUMMA, DEB_KRE, PARTNER, SELGITUS, PKONTO_ID, VAJA_KONTEERIDA, RES_OPT,
                      VAJA_RESKONTRASSE_KANDA)
    VALUES (4180, 4180, 1, 'DEMO2026122200001', 'EE382200221020145685', 'EUR', '2026-12-22', '2026-12-22',
            150.00, 'C', 'SAARE KALA OU', 'Osamakse', 1, 0, 4, 1);
INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, PANGA_VIIDE, OMA_PANGAKONTO, VALUUTA, TEHINGU_KUUP,
                      MAKSE_KUUP, SUMMA, DEB_KRE, PARTNER, SELGITUS, PKONTO_ID, VAJA_KONTEERIDA, RES_OPT,
                      VAJA_RESKONTRASSE_KANDA)
    VALUES (4181, 4180, 2, 'DEMO2026122200002', 'EE382200221020145685', 'EUR', '2026-12-22', '2026-12-22',
            300.00, 'C', 'PARNU EHITUS AS', 'Ettemaks', 1, 0, 4, 1);
INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, PANGA_VIIDE, OMA_PANGAKONTO, VALUUTA, TEHINGU_KUUP,
                      MAKSE_KUUP, SUMMA, DEB_KRE, PARTNER, KLIENDI_VIIDE, SELGITUS, PKONTO_ID, VAJA_KONTEERIDA,
                      RES_OPT, VAJA_RESKONTRASSE_KANDA)
    VALUES (4182, 4180, 3, 'DEMO2026122200003', 'EE382200221020145685', 'EUR', '2026-12-22', '2026-12-22',
            95.50, 'C', 'P. PUIT OU', '1000012', 'Arve 1-MA-2026-001', 1, 0, 4, 1);
