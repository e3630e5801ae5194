-- Baltic Trade SIA, the EU buyer of "Demo OÜ", gets its sub-account on the
-- receivables account, as the demo's other buyers have: the receivables of
-- its invoices post on it, and the VAT return's annex and the sub-ledger
-- name it. The number is the group's next one.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE PART INTEGER;
    DECLARE AK INTEGER;
BEGIN
    SELECT FIRST 1 PART_ID FROM PARTNER WHERE KOOD = 'BTRADE' INTO :PART;
    IF (PART IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PART_AK_VAST V WHERE V.PART_ID = :PART AND V.AKG_ID = 1))
    THEN
    BEGIN
        SELECT ALLKONTO_NR FROM GET_NEXT_AK('1200') INTO :AK;
        INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', :AK, 'Baltic Trade SIA');
        INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:PART, 1, :AK);
    END
END^
SET TERM ; ^
