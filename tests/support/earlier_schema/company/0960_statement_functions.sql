-- Database functions of the statement sums over KANDE_READ (ESITUS_SUMD, the
-- presentation sum, comes with the accounting services).

SET TERM ^ ;

-- IS_TRANS_BEFORE(SUMMA, KUUP, PIIR): the amount of a row dated before PIIR,
-- 0 for any other row (also an undated one); NULL SUMMA gives NULL, which SUM skips.
CREATE OR ALTER FUNCTION IS_TRANS_BEFORE (SUMMA NUMERIC(18,4), KUUP DATE, PIIR DATE) RETURNS NUMERIC(18,4)
AS
BEGIN
    IF (SUMMA IS NULL) THEN
        RETURN NULL;
    IF (KUUP IS NOT NULL AND PIIR IS NOT NULL AND KUUP < PIIR) THEN
        RETURN SUMMA;
    RETURN 0;
END^

-- ESITUS_KURSS(KUUP, VAL_KOOD, ESITUS_VAL): how many units of the
-- presentation currency one unit of VAL_KOOD is at the date. The euro is the
-- base: the kroon at its fixed 15.6466 per euro, any other currency at its
-- FIX_KURSS of VALUUTAD (euros for one unit). An empty currency is the base
-- currency of the date (the kroon before 2011), an empty presentation
-- currency the euro; a currency without a rate gives NULL.
CREATE OR ALTER FUNCTION ESITUS_KURSS (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3)) RETURNS NUMERIC(18,8)
AS
DECLARE VARIABLE V VARCHAR(3);
DECLARE VARIABLE E VARCHAR(3);
DECLARE VARIABLE VEUR NUMERIC(18,8);
DECLARE VARIABLE EEUR NUMERIC(18,8);
BEGIN
    V = UPPER(TRIM(COALESCE(VAL_KOOD, '')));
    E = UPPER(TRIM(COALESCE(ESITUS_VAL, '')));
    IF (V = '') THEN
        V = IIF(COALESCE(KUUP, CURRENT_DATE) < DATE '2011-01-01', 'EEK', 'EUR');
    IF (E = '') THEN
        E = 'EUR';
    IF (V = E) THEN
        RETURN 1;
    VEUR = IIF(V = 'EUR', 1, IIF(V = 'EEK', 1 / 15.6466, NULL));
    IF (VEUR IS NULL) THEN
        SELECT FIRST 1 FIX_KURSS FROM VALUUTAD WHERE VAL_KOOD = :V INTO :VEUR;
    EEUR = IIF(E = 'EUR', 1, IIF(E = 'EEK', 1 / 15.6466, NULL));
    IF (EEUR IS NULL) THEN
        SELECT FIRST 1 FIX_KURSS FROM VALUUTAD WHERE VAL_KOOD = :E INTO :EEUR;
    IF (VEUR IS NULL OR EEUR IS NULL) THEN
        RETURN NULL;
    RETURN VEUR / EEUR;
END^

SET TERM ; ^
