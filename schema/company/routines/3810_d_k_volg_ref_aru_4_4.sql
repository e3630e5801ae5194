SET TERM ^ ;
-- D_K_VOLG_REF_ARU_4_4: the open documents of one sub-account, currency and
-- invoice reference on the default debt accounts of the side (P_POOL 2: the
-- liabilities' payables accounts, where a debt is a credit; 1: the assets'
-- receivables, where it is a debit), matched FIFO: the rows on the side the
-- reference's balance lies on are the documents, oldest due date first, and
-- the rows on the other side pay them off in that order. What is left of
-- each document is its line (DOK_VOLG, with the balance's sign); a document
-- paid in full gives no line. Kroon rows count as euros at the changeover
-- rate, as everywhere the debts are read.
-- The flags between the currency and the reference are those of the debt
-- reports' calls; this procedure keeps references, contracts, entry rows
-- and accounts as the unpaid-invoices report asks (references and accounts
-- apart) and has no date limit.
CREATE OR ALTER PROCEDURE D_K_VOLG_REF_ARU_4_4 (
    P_ALLKONTO_NR INTEGER, P_VAL_KOOD VARCHAR(3), P_POOL INTEGER, P_VIITED_ERALDI INTEGER,
    P_LEPINGUD_ERALDI INTEGER, P_READ_ERALDI INTEGER, P_FLAG_3 INTEGER, P_LEP_FILTER INTEGER,
    P_LEPING_ID INTEGER, P_KUUP DATE, P_FLAG_4 INTEGER, P_FLAG_5 INTEGER, P_FLAG_6 INTEGER,
    P_FLAG_7 INTEGER, P_KONTOD_ERALDI INTEGER, P_ARVE_ID INTEGER)
RETURNS (
    ALLKONTO_NR INTEGER, PART_ID INTEGER, VAL_KOOD VARCHAR(3), ARVE_ID INTEGER, DOK_TEG_NR VARCHAR(25),
    DOK_KUUP DATE, RES_KUUP DATE, SELGITUS VARCHAR(250), KONTO_NR VARCHAR(10), KM_KOOD VARCHAR(10),
    RIIGI_KOOD VARCHAR(10), LEPING_ID INTEGER, HEAD_ID INTEGER, REA_ID INTEGER, DOK_SUMMA NUMERIC(18,2),
    DOK_VOLG NUMERIC(18,2))
AS
DECLARE VARIABLE KT VARCHAR(3);
DECLARE VARIABLE SALDO NUMERIC(18,4);
DECLARE VARIABLE MAKSTUD NUMERIC(18,4);
DECLARE VARIABLE SUMMA NUMERIC(18,4);
DECLARE VARIABLE MARK INTEGER;
BEGIN
    KT = IIF(P_POOL = 2, 'PAS', IIF(P_POOL = 1, 'AKT', NULL));
    IF (KT IS NULL) THEN
        EXIT;
    -- The reference's balance on the debt side: positive a debt, negative a prepayment.
    SELECT COALESCE(SUM(IIF(:P_POOL = 2, 1, -1) * IIF(R.VAL_KOOD = 'EEK',
               ESITUS_SUMD(DATE '2010-12-31', 'EEK', 'EUR', R.K_SUM_VAL - R.D_SUM_VAL), R.K_SUM_VAL - R.D_SUM_VAL)), 0)
        FROM KANDE_READ R JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR
        WHERE R.STATE = 0 AND R.ALLKONTO_NR = :P_ALLKONTO_NR
          AND IIF(R.VAL_KOOD = 'EEK', 'EUR', R.VAL_KOOD) = :P_VAL_KOOD
          AND R.ARVE_ID IS NOT DISTINCT FROM :P_ARVE_ID
          AND K.AKG_ID = 1 AND K.KT_KOOD = :KT
          AND K.KL_KOOD IN ('13', '14', '16', '17', '18', '21', '22', '23', '24', '26', '27', '28')
        INTO :SALDO;
    IF (SALDO = 0) THEN
        EXIT;
    MARK = IIF(SALDO > 0, 1, -1);
    -- What the other side paid off, as a positive amount.
    SELECT COALESCE(SUM(IIF(S.A < 0, -S.A, 0)), 0)
        FROM (SELECT :MARK * IIF(:P_POOL = 2, 1, -1) * IIF(R.VAL_KOOD = 'EEK',
                  ESITUS_SUMD(DATE '2010-12-31', 'EEK', 'EUR', R.K_SUM_VAL - R.D_SUM_VAL), R.K_SUM_VAL - R.D_SUM_VAL) AS A
              FROM KANDE_READ R JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR
              WHERE R.STATE = 0 AND R.ALLKONTO_NR = :P_ALLKONTO_NR
                AND IIF(R.VAL_KOOD = 'EEK', 'EUR', R.VAL_KOOD) = :P_VAL_KOOD
                AND R.ARVE_ID IS NOT DISTINCT FROM :P_ARVE_ID
                AND K.AKG_ID = 1 AND K.KT_KOOD = :KT
                AND K.KL_KOOD IN ('13', '14', '16', '17', '18', '21', '22', '23', '24', '26', '27', '28')) S
        INTO :MAKSTUD;
    FOR SELECT R.ALLKONTO_NR, PAV.PART_ID, IIF(R.VAL_KOOD = 'EEK', 'EUR', R.VAL_KOOD), R.ARVE_ID, R.DOK_TEG_NR,
               R.DOK_KUUP, R.RES_KUUP, COALESCE(R.REA_SELGITUS, H.KANDE_SELGITUS), R.KONTO_NR, R.KM_KOOD,
               R.RIIGI_KOOD, R.LEPING_ID, R.HEAD_ID, R.REA_ID,
               :MARK * IIF(:P_POOL = 2, 1, -1) * IIF(R.VAL_KOOD = 'EEK',
                   ESITUS_SUMD(DATE '2010-12-31', 'EEK', 'EUR', R.K_SUM_VAL - R.D_SUM_VAL), R.K_SUM_VAL - R.D_SUM_VAL)
            FROM KANDE_READ R JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR
            JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID
            LEFT JOIN PART_AK_VAST PAV ON PAV.AKG_ID = K.AKG_ID AND PAV.ALLKONTO_NR = R.ALLKONTO_NR
            WHERE R.STATE = 0 AND R.ALLKONTO_NR = :P_ALLKONTO_NR
              AND IIF(R.VAL_KOOD = 'EEK', 'EUR', R.VAL_KOOD) = :P_VAL_KOOD
              AND R.ARVE_ID IS NOT DISTINCT FROM :P_ARVE_ID
              AND K.AKG_ID = 1 AND K.KT_KOOD = :KT
              AND K.KL_KOOD IN ('13', '14', '16', '17', '18', '21', '22', '23', '24', '26', '27', '28')
              AND :MARK * IIF(:P_POOL = 2, 1, -1) * (R.K_SUM_VAL - R.D_SUM_VAL) > 0
            ORDER BY R.RES_KUUP NULLS LAST, R.KANDE_KUUP, R.HEAD_ID, R.REA_ID
            INTO :ALLKONTO_NR, :PART_ID, :VAL_KOOD, :ARVE_ID, :DOK_TEG_NR, :DOK_KUUP, :RES_KUUP, :SELGITUS,
                 :KONTO_NR, :KM_KOOD, :RIIGI_KOOD, :LEPING_ID, :HEAD_ID, :REA_ID, :SUMMA
    DO
    BEGIN
        IF (MAKSTUD >= SUMMA) THEN
            MAKSTUD = MAKSTUD - SUMMA;
        ELSE
        BEGIN
            DOK_SUMMA = ROUNDCENT(MARK * SUMMA);
            DOK_VOLG = ROUNDCENT(MARK * (SUMMA - MAKSTUD));
            MAKSTUD = 0;
            SUSPEND;
        END
    END
END^
SET TERM ; ^

GRANT SELECT ON KANDE_READ TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT SELECT ON KANDE_HEAD TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT SELECT ON KONTOPLAAN TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT SELECT ON PART_AK_VAST TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT EXECUTE ON FUNCTION ROUNDCENT TO PROCEDURE D_K_VOLG_REF_ARU_4_4;
GRANT EXECUTE ON PROCEDURE D_K_VOLG_REF_ARU_4_4 TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE D_K_VOLG_REF_ARU_4_4 TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE D_K_VOLG_REF_ARU_4_4 TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE D_K_VOLG_REF_ARU_4_4 TO ROLE LUGEJA;
