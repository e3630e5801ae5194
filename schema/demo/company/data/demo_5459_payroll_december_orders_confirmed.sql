-- "Demo OÜ" paid its December 2026 salaries on 10 January 2027 and the clerk
-- confirmed the three orders as the payroll program does it: the first
-- and the fifth employee's in cash with their cash vouchers, the fourth's
-- by the bank transfer of that day, each confirmed with the entry of its
-- posting description: what it pays out, from the pay owed on the person's
-- sub-account to the bank, and the employer's social tax and unemployment
-- insurance as labour cost owed on the person's sub-accounts (none of the
-- three applied tax-free income or pays below the monthly base). Left unconfirmed, the orders kept January's payroll period from
-- being confirmed, and with it the month from being locked.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE SUMMA NUMERIC(18,4);
DECLARE VARIABLE KANNE INTEGER;
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE SM NUMERIC(18,4);
DECLARE VARIABLE TKA NUMERIC(18,4);
BEGIN
    FOR SELECT O.PALGAORDERI_HEAD_ID, O.PALGAORDERI_NR, O.VALJA_MAKSTA,
               (SELECT FIRST 1 S.ALLKONTO_NR FROM ISIKU_AK_SEOS S WHERE S.I_K_ID = O.I_K_ID
                    AND S.ALLKONTO_NR IS NOT NULL ORDER BY S.AKG_ID),
               (SELECT SUM(M.SUM_VAL) FROM PALGAORDERI_MAKSUD M WHERE M.PALGAORDERI_HEAD_ID = O.PALGAORDERI_HEAD_ID
                    AND TRIM(M.ML_KOOD) = 'SM'),
               (SELECT SUM(M.SUM_VAL) FROM PALGAORDERI_MAKSUD M WHERE M.PALGAORDERI_HEAD_ID = O.PALGAORDERI_HEAD_ID
                    AND TRIM(M.ML_KOOD) = 'TKA')
        FROM PALGAORDERI_HEAD O
        WHERE O.P_PER_ID = 2 AND O.MAKSE_KUUP = '2027-01-10' AND O.STATE = 0 AND O.KINNITATUD IS NULL
            AND O.PALGAORDERI_NR BETWEEN 2701 AND 2703
        ORDER BY O.PALGAORDERI_NR INTO :H, :NR, :SUMMA, :AK, :SM, :TKA
    DO BEGIN
        -- The fifth employee's payment under way in cash is made with the
        -- next cash voucher; the fourth's salary goes by the bank.
        UPDATE PALGAORDERI_HEAD SET MAKSE_SEISUND = 2,
                                    MAKSE_YLEK_SULAS = IIF(MAKSE_YLEK_SULAS = 1, 1, 0),
                                    OMA_PKONTO_ID = IIF(MAKSE_YLEK_SULAS = 1, NULL,
                                                        (SELECT MIN(PKONTO_ID) FROM PANGAKONTOD)),
                                    VM_DOK_NIMI = IIF(MAKSE_YLEK_SULAS = 1, 'Kassa väljamaksuorder', 'Pangaväljavõte'),
                                    VM_DOK_NR = COALESCE(VM_DOK_NR, IIF(MAKSE_YLEK_SULAS = 1, '2', '2027-01')),
                                    VM_DOK_KUUP = DATE '2027-01-10'
            WHERE PALGAORDERI_HEAD_ID = :H;
        KANNE = GEN_ID(KAN_HEAD_ID_GEN, 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK,
                                KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PARITOLU, MADE_BY, MADE)
            VALUES (:KANNE, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-10', '2027-01-10', 'MO', 'PALGAORD',
                    'Palgaorder ' || :NR, 'EUR', 'EUR', :NR, 52, 'DEMO', TIMESTAMP '2027-01-10 15:00:00');
        INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                                PVAL_KOOD, REA_SELGITUS)
            SELECT :KANNE, R.KONTO, R.AK, R.D, R.K, R.D, R.K, 'EUR', 'EUR', R.SELGITUS
            FROM (SELECT CAST('2291' AS VARCHAR(10)) AS KONTO, :AK AS AK, :SUMMA AS D,
                         CAST(NULL AS NUMERIC(18,4)) AS K, 'Palgaorder ' || :NR AS SELGITUS FROM RDB$DATABASE
                  UNION ALL SELECT '1020', NULL, NULL, :SUMMA, 'Palgaorder ' || :NR FROM RDB$DATABASE
                  UNION ALL SELECT '5200', NULL, :SM, NULL, 'Sotsiaalmaks ' || :NR FROM RDB$DATABASE
                  UNION ALL SELECT '2292', :AK, NULL, :SM, 'Sotsiaalmaks ' || :NR FROM RDB$DATABASE
                  UNION ALL SELECT '5200', NULL, :TKA, NULL, 'Töötuskindlustus ' || :NR FROM RDB$DATABASE
                  UNION ALL SELECT '2295', :AK, NULL, :TKA, 'Töötuskindlustus ' || :NR FROM RDB$DATABASE) R
            WHERE COALESCE(R.D, R.K, 0) <> 0;
        UPDATE PALGAORDERI_HEAD SET KINNITATUD = TIMESTAMP '2027-01-10 15:00:00', KINNITAJA = 'DEMO',
                                    KANDE_HEAD_ID = :KANNE
            WHERE PALGAORDERI_HEAD_ID = :H;
    END
END^
SET TERM ; ^
