-- "Demo OÜ" keeps its stock purchase invoices under the document type code
-- "OAR", the code the fixed warehouse reports read a purchase by (the last
-- purchase cost of the price deviations, the purchase prices of the item
-- card, the deals' "Ostuarvetega"). The purchases were typed "OSA": the
-- transaction kinds "OSA" and "OSAEL" keep their codes, names, postings and
-- print forms and now belong to the type "OAR", and so do their documents.
-- The type "OSA" stays for what may still name it. The journal's entries of
-- these documents keep their own type as they were posted.
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS)
    VALUES ('OAR', 'Ostuarve (ladu)', 1, 2);

UPDATE TEH_LIIK SET DOK_TYYP_KOOD = 'OAR' WHERE DOK_TYYP_KOOD = 'OSA';
UPDATE L_DOK_HEAD SET DOK_TYYP_KOOD = 'OAR' WHERE DOK_TYYP_KOOD = 'OSA';
-- A confirmed row names its document's partner, as confirming writes it;
-- the demo's purchases were saved confirmed without it.
UPDATE L_DOK_READ R
   SET R.PART_ID = (SELECT H.PART_ID FROM L_DOK_HEAD H WHERE H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID)
 WHERE R.DOK_TYYP_KOOD = 'OAR' AND R.STATE = 0 AND R.PART_ID IS NULL;

-- The type's own number series goes on above its highest document.
MERGE INTO L_DOK_TYYP_NUMBRID N
    USING (SELECT COALESCE(MAX(DOK_NR), 0) AS LAST_NR FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'OAR') H
    ON N.DOK_TYYP_KOOD = 'OAR'
    WHEN MATCHED AND N.LAST_NR < H.LAST_NR THEN UPDATE SET LAST_NR = H.LAST_NR
    WHEN NOT MATCHED THEN INSERT (DOK_TYYP_KOOD, LAST_NR) VALUES ('OAR', H.LAST_NR);
