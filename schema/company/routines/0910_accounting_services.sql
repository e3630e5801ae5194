SET TERM ^ ;
-- ROUNDCENT(X): X rounded to the cent, halves away from zero.
CREATE OR ALTER FUNCTION ROUNDCENT (X NUMERIC(18,4)) RETURNS NUMERIC(18,2)
AS
BEGIN
    RETURN ROUND(X, 2);
END^

-- ESITUS_SUMD(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA): SUMMA, an amount in
-- VAL_KOOD, in the presentation currency ESITUS_VAL at the date, to four
-- decimals (sums of it are rounded once, by the caller). An empty currency
-- is the base currency of the date (the kroon before 2011, else the euro);
-- an empty presentation currency is the euro. The kroon converts at its
-- fixed rate 15.6466 per euro, any other currency through its fixed rate
-- FIX_KURSS of the company's VALUUTAD (euros for one unit); a currency
-- without one raises E_ZQ_ESITUS_KURSS naming it. NULL SUMMA gives NULL.
-- Exact numerics: an amount above 900 000 000 of a third currency overflows.
CREATE OR ALTER FUNCTION ESITUS_SUMD (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3), SUMMA NUMERIC(18,4))
RETURNS NUMERIC(18,4)
AS
DECLARE VARIABLE V VARCHAR(3);
DECLARE VARIABLE E VARCHAR(3);
DECLARE VARIABLE EURO NUMERIC(18,4);
DECLARE VARIABLE KURSS NUMERIC(18,6);
BEGIN
    IF (SUMMA IS NULL) THEN
        RETURN NULL;
    V = UPPER(TRIM(COALESCE(VAL_KOOD, '')));
    E = UPPER(TRIM(COALESCE(ESITUS_VAL, '')));
    IF (V = '') THEN
        V = IIF(COALESCE(KUUP, CURRENT_DATE) < DATE '2011-01-01', 'EEK', 'EUR');
    IF (E = '') THEN
        E = 'EUR';
    IF (V = E) THEN
        RETURN SUMMA;
    IF (V = 'EUR') THEN
        EURO = SUMMA;
    ELSE IF (V = 'EEK') THEN
        EURO = ROUND(SUMMA / 15.6466, 4);
    ELSE
    BEGIN
        KURSS = NULL;
        SELECT FIRST 1 FIX_KURSS FROM VALUUTAD WHERE VAL_KOOD = :V INTO :KURSS;
        IF (KURSS IS NULL) THEN
            EXCEPTION E_ZQ_ESITUS_KURSS 'Valuutal ' || V || ' puudub kurss';
        EURO = ROUND(SUMMA * KURSS, 4);
    END
    IF (E = 'EUR') THEN
        RETURN EURO;
    IF (E = 'EEK') THEN
        RETURN ROUND(EURO * 15.6466, 4);
    KURSS = NULL;
    SELECT FIRST 1 FIX_KURSS FROM VALUUTAD WHERE VAL_KOOD = :E INTO :KURSS;
    IF (KURSS IS NULL) THEN
        EXCEPTION E_ZQ_ESITUS_KURSS 'Valuutal ' || E || ' puudub kurss';
    RETURN ROUND(EURO / KURSS, 4);
END^

-- ESITUS_SUM: ESITUS_SUMD rounded to the cent.
CREATE OR ALTER FUNCTION ESITUS_SUM (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3), SUMMA NUMERIC(18,4))
RETURNS NUMERIC(18,2)
AS
BEGIN
    RETURN ROUNDCENT(ESITUS_SUMD(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA));
END^

-- TEE_SALDO_VAL_KORR_KANDED(the eleven filters, SULARAHA_KONTO,
-- TULUKONTO, KULUKONTO, KUSTUTA_VAREM, ARVUTA_UUED): the balance corrections
-- of the changeover. A balance group is one combination of account,
-- sub-account, invoice reference, VAT code, country, contract, project and
-- the four state-accounting codes; its euro balance at the changeover is the
-- sum of its valid rows dated before 2011 converted by ESITUS_SUMD, plus the
-- rows of its earlier correction entries. A group whose euro balance is not
-- a whole number of cents gets one posted correction entry dated 1.1.2011 in
-- euros: the difference on the group's row, the opposite on the rounding
-- account (a credit on TULUKONTO, a debit on KULUKONTO). Afterwards every
-- group's euro balance is its pre-2011 balance rounded to the cent; a second
-- run changes nothing.
--   Filters (texts; NULL: any): account, sub-account number, invoice
--   reference id, VAT code, country, contract id, project id, transaction
--   partner, activity, source and cash-flow code. Only the groups that match
--   every given filter are touched.
--   The rounding accounts themselves and the cash account (kroons held in
--   cash stay kroons until exchanged; NULL: none) are not corrected.
--   KUSTUTA_VAREM 1: the earlier correction entries of the matching groups
--   are deleted (KUSTUTA_KANNE) first. ARVUTA_UUED 0: no new entry is made.
-- Both rounding accounts are required (E_ZQ_EUR_YLEMINEK).
CREATE OR ALTER PROCEDURE TEE_SALDO_VAL_KORR_KANDED (
    F_KONTO VARCHAR(25), F_ALLKONTO VARCHAR(25), F_ARVE VARCHAR(25), F_KM VARCHAR(25), F_RIIK VARCHAR(25),
    F_LEPING VARCHAR(25), F_PROJEKT VARCHAR(25), F_TEH_PART VARCHAR(25), F_TEGEVUSALA VARCHAR(25),
    F_ALLIKAS VARCHAR(25), F_RAHAVOOG VARCHAR(25), SULARAHA_KONTO VARCHAR(10), TULUKONTO VARCHAR(10),
    KULUKONTO VARCHAR(10), KUSTUTA_VAREM SMALLINT, ARVUTA_UUED SMALLINT)
AS
DECLARE VARIABLE EURO_PAEV DATE = DATE '2011-01-01';
DECLARE VARIABLE HID INTEGER;
DECLARE VARIABLE RES INTEGER;
DECLARE VARIABLE K VARCHAR(10);
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE ARVE INTEGER;
DECLARE VARIABLE KM VARCHAR(10);
DECLARE VARIABLE RIIK VARCHAR(10);
DECLARE VARIABLE LEP INTEGER;
DECLARE VARIABLE PROJ INTEGER;
DECLARE VARIABLE TP VARCHAR(10);
DECLARE VARIABLE TA VARCHAR(10);
DECLARE VARIABLE AL VARCHAR(10);
DECLARE VARIABLE RV VARCHAR(10);
DECLARE VARIABLE P NUMERIC(18,4);
DECLARE VARIABLE C NUMERIC(18,4);
DECLARE VARIABLE D NUMERIC(18,4);
BEGIN
    IF (TRIM(COALESCE(TULUKONTO, '')) = '' OR TRIM(COALESCE(KULUKONTO, '')) = '') THEN
        EXCEPTION E_ZQ_EUR_YLEMINEK 'Ümardamise tulu- ja kulukonto on kohustuslikud';
    IF (KUSTUTA_VAREM = 1) THEN
        FOR SELECT H.HEAD_ID FROM KANDE_HEAD H
            WHERE H.EUR_KORR = 1 AND H.STATE = 0 AND EXISTS (
                SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID
                    AND R.KONTO_NR <> :TULUKONTO AND R.KONTO_NR <> :KULUKONTO
                    AND (:F_KONTO IS NULL OR R.KONTO_NR = :F_KONTO)
                    AND (:F_ALLKONTO IS NULL OR CAST(R.ALLKONTO_NR AS VARCHAR(25)) = :F_ALLKONTO)
                    AND (:F_ARVE IS NULL OR CAST(R.ARVE_ID AS VARCHAR(25)) = :F_ARVE)
                    AND (:F_KM IS NULL OR R.KM_KOOD = :F_KM) AND (:F_RIIK IS NULL OR R.RIIGI_KOOD = :F_RIIK)
                    AND (:F_LEPING IS NULL OR CAST(R.LEPING_ID AS VARCHAR(25)) = :F_LEPING)
                    AND (:F_PROJEKT IS NULL OR CAST(R.PROJEKT_ID AS VARCHAR(25)) = :F_PROJEKT)
                    AND (:F_TEH_PART IS NULL OR R.R_TEH_PART_KOOD = :F_TEH_PART)
                    AND (:F_TEGEVUSALA IS NULL OR R.R_TEGEVUSALA_KOOD = :F_TEGEVUSALA)
                    AND (:F_ALLIKAS IS NULL OR R.R_ALLIKAS_KOOD = :F_ALLIKAS)
                    AND (:F_RAHAVOOG IS NULL OR R.R_RAHAVOO_KOOD = :F_RAHAVOOG))
            INTO :HID
        DO
            SELECT S.DELETE_RESULT FROM KUSTUTA_KANNE(:HID) S INTO :RES;
    IF (COALESCE(ARVUTA_UUED, 0) <> 1) THEN
        EXIT;
    FOR SELECT R.KONTO_NR, R.ALLKONTO_NR, R.ARVE_ID, R.KM_KOOD, R.RIIGI_KOOD, R.LEPING_ID, R.PROJEKT_ID,
               R.R_TEH_PART_KOOD, R.R_TEGEVUSALA_KOOD, R.R_ALLIKAS_KOOD, R.R_RAHAVOO_KOOD,
               SUM(ESITUS_SUMD(R.KANDE_KUUP, 'EEK', 'EUR', COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)))
        FROM KANDE_READ R
        WHERE R.STATE = 0 AND R.KANDE_KUUP < :EURO_PAEV
            AND R.KONTO_NR <> :TULUKONTO AND R.KONTO_NR <> :KULUKONTO
            AND (:SULARAHA_KONTO IS NULL OR R.KONTO_NR <> :SULARAHA_KONTO)
            AND (:F_KONTO IS NULL OR R.KONTO_NR = :F_KONTO)
            AND (:F_ALLKONTO IS NULL OR CAST(R.ALLKONTO_NR AS VARCHAR(25)) = :F_ALLKONTO)
            AND (:F_ARVE IS NULL OR CAST(R.ARVE_ID AS VARCHAR(25)) = :F_ARVE)
            AND (:F_KM IS NULL OR R.KM_KOOD = :F_KM) AND (:F_RIIK IS NULL OR R.RIIGI_KOOD = :F_RIIK)
            AND (:F_LEPING IS NULL OR CAST(R.LEPING_ID AS VARCHAR(25)) = :F_LEPING)
            AND (:F_PROJEKT IS NULL OR CAST(R.PROJEKT_ID AS VARCHAR(25)) = :F_PROJEKT)
            AND (:F_TEH_PART IS NULL OR R.R_TEH_PART_KOOD = :F_TEH_PART)
            AND (:F_TEGEVUSALA IS NULL OR R.R_TEGEVUSALA_KOOD = :F_TEGEVUSALA)
            AND (:F_ALLIKAS IS NULL OR R.R_ALLIKAS_KOOD = :F_ALLIKAS)
            AND (:F_RAHAVOOG IS NULL OR R.R_RAHAVOO_KOOD = :F_RAHAVOOG)
        GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11
        INTO :K, :AK, :ARVE, :KM, :RIIK, :LEP, :PROJ, :TP, :TA, :AL, :RV, :P
    DO
    BEGIN
        SELECT COALESCE(SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)), 0)
            FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID
            WHERE H.EUR_KORR = 1 AND H.STATE = 0 AND R.KONTO_NR = :K
                AND R.ALLKONTO_NR IS NOT DISTINCT FROM :AK AND R.ARVE_ID IS NOT DISTINCT FROM :ARVE
                AND R.KM_KOOD IS NOT DISTINCT FROM :KM AND R.RIIGI_KOOD IS NOT DISTINCT FROM :RIIK
                AND R.LEPING_ID IS NOT DISTINCT FROM :LEP AND R.PROJEKT_ID IS NOT DISTINCT FROM :PROJ
                AND R.R_TEH_PART_KOOD IS NOT DISTINCT FROM :TP AND R.R_TEGEVUSALA_KOOD IS NOT DISTINCT FROM :TA
                AND R.R_ALLIKAS_KOOD IS NOT DISTINCT FROM :AL AND R.R_RAHAVOO_KOOD IS NOT DISTINCT FROM :RV
            INTO :C;
        D = ROUNDCENT(P + C) - (P + C);
        IF (D <> 0) THEN
        BEGIN
            SELECT U.HEAD_ID FROM UUS_KANNE(0) U INTO :HID;
            UPDATE KANDE_HEAD H SET H.KANDE_KUUP = :EURO_PAEV, H.DOK_KUUP = :EURO_PAEV, H.VAL_KOOD = 'EUR',
                   H.PVAL_KOOD = 'EUR', H.EUR_KORR = 1, H.KANDE_SELGITUS = 'EEK->EUR saldo korrigeerimine'
                WHERE H.HEAD_ID = :HID;
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, KM_KOOD, RIIGI_KOOD, LEPING_ID,
                                    PROJEKT_ID, R_TEH_PART_KOOD, R_TEGEVUSALA_KOOD, R_ALLIKAS_KOOD, R_RAHAVOO_KOOD,
                                    D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :HID, :K, :AK, :ARVE, :KM, :RIIK, :LEP, :PROJ, :TP, :TA, :AL, :RV,
                        IIF(:D > 0, :D, 0), IIF(:D < 0, -:D, 0), IIF(:D > 0, :D, 0), IIF(:D < 0, -:D, 0),
                        'EUR', 'EUR', 'EEK->EUR saldo ümardus');
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                    REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :HID, IIF(:D > 0, :TULUKONTO, :KULUKONTO),
                        IIF(:D < 0, -:D, 0), IIF(:D > 0, :D, 0), IIF(:D < 0, -:D, 0), IIF(:D > 0, :D, 0),
                        'EUR', 'EUR', 'EEK->EUR saldo ümardus');
            EXECUTE PROCEDURE POST_KANNE(:HID);
        END
    END
END^

-- TULEVIKU_KANDED_VAL_YLEMINEK(the eleven filters, SULARAHA_KONTO,
-- TULUKONTO, KULUKONTO): converts to euros the valid entries dated from
-- 1.1.2011 on whose base currency is still the kroon (made before the
-- changeover). An entry is converted when one of its rows matches every
-- given filter (as above); all its rows then get their base amounts in
-- euros, rounded to the cent, and the rows in kroons their currency amounts
-- too (currency EUR), except the rows of the cash account, which keep their
-- kroon amount and currency. When rounding leaves the entry out of balance
-- the difference goes to the rounding account (more debit: a credit on
-- TULUKONTO; more credit: a debit on KULUKONTO). The entry's base currency
-- becomes EUR (EUR_KORR 2), so a second run finds nothing to convert.
CREATE OR ALTER PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK (
    F_KONTO VARCHAR(25), F_ALLKONTO VARCHAR(25), F_ARVE VARCHAR(25), F_KM VARCHAR(25), F_RIIK VARCHAR(25),
    F_LEPING VARCHAR(25), F_PROJEKT VARCHAR(25), F_TEH_PART VARCHAR(25), F_TEGEVUSALA VARCHAR(25),
    F_ALLIKAS VARCHAR(25), F_RAHAVOOG VARCHAR(25), SULARAHA_KONTO VARCHAR(10), TULUKONTO VARCHAR(10),
    KULUKONTO VARCHAR(10))
AS
DECLARE VARIABLE EURO_PAEV DATE = DATE '2011-01-01';
DECLARE VARIABLE HID INTEGER;
DECLARE VARIABLE D NUMERIC(18,4);
BEGIN
    IF (TRIM(COALESCE(TULUKONTO, '')) = '' OR TRIM(COALESCE(KULUKONTO, '')) = '') THEN
        EXCEPTION E_ZQ_EUR_YLEMINEK 'Ümardamise tulu- ja kulukonto on kohustuslikud';
    FOR SELECT H.HEAD_ID FROM KANDE_HEAD H
        WHERE H.STATE = 0 AND H.KANDE_KUUP >= :EURO_PAEV AND UPPER(TRIM(COALESCE(H.PVAL_KOOD, 'EEK'))) = 'EEK'
            AND EXISTS (
                SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID
                    AND (:F_KONTO IS NULL OR R.KONTO_NR = :F_KONTO)
                    AND (:F_ALLKONTO IS NULL OR CAST(R.ALLKONTO_NR AS VARCHAR(25)) = :F_ALLKONTO)
                    AND (:F_ARVE IS NULL OR CAST(R.ARVE_ID AS VARCHAR(25)) = :F_ARVE)
                    AND (:F_KM IS NULL OR R.KM_KOOD = :F_KM) AND (:F_RIIK IS NULL OR R.RIIGI_KOOD = :F_RIIK)
                    AND (:F_LEPING IS NULL OR CAST(R.LEPING_ID AS VARCHAR(25)) = :F_LEPING)
                    AND (:F_PROJEKT IS NULL OR CAST(R.PROJEKT_ID AS VARCHAR(25)) = :F_PROJEKT)
                    AND (:F_TEH_PART IS NULL OR R.R_TEH_PART_KOOD = :F_TEH_PART)
                    AND (:F_TEGEVUSALA IS NULL OR R.R_TEGEVUSALA_KOOD = :F_TEGEVUSALA)
                    AND (:F_ALLIKAS IS NULL OR R.R_ALLIKAS_KOOD = :F_ALLIKAS)
                    AND (:F_RAHAVOOG IS NULL OR R.R_RAHAVOO_KOOD = :F_RAHAVOOG))
        INTO :HID
    DO
    BEGIN
        UPDATE KANDE_READ R SET
            R.D_SUM = ROUND(COALESCE(R.D_SUM, 0) / 15.6466, 2),
            R.K_SUM = ROUND(COALESCE(R.K_SUM, 0) / 15.6466, 2),
            R.D_SUM_VAL = IIF(UPPER(TRIM(COALESCE(R.VAL_KOOD, 'EEK'))) = 'EEK'
                                  AND R.KONTO_NR IS DISTINCT FROM :SULARAHA_KONTO,
                              ROUND(COALESCE(R.D_SUM_VAL, 0) / 15.6466, 2), R.D_SUM_VAL),
            R.K_SUM_VAL = IIF(UPPER(TRIM(COALESCE(R.VAL_KOOD, 'EEK'))) = 'EEK'
                                  AND R.KONTO_NR IS DISTINCT FROM :SULARAHA_KONTO,
                              ROUND(COALESCE(R.K_SUM_VAL, 0) / 15.6466, 2), R.K_SUM_VAL),
            R.VAL_KOOD = IIF(UPPER(TRIM(COALESCE(R.VAL_KOOD, 'EEK'))) = 'EEK'
                                 AND R.KONTO_NR IS DISTINCT FROM :SULARAHA_KONTO,
                             'EUR', R.VAL_KOOD),
            R.PVAL_KOOD = 'EUR'
            WHERE R.HEAD_ID = :HID;
        UPDATE KANDE_HEAD H SET H.PVAL_KOOD = 'EUR', H.EUR_KORR = 2,
               H.VAL_KOOD = IIF(UPPER(TRIM(COALESCE(H.VAL_KOOD, 'EEK'))) = 'EEK', 'EUR', H.VAL_KOOD)
            WHERE H.HEAD_ID = :HID;
        SELECT COALESCE(SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)), 0) FROM KANDE_READ R
            WHERE R.HEAD_ID = :HID INTO :D;
        IF (D <> 0) THEN
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                    REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :HID, IIF(:D > 0, :TULUKONTO, :KULUKONTO),
                        IIF(:D < 0, -:D, 0), IIF(:D > 0, :D, 0), IIF(:D < 0, -:D, 0), IIF(:D > 0, :D, 0),
                        'EUR', 'EUR', 'EEK->EUR ümardus');
    END
END^

-- TEE_INTR_VP_KANNE(KUUP, KONTO1, KONTO2, LIIK, LEPING_ID, SESSIOONIGA,
-- ASENDA, SESS_ID[, SELGITUS]): the interest entry of one contract at an
-- interim date. KONTO1 is the calculation account on which the contract's
-- interest accrues, KONTO2 the account it is taken to. The amount is the
-- contract's balance on KONTO1 over valid entries up to KUUP: for LIIK 1 (a
-- claim) debit minus credit, and the entry credits KONTO1 and debits KONTO2;
-- for LIIK 2 (a liability) credit minus debit, and the entry debits KONTO1
-- and credits KONTO2. Nothing is made for an amount that is not positive, so
-- once KONTO1 is cleared a repeated call adds nothing. The posted entry is
-- dated KUUP, its rows carry the contract, its description is SELGITUS (or
-- "Intressi vahepunkti kanne") and HEAD_ID answers it (0: none made).
--   SESSIOONIGA 1: the entry belongs to run SESS_ID (required then), and the
--   run's earlier entries of the same contract and accounts are deleted
--   first, so a run repeated for its date replaces its entries.
--   ASENDA 1 (without a run): the earlier entries of the contract and
--   accounts at the date that belong to no run are deleted first.
-- Unknown accounts, a kind other than 1 or 2 and a missing contract or run
-- raise E_ZQ_INTR_VP with the cause.
CREATE OR ALTER PROCEDURE TEE_INTR_VP_KANNE (KUUP DATE, KONTO1 VARCHAR(10), KONTO2 VARCHAR(10), LIIK SMALLINT,
                                    LEPING_ID INTEGER, SESSIOONIGA SMALLINT, ASENDA SMALLINT, SESS_ID INTEGER,
                                    SELGITUS VARCHAR(250) = NULL)
RETURNS (HEAD_ID INTEGER)
AS
DECLARE VARIABLE HID INTEGER;
DECLARE VARIABLE RES INTEGER;
DECLARE VARIABLE S NUMERIC(18,4);
BEGIN
    HEAD_ID = 0;
    IF (KUUP IS NULL) THEN
        EXCEPTION E_ZQ_INTR_VP 'Kuupäev puudub';
    IF (LIIK IS NULL OR LIIK NOT IN (1, 2)) THEN
        EXCEPTION E_ZQ_INTR_VP 'Tundmatu arvutuse liik ' || COALESCE(CAST(LIIK AS VARCHAR(6)), '');
    IF (COALESCE(LEPING_ID, 0) <= 0) THEN
        EXCEPTION E_ZQ_INTR_VP 'Leping määramata';
    IF (NOT EXISTS (SELECT 1 FROM KONTOPLAAN K WHERE K.KONTO_NR = :KONTO1)) THEN
        EXCEPTION E_ZQ_INTR_VP 'Arvutuskonto ' || COALESCE(KONTO1, '') || ' puudub kontoplaanist';
    IF (NOT EXISTS (SELECT 1 FROM KONTOPLAAN K WHERE K.KONTO_NR = :KONTO2)) THEN
        EXCEPTION E_ZQ_INTR_VP 'Arvutuskonto ' || COALESCE(KONTO2, '') || ' puudub kontoplaanist';
    IF (SESSIOONIGA = 1 AND NOT EXISTS (SELECT 1 FROM INTR_VP_SESS V WHERE V.INTR_VP_SESS_ID = :SESS_ID)) THEN
        SESS_ID = NULL;
    IF (SESSIOONIGA = 1 OR ASENDA = 1) THEN
        FOR SELECT H.HEAD_ID FROM KANDE_HEAD H
            WHERE H.STATE = 0 AND H.INTR_VP_LEPING_ID = :LEPING_ID
                AND ((:SESSIOONIGA = 1 AND :SESS_ID IS NOT NULL AND H.INTR_VP_SESS_ID = :SESS_ID)
                     OR (COALESCE(:SESSIOONIGA, 0) <> 1 AND H.INTR_VP_SESS_ID IS NULL AND H.KANDE_KUUP = :KUUP))
                AND EXISTS (SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID AND R.KONTO_NR = :KONTO1)
                AND EXISTS (SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID AND R.KONTO_NR = :KONTO2)
            INTO :HID
        DO
            SELECT K.DELETE_RESULT FROM KUSTUTA_KANNE(:HID) K INTO :RES;
    SELECT COALESCE(SUM(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)), 0) FROM KANDE_READ R
        WHERE R.STATE = 0 AND R.KONTO_NR = :KONTO1 AND R.LEPING_ID = :LEPING_ID AND R.KANDE_KUUP <= :KUUP
        INTO :S;
    IF (LIIK = 2) THEN
        S = -S;
    IF (S <= 0) THEN
        EXIT;
    SELECT U.HEAD_ID FROM UUS_KANNE(0) U INTO :HID;
    UPDATE KANDE_HEAD H SET H.KANDE_KUUP = :KUUP, H.DOK_KUUP = :KUUP, H.VAL_KOOD = 'EUR', H.PVAL_KOOD = 'EUR',
           H.KANDE_SELGITUS = COALESCE(NULLIF(TRIM(:SELGITUS), ''), 'Intressi vahepunkti kanne'),
           H.INTR_VP_LEPING_ID = :LEPING_ID, H.INTR_VP_SESS_ID = IIF(:SESSIOONIGA = 1, :SESS_ID, NULL)
        WHERE H.HEAD_ID = :HID;
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HID, :KONTO1, :LEPING_ID, IIF(:LIIK = 2, :S, 0), IIF(:LIIK = 1, :S, 0),
                IIF(:LIIK = 2, :S, 0), IIF(:LIIK = 1, :S, 0), 'EUR', 'EUR');
    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, LEPING_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                            PVAL_KOOD)
        VALUES (GEN_ID(REA_ID_GEN, 1), :HID, :KONTO2, :LEPING_ID, IIF(:LIIK = 1, :S, 0), IIF(:LIIK = 2, :S, 0),
                IIF(:LIIK = 1, :S, 0), IIF(:LIIK = 2, :S, 0), 'EUR', 'EUR');
    EXECUTE PROCEDURE POST_KANNE(:HID);
    HEAD_ID = HID;
END^

SET TERM ; ^
GRANT EXECUTE ON FUNCTION ROUNDCENT TO PUBLIC;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PUBLIC;
GRANT SELECT ON VALUUTAD TO FUNCTION ESITUS_SUMD;
GRANT EXECUTE ON FUNCTION ESITUS_SUM TO PUBLIC;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO FUNCTION ESITUS_SUM;
GRANT EXECUTE ON FUNCTION ROUNDCENT TO FUNCTION ESITUS_SUM;
GRANT EXECUTE ON PROCEDURE TEE_SALDO_VAL_KORR_KANDED TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE TEE_SALDO_VAL_KORR_KANDED TO ROLE ACCOUNTANT;
GRANT SELECT, UPDATE ON KANDE_HEAD TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT SELECT, INSERT ON KANDE_READ TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT USAGE ON GENERATOR REA_ID_GEN TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON PROCEDURE UUS_KANNE TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON PROCEDURE POST_KANNE TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON PROCEDURE KUSTUTA_KANNE TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON FUNCTION ROUNDCENT TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT USAGE ON EXCEPTION E_ZQ_EUR_YLEMINEK TO PROCEDURE TEE_SALDO_VAL_KORR_KANDED;
GRANT EXECUTE ON PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK TO ROLE ACCOUNTANT;
GRANT SELECT, UPDATE ON KANDE_HEAD TO PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK;
GRANT SELECT, INSERT, UPDATE ON KANDE_READ TO PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK;
GRANT USAGE ON GENERATOR REA_ID_GEN TO PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK;
GRANT EXECUTE ON FUNCTION ROUNDCENT TO PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK;
GRANT USAGE ON EXCEPTION E_ZQ_EUR_YLEMINEK TO PROCEDURE TULEVIKU_KANDED_VAL_YLEMINEK;
GRANT EXECUTE ON PROCEDURE TEE_INTR_VP_KANNE TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE TEE_INTR_VP_KANNE TO ROLE ACCOUNTANT;
GRANT SELECT, UPDATE ON KANDE_HEAD TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT SELECT, INSERT ON KANDE_READ TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT SELECT ON KONTOPLAAN TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT SELECT ON INTR_VP_SESS TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT USAGE ON GENERATOR REA_ID_GEN TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT EXECUTE ON PROCEDURE UUS_KANNE TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT EXECUTE ON PROCEDURE POST_KANNE TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT EXECUTE ON PROCEDURE KUSTUTA_KANNE TO PROCEDURE TEE_INTR_VP_KANNE;
GRANT USAGE ON EXCEPTION E_ZQ_INTR_VP TO PROCEDURE TEE_INTR_VP_KANNE;

