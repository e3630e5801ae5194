-- PER_P_K_SV again, with a store column that holds no store read as no
-- store. A row written without a source (a receipt) or without a target (a
-- sale) often leaves that column null rather than 0; the earlier body let
-- the null comparison fall through to the window test, so such a row
-- counted as coming in and going out of its store at once and the stock
-- reports showed "Välja" equal to "Sisse" and a stock of 0. Now a null, 0 or
-- the designable reports' missing key -1 are all the missing store, in the
-- row's columns and in the store asked about alike.
SET TERM ^ ;
CREATE OR ALTER FUNCTION PER_P_K_SV (SIHT INTEGER, LAHTE INTEGER, VAL NUMERIC(18,4), KUUP DATE, ALGUS DATE, LOPP DATE,
    SUUND INTEGER, AKEN INTEGER, LADU INTEGER)
RETURNS NUMERIC(18,4)
AS
DECLARE VARIABLE S INTEGER;
DECLARE VARIABLE L INTEGER;
DECLARE VARIABLE K INTEGER;
BEGIN
    IF (VAL IS NULL OR KUUP IS NULL OR LADU IS NULL) THEN
        RETURN 0;
    S = IIF(COALESCE(SIHT, 0) <= 0, -1, SIHT);
    L = IIF(COALESCE(LAHTE, 0) <= 0, -1, LAHTE);
    K = IIF(LADU <= 0, -1, LADU);
    IF (NOT ((SUUND = 1 AND S = K) OR (SUUND = 2 AND L = K AND S <> L))) THEN
        RETURN 0;
    IF ((AKEN = 1 AND KUUP < ALGUS) OR (AKEN = 2 AND KUUP >= ALGUS AND KUUP <= LOPP) OR (AKEN = 3 AND KUUP <= LOPP)
        OR (AKEN = 4 AND KUUP > LOPP) OR (AKEN = 5 AND KUUP >= ALGUS)) THEN
        RETURN VAL;
    RETURN 0;
END^
SET TERM ; ^
