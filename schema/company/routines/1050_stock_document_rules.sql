SET TERM ^ ;
-- ESITUS_SUM4(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA): SUMMA, an amount in
-- VAL_KOOD, in ESITUS_VAL at the date, to four decimals: a unit price or a
-- cost converted keeps its precision (ESITUS_SUM rounds to the cent).
-- Currencies and rates as in ESITUS_SUMD; NULL SUMMA gives NULL.
CREATE OR ALTER FUNCTION ESITUS_SUM4 (KUUP DATE, VAL_KOOD VARCHAR(3), ESITUS_VAL VARCHAR(3), SUMMA NUMERIC(18,4))
RETURNS NUMERIC(18,4)
AS
BEGIN
    RETURN ESITUS_SUMD(KUUP, VAL_KOOD, ESITUS_VAL, SUMMA);
END^

-- ART_MYYGI_HIND(item, partner, currency, date, quantity, payment term,
-- delivery term, contract, price list): the item's sales price per unit in
-- the currency (empty: the base currency of the date) on the date, one row;
-- no row for an unknown item, a row with 0 when nothing prices the item.
--
-- The list: the document's own, else the contract's, else the partner's
-- DEF_HK_ID, else the company's default list (KASUTA_VAIKIMISI, one whose
-- period of use holds the date first, then the latest end of use), each
-- exchanged on the date by the replacement rule, one step either way: from
-- ASENDUS_HK_ALATES on the replacing list, before it the list it replaced.
-- A list's price is its HK_RIDA price above 0, in the list's currency,
-- converted by ESITUS_SUM4. The list price is that of the list; when the
-- list has none, the default list's; when that has none, the item's
-- MYYGI_HIND (kept in euros).
--
-- The candidates beside the list price:
-- - unless the list is fixed (the head's FIX_HIND), the prices of the
--   default list and of the discount list (VAIKIMISI_SOODUS, in use on the
--   date), since only a fixed list forbids looking for a cheaper one there;
-- - the partner's special prices (PART_ART_ERIHIND) valid on the date, for
--   at least MIN_KOGUS (the quantity taken without its sign), for a payment
--   term of at most MAX_MAKSE_PAEVI days (the term's AEG; none counts as 0
--   days), and for the delivery term when the price is tied to delivery
--   terms (none tied: every term): a concrete HIND in its currency, or
--   SOODUSTUS percent off the list price;
-- - the list price less the largest discount of PART_LEP_SOODUST valid on
--   the date, among the partner's general rows and the contract's rows.
-- The choice: a valid fixed special price (FIX_HIND with a HIND) wins
-- outright, the lowest of several; otherwise the lowest candidate wins.
-- SHOW_COMPUTED_DISCOUNT is only shown by windows and changes no price.
CREATE OR ALTER PROCEDURE ART_MYYGI_HIND (ART_ID VARCHAR(200), PART_ID INTEGER, VAL_KOOD VARCHAR(3), KUUP DATE,
    KOGUS NUMERIC(18,4), MAKSE_T_ID INTEGER, TARNE_T_ID INTEGER, LEPING_ID INTEGER, HK_ID INTEGER)
RETURNS (HIND NUMERIC(18,4))
AS
DECLARE VARIABLE D DATE;
DECLARE VARIABLE VAL VARCHAR(3);
DECLARE VARIABLE MYYGI NUMERIC(18,4);
DECLARE VARIABLE LIST_ID INTEGER;
DECLARE VARIABLE DEF_ID INTEGER;
DECLARE VARIABLE SOOD_ID INTEGER;
DECLARE VARIABLE LIST_FIX SMALLINT;
DECLARE VARIABLE BAAS NUMERIC(18,4);
DECLARE VARIABLE P NUMERIC(18,4);
DECLARE VARIABLE FIX_P NUMERIC(18,4);
DECLARE VARIABLE MAKSE_PAEVI INTEGER;
DECLARE VARIABLE SOODUS NUMERIC(18,4);
DECLARE VARIABLE ER_HIND NUMERIC(18,4);
DECLARE VARIABLE ER_VAL VARCHAR(3);
DECLARE VARIABLE ER_SOOD NUMERIC(18,4);
DECLARE VARIABLE ER_FIX SMALLINT;

-- The list that holds on the date in place of L (one step either way);
-- NULL for no list or an unknown one.
DECLARE FUNCTION KEHTIV_HK (L INTEGER, D DATE) RETURNS INTEGER
AS
DECLARE VARIABLE A_ID INTEGER;
DECLARE VARIABLE A_ALATES DATE;
DECLARE VARIABLE E_ID INTEGER;
DECLARE VARIABLE E_ALATES DATE;
BEGIN
    IF (L IS NULL OR L <= 0) THEN
        RETURN NULL;
    SELECT H.ASENDUS_HK_ID, H.ASENDUS_HK_ALATES FROM HK_PAIS H WHERE H.HK_ID = :L INTO :A_ID, :A_ALATES;
    IF (ROW_COUNT = 0) THEN
        RETURN NULL;
    IF (A_ID > 0 AND A_ALATES IS NOT NULL AND D >= A_ALATES) THEN
        RETURN A_ID;
    SELECT FIRST 1 H.HK_ID, H.ASENDUS_HK_ALATES FROM HK_PAIS H WHERE H.ASENDUS_HK_ID = :L INTO :E_ID, :E_ALATES;
    IF (E_ID > 0 AND E_ALATES IS NOT NULL AND D < E_ALATES) THEN
        RETURN E_ID;
    RETURN L;
END

-- The list's price of the item in VAL on the date; NULL when it has none
-- above 0.
DECLARE FUNCTION LISTI_HIND (L INTEGER, ART VARCHAR(200), D DATE, VAL VARCHAR(3)) RETURNS NUMERIC(18,4)
AS
DECLARE VARIABLE P NUMERIC(18,4);
DECLARE VARIABLE LV VARCHAR(3);
BEGIN
    IF (L IS NULL) THEN
        RETURN NULL;
    SELECT R.HIND, H.VAL_KOOD FROM HK_RIDA R JOIN HK_PAIS H ON H.HK_ID = R.HK_ID
     WHERE R.HK_ID = :L AND R.ART_ID = :ART INTO :P, :LV;
    IF (P IS NULL OR P <= 0) THEN
        RETURN NULL;
    RETURN ESITUS_SUM4(D, NULLIF(TRIM(LV), ''), VAL, P);
END

BEGIN
    D = COALESCE(KUUP, CURRENT_DATE);
    VAL = COALESCE(NULLIF(TRIM(VAL_KOOD), ''), IIF(D < DATE '2011-01-01', 'EEK', 'EUR'));
    SELECT A.MYYGI_HIND FROM ARTIKKEL A WHERE A.ART_ID = :ART_ID INTO :MYYGI;
    IF (ROW_COUNT = 0) THEN
        EXIT;

    SELECT FIRST 1 H.HK_ID FROM HK_PAIS H WHERE H.KASUTA_VAIKIMISI = 1
     ORDER BY IIF((H.HK_KASUTUSEL_ALATES IS NULL OR H.HK_KASUTUSEL_ALATES <= :D)
                  AND (H.HK_KASUTUSEL_KUNI IS NULL OR H.HK_KASUTUSEL_KUNI >= :D), 0, 1),
              COALESCE(H.HK_KASUTUSEL_KUNI, CURRENT_DATE) DESC
      INTO :DEF_ID;
    LIST_ID = NULLIF(HK_ID, 0);
    IF (LIST_ID IS NULL AND LEPING_ID IS NOT NULL) THEN
        SELECT NULLIF(L.HK_ID, 0) FROM LEPING L WHERE L.LEPING_ID = :LEPING_ID INTO :LIST_ID;
    IF (LIST_ID IS NULL AND PART_ID IS NOT NULL) THEN
        SELECT NULLIF(PA.DEF_HK_ID, 0) FROM PARTNER PA WHERE PA.PART_ID = :PART_ID INTO :LIST_ID;
    DEF_ID = KEHTIV_HK(DEF_ID, D);
    LIST_ID = COALESCE(KEHTIV_HK(LIST_ID, D), DEF_ID);
    SELECT COALESCE(H.FIX_HIND, 0) FROM HK_PAIS H WHERE H.HK_ID = :LIST_ID INTO :LIST_FIX;

    BAAS = LISTI_HIND(LIST_ID, ART_ID, D, VAL);
    IF (BAAS IS NULL) THEN
        BAAS = LISTI_HIND(DEF_ID, ART_ID, D, VAL);
    IF (BAAS IS NULL AND MYYGI IS NOT NULL) THEN
        BAAS = ESITUS_SUM4(D, 'EUR', VAL, MYYGI);
    HIND = BAAS;

    IF (COALESCE(LIST_FIX, 0) = 0) THEN
    BEGIN
        P = LISTI_HIND(DEF_ID, ART_ID, D, VAL);
        IF (P < HIND OR HIND IS NULL) THEN
            HIND = P;
        SELECT FIRST 1 H.HK_ID FROM HK_PAIS H WHERE H.VAIKIMISI_SOODUS = 1
           AND (H.HK_KASUTUSEL_ALATES IS NULL OR H.HK_KASUTUSEL_ALATES <= :D)
           AND (H.HK_KASUTUSEL_KUNI IS NULL OR H.HK_KASUTUSEL_KUNI >= :D)
         ORDER BY H.HK_ID INTO :SOOD_ID;
        P = LISTI_HIND(SOOD_ID, ART_ID, D, VAL);
        IF (P < HIND OR HIND IS NULL) THEN
            HIND = P;
    END

    IF (PART_ID IS NOT NULL) THEN
    BEGIN
        MAKSE_PAEVI = 0;
        SELECT COALESCE(T.AEG, 0) FROM MAKSE_T T WHERE T.MAKSE_T_ID = :MAKSE_T_ID INTO :MAKSE_PAEVI;
        FOR SELECT E.HIND, E.VAL_KOOD, E.SOODUSTUS, COALESCE(E.FIX_HIND, 0) FROM PART_ART_ERIHIND E
             WHERE E.PART_ID = :PART_ID AND E.ART_ID = :ART_ID
               AND (E.KEHTIV_ALATES IS NULL OR E.KEHTIV_ALATES <= :D)
               AND (E.KEHTIV_KUNI IS NULL OR E.KEHTIV_KUNI >= :D)
               AND (E.MIN_KOGUS IS NULL OR ABS(COALESCE(:KOGUS, 0)) >= E.MIN_KOGUS)
               AND (E.MAX_MAKSE_PAEVI IS NULL OR :MAKSE_PAEVI <= E.MAX_MAKSE_PAEVI)
               AND (NOT EXISTS (SELECT 1 FROM PART_ART_ERIH_TARNE_T T WHERE T.PA_AR_ER_ID = E.PA_AR_ER_ID)
                    OR EXISTS (SELECT 1 FROM PART_ART_ERIH_TARNE_T T
                                WHERE T.PA_AR_ER_ID = E.PA_AR_ER_ID AND T.TARNE_T_ID = :TARNE_T_ID))
              INTO :ER_HIND, :ER_VAL, :ER_SOOD, :ER_FIX
        DO BEGIN
            P = NULL;
            IF (ER_HIND IS NOT NULL) THEN
                P = ESITUS_SUM4(D, NULLIF(TRIM(ER_VAL), ''), VAL, ER_HIND);
            ELSE IF (ER_SOOD IS NOT NULL AND BAAS IS NOT NULL) THEN
                P = CAST(BAAS * (100 - ER_SOOD) / 100 AS NUMERIC(18,4));
            IF (P IS NOT NULL) THEN
            BEGIN
                IF (ER_FIX = 1 AND ER_HIND IS NOT NULL) THEN
                BEGIN
                    IF (FIX_P IS NULL OR P < FIX_P) THEN
                        FIX_P = P;
                END
                ELSE IF (HIND IS NULL OR P < HIND) THEN
                    HIND = P;
            END
        END

        SELECT MAX(S.SOODUSTUS) FROM PART_LEP_SOODUST S
         WHERE S.PART_ID = :PART_ID AND (S.LEPING_ID IS NULL OR S.LEPING_ID = :LEPING_ID)
           AND (S.KEHTIV_ALATES IS NULL OR S.KEHTIV_ALATES <= :D)
           AND (S.KEHTIV_KUNI IS NULL OR S.KEHTIV_KUNI >= :D)
          INTO :SOODUS;
        IF (SOODUS IS NOT NULL AND BAAS IS NOT NULL) THEN
        BEGIN
            P = CAST(BAAS * (100 - SOODUS) / 100 AS NUMERIC(18,4));
            IF (HIND IS NULL OR P < HIND) THEN
                HIND = P;
        END
    END

    IF (FIX_P IS NOT NULL) THEN
        HIND = FIX_P;
    HIND = COALESCE(HIND, 0);
    SUSPEND;
END^

SET TERM ; ^
-- Rights on what the stock-document rules add (1050): every user converts
-- amounts and reads sales prices; the routines read what they need.
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PUBLIC;

GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO FUNCTION ESITUS_SUM4;
GRANT EXECUTE ON PROCEDURE ART_MYYGI_HIND TO PUBLIC;
GRANT SELECT ON ARTIKKEL TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON HK_PAIS TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON HK_RIDA TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON LEPING TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON PARTNER TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON MAKSE_T TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON PART_ART_ERIHIND TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON PART_ART_ERIH_TARNE_T TO PROCEDURE ART_MYYGI_HIND;
GRANT SELECT ON PART_LEP_SOODUST TO PROCEDURE ART_MYYGI_HIND;
GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PROCEDURE ART_MYYGI_HIND;

