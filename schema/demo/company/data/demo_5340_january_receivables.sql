-- Two sales invoices "Demo OÜ" wrote in January 2027, each on an invoice
-- reference of its own with the reference number the customer pays by: the
-- receivable on the customer's sub-account with the invoice as reference,
-- the revenue and the VAT with the 24 % code, due 14 days after the invoice.
-- The month's bank statement (the demo's camt.053 sample) pays both in full
-- with those reference numbers. The reference numbers are of the company's
-- length (seven digits, the last the 7-3-1 check digit) from a range of
-- their own, so the numbers drawn from GEN_VIITENUMBER never meet them.

SET TERM ^ ;

-- Müügiarve 2-MA-2027-001, Saare Kala OÜ: 250.00 + 24 % VAT, due 2027-01-18
-- Müügiarve 1-MA-2027-002, Põhjala Puit OÜ: 400.00 + 24 % VAT, due 2027-01-19
EXECUTE BLOCK AS
DECLARE VARIABLE NR VARCHAR(20);
DECLARE VARIABLE PARTNER VARCHAR(100);
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE PART INTEGER;
DECLARE VARIABLE VIIDE VARCHAR(30);
DECLARE VARIABLE KUUP DATE;
DECLARE VARIABLE NETO NUMERIC(18,2);
DECLARE VARIABLE KM NUMERIC(18,2);
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    FOR SELECT NR, PARTNER, AK, PART, VIIDE, KUUP, NETO, KM FROM (
            SELECT '2-MA-2027-001' AS NR, 'Saare Kala OÜ' AS PARTNER, 2 AS AK, 3 AS PART, '5340011' AS VIIDE,
                   DATE '2027-01-04' AS KUUP, CAST(250.00 AS NUMERIC(18,2)) AS NETO,
                   CAST(60.00 AS NUMERIC(18,2)) AS KM
            FROM RDB$DATABASE
            UNION ALL
            SELECT '1-MA-2027-002', 'Põhjala Puit OÜ', 1, 1, '5340024', DATE '2027-01-05', 400.00, 96.00
            FROM RDB$DATABASE) ORDER BY KUUP
        INTO :NR, :PARTNER, :AK, :PART, :VIIDE, :KUUP, :NETO, :KM
    DO
    BEGIN
        A = GEN_ID(ARVE_ID_GEN, 1);
        INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE)
            VALUES (:A, :NR, :AK, 1, :PART, :VIIDE);
        H = GEN_ID(KAN_HEAD_ID_GEN, 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, RES_KUUP, DOK_TYYP,
                                KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PART_NIMI, PARITOLU)
            VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, :KUUP, :KUUP, DATEADD(14 DAY TO :KUUP), 'MA',
                    'Müügiarve ' || :NR, 'EUR', 'EUR', :NR, :PARTNER, 1);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, D_SUM_VAL,
                                K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', :AK, :A, :NETO + :KM, 0, :NETO + :KM, 0, 'EUR', 'EUR',
                    :PARTNER);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                                VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :H, '4000', '24', 0, :NETO, 0, :NETO, 'EUR', 'EUR', 'Saematerjal');
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL,
                                VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', '24', 0, :KM, 0, :KM, 'EUR', 'EUR', 'Käibemaks 24%');
    END
END^

SET TERM ; ^
