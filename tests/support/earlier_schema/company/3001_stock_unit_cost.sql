-- The average unit cost of an item in a warehouse, which a stocktaking row
-- and a document taking the item out of the warehouse are valued at: what
-- came into the warehouse up to the date, each receipt row at its own unit
-- cost (SOETUS_SISSE, the cost of one unit with its share of the extra
-- costs) times its quantity, else at its amount; four decimals.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE INV_YHIKU_SOETUS (ART_ID VARCHAR(200), LADU_ID INTEGER, KUUP DATE)
RETURNS (YHIKU_SOETUS NUMERIC(18,4))
AS
DECLARE VARIABLE Q NUMERIC(18,4);
DECLARE VARIABLE S NUMERIC(18,4);
BEGIN
    SELECT SUM(R.KOGUS), SUM(COALESCE(NULLIF(CAST(R.KOGUS * R.SOETUS_SISSE AS NUMERIC(18,4)), 0),
                                      NULLIF(R.KOKKU_SOOD, 0), NULLIF(R.KOKKU, 0),
                                      NULLIF(CAST(R.KOGUS * R.HIND AS NUMERIC(18,4)), 0),
                                      CAST(R.KOGUS * R.HIND_VAL AS NUMERIC(18,4))))
        FROM L_DOK_READ R
        WHERE R.ART_ID = :ART_ID AND R.STATE = 0 AND R.MUUDAB_LADU = 1 AND R.SIHT_LADU = :LADU_ID
            AND R.KOGUS > 0 AND R.DOK_KUUP <= :KUUP
        INTO :Q, :S;
    YHIKU_SOETUS = IIF(COALESCE(Q, 0) = 0, 0, CAST(S / Q AS NUMERIC(18,4)));
    SUSPEND;
END^

SET TERM ; ^
