-- A bank statement of "Demo OÜ" staged by an import of the main account: the
-- pay-out of the payment order written into the December payment file
-- (order 5, its end-to-end id and pay-out document number), so that posting
-- the line marks the order paid; and an incoming payment whose payer name
-- the payer mappings know. Ids of their own, above the hand-made test ones.

INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, MADE_BY, STARTED, FINISHED, COMMENTS)
    VALUES (3830, 'Pangaväljavõte', 'DEMO', '2026-12-17 08:30:00', '2026-12-17 08:30:02', 'Detsembri väljavõte');

INSERT INTO PVV_PAIS (PVV_ID, IMP_SESS_ID, OMA_PANGA_KOOD, OMA_PANGA_NIMI, OMA_PANGAKONTO, OMA_PANGA_BIC,
                      PER_ALGUS, PER_LOPP, PVV_KUUP, PVV_KELL, PKONTO_ID)
    VALUES (3830, 3830, '767', 'Swedbank', 'EE382200221020145685', 'HABAEE2X', '2026-12-16', '2026-12-16',
            '2026-12-17', '08:00:00', 1);

INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, PANGA_VIIDE, OMA_PANGAKONTO, VALUUTA, TEHINGU_KUUP,
                      MAKSE_KUUP, SUMMA, DEB_KRE, PARTNER, DOK_NR, SELGITUS, END_TO_END_ID, BTC_DOMAIN,
                      BTC_FAMILY, BTC_SUBFAMILY, INSTR_SUMMA, INSTR_VALUUTA, PKONTO_ID, VAJA_KONTEERIDA,
                      RES_OPT, VAJA_RESKONTRASSE_KANDA)
    VALUES (3830, 3830, 1, 'DEMO2026121600001', 'EE382200221020145685', 'EUR', '2026-12-16', '2026-12-16',
            610.00, 'D', 'Põhjala Puit OÜ', '1', 'Arve PP-5490', 'DEMOE2E0000000000000000000000000005', 'PMNT',
            'ICDT', 'DMCT', 610.00, 'EUR', 1, 1, 0, 0);
INSERT INTO PVV_READ (PVV_REA_ID, PVV_ID, PVV_REA_NR, PANGA_VIIDE, OMA_PANGAKONTO, VALUUTA, TEHINGU_KUUP,
                      MAKSE_KUUP, SUMMA, DEB_KRE, PARTNER, KLIENDI_VIIDE, SELGITUS, BTC_DOMAIN, BTC_FAMILY,
                      BTC_SUBFAMILY, PKONTO_ID, VAJA_KONTEERIDA, RES_OPT, VAJA_RESKONTRASSE_KANDA)
    VALUES (3831, 3830, 2, 'DEMO2026121600002', 'EE382200221020145685', 'EUR', '2026-12-16', '2026-12-16',
            245.00, 'C', 'SAARE KALA OU', '2026000112', 'Arve 2026-112', 'PMNT', 'RCDT', 'DMCT', 1, 1, 0, 0);

-- The bank writes the payer's name without diacritics: it is sub-account 2
-- of the receivables.
INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, KASUTATUD)
    VALUES (3830, 'SAARE KALA OU', 1, 2, 1);
