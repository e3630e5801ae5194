SET TERM ^ ;
-- The day book and the trial balance: the selectable procedures the report
-- windows read and the monthly turnover the trial balance sums. Amounts
-- reach the presentation currency through ESITUS_SUMD. Every filter value is
-- a parameter; a null parameter does not restrict. The text 'NULL' in a code
-- or a classifier lower bound asks for rows without that code.



-- The valid entries of the day book, one row per entry head. The row
-- conditions admit an entry when one of its rows meets all of them.
CREATE OR ALTER PROCEDURE PAEVARAAMAT_L (
    P_KUUP_ALG DATE, P_KUUP_LOPP DATE, P_KNR_ALG INTEGER, P_KNR_LOPP INTEGER, P_DOK_TYYP VARCHAR(10),
    P_DOK_NR_ALG INTEGER, P_DOK_NR_LOPP INTEGER, P_PROJ_ALG INTEGER, P_PROJ_LOPP INTEGER, P_ORDER_CODE INTEGER,
    P_MADE_ALG DATE, P_MADE_LOPP DATE, P_MADE_BY VARCHAR(30), P_LEP_ALG INTEGER, P_LEP_LOPP INTEGER,
    P_LEP_NULL INTEGER, P_PROJ_NULL INTEGER, P_KM_KOOD VARCHAR(10), P_RIIGI_KOOD VARCHAR(10),
    P_PVK_ALG VARCHAR(10), P_PVK_LOPP VARCHAR(10), P_R_TEH_PART_KOOD VARCHAR(10),
    P_R_TEGEVUSALA_KOOD VARCHAR(10), P_R_ALLIKAS_KOOD VARCHAR(10), P_R_RAHAVOO_KOOD VARCHAR(10),
    P_KONTO_ALG VARCHAR(10), P_KONTO_LOPP VARCHAR(10))
RETURNS (HEAD_ID INTEGER, KANDE_NR INTEGER, KANDE_KUUP DATE, DOK_KUUP DATE, MAKSE_KUUP DATE, DOK_TYYP CHAR(10),
         TEH_LIIK VARCHAR(10), KANDE_SELGITUS VARCHAR(250), DOK_NR INTEGER, PROJEKT_ID INTEGER, VAL_KOOD VARCHAR(3),
         DOK_TEG_NR VARCHAR(25), DOK_TEG_NIMI VARCHAR(50))
AS
DECLARE ROW_FILTER SMALLINT;
BEGIN
    ROW_FILTER = IIF(P_PROJ_ALG IS NULL AND P_PROJ_LOPP IS NULL AND COALESCE(P_PROJ_NULL, 0) <> 1
                     AND P_LEP_ALG IS NULL AND P_LEP_LOPP IS NULL AND COALESCE(P_LEP_NULL, 0) <> 1
                     AND P_KM_KOOD IS NULL AND P_RIIGI_KOOD IS NULL AND P_PVK_ALG IS NULL AND P_PVK_LOPP IS NULL
                     AND P_R_TEH_PART_KOOD IS NULL AND P_R_TEGEVUSALA_KOOD IS NULL AND P_R_ALLIKAS_KOOD IS NULL
                     AND P_R_RAHAVOO_KOOD IS NULL AND P_KONTO_ALG IS NULL AND P_KONTO_LOPP IS NULL, 0, 1);
    FOR SELECT H.HEAD_ID, H.KANDE_NR, H.KANDE_KUUP, H.DOK_KUUP, H.MAKSE_KUUP, H.DOK_TYYP, H.TEH_LIIK,
               H.KANDE_SELGITUS, H.DOK_NR, H.PROJEKT_ID, H.VAL_KOOD, H.DOK_TEG_NR, H.DOK_TEG_NIMI
        FROM KANDE_HEAD H
        WHERE H.STATE = 0
          AND (:P_KUUP_ALG IS NULL OR H.KANDE_KUUP >= :P_KUUP_ALG)
          AND (:P_KUUP_LOPP IS NULL OR H.KANDE_KUUP <= :P_KUUP_LOPP)
          AND (:P_KNR_ALG IS NULL OR H.KANDE_NR >= :P_KNR_ALG)
          AND (:P_KNR_LOPP IS NULL OR H.KANDE_NR <= :P_KNR_LOPP)
          AND (:P_DOK_TYYP IS NULL OR TRIM(H.DOK_TYYP) = TRIM(:P_DOK_TYYP))
          AND (:P_DOK_NR_ALG IS NULL OR H.DOK_NR >= :P_DOK_NR_ALG)
          AND (:P_DOK_NR_LOPP IS NULL OR H.DOK_NR <= :P_DOK_NR_LOPP)
          AND (:P_MADE_ALG IS NULL OR H.MADE >= :P_MADE_ALG)
          AND (:P_MADE_LOPP IS NULL OR H.MADE < DATEADD(1 DAY TO :P_MADE_LOPP))
          AND (:P_MADE_BY IS NULL OR UPPER(TRIM(H.MADE_BY)) = UPPER(TRIM(:P_MADE_BY)))
          AND (:ROW_FILTER = 0 OR EXISTS (SELECT 1 FROM KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID
              AND (:P_KONTO_ALG IS NULL OR R.KONTO_NR >= :P_KONTO_ALG)
              AND (:P_KONTO_LOPP IS NULL OR R.KONTO_NR <= :P_KONTO_LOPP)
              AND (IIF(:P_PROJ_NULL = 1, R.PROJEKT_ID IS NULL,
                       (:P_PROJ_ALG IS NULL OR R.PROJEKT_ID >= :P_PROJ_ALG)
                       AND (:P_PROJ_LOPP IS NULL OR R.PROJEKT_ID <= :P_PROJ_LOPP)))
              AND (IIF(:P_LEP_NULL = 1, R.LEPING_ID IS NULL,
                       (:P_LEP_ALG IS NULL OR R.LEPING_ID >= :P_LEP_ALG)
                       AND (:P_LEP_LOPP IS NULL OR R.LEPING_ID <= :P_LEP_LOPP)))
              AND (:P_KM_KOOD IS NULL
                   OR IIF(TRIM(:P_KM_KOOD) = 'NULL', R.KM_KOOD IS NULL, R.KM_KOOD = :P_KM_KOOD))
              AND (:P_RIIGI_KOOD IS NULL
                   OR IIF(TRIM(:P_RIIGI_KOOD) = 'NULL', R.RIIGI_KOOD IS NULL, R.RIIGI_KOOD = :P_RIIGI_KOOD))
              AND (IIF(TRIM(:P_PVK_ALG) = 'NULL', R.PVK_KOOD IS NULL,
                       (:P_PVK_ALG IS NULL OR R.PVK_KOOD >= :P_PVK_ALG)
                       AND (:P_PVK_LOPP IS NULL OR R.PVK_KOOD <= :P_PVK_LOPP)))
              AND (:P_R_TEH_PART_KOOD IS NULL OR R.R_TEH_PART_KOOD = :P_R_TEH_PART_KOOD)
              AND (:P_R_TEGEVUSALA_KOOD IS NULL OR R.R_TEGEVUSALA_KOOD = :P_R_TEGEVUSALA_KOOD)
              AND (:P_R_ALLIKAS_KOOD IS NULL OR R.R_ALLIKAS_KOOD = :P_R_ALLIKAS_KOOD)
              AND (:P_R_RAHAVOO_KOOD IS NULL OR R.R_RAHAVOO_KOOD = :P_R_RAHAVOO_KOOD)))
        ORDER BY IIF(:P_ORDER_CODE = 1, NULL, H.KANDE_KUUP), H.KANDE_NR
        INTO :HEAD_ID, :KANDE_NR, :KANDE_KUUP, :DOK_KUUP, :MAKSE_KUUP, :DOK_TYYP, :TEH_LIIK, :KANDE_SELGITUS,
             :DOK_NR, :PROJEKT_ID, :VAL_KOOD, :DOK_TEG_NR, :DOK_TEG_NIMI
    DO
        SUSPEND;
END^

-- Folds the turnover rows of each account, month and currency into one:
-- the rows of posting transactions (those with a number) are read in the
-- order of the index on the number, account and month, so that one
-- transaction's rows of a group come together, and each but the group's
-- first is deleted as it is read. At the group's end the first is deleted
-- too and the sums of the rows deleted are added to the group's folded row
-- in place; a group without a folded row keeps its first open row as the
-- folded one (its number taken off, the others' sums added), so a new
-- group costs no insert and no delete. A row that comes to zero goes.
-- Adding in place keeps the folded row's index entries as they are, so a
-- fold costs one look-up of the group's folded row and one record version,
-- however many rows are folded already. A group that holds more than one
-- folded row (rows written before the transaction numbers) comes to one
-- row: the others are deleted and their sums, as deleted, added to the one
-- kept, so no row is added twice. Every open row's sums are taken from its
-- own delete (or stay in the row that becomes the folded one), so in any
-- isolation the fold adds exactly the rows it took: a row another fold
-- took meanwhile is not added again, and a row another fold is taking
-- makes this one wait or give way, undone whole. A group whose rows
-- several transactions left is added once for each of them (the same
-- sums). The currency and the number are compared as
-- expressions where their indexes would read every row of the base
-- currency, or every folded row, for each group.
-- OMA_TRANS is the number of the transaction the fold runs for: its rows
-- are never read, so a fold never waits on the transaction that started
-- it. ROWS_MAX bounds the open rows one run folds (the rest stay open for
-- the next run, the sums are the same); empty, every open row is folded.
CREATE OR ALTER PROCEDURE KONTO_KAIBED_KOONDA (OMA_TRANS BIGINT = NULL, ROWS_MAX INTEGER = NULL)
AS
DECLARE N INTEGER;
DECLARE DBK CHAR(8) CHARACTER SET OCTETS;
DECLARE RK VARCHAR(10);
DECLARE RM DATE;
DECLARE RV VARCHAR(3);
DECLARE K VARCHAR(10);
DECLARE M DATE;
DECLARE V VARCHAR(3);
DECLARE DS NUMERIC(18,4);
DECLARE KS NUMERIC(18,4);
DECLARE XD NUMERIC(18,4);
DECLARE XK NUMERIC(18,4);
DECLARE KEEP CHAR(8) CHARACTER SET OCTETS;
DECLARE FDBK CHAR(8) CHARACTER SET OCTETS;
DECLARE FIRST CHAR(8) CHARACTER SET OCTETS;
DECLARE OPEN_ROWS CURSOR FOR (
    SELECT T.RDB$DB_KEY AS DBK, T.KONTO_NR, T.KUU, T.PVAL_KOOD FROM KONTO_KAIBED T
    WHERE T.TRANS_ID >= 0 AND T.TRANS_ID IS DISTINCT FROM :OMA_TRANS
    ORDER BY T.TRANS_ID, T.KONTO_NR, T.KUU
    ROWS :N);
BEGIN
    N = COALESCE(ROWS_MAX, 2147483647);
    OPEN OPEN_ROWS;
    WHILE (1 = 1) DO
    BEGIN
        DBK = NULL;
        FETCH OPEN_ROWS INTO :DBK, :RK, :RM, :RV;
        -- The group before is done at the first row of another group and
        -- after the last row.
        IF (K IS NOT NULL AND (DBK IS NULL OR RK IS DISTINCT FROM K OR RM IS DISTINCT FROM M
                               OR RV IS DISTINCT FROM V)) THEN
        BEGIN
            KEEP = NULL;
            FOR SELECT F.RDB$DB_KEY FROM KONTO_KAIBED F
                WHERE F.KONTO_NR = :K AND F.KUU IS NOT DISTINCT FROM :M AND COALESCE(F.TRANS_ID, -1) = -1
                  AND F.PVAL_KOOD || '' IS NOT DISTINCT FROM :V
                INTO :FDBK
            DO
            BEGIN
                IF (KEEP IS NULL) THEN
                    KEEP = FDBK;
                ELSE
                BEGIN
                    XD = 0;
                    XK = 0;
                    DELETE FROM KONTO_KAIBED X WHERE X.RDB$DB_KEY = :FDBK RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
                    IF (ROW_COUNT > 0) THEN
                    BEGIN
                        DS = DS + XD;
                        KS = KS + XK;
                    END
                END
            END
            IF (KEEP IS NOT NULL) THEN
            BEGIN
                -- The group's first open row goes too.
                XD = 0;
                XK = 0;
                DELETE FROM KONTO_KAIBED X WHERE X.RDB$DB_KEY = :FIRST RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
                IF (ROW_COUNT > 0) THEN
                BEGIN
                    DS = DS + XD;
                    KS = KS + XK;
                END
            END
            ELSE
                KEEP = FIRST;
            -- Without a folded row the first open row becomes it, its own
            -- sums in it already.
            XD = NULL;
            UPDATE KONTO_KAIBED X SET X.TRANS_ID = NULL, X.D_SUM = X.D_SUM + :DS, X.K_SUM = X.K_SUM + :KS
                WHERE X.RDB$DB_KEY = :KEEP RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
            IF (ROW_COUNT = 0) THEN
            BEGIN
                IF (DS <> 0 OR KS <> 0) THEN
                    INSERT INTO KONTO_KAIBED (KONTO_NR, KUU, PVAL_KOOD, D_SUM, K_SUM) VALUES (:K, :M, :V, :DS, :KS);
            END
            ELSE IF (XD = 0 AND XK = 0) THEN
                DELETE FROM KONTO_KAIBED X WHERE X.RDB$DB_KEY = :KEEP;
            K = NULL;
        END
        IF (DBK IS NULL) THEN
            LEAVE;
        -- The group's first open row stays until the group is done; the
        -- others go as they are read, their sums as deleted added.
        IF (K IS NULL) THEN
        BEGIN
            K = RK;
            M = RM;
            V = RV;
            DS = 0;
            KS = 0;
            FIRST = DBK;
        END
        ELSE
        BEGIN
            XD = 0;
            XK = 0;
            DELETE FROM KONTO_KAIBED X WHERE X.RDB$DB_KEY = :DBK RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
            IF (ROW_COUNT > 0) THEN
            BEGIN
                DS = DS + XD;
                KS = KS + XK;
            END
        END
    END
    CLOSE OPEN_ROWS;
END^

-- The same fold of the daily turnover. Only the commit runs it: the trial
-- balance sums a partial month's days through the account and day index,
-- open rows and folded alike, so it need not wait for the last
-- transaction's rows to be folded.
CREATE OR ALTER PROCEDURE KONTO_PAEVAKAIBED_KOONDA (OMA_TRANS BIGINT = NULL, ROWS_MAX INTEGER = NULL)
AS
DECLARE N INTEGER;
DECLARE DBK CHAR(8) CHARACTER SET OCTETS;
DECLARE RK VARCHAR(10);
DECLARE RM DATE;
DECLARE RV VARCHAR(3);
DECLARE K VARCHAR(10);
DECLARE M DATE;
DECLARE V VARCHAR(3);
DECLARE DS NUMERIC(18,4);
DECLARE KS NUMERIC(18,4);
DECLARE XD NUMERIC(18,4);
DECLARE XK NUMERIC(18,4);
DECLARE KEEP CHAR(8) CHARACTER SET OCTETS;
DECLARE FDBK CHAR(8) CHARACTER SET OCTETS;
DECLARE FIRST CHAR(8) CHARACTER SET OCTETS;
DECLARE OPEN_ROWS CURSOR FOR (
    SELECT T.RDB$DB_KEY AS DBK, T.KONTO_NR, T.PAEV, T.PVAL_KOOD FROM KONTO_PAEVAKAIBED T
    WHERE T.TRANS_ID >= 0 AND T.TRANS_ID IS DISTINCT FROM :OMA_TRANS
    ORDER BY T.TRANS_ID, T.KONTO_NR, T.PAEV
    ROWS :N);
BEGIN
    N = COALESCE(ROWS_MAX, 2147483647);
    OPEN OPEN_ROWS;
    WHILE (1 = 1) DO
    BEGIN
        DBK = NULL;
        FETCH OPEN_ROWS INTO :DBK, :RK, :RM, :RV;
        -- The group before is done at the first row of another group and
        -- after the last row.
        IF (K IS NOT NULL AND (DBK IS NULL OR RK IS DISTINCT FROM K OR RM IS DISTINCT FROM M
                               OR RV IS DISTINCT FROM V)) THEN
        BEGIN
            KEEP = NULL;
            FOR SELECT F.RDB$DB_KEY FROM KONTO_PAEVAKAIBED F
                WHERE F.KONTO_NR = :K AND F.PAEV IS NOT DISTINCT FROM :M AND COALESCE(F.TRANS_ID, -1) = -1
                  AND F.PVAL_KOOD || '' IS NOT DISTINCT FROM :V
                INTO :FDBK
            DO
            BEGIN
                IF (KEEP IS NULL) THEN
                    KEEP = FDBK;
                ELSE
                BEGIN
                    XD = 0;
                    XK = 0;
                    DELETE FROM KONTO_PAEVAKAIBED X WHERE X.RDB$DB_KEY = :FDBK RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
                    IF (ROW_COUNT > 0) THEN
                    BEGIN
                        DS = DS + XD;
                        KS = KS + XK;
                    END
                END
            END
            IF (KEEP IS NOT NULL) THEN
            BEGIN
                -- The group's first open row goes too.
                XD = 0;
                XK = 0;
                DELETE FROM KONTO_PAEVAKAIBED X WHERE X.RDB$DB_KEY = :FIRST RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
                IF (ROW_COUNT > 0) THEN
                BEGIN
                    DS = DS + XD;
                    KS = KS + XK;
                END
            END
            ELSE
                KEEP = FIRST;
            -- Without a folded row the first open row becomes it, its own
            -- sums in it already.
            XD = NULL;
            UPDATE KONTO_PAEVAKAIBED X SET X.TRANS_ID = NULL, X.D_SUM = X.D_SUM + :DS, X.K_SUM = X.K_SUM + :KS
                WHERE X.RDB$DB_KEY = :KEEP RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
            IF (ROW_COUNT = 0) THEN
            BEGIN
                IF (DS <> 0 OR KS <> 0) THEN
                    INSERT INTO KONTO_PAEVAKAIBED (KONTO_NR, PAEV, PVAL_KOOD, D_SUM, K_SUM) VALUES (:K, :M, :V, :DS, :KS);
            END
            ELSE IF (XD = 0 AND XK = 0) THEN
                DELETE FROM KONTO_PAEVAKAIBED X WHERE X.RDB$DB_KEY = :KEEP;
            K = NULL;
        END
        IF (DBK IS NULL) THEN
            LEAVE;
        -- The group's first open row stays until the group is done; the
        -- others go as they are read, their sums as deleted added.
        IF (K IS NULL) THEN
        BEGIN
            K = RK;
            M = RM;
            V = RV;
            DS = 0;
            KS = 0;
            FIRST = DBK;
        END
        ELSE
        BEGIN
            XD = 0;
            XK = 0;
            DELETE FROM KONTO_PAEVAKAIBED X WHERE X.RDB$DB_KEY = :DBK RETURNING X.D_SUM, X.K_SUM INTO :XD, :XK;
            IF (ROW_COUNT > 0) THEN
            BEGIN
                DS = DS + XD;
                KS = KS + XK;
            END
        END
    END
    CLOSE OPEN_ROWS;
END^

-- A transaction that posted folds, as it commits, some of the turnover rows
-- the postings committed before it left, so the monthly and daily turnover
-- stay folded but for the last transactions' rows. Its own rows wait for
-- the next fold: the fold runs in a transaction of its own, which does not
-- see them and is told not to claim them. Each fold claims at most as many
-- open rows as the transaction itself added to its table (counted by the
-- posting trigger), and at least 1,000: a commit never pays for more than
-- its own share, so the entry committed after a large import folds a
-- thousand of the import's rows, not all of them, while each transaction of
-- an import still folds as much as it wrote. What is left folds over the
-- next commits (the trial balance folds the months whole).
-- A fold that fails (another fold's claim, a right it lacks) leaves the
-- rows to the next one and never stops the commit, but it is recorded in
-- KONTO_KAIBED_KOONDA_VEAD. Then the transaction forgets its number: after
-- a commit retaining its rows are committed, and a posting that added to
-- them would hold rows the next fold must claim and wait for until the
-- lock timeout; its next postings take a new number and rows of their own.
CREATE OR ALTER TRIGGER KONTO_KAIBED_COMMIT ACTIVE ON TRANSACTION COMMIT POSITION 20
AS
DECLARE TR BIGINT;
DECLARE KOOND VARCHAR(20);
DECLARE N_KUU INTEGER;
DECLARE N_PAEV INTEGER;
BEGIN
    TR = RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_TRANS');
    IF (TR IS NOT NULL) THEN
    BEGIN
        -- Read here: inside the fold's own transaction these are its own.
        N_KUU = MAXVALUE(1000, COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_UUSI')
                                             AS INTEGER), 0));
        N_PAEV = MAXVALUE(1000, COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_PAEVAKAIBED_UUSI')
                                              AS INTEGER), 0));
        -- Both folds in one transaction of their own (one start and commit
        -- instead of two); each in a block of its own, so a failed fold is
        -- undone alone and recorded, and the other still runs. Should that
        -- transaction itself fail, that is recorded too.
        BEGIN
            IN AUTONOMOUS TRANSACTION DO
            BEGIN
                KOOND = 'KONTO_KAIBED';
                WHILE (KOOND IS NOT NULL) DO
                BEGIN
                    BEGIN
                        IF (KOOND = 'KONTO_KAIBED') THEN
                            EXECUTE PROCEDURE KONTO_KAIBED_KOONDA(:TR, :N_KUU);
                        ELSE
                            EXECUTE PROCEDURE KONTO_PAEVAKAIBED_KOONDA(:TR, :N_PAEV);
                        WHEN ANY DO
                            INSERT INTO KONTO_KAIBED_KOONDA_VEAD (TABEL, TRANS_ID, VIGA_GDSCODE, VIGA_SQLSTATE,
                                                                  KASUTAJA)
                                VALUES (:KOOND, :TR, GDSCODE, SQLSTATE, CURRENT_USER);
                    END
                    KOOND = IIF(KOOND = 'KONTO_KAIBED', 'KONTO_PAEVAKAIBED', NULL);
                END
            END
            WHEN ANY DO
            BEGIN
                IN AUTONOMOUS TRANSACTION DO
                    INSERT INTO KONTO_KAIBED_KOONDA_VEAD (TABEL, TRANS_ID, VIGA_GDSCODE, VIGA_SQLSTATE, KASUTAJA)
                        VALUES ('KONTO_KAIBED', :TR, GDSCODE, SQLSTATE, CURRENT_USER);
            END
        END
        RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_UUSI', NULL);
        RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_PAEVAKAIBED_UUSI', NULL);
        RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_TRANS', NULL);
    END
END^

-- The trial balance: per account of the range, the opening balance before
-- the period, the period's turnover and the balances. Without row
-- conditions from the monthly turnover, account by account; otherwise one
-- pass over the valid rows up to the period's end, grouped by account, a
-- row booked in another base currency than the presentation currency
-- converted.
CREATE OR ALTER PROCEDURE KONTOD_KAIBMIKULE_K_L (
    P_KUUP_ALG DATE, P_KUUP_LOPP DATE, P_KONTO_ALG VARCHAR(10), P_KONTO_LOPP VARCHAR(10),
    P_AK_ALG INTEGER, P_AK_LOPP INTEGER, P_PROJ_ALG INTEGER, P_PROJ_LOPP INTEGER, P_VAL_KOOD VARCHAR(3),
    P_LEP_ALG INTEGER, P_LEP_LOPP INTEGER, P_LEP_NULL INTEGER, P_PROJ_NULL INTEGER, P_KM_KOOD VARCHAR(10),
    P_RIIGI_KOOD VARCHAR(10), P_PVK_ALG VARCHAR(10), P_PVK_LOPP VARCHAR(10), P_OBJKL_ALG VARCHAR(25),
    P_OBJKL_LOPP VARCHAR(25), P_OMAKAPIT_ALG VARCHAR(25), P_OMAKAPIT_LOPP VARCHAR(25),
    P_TEGEVUSALA_ALG VARCHAR(25), P_TEGEVUSALA_LOPP VARCHAR(25), P_EMTAK_ALG VARCHAR(25),
    P_EMTAK_LOPP VARCHAR(25), P_R_TEH_PART_KOOD VARCHAR(10), P_R_TEGEVUSALA_KOOD VARCHAR(10),
    P_R_ALLIKAS_KOOD VARCHAR(10), P_R_RAHAVOO_KOOD VARCHAR(10), P_ESITUS_VAL VARCHAR(3), P_PEIDA_NULLID INTEGER)
RETURNS (KONTO_NR CHAR(10), KONTO_NIMI VARCHAR(255), ALGSALDO NUMERIC(18,4), D_SUM NUMERIC(18,4),
         K_SUM NUMERIC(18,4), PER_SALDO NUMERIC(18,4), LOPPSALDO NUMERIC(18,4))
AS
DECLARE ROW_FILTER SMALLINT;
DECLARE A0 DATE;
DECLARE B0 DATE;
DECLARE MA DATE;
DECLARE FM_START DATE;
DECLARE FM_END DATE;
DECLARE HIDE_ZEROS SMALLINT;
DECLARE PARTIAL_START SMALLINT;
DECLARE PARTIAL_END SMALLINT;
DECLARE ONE_MONTH SMALLINT;
DECLARE START_BEFORE SMALLINT;
DECLARE END_INSIDE SMALLINT;
DECLARE MB DATE;
DECLARE KUU_UPPER DATE;
DECLARE M_DS NUMERIC(18,4);
DECLARE M_KS NUMERIC(18,4);
DECLARE E_DS NUMERIC(18,4);
DECLARE E_KS NUMERIC(18,4);
DECLARE S_KONTO VARCHAR(10);
DECLARE S_ALG NUMERIC(18,4);
DECLARE S_DS NUMERIC(18,4);
DECLARE S_KS NUMERIC(18,4);
DECLARE HAVE_CHART SMALLINT;
DECLARE OTHER_PVAL SMALLINT;
DECLARE W VARCHAR(4000);
DECLARE SUMS VARCHAR(2000);
DECLARE STMT VARCHAR(8000);
DECLARE CHART CURSOR FOR (
    SELECT K.KONTO_NR, K.KONTO_NIMI FROM KONTOPLAAN K
    WHERE (:P_KONTO_ALG IS NULL OR K.KONTO_NR >= :P_KONTO_ALG)
      AND (:P_KONTO_LOPP IS NULL OR K.KONTO_NR <= :P_KONTO_LOPP)
    ORDER BY K.KONTO_NR);
BEGIN
    ROW_FILTER = IIF(P_AK_ALG IS NULL AND P_AK_LOPP IS NULL AND P_PROJ_ALG IS NULL AND P_PROJ_LOPP IS NULL
                     AND COALESCE(P_PROJ_NULL, 0) <> 1 AND P_LEP_ALG IS NULL AND P_LEP_LOPP IS NULL
                     AND COALESCE(P_LEP_NULL, 0) <> 1 AND P_VAL_KOOD IS NULL AND P_KM_KOOD IS NULL
                     AND P_RIIGI_KOOD IS NULL AND P_PVK_ALG IS NULL AND P_PVK_LOPP IS NULL AND P_OBJKL_ALG IS NULL
                     AND P_OBJKL_LOPP IS NULL AND P_OMAKAPIT_ALG IS NULL AND P_OMAKAPIT_LOPP IS NULL
                     AND P_TEGEVUSALA_ALG IS NULL AND P_TEGEVUSALA_LOPP IS NULL AND P_EMTAK_ALG IS NULL
                     AND P_EMTAK_LOPP IS NULL AND P_R_TEH_PART_KOOD IS NULL AND P_R_TEGEVUSALA_KOOD IS NULL
                     AND P_R_ALLIKAS_KOOD IS NULL AND P_R_RAHAVOO_KOOD IS NULL, 0, 1);
    IF (TRIM(COALESCE(P_ESITUS_VAL, '')) = '') THEN
        P_ESITUS_VAL = NULL;
    HIDE_ZEROS = IIF(COALESCE(P_PEIDA_NULLID, 0) = 1, 1, 0);
    -- Whether any valid row is booked in another base currency than the
    -- presentation currency (the monthly turnover keeps every valid row's).
    OTHER_PVAL = IIF(P_ESITUS_VAL IS NOT NULL AND EXISTS (SELECT 1 FROM KONTO_KAIBED T
        WHERE T.PVAL_KOOD < :P_ESITUS_VAL OR T.PVAL_KOOD > :P_ESITUS_VAL), 1, 0);
    -- Without row conditions and with every row in the presentation currency
    -- the whole months come from the monthly turnover and only the days of
    -- partial months from the postings.
    IF (ROW_FILTER = 0 AND OTHER_PVAL = 0) THEN
    BEGIN
        A0 = COALESCE(P_KUUP_ALG, DATE '1000-01-01');
        B0 = COALESCE(P_KUUP_LOPP, DATE '9000-12-31');
        MA = DATEADD(1 - EXTRACT(DAY FROM A0) DAY TO A0);
        MB = DATEADD(1 - EXTRACT(DAY FROM B0) DAY TO B0);
        FM_START = IIF(A0 = MA, MA, DATEADD(1 MONTH TO MA));
        FM_END = IIF(EXTRACT(DAY FROM DATEADD(1 DAY TO B0)) = 1, DATEADD(1 DAY TO B0), MB);
        -- Every month up to the period's last one is read from the monthly
        -- turnover; a period inside one month (or none) is its days alone.
        ONE_MONTH = IIF(FM_START > FM_END, 1, 0);
        KUU_UPPER = DATEADD(1 MONTH TO MB);
        IF (ONE_MONTH = 1) THEN
        BEGIN
            FM_START = DATEADD(1 DAY TO B0);
            FM_END = FM_START;
            KUU_UPPER = FM_END;
        END
        -- Account by account through the chart: each account's monthly
        -- turnover and, for partial months, its daily turnover of those days
        -- are read through the indexes on account and month (account and
        -- day), so the sums need no sort of every turnover row and the chart
        -- no merge; the statements are the procedure's own, prepared with it.
        -- An account's days lie each on a page of its own, so a partial
        -- month reads the shorter side of its cut: the days inside the
        -- period, or the days outside it taken from the month's own sums.
        PARTIAL_START = IIF(MA < FM_START, 1, 0);
        PARTIAL_END = IIF(FM_END <= B0, 1, 0);
        START_BEFORE = IIF(DATEDIFF(DAY FROM MA TO A0) <= DATEDIFF(DAY FROM A0 TO FM_START), 1, 0);
        END_INSIDE = IIF(DATEDIFF(DAY FROM FM_END TO B0) < DATEDIFF(DAY FROM B0 TO KUU_UPPER), 1, 0);
        FOR SELECT K.KONTO_NR, K.KONTO_NIMI FROM KONTOPLAAN K
            WHERE (:P_KONTO_ALG IS NULL OR K.KONTO_NR >= :P_KONTO_ALG)
              AND (:P_KONTO_LOPP IS NULL OR K.KONTO_NR <= :P_KONTO_LOPP)
            ORDER BY K.KONTO_NR
            INTO :S_KONTO, :KONTO_NIMI
        DO
        BEGIN
            SELECT COALESCE(SUM(IIF(T.KUU < :MA, T.D_SUM - T.K_SUM, 0)), 0),
                   COALESCE(SUM(IIF(T.KUU >= :FM_START AND T.KUU < :FM_END, T.D_SUM, 0)), 0),
                   COALESCE(SUM(IIF(T.KUU >= :FM_START AND T.KUU < :FM_END, T.K_SUM, 0)), 0),
                   COALESCE(SUM(IIF(T.KUU = :MA, T.D_SUM, 0)), 0), COALESCE(SUM(IIF(T.KUU = :MA, T.K_SUM, 0)), 0),
                   COALESCE(SUM(IIF(T.KUU = :MB, T.D_SUM, 0)), 0), COALESCE(SUM(IIF(T.KUU = :MB, T.K_SUM, 0)), 0)
                FROM KONTO_KAIBED T
                WHERE T.KONTO_NR = :S_KONTO AND T.KUU < :KUU_UPPER
                INTO :ALGSALDO, :D_SUM, :K_SUM, :M_DS, :M_KS, :E_DS, :E_KS;
            -- Each partial month is a range of its own on the daily
            -- turnover's key (account, day): an OR of the two ranges would
            -- be read as one range from the first month's start to the
            -- period's end, every day of the whole months between.
            IF (ONE_MONTH = 1 AND PARTIAL_START = 1) THEN
            BEGIN
                SELECT COALESCE(SUM(IIF(T.PAEV < :A0, T.D_SUM - T.K_SUM, 0)), 0),
                       COALESCE(SUM(IIF(T.PAEV < :A0, 0, T.D_SUM)), 0),
                       COALESCE(SUM(IIF(T.PAEV < :A0, 0, T.K_SUM)), 0)
                    FROM KONTO_PAEVAKAIBED T
                    WHERE T.KONTO_NR = :S_KONTO AND T.PAEV >= :MA AND T.PAEV < :FM_START
                    INTO :S_ALG, :S_DS, :S_KS;
                ALGSALDO = ALGSALDO + S_ALG;
                D_SUM = D_SUM + S_DS;
                K_SUM = K_SUM + S_KS;
            END
            ELSE IF (PARTIAL_START = 1 AND START_BEFORE = 1) THEN
            BEGIN
                -- The days before the period; the rest of the month is in it.
                SELECT COALESCE(SUM(T.D_SUM), 0), COALESCE(SUM(T.K_SUM), 0)
                    FROM KONTO_PAEVAKAIBED T
                    WHERE T.KONTO_NR = :S_KONTO AND T.PAEV >= :MA AND T.PAEV < :A0
                    INTO :S_DS, :S_KS;
                ALGSALDO = ALGSALDO + S_DS - S_KS;
                D_SUM = D_SUM + M_DS - S_DS;
                K_SUM = K_SUM + M_KS - S_KS;
            END
            ELSE IF (PARTIAL_START = 1) THEN
            BEGIN
                -- The period's days; the rest of the month is the opening's.
                SELECT COALESCE(SUM(T.D_SUM), 0), COALESCE(SUM(T.K_SUM), 0)
                    FROM KONTO_PAEVAKAIBED T
                    WHERE T.KONTO_NR = :S_KONTO AND T.PAEV >= :A0 AND T.PAEV < :FM_START
                    INTO :S_DS, :S_KS;
                ALGSALDO = ALGSALDO + (M_DS - S_DS) - (M_KS - S_KS);
                D_SUM = D_SUM + S_DS;
                K_SUM = K_SUM + S_KS;
            END
            IF (PARTIAL_END = 1 AND END_INSIDE = 1) THEN
            BEGIN
                SELECT COALESCE(SUM(T.D_SUM), 0), COALESCE(SUM(T.K_SUM), 0)
                    FROM KONTO_PAEVAKAIBED T
                    WHERE T.KONTO_NR = :S_KONTO AND T.PAEV >= :FM_END AND T.PAEV <= :B0
                    INTO :S_DS, :S_KS;
                D_SUM = D_SUM + S_DS;
                K_SUM = K_SUM + S_KS;
            END
            ELSE IF (PARTIAL_END = 1) THEN
            BEGIN
                -- The month less its days after the period.
                SELECT COALESCE(SUM(T.D_SUM), 0), COALESCE(SUM(T.K_SUM), 0)
                    FROM KONTO_PAEVAKAIBED T
                    WHERE T.KONTO_NR = :S_KONTO AND T.PAEV > :B0 AND T.PAEV < :KUU_UPPER
                    INTO :S_DS, :S_KS;
                D_SUM = D_SUM + E_DS - S_DS;
                K_SUM = K_SUM + E_KS - S_KS;
            END
            KONTO_NR = S_KONTO;
            PER_SALDO = D_SUM - K_SUM;
            LOPPSALDO = ALGSALDO + PER_SALDO;
            IF (HIDE_ZEROS = 0 OR ALGSALDO <> 0 OR D_SUM <> 0 OR K_SUM <> 0) THEN
                SUSPEND;
        END
        EXIT;
    END
    ELSE
    BEGIN
        -- The raw path: one statement made of the conditions that restrict
        -- (a condition that does not is still a cost per row), summing the rows
        -- sorted by account (grouping by the column itself lets the plan walk
        -- the account index, reading a page per row); the amounts converted only
        -- when a row is booked in another base currency.
        W = 'R.STATE = 0';
        IF (P_KUUP_LOPP IS NOT NULL) THEN W = W || ' AND R.KANDE_KUUP <= :P_KUUP_LOPP';
        IF (P_KONTO_ALG IS NOT NULL) THEN W = W || ' AND R.KONTO_NR >= :P_KONTO_ALG';
        IF (P_KONTO_LOPP IS NOT NULL) THEN W = W || ' AND R.KONTO_NR <= :P_KONTO_LOPP';
        IF (P_AK_ALG IS NOT NULL) THEN W = W || ' AND R.ALLKONTO_NR >= :P_AK_ALG';
        IF (P_AK_LOPP IS NOT NULL) THEN W = W || ' AND R.ALLKONTO_NR <= :P_AK_LOPP';
        IF (P_PROJ_NULL = 1) THEN
            W = W || ' AND R.PROJEKT_ID IS NULL';
        ELSE
        BEGIN
            IF (P_PROJ_ALG IS NOT NULL) THEN W = W || ' AND R.PROJEKT_ID >= :P_PROJ_ALG';
            IF (P_PROJ_LOPP IS NOT NULL) THEN W = W || ' AND R.PROJEKT_ID <= :P_PROJ_LOPP';
        END
        IF (P_LEP_NULL = 1) THEN
            W = W || ' AND R.LEPING_ID IS NULL';
        ELSE
        BEGIN
            IF (P_LEP_ALG IS NOT NULL) THEN W = W || ' AND R.LEPING_ID >= :P_LEP_ALG';
            IF (P_LEP_LOPP IS NOT NULL) THEN W = W || ' AND R.LEPING_ID <= :P_LEP_LOPP';
        END
        IF (P_VAL_KOOD IS NOT NULL) THEN W = W || ' AND R.VAL_KOOD = :P_VAL_KOOD';
        IF (P_KM_KOOD IS NOT NULL) THEN
            W = W || IIF(TRIM(P_KM_KOOD) = 'NULL', ' AND R.KM_KOOD IS NULL', ' AND R.KM_KOOD = :P_KM_KOOD');
        IF (P_RIIGI_KOOD IS NOT NULL) THEN
            W = W || IIF(TRIM(P_RIIGI_KOOD) = 'NULL', ' AND R.RIIGI_KOOD IS NULL', ' AND R.RIIGI_KOOD = :P_RIIGI_KOOD');
        IF (TRIM(P_PVK_ALG) = 'NULL') THEN
            W = W || ' AND R.PVK_KOOD IS NULL';
        ELSE
        BEGIN
            IF (P_PVK_ALG IS NOT NULL) THEN W = W || ' AND R.PVK_KOOD >= :P_PVK_ALG';
            IF (P_PVK_LOPP IS NOT NULL) THEN W = W || ' AND R.PVK_KOOD <= :P_PVK_LOPP';
        END
        IF (TRIM(P_OBJKL_ALG) = 'NULL') THEN
            W = W || ' AND R.OBJKL_KOOD IS NULL';
        ELSE
        BEGIN
            IF (P_OBJKL_ALG IS NOT NULL) THEN W = W || ' AND R.OBJKL_KOOD >= :P_OBJKL_ALG';
            IF (P_OBJKL_LOPP IS NOT NULL) THEN W = W || ' AND R.OBJKL_KOOD <= :P_OBJKL_LOPP';
        END
        IF (TRIM(P_OMAKAPIT_ALG) = 'NULL') THEN
            W = W || ' AND R.OMAKAPIT_KOOD IS NULL';
        ELSE
        BEGIN
            IF (P_OMAKAPIT_ALG IS NOT NULL) THEN W = W || ' AND R.OMAKAPIT_KOOD >= :P_OMAKAPIT_ALG';
            IF (P_OMAKAPIT_LOPP IS NOT NULL) THEN W = W || ' AND R.OMAKAPIT_KOOD <= :P_OMAKAPIT_LOPP';
        END
        IF (TRIM(P_TEGEVUSALA_ALG) = 'NULL') THEN
            W = W || ' AND R.TEGEVUSALA_KOOD IS NULL';
        ELSE
        BEGIN
            IF (P_TEGEVUSALA_ALG IS NOT NULL) THEN W = W || ' AND R.TEGEVUSALA_KOOD >= :P_TEGEVUSALA_ALG';
            IF (P_TEGEVUSALA_LOPP IS NOT NULL) THEN W = W || ' AND R.TEGEVUSALA_KOOD <= :P_TEGEVUSALA_LOPP';
        END
        IF (TRIM(P_EMTAK_ALG) = 'NULL') THEN
            W = W || ' AND R.EMTAK_KOOD IS NULL';
        ELSE
        BEGIN
            IF (P_EMTAK_ALG IS NOT NULL) THEN W = W || ' AND R.EMTAK_KOOD >= :P_EMTAK_ALG';
            IF (P_EMTAK_LOPP IS NOT NULL) THEN W = W || ' AND R.EMTAK_KOOD <= :P_EMTAK_LOPP';
        END
        IF (P_R_TEH_PART_KOOD IS NOT NULL) THEN W = W || ' AND R.R_TEH_PART_KOOD = :P_R_TEH_PART_KOOD';
        IF (P_R_TEGEVUSALA_KOOD IS NOT NULL) THEN W = W || ' AND R.R_TEGEVUSALA_KOOD = :P_R_TEGEVUSALA_KOOD';
        IF (P_R_ALLIKAS_KOOD IS NOT NULL) THEN W = W || ' AND R.R_ALLIKAS_KOOD = :P_R_ALLIKAS_KOOD';
        IF (P_R_RAHAVOO_KOOD IS NOT NULL) THEN W = W || ' AND R.R_RAHAVOO_KOOD = :P_R_RAHAVOO_KOOD';
        IF (OTHER_PVAL = 1) THEN
            SUMS = 'SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, '
                || 'ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0))), (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0))), 0)), '
                || 'SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, '
                || 'ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.D_SUM), R.D_SUM))), '
                || 'SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, '
                || 'ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.K_SUM), R.K_SUM)))';
        ELSE
            SUMS = 'SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)), 0)), '
                || 'SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, R.D_SUM)), SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, R.K_SUM))';
        STMT = 'SELECT R.KONTO_NR || '''', ' || SUMS || ' FROM KANDE_READ R WHERE ' || W
            || ' GROUP BY R.KONTO_NR || ''''';
    END
    -- The raw path's sums come in account order and are merged with the
    -- chart's (one pass over the rows, so no look-up per account). The
    -- statement names every parameter (in a condition on the groups that
    -- always holds), as each value passed by name must be used.
    OPEN CHART;
    FETCH CHART INTO :KONTO_NR, :KONTO_NIMI;
    HAVE_CHART = ROW_COUNT;
    FOR EXECUTE STATEMENT ('SELECT S.K, COALESCE(S.A, 0), COALESCE(S.D, 0), COALESCE(S.C, 0), '
                           || 'COALESCE(S.D, 0) - COALESCE(S.C, 0), COALESCE(S.A, 0) + COALESCE(S.D, 0) - COALESCE(S.C, 0) '
                           || 'FROM (' || STMT
                           || ' HAVING 1 = 1 OR CAST(:MA AS DATE) IS NULL OR CAST(:FM_START AS DATE) IS NULL'
                           || ' OR CAST(:FM_END AS DATE) IS NULL OR CAST(:A0 AS DATE) IS NULL OR CAST(:B0 AS DATE) IS NULL'
                           || ' OR CAST(:P_KUUP_ALG AS DATE) IS NULL OR CAST(:P_KUUP_LOPP AS DATE) IS NULL'
                           || ' OR CAST(:P_KONTO_ALG AS VARCHAR(10)) IS NULL OR CAST(:P_KONTO_LOPP AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_AK_ALG AS INTEGER) IS NULL OR CAST(:P_AK_LOPP AS INTEGER) IS NULL'
                           || ' OR CAST(:P_PROJ_ALG AS INTEGER) IS NULL OR CAST(:P_PROJ_LOPP AS INTEGER) IS NULL'
                           || ' OR CAST(:P_LEP_ALG AS INTEGER) IS NULL OR CAST(:P_LEP_LOPP AS INTEGER) IS NULL'
                           || ' OR CAST(:P_VAL_KOOD AS VARCHAR(3)) IS NULL OR CAST(:P_KM_KOOD AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_RIIGI_KOOD AS VARCHAR(10)) IS NULL OR CAST(:P_PVK_ALG AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_PVK_LOPP AS VARCHAR(10)) IS NULL OR CAST(:P_OBJKL_ALG AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_OBJKL_LOPP AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_OMAKAPIT_ALG AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_OMAKAPIT_LOPP AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_TEGEVUSALA_ALG AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_TEGEVUSALA_LOPP AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_EMTAK_ALG AS VARCHAR(25)) IS NULL OR CAST(:P_EMTAK_LOPP AS VARCHAR(25)) IS NULL'
                           || ' OR CAST(:P_R_TEH_PART_KOOD AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_R_TEGEVUSALA_KOOD AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_R_ALLIKAS_KOOD AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_R_RAHAVOO_KOOD AS VARCHAR(10)) IS NULL'
                           || ' OR CAST(:P_ESITUS_VAL AS VARCHAR(3)) IS NULL'
                           || ') S (K, A, D, C) ORDER BY 1')
        (MA := :MA, FM_START := :FM_START, FM_END := :FM_END, A0 := :A0, B0 := :B0,
         P_KUUP_ALG := :P_KUUP_ALG, P_KUUP_LOPP := :P_KUUP_LOPP, P_KONTO_ALG := :P_KONTO_ALG,
         P_KONTO_LOPP := :P_KONTO_LOPP, P_AK_ALG := :P_AK_ALG, P_AK_LOPP := :P_AK_LOPP,
         P_PROJ_ALG := :P_PROJ_ALG, P_PROJ_LOPP := :P_PROJ_LOPP, P_LEP_ALG := :P_LEP_ALG,
         P_LEP_LOPP := :P_LEP_LOPP, P_VAL_KOOD := :P_VAL_KOOD, P_KM_KOOD := :P_KM_KOOD,
         P_RIIGI_KOOD := :P_RIIGI_KOOD, P_PVK_ALG := :P_PVK_ALG, P_PVK_LOPP := :P_PVK_LOPP,
         P_OBJKL_ALG := :P_OBJKL_ALG, P_OBJKL_LOPP := :P_OBJKL_LOPP,
         P_OMAKAPIT_ALG := :P_OMAKAPIT_ALG, P_OMAKAPIT_LOPP := :P_OMAKAPIT_LOPP,
         P_TEGEVUSALA_ALG := :P_TEGEVUSALA_ALG, P_TEGEVUSALA_LOPP := :P_TEGEVUSALA_LOPP,
         P_EMTAK_ALG := :P_EMTAK_ALG, P_EMTAK_LOPP := :P_EMTAK_LOPP,
         P_R_TEH_PART_KOOD := :P_R_TEH_PART_KOOD, P_R_TEGEVUSALA_KOOD := :P_R_TEGEVUSALA_KOOD,
         P_R_ALLIKAS_KOOD := :P_R_ALLIKAS_KOOD, P_R_RAHAVOO_KOOD := :P_R_RAHAVOO_KOOD,
         P_ESITUS_VAL := :P_ESITUS_VAL)
        WITH CALLER PRIVILEGES
        INTO :S_KONTO, :ALGSALDO, :D_SUM, :K_SUM, :PER_SALDO, :LOPPSALDO
    DO
    BEGIN
        -- The chart's accounts before this one have no rows (their zeros
        -- shown in place of this one's sums, which are kept meanwhile).
        WHILE (HAVE_CHART = 1 AND KONTO_NR < S_KONTO) DO
        BEGIN
            IF (HIDE_ZEROS = 0) THEN
            BEGIN
                S_ALG = ALGSALDO;
                S_DS = D_SUM;
                S_KS = K_SUM;
                ALGSALDO = 0;
                D_SUM = 0;
                K_SUM = 0;
                PER_SALDO = 0;
                LOPPSALDO = 0;
                SUSPEND;
                ALGSALDO = S_ALG;
                D_SUM = S_DS;
                K_SUM = S_KS;
                PER_SALDO = D_SUM - K_SUM;
                LOPPSALDO = ALGSALDO + PER_SALDO;
            END
            FETCH CHART INTO :KONTO_NR, :KONTO_NIMI;
            HAVE_CHART = ROW_COUNT;
        END
        IF (HAVE_CHART = 1 AND KONTO_NR = S_KONTO) THEN
        BEGIN
            IF (HIDE_ZEROS = 0 OR ALGSALDO <> 0 OR D_SUM <> 0 OR K_SUM <> 0) THEN
                SUSPEND;
            FETCH CHART INTO :KONTO_NR, :KONTO_NIMI;
            HAVE_CHART = ROW_COUNT;
        END
    END
    ALGSALDO = 0;
    D_SUM = 0;
    K_SUM = 0;
    PER_SALDO = 0;
    LOPPSALDO = 0;
    WHILE (HAVE_CHART = 1) DO
    BEGIN
        IF (HIDE_ZEROS = 0) THEN
            SUSPEND;
        FETCH CHART INTO :KONTO_NR, :KONTO_NIMI;
        HAVE_CHART = ROW_COUNT;
    END
    CLOSE CHART;
END^

-- The rows of one account in the period: first the opening balance (row
-- type 0) when the period has a start, then the valid journal rows (row
-- type 1) in date and entry order with the running balance, from the
-- opening the caller gives when it gives one.
CREATE OR ALTER PROCEDURE READ_KAIBMIKULE_K_L (
    P_KUUP_ALG DATE, P_KUUP_LOPP DATE, P_KONTO VARCHAR(10),
    P_AK_ALG INTEGER, P_AK_LOPP INTEGER, P_PROJ_ALG INTEGER, P_PROJ_LOPP INTEGER, P_VAL_KOOD VARCHAR(3),
    P_LEP_ALG INTEGER, P_LEP_LOPP INTEGER, P_LEP_NULL INTEGER, P_PROJ_NULL INTEGER, P_KM_KOOD VARCHAR(10),
    P_RIIGI_KOOD VARCHAR(10), P_PVK_ALG VARCHAR(10), P_PVK_LOPP VARCHAR(10), P_OBJKL_ALG VARCHAR(25),
    P_OBJKL_LOPP VARCHAR(25), P_OMAKAPIT_ALG VARCHAR(25), P_OMAKAPIT_LOPP VARCHAR(25),
    P_TEGEVUSALA_ALG VARCHAR(25), P_TEGEVUSALA_LOPP VARCHAR(25), P_EMTAK_ALG VARCHAR(25),
    P_EMTAK_LOPP VARCHAR(25), P_R_TEH_PART_KOOD VARCHAR(10), P_R_TEGEVUSALA_KOOD VARCHAR(10),
    P_R_ALLIKAS_KOOD VARCHAR(10), P_R_RAHAVOO_KOOD VARCHAR(10), P_ESITUS_VAL VARCHAR(3),
    P_ALGSALDO NUMERIC(18,4) = NULL, P_ALGSALDO_VAL NUMERIC(18,4) = NULL)
RETURNS (HEAD_ID INTEGER, KANDE_NR INTEGER, KANDE_KUUP DATE, DOK_TYYP_NIMI VARCHAR(70), DOK_NR INTEGER,
         DOK_TEG_NR VARCHAR(25), DOK_TEG_NIMI VARCHAR(50), VAL_KOOD CHAR(3), ALLKONTO_NR INTEGER,
         ALLKONTO_NIMI VARCHAR(100), D_SUM NUMERIC(18,4), D_SUM_VAL NUMERIC(18,4), K_SUM NUMERIC(18,4),
         K_SUM_VAL NUMERIC(18,4), SALDO NUMERIC(18,4), SALDO_VAL NUMERIC(18,4), REA_SELGITUS VARCHAR(250),
         REA_TYYP INTEGER, MADE TIMESTAMP, MADE_BY VARCHAR(25), DOK_KUUP DATE, MAKSE_KUUP DATE,
         KANDEREA_SELGITUS VARCHAR(250), LEPING_ID INTEGER, PROJEKT_ID INTEGER, RVK_ID VARCHAR(10),
         KM_KOOD VARCHAR(10), RIIGI_KOOD VARCHAR(10), PVK_KOOD VARCHAR(10), OMAKAPIT_KOOD VARCHAR(25),
         OBJKL_KOOD VARCHAR(25), TEGEVUSALA_KOOD VARCHAR(25), EMTAK_KOOD VARCHAR(25))
AS
DECLARE ROW_FILTER SMALLINT;
DECLARE RUN NUMERIC(18,4) = 0;
DECLARE RUN_VAL NUMERIC(18,4) = 0;
DECLARE FIRST_DAY DATE;
DECLARE LAST_DAY DATE;
BEGIN
    ROW_FILTER = IIF(P_AK_ALG IS NULL AND P_AK_LOPP IS NULL AND P_PROJ_ALG IS NULL AND P_PROJ_LOPP IS NULL
                     AND COALESCE(P_PROJ_NULL, 0) <> 1 AND P_LEP_ALG IS NULL AND P_LEP_LOPP IS NULL
                     AND COALESCE(P_LEP_NULL, 0) <> 1 AND P_VAL_KOOD IS NULL AND P_KM_KOOD IS NULL
                     AND P_RIIGI_KOOD IS NULL AND P_PVK_ALG IS NULL AND P_PVK_LOPP IS NULL AND P_OBJKL_ALG IS NULL
                     AND P_OBJKL_LOPP IS NULL AND P_OMAKAPIT_ALG IS NULL AND P_OMAKAPIT_LOPP IS NULL
                     AND P_TEGEVUSALA_ALG IS NULL AND P_TEGEVUSALA_LOPP IS NULL AND P_EMTAK_ALG IS NULL
                     AND P_EMTAK_LOPP IS NULL AND P_R_TEH_PART_KOOD IS NULL AND P_R_TEGEVUSALA_KOOD IS NULL
                     AND P_R_ALLIKAS_KOOD IS NULL AND P_R_RAHAVOO_KOOD IS NULL, 0, 1);
    IF (TRIM(COALESCE(P_ESITUS_VAL, '')) = '') THEN
        P_ESITUS_VAL = NULL;
    -- The running balances start from the opening the caller shows above
    -- the rows (P_ALGSALDO, P_ALGSALDO_VAL) where it gives one, so that its
    -- line, the opening row and the last balance agree; only a missing one
    -- is summed from the rows before the period.
    IF (P_KUUP_ALG IS NOT NULL AND (P_ALGSALDO IS NULL OR P_ALGSALDO_VAL IS NULL)) THEN
    BEGIN
        SELECT COALESCE(SUM(IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0))), (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0)))), 0), COALESCE(SUM((COALESCE(R.D_SUM_VAL, 0) - COALESCE(R.K_SUM_VAL, 0))), 0)
            FROM KANDE_READ R
            WHERE R.STATE = 0 AND R.KONTO_NR = :P_KONTO AND R.KANDE_KUUP < :P_KUUP_ALG
              AND (:ROW_FILTER = 0 OR (1 = 1
              AND (:P_AK_ALG IS NULL OR R.ALLKONTO_NR >= :P_AK_ALG)
              AND (:P_AK_LOPP IS NULL OR R.ALLKONTO_NR <= :P_AK_LOPP)
              AND (IIF(:P_PROJ_NULL = 1, R.PROJEKT_ID IS NULL,
                       (:P_PROJ_ALG IS NULL OR R.PROJEKT_ID >= :P_PROJ_ALG)
                       AND (:P_PROJ_LOPP IS NULL OR R.PROJEKT_ID <= :P_PROJ_LOPP)))
              AND (IIF(:P_LEP_NULL = 1, R.LEPING_ID IS NULL,
                       (:P_LEP_ALG IS NULL OR R.LEPING_ID >= :P_LEP_ALG)
                       AND (:P_LEP_LOPP IS NULL OR R.LEPING_ID <= :P_LEP_LOPP)))
              AND (:P_VAL_KOOD IS NULL OR R.VAL_KOOD = :P_VAL_KOOD)
              AND (:P_KM_KOOD IS NULL OR IIF(TRIM(:P_KM_KOOD) = 'NULL', R.KM_KOOD IS NULL, R.KM_KOOD = :P_KM_KOOD))
              AND (:P_RIIGI_KOOD IS NULL
                   OR IIF(TRIM(:P_RIIGI_KOOD) = 'NULL', R.RIIGI_KOOD IS NULL, R.RIIGI_KOOD = :P_RIIGI_KOOD))
              AND (IIF(TRIM(:P_PVK_ALG) = 'NULL', R.PVK_KOOD IS NULL,
                       (:P_PVK_ALG IS NULL OR R.PVK_KOOD >= :P_PVK_ALG) AND (:P_PVK_LOPP IS NULL OR R.PVK_KOOD <= :P_PVK_LOPP)))
              AND (IIF(TRIM(:P_OBJKL_ALG) = 'NULL', R.OBJKL_KOOD IS NULL,
                       (:P_OBJKL_ALG IS NULL OR R.OBJKL_KOOD >= :P_OBJKL_ALG)
                       AND (:P_OBJKL_LOPP IS NULL OR R.OBJKL_KOOD <= :P_OBJKL_LOPP)))
              AND (IIF(TRIM(:P_OMAKAPIT_ALG) = 'NULL', R.OMAKAPIT_KOOD IS NULL,
                       (:P_OMAKAPIT_ALG IS NULL OR R.OMAKAPIT_KOOD >= :P_OMAKAPIT_ALG)
                       AND (:P_OMAKAPIT_LOPP IS NULL OR R.OMAKAPIT_KOOD <= :P_OMAKAPIT_LOPP)))
              AND (IIF(TRIM(:P_TEGEVUSALA_ALG) = 'NULL', R.TEGEVUSALA_KOOD IS NULL,
                       (:P_TEGEVUSALA_ALG IS NULL OR R.TEGEVUSALA_KOOD >= :P_TEGEVUSALA_ALG)
                       AND (:P_TEGEVUSALA_LOPP IS NULL OR R.TEGEVUSALA_KOOD <= :P_TEGEVUSALA_LOPP)))
              AND (IIF(TRIM(:P_EMTAK_ALG) = 'NULL', R.EMTAK_KOOD IS NULL,
                       (:P_EMTAK_ALG IS NULL OR R.EMTAK_KOOD >= :P_EMTAK_ALG)
                       AND (:P_EMTAK_LOPP IS NULL OR R.EMTAK_KOOD <= :P_EMTAK_LOPP)))
              AND (:P_R_TEH_PART_KOOD IS NULL OR R.R_TEH_PART_KOOD = :P_R_TEH_PART_KOOD)
              AND (:P_R_TEGEVUSALA_KOOD IS NULL OR R.R_TEGEVUSALA_KOOD = :P_R_TEGEVUSALA_KOOD)
              AND (:P_R_ALLIKAS_KOOD IS NULL OR R.R_ALLIKAS_KOOD = :P_R_ALLIKAS_KOOD)
              AND (:P_R_RAHAVOO_KOOD IS NULL OR R.R_RAHAVOO_KOOD = :P_R_RAHAVOO_KOOD)))
            INTO :RUN, :RUN_VAL;
    END
    RUN = COALESCE(P_ALGSALDO, RUN);
    RUN_VAL = COALESCE(P_ALGSALDO_VAL, RUN_VAL);
    IF (P_KUUP_ALG IS NOT NULL) THEN
    BEGIN
        KANDE_KUUP = P_KUUP_ALG;
        REA_SELGITUS = 'Algsaldo';
        REA_TYYP = 0;
        D_SUM = IIF(RUN > 0, RUN, 0);
        K_SUM = IIF(RUN < 0, -RUN, 0);
        D_SUM_VAL = IIF(RUN_VAL > 0, RUN_VAL, 0);
        K_SUM_VAL = IIF(RUN_VAL < 0, -RUN_VAL, 0);
        SALDO = RUN;
        SALDO_VAL = RUN_VAL;
        SUSPEND;
    END
    REA_TYYP = 1;
    -- The period's ends as bounds of the index (an open end as the first or
    -- last day there is), so the walk starts at the period's first row.
    FIRST_DAY = COALESCE(P_KUUP_ALG, DATE '0001-01-01');
    LAST_DAY = COALESCE(P_KUUP_LOPP, DATE '9999-12-31');
    FOR SELECT R.HEAD_ID, R.KANDE_NR, R.KANDE_KUUP, T.DOK_TYYP_NIMI, R.DOK_NR, R.DOK_TEG_NR, H.DOK_TEG_NIMI,
               R.VAL_KOOD, R.ALLKONTO_NR, A.ALLKONTO_NIMI, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.D_SUM), R.D_SUM), R.D_SUM_VAL, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.K_SUM), R.K_SUM),
               R.K_SUM_VAL, COALESCE(NULLIF(TRIM(R.REA_SELGITUS), ''), H.KANDE_SELGITUS), H.MADE, H.MADE_BY,
               R.DOK_KUUP, R.MAKSE_KUUP, R.REA_SELGITUS, R.LEPING_ID, R.PROJEKT_ID, R.RVK_ID, R.KM_KOOD,
               R.RIIGI_KOOD, R.PVK_KOOD, R.OMAKAPIT_KOOD, R.OBJKL_KOOD, R.TEGEVUSALA_KOOD, R.EMTAK_KOOD
        FROM KANDE_READ R
        JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID
        LEFT JOIN DOK_TYYP T ON T.DOK_TYYP_KOOD = TRIM(R.DOK_TYYP)
        LEFT JOIN ALLKONTOD A ON A.KONTO_NR = R.KONTO_NR AND A.ALLKONTO_NR = R.ALLKONTO_NR
        WHERE R.STATE = 0 AND R.KONTO_NR = :P_KONTO AND R.KANDE_KUUP >= :FIRST_DAY AND R.KANDE_KUUP <= :LAST_DAY
          AND (:ROW_FILTER = 0 OR (1 = 1
              AND (:P_AK_ALG IS NULL OR R.ALLKONTO_NR >= :P_AK_ALG)
              AND (:P_AK_LOPP IS NULL OR R.ALLKONTO_NR <= :P_AK_LOPP)
              AND (IIF(:P_PROJ_NULL = 1, R.PROJEKT_ID IS NULL,
                       (:P_PROJ_ALG IS NULL OR R.PROJEKT_ID >= :P_PROJ_ALG)
                       AND (:P_PROJ_LOPP IS NULL OR R.PROJEKT_ID <= :P_PROJ_LOPP)))
              AND (IIF(:P_LEP_NULL = 1, R.LEPING_ID IS NULL,
                       (:P_LEP_ALG IS NULL OR R.LEPING_ID >= :P_LEP_ALG)
                       AND (:P_LEP_LOPP IS NULL OR R.LEPING_ID <= :P_LEP_LOPP)))
              AND (:P_VAL_KOOD IS NULL OR R.VAL_KOOD = :P_VAL_KOOD)
              AND (:P_KM_KOOD IS NULL OR IIF(TRIM(:P_KM_KOOD) = 'NULL', R.KM_KOOD IS NULL, R.KM_KOOD = :P_KM_KOOD))
              AND (:P_RIIGI_KOOD IS NULL
                   OR IIF(TRIM(:P_RIIGI_KOOD) = 'NULL', R.RIIGI_KOOD IS NULL, R.RIIGI_KOOD = :P_RIIGI_KOOD))
              AND (IIF(TRIM(:P_PVK_ALG) = 'NULL', R.PVK_KOOD IS NULL,
                       (:P_PVK_ALG IS NULL OR R.PVK_KOOD >= :P_PVK_ALG) AND (:P_PVK_LOPP IS NULL OR R.PVK_KOOD <= :P_PVK_LOPP)))
              AND (IIF(TRIM(:P_OBJKL_ALG) = 'NULL', R.OBJKL_KOOD IS NULL,
                       (:P_OBJKL_ALG IS NULL OR R.OBJKL_KOOD >= :P_OBJKL_ALG)
                       AND (:P_OBJKL_LOPP IS NULL OR R.OBJKL_KOOD <= :P_OBJKL_LOPP)))
              AND (IIF(TRIM(:P_OMAKAPIT_ALG) = 'NULL', R.OMAKAPIT_KOOD IS NULL,
                       (:P_OMAKAPIT_ALG IS NULL OR R.OMAKAPIT_KOOD >= :P_OMAKAPIT_ALG)
                       AND (:P_OMAKAPIT_LOPP IS NULL OR R.OMAKAPIT_KOOD <= :P_OMAKAPIT_LOPP)))
              AND (IIF(TRIM(:P_TEGEVUSALA_ALG) = 'NULL', R.TEGEVUSALA_KOOD IS NULL,
                       (:P_TEGEVUSALA_ALG IS NULL OR R.TEGEVUSALA_KOOD >= :P_TEGEVUSALA_ALG)
                       AND (:P_TEGEVUSALA_LOPP IS NULL OR R.TEGEVUSALA_KOOD <= :P_TEGEVUSALA_LOPP)))
              AND (IIF(TRIM(:P_EMTAK_ALG) = 'NULL', R.EMTAK_KOOD IS NULL,
                       (:P_EMTAK_ALG IS NULL OR R.EMTAK_KOOD >= :P_EMTAK_ALG)
                       AND (:P_EMTAK_LOPP IS NULL OR R.EMTAK_KOOD <= :P_EMTAK_LOPP)))
              AND (:P_R_TEH_PART_KOOD IS NULL OR R.R_TEH_PART_KOOD = :P_R_TEH_PART_KOOD)
              AND (:P_R_TEGEVUSALA_KOOD IS NULL OR R.R_TEGEVUSALA_KOOD = :P_R_TEGEVUSALA_KOOD)
              AND (:P_R_ALLIKAS_KOOD IS NULL OR R.R_ALLIKAS_KOOD = :P_R_ALLIKAS_KOOD)
              AND (:P_R_RAHAVOO_KOOD IS NULL OR R.R_RAHAVOO_KOOD = :P_R_RAHAVOO_KOOD)))
        -- Walked in the order of the account's index of the same columns:
        -- the rows come as they are read, the first ones without reading and
        -- sorting them all (left to itself the optimizer sorts the account's
        -- rows found through the account and state).
        PLAN JOIN (JOIN (JOIN (R ORDER IX_KANDE_READ_KONTO_JARJEKORD, H INDEX (PK_KANDE_HEAD)),
                         T INDEX (PK_DOK_TYYP)), A INDEX (PK_ALLKONTOD))
        ORDER BY R.KONTO_NR, R.KANDE_KUUP, R.KANDE_NR, R.REA_ID
        INTO :HEAD_ID, :KANDE_NR, :KANDE_KUUP, :DOK_TYYP_NIMI, :DOK_NR, :DOK_TEG_NR, :DOK_TEG_NIMI, :VAL_KOOD,
             :ALLKONTO_NR, :ALLKONTO_NIMI, :D_SUM, :D_SUM_VAL, :K_SUM, :K_SUM_VAL, :REA_SELGITUS, :MADE, :MADE_BY,
             :DOK_KUUP, :MAKSE_KUUP, :KANDEREA_SELGITUS, :LEPING_ID, :PROJEKT_ID, :RVK_ID, :KM_KOOD, :RIIGI_KOOD,
             :PVK_KOOD, :OMAKAPIT_KOOD, :OBJKL_KOOD, :TEGEVUSALA_KOOD, :EMTAK_KOOD
    DO
    BEGIN
        RUN = RUN + COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0);
        RUN_VAL = RUN_VAL + COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0);
        SALDO = RUN;
        SALDO_VAL = RUN_VAL;
        SUSPEND;
    END
END^

-- The totals of one account: in the presentation currency and in the
-- rows' own currency.
CREATE OR ALTER PROCEDURE KOOND_KAIBMIKULE_L (
    P_KUUP_ALG DATE, P_KUUP_LOPP DATE, P_KONTO VARCHAR(10),
    P_AK_ALG INTEGER, P_AK_LOPP INTEGER, P_PROJ_ALG INTEGER, P_PROJ_LOPP INTEGER, P_VAL_KOOD VARCHAR(3),
    P_LEP_ALG INTEGER, P_LEP_LOPP INTEGER, P_LEP_NULL INTEGER, P_PROJ_NULL INTEGER, P_KM_KOOD VARCHAR(10),
    P_RIIGI_KOOD VARCHAR(10), P_PVK_ALG VARCHAR(10), P_PVK_LOPP VARCHAR(10), P_OBJKL_ALG VARCHAR(25),
    P_OBJKL_LOPP VARCHAR(25), P_OMAKAPIT_ALG VARCHAR(25), P_OMAKAPIT_LOPP VARCHAR(25),
    P_TEGEVUSALA_ALG VARCHAR(25), P_TEGEVUSALA_LOPP VARCHAR(25), P_EMTAK_ALG VARCHAR(25),
    P_EMTAK_LOPP VARCHAR(25), P_R_TEH_PART_KOOD VARCHAR(10), P_R_TEGEVUSALA_KOOD VARCHAR(10),
    P_R_ALLIKAS_KOOD VARCHAR(10), P_R_RAHAVOO_KOOD VARCHAR(10), P_ESITUS_VAL VARCHAR(3))
RETURNS (ALGSALDO NUMERIC(18,4), D_SUM NUMERIC(18,4), K_SUM NUMERIC(18,4), PER_SALDO NUMERIC(18,4),
         LOPPSALDO NUMERIC(18,4), ALGSALDO_VAL NUMERIC(18,4), D_SUM_VAL NUMERIC(18,4), K_SUM_VAL NUMERIC(18,4),
         PER_SALDO_VAL NUMERIC(18,4), LOPPSALDO_VAL NUMERIC(18,4))
AS
DECLARE ROW_FILTER SMALLINT;
BEGIN
    ROW_FILTER = IIF(P_AK_ALG IS NULL AND P_AK_LOPP IS NULL AND P_PROJ_ALG IS NULL AND P_PROJ_LOPP IS NULL
                     AND COALESCE(P_PROJ_NULL, 0) <> 1 AND P_LEP_ALG IS NULL AND P_LEP_LOPP IS NULL
                     AND COALESCE(P_LEP_NULL, 0) <> 1 AND P_VAL_KOOD IS NULL AND P_KM_KOOD IS NULL
                     AND P_RIIGI_KOOD IS NULL AND P_PVK_ALG IS NULL AND P_PVK_LOPP IS NULL AND P_OBJKL_ALG IS NULL
                     AND P_OBJKL_LOPP IS NULL AND P_OMAKAPIT_ALG IS NULL AND P_OMAKAPIT_LOPP IS NULL
                     AND P_TEGEVUSALA_ALG IS NULL AND P_TEGEVUSALA_LOPP IS NULL AND P_EMTAK_ALG IS NULL
                     AND P_EMTAK_LOPP IS NULL AND P_R_TEH_PART_KOOD IS NULL AND P_R_TEGEVUSALA_KOOD IS NULL
                     AND P_R_ALLIKAS_KOOD IS NULL AND P_R_RAHAVOO_KOOD IS NULL, 0, 1);
    IF (TRIM(COALESCE(P_ESITUS_VAL, '')) = '') THEN
        P_ESITUS_VAL = NULL;
    SELECT COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0))), (COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0))), 0)), 0),
           COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.D_SUM), R.D_SUM))), 0),
           COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, IIF(R.PVAL_KOOD <> :P_ESITUS_VAL, ESITUS_SUMD(R.KANDE_KUUP, R.PVAL_KOOD, :P_ESITUS_VAL, R.K_SUM), R.K_SUM))), 0),
           COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, (COALESCE(R.D_SUM_VAL, 0) - COALESCE(R.K_SUM_VAL, 0)), 0)), 0),
           COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, R.D_SUM_VAL)), 0),
           COALESCE(SUM(IIF(R.KANDE_KUUP < :P_KUUP_ALG, 0, R.K_SUM_VAL)), 0)
        FROM KANDE_READ R
        WHERE R.STATE = 0 AND R.KONTO_NR = :P_KONTO
          AND (:P_KUUP_LOPP IS NULL OR R.KANDE_KUUP <= :P_KUUP_LOPP)
          AND (:ROW_FILTER = 0 OR (1 = 1
              AND (:P_AK_ALG IS NULL OR R.ALLKONTO_NR >= :P_AK_ALG)
              AND (:P_AK_LOPP IS NULL OR R.ALLKONTO_NR <= :P_AK_LOPP)
              AND (IIF(:P_PROJ_NULL = 1, R.PROJEKT_ID IS NULL,
                       (:P_PROJ_ALG IS NULL OR R.PROJEKT_ID >= :P_PROJ_ALG)
                       AND (:P_PROJ_LOPP IS NULL OR R.PROJEKT_ID <= :P_PROJ_LOPP)))
              AND (IIF(:P_LEP_NULL = 1, R.LEPING_ID IS NULL,
                       (:P_LEP_ALG IS NULL OR R.LEPING_ID >= :P_LEP_ALG)
                       AND (:P_LEP_LOPP IS NULL OR R.LEPING_ID <= :P_LEP_LOPP)))
              AND (:P_VAL_KOOD IS NULL OR R.VAL_KOOD = :P_VAL_KOOD)
              AND (:P_KM_KOOD IS NULL OR IIF(TRIM(:P_KM_KOOD) = 'NULL', R.KM_KOOD IS NULL, R.KM_KOOD = :P_KM_KOOD))
              AND (:P_RIIGI_KOOD IS NULL
                   OR IIF(TRIM(:P_RIIGI_KOOD) = 'NULL', R.RIIGI_KOOD IS NULL, R.RIIGI_KOOD = :P_RIIGI_KOOD))
              AND (IIF(TRIM(:P_PVK_ALG) = 'NULL', R.PVK_KOOD IS NULL,
                       (:P_PVK_ALG IS NULL OR R.PVK_KOOD >= :P_PVK_ALG) AND (:P_PVK_LOPP IS NULL OR R.PVK_KOOD <= :P_PVK_LOPP)))
              AND (IIF(TRIM(:P_OBJKL_ALG) = 'NULL', R.OBJKL_KOOD IS NULL,
                       (:P_OBJKL_ALG IS NULL OR R.OBJKL_KOOD >= :P_OBJKL_ALG)
                       AND (:P_OBJKL_LOPP IS NULL OR R.OBJKL_KOOD <= :P_OBJKL_LOPP)))
              AND (IIF(TRIM(:P_OMAKAPIT_ALG) = 'NULL', R.OMAKAPIT_KOOD IS NULL,
                       (:P_OMAKAPIT_ALG IS NULL OR R.OMAKAPIT_KOOD >= :P_OMAKAPIT_ALG)
                       AND (:P_OMAKAPIT_LOPP IS NULL OR R.OMAKAPIT_KOOD <= :P_OMAKAPIT_LOPP)))
              AND (IIF(TRIM(:P_TEGEVUSALA_ALG) = 'NULL', R.TEGEVUSALA_KOOD IS NULL,
                       (:P_TEGEVUSALA_ALG IS NULL OR R.TEGEVUSALA_KOOD >= :P_TEGEVUSALA_ALG)
                       AND (:P_TEGEVUSALA_LOPP IS NULL OR R.TEGEVUSALA_KOOD <= :P_TEGEVUSALA_LOPP)))
              AND (IIF(TRIM(:P_EMTAK_ALG) = 'NULL', R.EMTAK_KOOD IS NULL,
                       (:P_EMTAK_ALG IS NULL OR R.EMTAK_KOOD >= :P_EMTAK_ALG)
                       AND (:P_EMTAK_LOPP IS NULL OR R.EMTAK_KOOD <= :P_EMTAK_LOPP)))
              AND (:P_R_TEH_PART_KOOD IS NULL OR R.R_TEH_PART_KOOD = :P_R_TEH_PART_KOOD)
              AND (:P_R_TEGEVUSALA_KOOD IS NULL OR R.R_TEGEVUSALA_KOOD = :P_R_TEGEVUSALA_KOOD)
              AND (:P_R_ALLIKAS_KOOD IS NULL OR R.R_ALLIKAS_KOOD = :P_R_ALLIKAS_KOOD)
              AND (:P_R_RAHAVOO_KOOD IS NULL OR R.R_RAHAVOO_KOOD = :P_R_RAHAVOO_KOOD)))
        INTO :ALGSALDO, :D_SUM, :K_SUM, :ALGSALDO_VAL, :D_SUM_VAL, :K_SUM_VAL;
    PER_SALDO = D_SUM - K_SUM;
    LOPPSALDO = ALGSALDO + PER_SALDO;
    PER_SALDO_VAL = D_SUM_VAL - K_SUM_VAL;
    LOPPSALDO_VAL = ALGSALDO_VAL + PER_SALDO_VAL;
    SUSPEND;
END^

-- A valid row's amounts join its transaction's own row of the account,
-- month and base currency and its own row of the account, day and base
-- currency (the rows the transaction wrote are seen by no one else until it
-- commits, so no two transactions meet on one row); a row
-- leaving the valid journal, or changing, takes its old amounts back the
-- same way (the currency compared as an expression, as in the fold).
CREATE OR ALTER TRIGGER KANDE_READ_KAIBED FOR KANDE_READ ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 20
AS
DECLARE TR BIGINT;
DECLARE SIDE SMALLINT = 0;
DECLARE K VARCHAR(10);
DECLARE M DATE;
DECLARE D DATE;
DECLARE V VARCHAR(3);
DECLARE DS NUMERIC(18,4);
DECLARE KS NUMERIC(18,4);
BEGIN
    IF (UPDATING AND OLD.STATE IS NOT DISTINCT FROM NEW.STATE AND OLD.KONTO_NR = NEW.KONTO_NR
        AND OLD.KANDE_KUUP IS NOT DISTINCT FROM NEW.KANDE_KUUP AND OLD.PVAL_KOOD IS NOT DISTINCT FROM NEW.PVAL_KOOD
        AND OLD.D_SUM IS NOT DISTINCT FROM NEW.D_SUM AND OLD.K_SUM IS NOT DISTINCT FROM NEW.K_SUM) THEN
        EXIT;
    WHILE (SIDE < 2) DO
    BEGIN
        K = NULL;
        IF (SIDE = 0 AND (DELETING OR UPDATING) AND OLD.STATE = 0) THEN
        BEGIN
            K = OLD.KONTO_NR;
            D = OLD.KANDE_KUUP;
            M = DATEADD(1 - EXTRACT(DAY FROM D) DAY TO D);
            V = OLD.PVAL_KOOD;
            DS = -COALESCE(OLD.D_SUM, 0);
            KS = -COALESCE(OLD.K_SUM, 0);
        END
        IF (SIDE = 1 AND (INSERTING OR UPDATING) AND NEW.STATE = 0) THEN
        BEGIN
            K = NEW.KONTO_NR;
            D = NEW.KANDE_KUUP;
            M = DATEADD(1 - EXTRACT(DAY FROM D) DAY TO D);
            V = NEW.PVAL_KOOD;
            DS = COALESCE(NEW.D_SUM, 0);
            KS = COALESCE(NEW.K_SUM, 0);
        END
        IF (K IS NOT NULL AND (DS <> 0 OR KS <> 0)) THEN
        BEGIN
            IF (TR IS NULL) THEN
            BEGIN
                TR = RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_TRANS');
                IF (TR IS NULL) THEN
                BEGIN
                    TR = GEN_ID(KONTO_KAIBED_TRANS_GEN, 1);
                    RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_TRANS', TR);
                END
            END
            UPDATE KONTO_KAIBED T SET T.D_SUM = T.D_SUM + :DS, T.K_SUM = T.K_SUM + :KS
                WHERE T.TRANS_ID = :TR AND T.KONTO_NR = :K AND T.KUU IS NOT DISTINCT FROM :M
                  AND T.PVAL_KOOD || '' IS NOT DISTINCT FROM :V;
            IF (ROW_COUNT = 0) THEN
            BEGIN
                INSERT INTO KONTO_KAIBED (KONTO_NR, KUU, PVAL_KOOD, D_SUM, K_SUM, TRANS_ID)
                    VALUES (:K, :M, :V, :DS, :KS, :TR);
                RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_UUSI',
                    COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_KAIBED_UUSI') AS INTEGER), 0) + 1);
            END
            UPDATE KONTO_PAEVAKAIBED T SET T.D_SUM = T.D_SUM + :DS, T.K_SUM = T.K_SUM + :KS
                WHERE T.TRANS_ID = :TR AND T.KONTO_NR = :K AND T.PAEV IS NOT DISTINCT FROM :D
                  AND T.PVAL_KOOD || '' IS NOT DISTINCT FROM :V;
            IF (ROW_COUNT = 0) THEN
            BEGIN
                INSERT INTO KONTO_PAEVAKAIBED (KONTO_NR, PAEV, PVAL_KOOD, D_SUM, K_SUM, TRANS_ID)
                    VALUES (:K, :D, :V, :DS, :KS, :TR);
                RDB$SET_CONTEXT('USER_TRANSACTION', 'KONTO_PAEVAKAIBED_UUSI',
                    COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'KONTO_PAEVAKAIBED_UUSI') AS INTEGER), 0) + 1);
            END
        END
        SIDE = SIDE + 1;
    END
END^

SET TERM ; ^
-- Rights on the day-book and trial-balance routines of 0980: every role that
-- reads the journal runs them; each routine reads what it sums.
GRANT SELECT ON KANDE_HEAD TO PROCEDURE PAEVARAAMAT_L;

GRANT SELECT ON KANDE_READ TO PROCEDURE PAEVARAAMAT_L;
GRANT EXECUTE ON PROCEDURE PAEVARAAMAT_L TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE PAEVARAAMAT_L TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE PAEVARAAMAT_L TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE PAEVARAAMAT_L TO ROLE LUGEJA;
GRANT SELECT, INSERT, UPDATE, DELETE ON KONTO_KAIBED TO PROCEDURE KONTO_KAIBED_KOONDA;
GRANT SELECT, INSERT, UPDATE, DELETE ON KONTO_PAEVAKAIBED TO PROCEDURE KONTO_PAEVAKAIBED_KOONDA;
GRANT USAGE ON GENERATOR KONTO_KAIBED_TRANS_GEN TO PROCEDURE KONTO_PAEVAKAIBED_KOONDA;
GRANT EXECUTE ON PROCEDURE KONTO_PAEVAKAIBED_KOONDA TO TRIGGER KONTO_KAIBED_COMMIT;
GRANT EXECUTE ON PROCEDURE KONTO_PAEVAKAIBED_KOONDA TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE KONTO_PAEVAKAIBED_KOONDA TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE KONTO_PAEVAKAIBED_KOONDA TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE KONTO_PAEVAKAIBED_KOONDA TO ROLE LUGEJA;
GRANT USAGE ON GENERATOR KONTO_KAIBED_TRANS_GEN TO PROCEDURE KONTO_KAIBED_KOONDA;
GRANT EXECUTE ON PROCEDURE KONTO_KAIBED_KOONDA TO TRIGGER KONTO_KAIBED_COMMIT;
GRANT INSERT ON KONTO_KAIBED_KOONDA_VEAD TO TRIGGER KONTO_KAIBED_COMMIT;
GRANT EXECUTE ON PROCEDURE KONTO_KAIBED_KOONDA TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE KONTO_KAIBED_KOONDA TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE KONTO_KAIBED_KOONDA TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE KONTO_KAIBED_KOONDA TO ROLE LUGEJA;
GRANT SELECT ON KONTOPLAAN TO PROCEDURE KONTOD_KAIBMIKULE_K_L;
GRANT SELECT ON KONTO_KAIBED TO PROCEDURE KONTOD_KAIBMIKULE_K_L;
GRANT SELECT ON KONTO_PAEVAKAIBED TO PROCEDURE KONTOD_KAIBMIKULE_K_L;
GRANT SELECT ON KANDE_READ TO PROCEDURE KONTOD_KAIBMIKULE_K_L;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PROCEDURE KONTOD_KAIBMIKULE_K_L;
GRANT EXECUTE ON PROCEDURE KONTOD_KAIBMIKULE_K_L TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE KONTOD_KAIBMIKULE_K_L TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE KONTOD_KAIBMIKULE_K_L TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE KONTOD_KAIBMIKULE_K_L TO ROLE LUGEJA;
GRANT SELECT ON KANDE_READ TO PROCEDURE READ_KAIBMIKULE_K_L;
GRANT SELECT ON KANDE_HEAD TO PROCEDURE READ_KAIBMIKULE_K_L;
GRANT SELECT ON DOK_TYYP TO PROCEDURE READ_KAIBMIKULE_K_L;
GRANT SELECT ON ALLKONTOD TO PROCEDURE READ_KAIBMIKULE_K_L;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PROCEDURE READ_KAIBMIKULE_K_L;
GRANT EXECUTE ON PROCEDURE READ_KAIBMIKULE_K_L TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE READ_KAIBMIKULE_K_L TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE READ_KAIBMIKULE_K_L TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE READ_KAIBMIKULE_K_L TO ROLE LUGEJA;
GRANT SELECT ON KANDE_READ TO PROCEDURE KOOND_KAIBMIKULE_L;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO PROCEDURE KOOND_KAIBMIKULE_L;
GRANT EXECUTE ON PROCEDURE KOOND_KAIBMIKULE_L TO ROLE REZUZO;
GRANT EXECUTE ON PROCEDURE KOOND_KAIBMIKULE_L TO ROLE ACCOUNTANT;
GRANT EXECUTE ON PROCEDURE KOOND_KAIBMIKULE_L TO ROLE SISSELOGIJA;
GRANT EXECUTE ON PROCEDURE KOOND_KAIBMIKULE_L TO ROLE LUGEJA;
GRANT SELECT, INSERT, UPDATE ON KONTO_KAIBED TO TRIGGER KANDE_READ_KAIBED;
GRANT SELECT, INSERT, UPDATE ON KONTO_PAEVAKAIBED TO TRIGGER KANDE_READ_KAIBED;
GRANT USAGE ON GENERATOR KONTO_KAIBED_TRANS_GEN TO TRIGGER KANDE_READ_KAIBED;

