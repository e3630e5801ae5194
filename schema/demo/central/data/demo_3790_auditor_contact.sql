-- The auditor of "Demo OÜ": its balance confirmations name the auditor.
INSERT INTO PART_KONT (PART_KONT_ID, FIR_KOOD, ISIK_NIMI, AMET, TEL, E_POST)
    VALUES (NEXT VALUE FOR GEN_PART_KONT_ID, 'DEMO', 'Mari Kask', 'Audiitor', '+372 5555 0190',
            'mari.kask@audit.example');
