-- A contract open to every partner and a further project of "Demo OÜ".

INSERT INTO LEPING (LEPING_ID, NIMI, LEPING_NR, VIITENUMBER, ALGUS, KOMMENT)
    VALUES (3, 'Kontoriruumi rendileping', 'R-2026/01', '1000041', '2026-01-01', 'Kuumakse 1. kuupäeval');
SET GENERATOR LEPING_ID_GEN TO 3;

INSERT INTO PROJEKT (PROJEKT_ID, KOOD, NIMI, ALGUS, LOPP, VASTUTAJA, AKTIIVNE, KOMMENT)
    VALUES (3, 'REMONT', 'Kontori remont', '2026-06-01', '2026-08-31', 'Mari Maasikas', 1, 'Ruumid 2. korrusel');
SET GENERATOR PROJEKT_ID_GEN TO 3;
