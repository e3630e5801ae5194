-- Every item that a company database holds with a stored rate keeps it: the
-- rate becomes the item's undated VAT row (valid from always) in the rate's
-- country. Items whose rate no longer exists get no row.
INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, ART_KM_ALATES_KUUP)
    SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, A.ART_ID, K.KOOD, NULL
    FROM ARTIKKEL A JOIN KM_MAARAD K ON K.KM_ID = A.KM_ID
    WHERE NOT EXISTS (SELECT 1 FROM ART_KM_MAARAD M WHERE M.ART_ID = A.ART_ID);
