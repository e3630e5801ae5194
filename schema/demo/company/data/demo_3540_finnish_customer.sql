-- A Finnish VAT-registered customer of "Demo OÜ": its goods leave on the
-- intra-Community delivery term, so the sales invoice posts the EU revenue
-- account at the zero rate with the cost of the goods sold.
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, RIIGI_KOOD, KMREGNR, KMREG_KUUP, AADR,
                     POSTAADR, TEL, E_POST, KLIENT, HANKIJA, DEF_TARNE_T_ID)
    SELECT NEXT VALUE FOR PART_ID_GEN, 1, 0, 'Helsingin Paperi', 'Oy', 'HPAPERI', '2345678-0', 'FI', 'FI23456780',
           '2016-04-01', 'Mannerheimintie 12, 00100 Helsinki', 'Mannerheimintie 12, 00100 Helsinki',
           '+358 9 123 4567', 'laskut@helsinginpaperi.example', 1, 0, 3
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PARTNER WHERE KOOD = 'HPAPERI');
