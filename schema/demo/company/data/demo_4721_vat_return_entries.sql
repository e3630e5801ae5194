-- The 2026 entries of "Demo OÜ" carry what its VAT return reads:
-- - each sales and purchase invoice its invoice number, the first word after
--   "Müügiarve " or "Ostuarve " of its explanation, so that every line of the
--   return's annex names its invoice (a line without a number is one the tax
--   board refuses); the entries that already have a number keep it, and an
--   explanation without a number (a name) gives none;
-- - the export sales in dollars the export code (instead of the plain 0 %,
--   or of none for the one of February), so that the return declares them on
--   the zero-rate and the export lines;
-- - the input VAT of the purchase invoice KA-4050 the code of its 24 % rate,
--   as the other purchase invoices' input VAT rows have it.
-- The rows of an entry follow its head's invoice number by themselves.

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
DECLARE VARIABLE SELGITUS VARCHAR(250);
DECLARE VARIABLE ALGUS VARCHAR(20);
DECLARE VARIABLE NR VARCHAR(250);
BEGIN
    FOR SELECT H.HEAD_ID, H.KANDE_SELGITUS FROM KANDE_HEAD H
        WHERE H.DOK_TEG_NR IS NULL AND H.KANDE_KUUP BETWEEN '2026-01-01' AND '2026-12-31'
          AND H.DOK_TYYP IN ('MA', 'OA')
          AND (H.KANDE_SELGITUS STARTING WITH 'Müügiarve ' OR H.KANDE_SELGITUS STARTING WITH 'Ostuarve ')
        INTO :HEAD_ID, :SELGITUS
    DO
    BEGIN
        ALGUS = IIF(SELGITUS STARTING WITH 'Müügiarve ', 'Müügiarve ', 'Ostuarve ');
        NR = TRIM(SUBSTRING(SELGITUS FROM CHAR_LENGTH(ALGUS) + 1));
        IF (POSITION(' ' IN NR) > 0) THEN
            NR = LEFT(NR, POSITION(' ' IN NR) - 1);
        IF (NR LIKE '%-%') THEN
            UPDATE KANDE_HEAD SET DOK_TEG_NR = :NR WHERE HEAD_ID = :HEAD_ID;
    END
END^
SET TERM ; ^

UPDATE KANDE_READ R SET R.KM_KOOD = '0-EKSPORT'
    WHERE (R.KM_KOOD IS NULL OR R.KM_KOOD = '0') AND R.KONTO_NR BETWEEN '4000' AND '4099'
      AND R.HEAD_ID IN (SELECT H.HEAD_ID FROM KANDE_HEAD H WHERE H.KANDE_SELGITUS LIKE '%(eksport)');

UPDATE KANDE_READ R SET R.KM_KOOD = '24'
    WHERE R.KM_KOOD IS NULL AND R.KONTO_NR = '1260' AND R.D_SUM > 0 AND R.DOK_TEG_NR = 'KA-4050';
