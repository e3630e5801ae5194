-- The three banks of "Demo OÜ" carry the banks' three-digit codes, which the
-- payment files know them by (the file name's bank key and the text layouts
-- offered); the two-digit IBAN bank digits stay in IBAN_TUNNUS_MASK.

UPDATE PANGAD SET PANGA_KOOD = '767' WHERE PANK_ID = 1;
UPDATE PANGAD SET PANGA_KOOD = '401' WHERE PANK_ID = 2;
UPDATE PANGAD SET PANGA_KOOD = '689' WHERE PANK_ID = 3;
