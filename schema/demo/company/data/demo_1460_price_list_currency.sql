-- The demo price lists are kept in euros.
UPDATE HK_PAIS SET VAL_KOOD = 'EUR' WHERE HK_ID IN (1, 2);
