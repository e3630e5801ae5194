-- "Demo OÜ" collects by direct debit at Swedbank (direct-debit bank 1): two
-- customers' reference numbers carry a contract, one of them the reference
-- number of the confirmed February sales invoice A-1001 (both carry valid
-- check digits), so that
-- "Otsekorraldused" -> "Ekspordi maksenõuded" for February writes a
-- Swedbank claims file.
INSERT INTO OK_LEPINGUD (OK_PANK_ID, VIITENUMBER) VALUES (1, '1234561');
INSERT INTO OK_LEPINGUD (OK_PANK_ID, VIITENUMBER) VALUES (1, '7000016');
