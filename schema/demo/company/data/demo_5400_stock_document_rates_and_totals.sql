-- The demo's confirmed stock invoices were written with rows that had no VAT
-- rate and heads whose totals were never set (a sales invoice mailed as PDF
-- said "Kokku 0,00"). A row typed into the document window takes its
-- item's rate: the domestic 24 % of the demo's items, and the sale to
-- another member state ("Müük EL-i", BTRADE in Latvia) the zero rate of an
-- intra-Community supply with the delivery term "Ühendusesisene tarne".
-- The rows' taxable amounts and every document's head totals are then what
-- the stock-document engine computes from its rows (a row without its sum
-- is its quantity at its price): the goods and their VAT by rate (each
-- rate's VAT rounded to the cent from the cents of its taxable amount times
-- the rate), the total with VAT, the amount to pay and the cost of the
-- goods that left the stock.

UPDATE L_DOK_HEAD SET TARNE_T_ID = 3
    WHERE TEH_LIIK_KOOD = 'MYAEL' AND DOK_NR = 41500 AND TARNE_T_ID IS NULL;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE KAUBAD NUMERIC(18,4);
DECLARE VARIABLE KAUBAD_VAL NUMERIC(18,4);
DECLARE VARIABLE MAKSUST NUMERIC(18,4);
DECLARE VARIABLE MAKSUST_VAL NUMERIC(18,4);
DECLARE VARIABLE KM NUMERIC(18,4);
DECLARE VARIABLE KM_VAL NUMERIC(18,4);
DECLARE VARIABLE SOETUS NUMERIC(18,4);
DECLARE VARIABLE ST INTEGER;
DECLARE VARIABLE ARVE INTEGER;
DECLARE VARIABLE EL INTEGER;
BEGIN
    FOR SELECT H.L_DOK_HEAD_ID, H.STATE, IIF(T.KONT_ID IN (1001, 1002, 5201), 1, 0),
               IIF(H.TEH_LIIK_KOOD = 'MYAEL', 1, 0)
        FROM L_DOK_HEAD H JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD
        WHERE COALESCE(H.VAL_KOOD, 'EUR') = 'EUR'
          AND EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID)
        INTO :ID, :ST, :ARVE, :EL
    DO
    BEGIN
        -- The rows of a confirmed document change only while it is open
        -- for editing; the document is confirmed again right after.
        UPDATE L_DOK_HEAD SET STATE = 5 WHERE L_DOK_HEAD_ID = :ID AND STATE = 0;
        IF (ARVE = 1 AND ST = 0) THEN
            UPDATE L_DOK_READ SET KM_ID = IIF(:EL = 1, 5, 1) WHERE L_DOK_HEAD_ID = :ID AND KM_ID IS NULL;
        -- A row without its sum is the quantity at the price, in cents.
        UPDATE L_DOK_READ SET KOKKU_VAL = ROUND(KOGUS * HIND_VAL, 2)
            WHERE L_DOK_HEAD_ID = :ID AND COALESCE(KOKKU_VAL, 0) = 0 AND COALESCE(KOGUS, 0) <> 0
              AND COALESCE(HIND_VAL, 0) <> 0;
        -- The demo's documents are in euros at the rate 1: the base-currency
        -- columns are the document's own.
        UPDATE L_DOK_READ SET
            HIND = IIF(COALESCE(HIND, 0) = 0, HIND_VAL, HIND),
            KOKKU = IIF(COALESCE(KOKKU, 0) = 0, KOKKU_VAL, KOKKU),
            KOKKU_SOOD_VAL = IIF(COALESCE(KOKKU_SOOD_VAL, 0) = 0, KOKKU_VAL, KOKKU_SOOD_VAL)
            WHERE L_DOK_HEAD_ID = :ID;
        UPDATE L_DOK_READ SET
            KOKKU_SOOD = IIF(COALESCE(KOKKU_SOOD, 0) = 0, KOKKU_SOOD_VAL, KOKKU_SOOD)
            WHERE L_DOK_HEAD_ID = :ID;
        UPDATE L_DOK_READ SET KM_MAKSUST_VAL = KOKKU_SOOD_VAL, KM_MAKSUST = KOKKU_SOOD
            WHERE L_DOK_HEAD_ID = :ID AND KM_ID IS NOT NULL AND COALESCE(KM_MAKSUST_VAL, 0) = 0;
        SELECT COALESCE(SUM(KOKKU_SOOD), 0), COALESCE(SUM(KOKKU_SOOD_VAL), 0),
               COALESCE(SUM(KM_MAKSUST), 0), COALESCE(SUM(KM_MAKSUST_VAL), 0),
               COALESCE(SUM(SOETUS_VALJA), 0)
            FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID
            INTO :KAUBAD, :KAUBAD_VAL, :MAKSUST, :MAKSUST_VAL, :SOETUS;
        -- Each rate's VAT from the sum of its rows.
        SELECT COALESCE(SUM(ROUND(ROUND(S * M, 2) / 100, 2)), 0), COALESCE(SUM(ROUND(ROUND(SV * M, 2) / 100, 2)), 0)
            FROM (SELECT SUM(R.KM_MAKSUST) AS S, SUM(R.KM_MAKSUST_VAL) AS SV, MAX(K.MAAR) AS M
                  FROM L_DOK_READ R JOIN KM_MAARAD K ON K.KM_ID = R.KM_ID
                  WHERE R.L_DOK_HEAD_ID = :ID GROUP BY R.KM_ID)
            INTO :KM, :KM_VAL;
        UPDATE L_DOK_HEAD SET
            KAUBAD_KOKKU = :KAUBAD, KAUBAD_KOKKU_VAL = :KAUBAD_VAL,
            KOKKU_KM_TA = :KAUBAD, KOKKU_KM_TA_VAL = :KAUBAD_VAL,
            KOKKU_KM_MAKSUST = :MAKSUST, KOKKU_KM_MAKSUST_VAL = :MAKSUST_VAL,
            KAIBEMAKS = :KM, KAIBEMAKS_VAL = :KM_VAL,
            KOKKU_KM_MAKSUST_KAIBEMAKS = :KM, KOKKU_KM_MAKSUST_KAIBEMAKS_VAL = :KM_VAL,
            KOKKU_KMGA = :KAUBAD + :KM, KOKKU_KMGA_VAL = :KAUBAD_VAL + :KM_VAL,
            KOIK_KOKKU = :KAUBAD + :KM, KOIK_KOKKU_VAL = :KAUBAD_VAL + :KM_VAL,
            DOK_TASUMISELE_KUULUB = :KAUBAD + :KM, DOK_TASUMISELE_KUULUB_VAL = :KAUBAD_VAL + :KM_VAL,
            KAUBA_SOETUS = :SOETUS
            WHERE L_DOK_HEAD_ID = :ID;
        UPDATE L_DOK_HEAD SET STATE = :ST WHERE L_DOK_HEAD_ID = :ID;
    END
END^

SET TERM ; ^
