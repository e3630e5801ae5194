-- The Estonian standard rate is the country's default.
UPDATE KM_MAARAD SET KASUTA_VAIKIMISI = 1 WHERE KM_ID = 1;
