-- A consignment warehouse may belong to one location of its partner rather
-- than to the whole partner: a partner's documents at that location then
-- take that warehouse before the partner's general one.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'OMA_LADU' AND RDB$FIELD_NAME = 'REALIS_PART_KOHT_ID')) THEN
        EXECUTE STATEMENT 'ALTER TABLE OMA_LADU ADD REALIS_PART_KOHT_ID INTEGER';
END^
SET TERM ; ^

CREATE INDEX IX_OMA_LADU_REALIS_PART ON OMA_LADU (REALIS_PART_ID);
