-- Demo OÜ: the unit weights of the stocked demo items (the documents' net
-- and gross weight totals) and the country of the demo warehouse (the
-- domestic test of reverse-charged VAT).

UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 0.006, YHIKU_BRUTOKAAL = 0.008 WHERE ART_ID = 'PLIIATS';
UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 0.075, YHIKU_BRUTOKAAL = 0.08 WHERE ART_ID = 'VIHIK';
UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 0.6, YHIKU_BRUTOKAAL = 0.65 WHERE ART_ID = 'RAAMAT';
UPDATE OMA_LADU SET RIIGI_KOOD = 'EE' WHERE LADU_ID = 1;
