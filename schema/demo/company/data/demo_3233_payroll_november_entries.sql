-- The November 2026 payroll entries of "Demo OÜ" as its payroll gives them:
-- the month has one calculation card, Mari Maasikas's monthly pay of
-- 1850.00, from which the card withholds the unemployment insurance
-- (1.6 %) 29.60, the funded pension (2 %) 37.00 and the income tax 238.35
-- (22 % of the pay less those and the 700 tax-free income she applied for,
-- half a cent to the even cent), and on which the payroll order adds the
-- social tax (33 %) 610.50 and the employer's unemployment insurance
-- (0.8 %) 14.80; 1545.05 is paid out. The rows of the five entries are
-- replaced as a whole, found by the entries' document type and number.

DELETE FROM KANDE_READ WHERE HEAD_ID IN (SELECT HEAD_ID FROM KANDE_HEAD WHERE DOK_TYYP = 'MO' AND
    KANDE_KUUP = '2026-11-30' AND DOK_NR IN (9001, 9002, 9003, 9004, 9005));

SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE KONTO VARCHAR(10);
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE D NUMERIC(18,2);
DECLARE VARIABLE K NUMERIC(18,2);
DECLARE VARIABLE SELGITUS VARCHAR(100);
DECLARE VARIABLE H INTEGER;
BEGIN
    FOR SELECT NR, KONTO, AK, D, K, SELGITUS FROM (
            SELECT 9001 AS NR, CAST('5200' AS VARCHAR(10)) AS KONTO, CAST(NULL AS INTEGER) AS AK,
                   CAST(1850.00 AS NUMERIC(18,2)) AS D, CAST(0 AS NUMERIC(18,2)) AS K,
                   CAST('Töötasud' AS VARCHAR(100)) AS SELGITUS FROM RDB$DATABASE
            UNION ALL SELECT 9001, '2291', 1, 0, 1850.00, 'Mari Maasikas' FROM RDB$DATABASE
            UNION ALL SELECT 9002, '5200', NULL, 610.50, 0, 'Sotsiaalmaks' FROM RDB$DATABASE
            UNION ALL SELECT 9002, '2292', 1, 0, 610.50, 'Mari Maasikas' FROM RDB$DATABASE
            UNION ALL SELECT 9003, '5200', NULL, 14.80, 0, 'Töötuskindlustus' FROM RDB$DATABASE
            UNION ALL SELECT 9003, '2295', 1, 0, 14.80, 'Mari Maasikas' FROM RDB$DATABASE
            UNION ALL SELECT 9004, '2291', 1, 304.95, 0, 'Mari Maasikas' FROM RDB$DATABASE
            UNION ALL SELECT 9004, '2293', 1, 0, 238.35, 'Tulumaks' FROM RDB$DATABASE
            UNION ALL SELECT 9004, '2294', 1, 0, 29.60, 'Töötuskindlustus' FROM RDB$DATABASE
            UNION ALL SELECT 9004, '2296', 1, 0, 37.00, 'Kogumispension' FROM RDB$DATABASE
            UNION ALL SELECT 9005, '2291', 1, 1545.05, 0, 'Mari Maasikas' FROM RDB$DATABASE
            UNION ALL SELECT 9005, '1020', NULL, 0, 1545.05, 'Palgad' FROM RDB$DATABASE) INTO :NR, :KONTO, :AK, :D,
            :K, :SELGITUS
    DO BEGIN
        SELECT HEAD_ID FROM KANDE_HEAD WHERE DOK_TYYP = 'MO' AND KANDE_KUUP = '2026-11-30' AND DOK_NR = :NR
            INTO :H;
        INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                                PVAL_KOOD, REA_SELGITUS)
            VALUES (:H, :KONTO, :AK, :D, :K, :D, :K, 'EUR', 'EUR', :SELGITUS);
    END
END^
SET TERM ; ^
