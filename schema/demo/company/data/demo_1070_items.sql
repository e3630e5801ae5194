-- More items of "Demo OÜ" for the pickers: a second barcode, an item no
-- longer in use, and an item whose code is the barcode of another.
UPDATE ARTIKKEL SET JOON_KOOD_2 = '4740000000031' WHERE ART_ID = 'VIHIK';
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, JOON_KOOD, KM_ID, MYYGI_HIND, LADUSTATUD, ON_AKTIIVNE)
    VALUES ('KUSTUTUSKUMM', 'Kustutuskumm (vana mudel)', 'tk', '4740000000048', 1, 0.3, 1, 0);
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, HULGI_PAK_KOOD)
    VALUES ('4740000000017', 'Pliiatsikarp (12 tk)', 'karp', 1, 5.5, 1, 'KARP');
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD)
    VALUES ('MARKER', 'Tahvlimarker', 'tk', 1, 1.9, 1);
