-- "Demo OÜ"'s piece workers (Šarlotte Kask, Mart Mets, Andres Allik and
-- Katrin Kõiv, on the piecework package) made their parts in December as
-- well: the parts typed into the period's done work, so that the December
-- run gives each a card with its piecework pay in euros, not an empty card
-- without a currency.
INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, ISIK_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS, TTY_SELGITUS)
    SELECT 4920 + P.I_K_ID, P.I_K_ID, P.ISIK_ID, 2, 'DETAIL', W.KOGUS, 'Detsembri detailid'
    FROM ISIKUTE_POHI P
    JOIN (SELECT CAST(3 AS INTEGER) AS I_K_ID, CAST(96 AS NUMERIC(18,4)) AS KOGUS FROM RDB$DATABASE
          UNION ALL SELECT 8, 120 FROM RDB$DATABASE
          UNION ALL SELECT 14, 84 FROM RDB$DATABASE
          UNION ALL SELECT 19, 108 FROM RDB$DATABASE) W ON W.I_K_ID = P.I_K_ID
    WHERE P.PALGA_PAKETID_ID = 2;
SET GENERATOR TEHTUD_TOOYHIKUID_ID_GEN TO 4939;
