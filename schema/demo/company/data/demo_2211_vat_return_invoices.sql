-- Two November 2026 invoices of "Demo OÜ" booked the way the VAT return's
-- annex reads them: book sales at the reduced rate on 4101 (other operating
-- income) and a purchase whose input VAT sits on 21161 against the payable
-- 2211, both with the rate code 9-ee. The sale is paid in cash at once, so
-- the open-item ledgers stay as they were.

INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, KASUTUSEL_ALATES, KASUTUSEL_KUNI, VAT_CLASS)
    VALUES (19, '9-ee', 'Käibemaks 9% (raamatud)', 'EE', 0, 9, '2009-01-01', NULL, 'REDUCED');

INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('4101', 'Raamatute müük', 'Book sales', 'PAS', 'TU', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('21161', 'Sisendkäibemaks', 'Input VAT', 'AKT', 'KV', NULL);
INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KONTO_NIMI2, KT_KOOD, KL_KOOD, AKG_ID)
    VALUES ('2211', 'Võlad kirjastustele', 'Payables to publishers', 'PAS', 'LK', NULL);

SET TERM ^ ;

-- Müügiarve 1-MA-2026-110, Pärnu Ehitus AS: books 1000.00 + 9 % VAT, paid in cash
EXECUTE BLOCK AS
DECLARE VARIABLE H INTEGER;
BEGIN
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-18', '2026-11-18', '2026-11-18', 'MA',
                'Müügiarve 1-MA-2026-110', 'EUR', 'EUR', '1-MA-2026-110', 'Pärnu Ehitus AS', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1000', '1', 1090, 0, 1090, 0, 'EUR', 'EUR', 'Pärnu Ehitus AS');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '4101', '9-ee', 0, 1000, 0, 1000, 'EUR', 'EUR', 'Ehitusnormide käsiraamatud');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', 0, 90, 0, 90, 'EUR', 'EUR', 'Käibemaks 9%');
END^

-- Ostuarve KABI-2611, Kontoriabi OÜ: reference books 500.00 + 9 % VAT
EXECUTE BLOCK AS
DECLARE VARIABLE H INTEGER;
BEGIN
    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2026-11-12', '2026-11-12', '2026-11-26', 'OA',
                'Ostuarve KABI-2611', 'EUR', 'EUR', 'KABI-2611', 'Kontoriabi OÜ', 1);
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '5000', 500, 0, 500, 0, 'EUR', 'EUR', 'Käsiraamatud');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD, REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '21161', '9-ee', 45, 0, 45, 0, 'EUR', 'EUR', 'Sisendkäibemaks 9%');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2211', 0, 545, 0, 545, 'EUR', 'EUR', 'Kontoriabi OÜ');
END^

SET TERM ; ^
