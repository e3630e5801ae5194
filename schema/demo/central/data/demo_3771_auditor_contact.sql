-- Demo OÜ's auditor among its contacts: the balance-confirmation letters
-- name the contact whose position is "Audiitor".
INSERT INTO PART_KONT (PART_KONT_ID, FIR_KOOD, ISIK_NIMI, AMET, TEL, E_POST)
    VALUES (3771, 'DEMO', 'Kadri Kask', 'Audiitor', '+372 5555 0377', 'kadri.kask@audit.example');
SET GENERATOR GEN_PART_KONT_ID TO 3771;
