SET TERM ^ ;
-- PER_P_K_SV(target store, source store, value, row date, period start,
-- period end, direction, window, store): the value when the row moves it
-- into (direction 1: the target is the store) or out of (2: the source is
-- the store) the given store within the window, else 0. Windows: 1 before
-- the start, 2 from the start to the end, 3 up to the end, 4 after the end,
-- 5 from the start on; the bounds belong to the period. The report
-- statements pass a missing store (0) as -1, so a row of no own store meets
-- the group of the missing store key. A row whose two stores are the same
-- (both missing, or a move within one store) counts as coming in only.
-- PER_P_K_SV again, with a store column that holds no store read as no
-- store. A row written without a source (a receipt) or without a target (a
-- sale) often leaves that column null rather than 0; the earlier body let
-- the null comparison fall through to the window test, so such a row
-- counted as coming in and going out of its store at once and the stock
-- reports showed "Välja" equal to "Sisse" and a stock of 0. Now a null, 0 or
-- the designable reports' missing key -1 are all the missing store, in the
-- row's columns and in the store asked about alike.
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

-- PER_K_SV: the same for all own stores together: a transfer between two
-- own stores moves nothing in or out.
CREATE OR ALTER FUNCTION PER_K_SV (SIHT INTEGER, LAHTE INTEGER, VAL NUMERIC(18,4), KUUP DATE, ALGUS DATE, LOPP DATE,
    SUUND INTEGER, AKEN INTEGER)
RETURNS NUMERIC(18,4)
AS
DECLARE VARIABLE SIHT_OMA SMALLINT;
DECLARE VARIABLE LAHTE_OMA SMALLINT;
BEGIN
    SIHT_OMA = IIF(EXISTS (SELECT 1 FROM OMA_LADU L WHERE L.LADU_ID = :SIHT), 1, 0);
    LAHTE_OMA = IIF(EXISTS (SELECT 1 FROM OMA_LADU L WHERE L.LADU_ID = :LAHTE), 1, 0);
    IF (SUUND = 1 AND SIHT_OMA = 1 AND LAHTE_OMA = 0) THEN
        RETURN PER_P_K_SV(SIHT, LAHTE, VAL, KUUP, ALGUS, LOPP, 1, AKEN, SIHT);
    IF (SUUND = 2 AND LAHTE_OMA = 1 AND SIHT_OMA = 0) THEN
        RETURN PER_P_K_SV(SIHT, LAHTE, VAL, KUUP, ALGUS, LOPP, 2, AKEN, LAHTE);
    RETURN 0;
END^

-- A row takes its head's document type, transaction type and base
-- currency when written; a head that changes them passes them on.
CREATE OR ALTER TRIGGER L_DOK_READ_ARU_VEERUD FOR L_DOK_READ ACTIVE BEFORE INSERT OR UPDATE POSITION 5
AS
BEGIN
    IF (UPDATING AND NEW.L_DOK_HEAD_ID = OLD.L_DOK_HEAD_ID AND NEW.DOK_TYYP_KOOD IS NOT NULL) THEN
        EXIT;
    SELECT H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.PVAL_KOOD FROM L_DOK_HEAD H WHERE H.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID
        INTO NEW.DOK_TYYP_KOOD, NEW.TEH_LIIK_KOOD, NEW.PVAL_KOOD;
END^

CREATE OR ALTER TRIGGER L_DOK_HEAD_ARU_VEERUD FOR L_DOK_HEAD ACTIVE AFTER UPDATE POSITION 5
AS
BEGIN
    IF (NEW.DOK_TYYP_KOOD IS DISTINCT FROM OLD.DOK_TYYP_KOOD OR NEW.TEH_LIIK_KOOD IS DISTINCT FROM OLD.TEH_LIIK_KOOD
        OR NEW.PVAL_KOOD IS DISTINCT FROM OLD.PVAL_KOOD) THEN
        UPDATE L_DOK_READ R SET R.DOK_TYYP_KOOD = NEW.DOK_TYYP_KOOD, R.TEH_LIIK_KOOD = NEW.TEH_LIIK_KOOD,
                                R.PVAL_KOOD = NEW.PVAL_KOOD
            WHERE R.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID;
END^

SET TERM ; ^
GRANT EXECUTE ON FUNCTION PER_P_K_SV TO PUBLIC;
GRANT EXECUTE ON FUNCTION PER_K_SV TO PUBLIC;
GRANT EXECUTE ON FUNCTION PER_P_K_SV TO FUNCTION PER_K_SV;
GRANT SELECT ON OMA_LADU TO FUNCTION PER_K_SV;
GRANT SELECT ON L_DOK_HEAD TO TRIGGER L_DOK_READ_ARU_VEERUD;
GRANT SELECT, UPDATE ON L_DOK_READ TO TRIGGER L_DOK_HEAD_ARU_VEERUD;

