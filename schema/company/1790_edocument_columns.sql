-- What the e-document exchanged with the EDI operator carries beyond the
-- printed document: the own warehouses' identities and contacts at the
-- operator, the partners' own codes and barcodes of items, and the storage
-- temperatures a delivery order passes on to the carrier.

-- Columns are added only where missing: the warehouse register may bring
-- some of them. ART_HANKIJAD (an item's suppliers and customers) gets the
-- partner's own code and barcode of the item.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE TBL VARCHAR(63);
DECLARE VARIABLE COL VARCHAR(63);
DECLARE VARIABLE DEF VARCHAR(100);
BEGIN
    FOR SELECT T, C, D FROM (
            SELECT 'OMA_LADU' AS T, 'OMA_LADU_GLN' AS C, 'VARCHAR(20)' AS D FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'EXT_OMA_LADU_ID', 'VARCHAR(40)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'REGNR', 'VARCHAR(20)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'KMREGNR', 'VARCHAR(20)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'TEL', 'VARCHAR(20)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'E_POST', 'VARCHAR(70)' FROM RDB$DATABASE
            UNION ALL SELECT 'OMA_LADU', 'RIIGI_KOOD', 'VARCHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'SAILITUS_TEMP_MIN', 'VARCHAR(20)' FROM RDB$DATABASE
            UNION ALL SELECT 'L_DOK_READ', 'SAILITUS_TEMP_MAX', 'VARCHAR(20)' FROM RDB$DATABASE
            UNION ALL SELECT 'ART_HANKIJAD', 'PART_ART_ID', 'VARCHAR(200)' FROM RDB$DATABASE
            UNION ALL SELECT 'ART_HANKIJAD', 'PART_ART_EAN', 'VARCHAR(25)' FROM RDB$DATABASE) INTO :TBL, :COL, :DEF
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = :TBL AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE ' || :TBL || ' ADD ' || :COL || ' ' || :DEF;
END^
SET TERM ; ^
