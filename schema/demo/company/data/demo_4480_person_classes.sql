-- Person classes of "Demo OÜ": the office ("Büroo"), the warehouse, the workshop, the
-- management and a project team whose name holds an apostrophe. Mari is in
-- the office, Jüri in the warehouse and the team, Šarlotte in the workshop
-- and Kalle in the workshop and the management, so the person list's
-- "Klassif:" finds Mari by "1", Šarlotte and Kalle by "3;4" and Jüri by "O'Brien".
-- The class ids are given here; the generator continues after them.
INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (1, 'Büroo');
INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (2, 'Ladu');
INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (3, 'Tootmine');
INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (4, 'Juhtkond');
INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (5, 'O''Brieni projektimeeskond');
SET GENERATOR GEN_I_K_KLASSID_ID TO 5;

INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (1, 1, NULL);
INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (2, 2, NULL);
INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (2, 5, 'Inventuur 2026');
INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (3, 3, NULL);
INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (4, 3, NULL);
INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID, I_K_KLASS_KOMMENT) VALUES (4, 4, NULL);
