-- "Demo OÜ"'s confirmed cards were made before they were confirmed: a card
-- the demo's scripts write took the time the database was made as its
-- making time, long after its confirmation.
-- A confirmed period takes no change of its cards: each is opened for it
-- and confirmed again as it was.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE PER INTEGER;
DECLARE VARIABLE LOPETATUD SMALLINT;
DECLARE VARIABLE KINNITAJA VARCHAR(31);
DECLARE VARIABLE AEG TIMESTAMP;
BEGIN
    FOR SELECT DISTINCT H.P_PER_ID, P.P_PER_LOPETATUD, P.KINNITAJA, P.KINNITATUD_AEG FROM PALGA_AK_HEAD H
            JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID
        WHERE H.KINNITATUD < H.MADE INTO :PER, :LOPETATUD, :KINNITAJA, :AEG
    DO BEGIN
        IF (LOPETATUD = 1) THEN
            UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0 WHERE P_PER_ID = :PER;
        UPDATE PALGA_AK_HEAD SET MADE = DATEADD(-1 DAY TO KINNITATUD) WHERE P_PER_ID = :PER AND KINNITATUD < MADE;
        IF (LOPETATUD = 1) THEN
            UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1, KINNITAJA = :KINNITAJA, KINNITATUD_AEG = :AEG
                WHERE P_PER_ID = :PER;
    END
END^
SET TERM ; ^
