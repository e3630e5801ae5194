-- "Demo OÜ"'s piece workers (Šarlotte Kask, Mart Mets, Andres Allik and
-- Katrin Kõiv, on the piecework package) made their parts in December too:
-- the December run gives each a card with its piecework pay in euros, not
-- an empty card without a currency. And the demo's confirmed cards were
-- made before they were confirmed: a card written by the demo's scripts
-- took the time the database was made, long after its confirmation.
INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, I_K_ID, ISIK_ID, P_PER_ID, TOO_YHIK_KOOD, TTY_KOGUS, TTY_SELGITUS)
    SELECT GEN_ID(TEHTUD_TOOYHIKUID_ID_GEN, 1), I_K_ID, ISIK_ID, 2, 'DETAIL', 80 + 10 * MOD(I_K_ID, 4), 'Detailid'
    FROM ISIKUTE_POHI WHERE I_K_ID IN (3, 8, 14, 19) AND PALGA_PAKETID_ID = 2
        AND NOT EXISTS (SELECT 1 FROM TEHTUD_TOOYHIKUID T WHERE T.I_K_ID = ISIKUTE_POHI.I_K_ID AND T.P_PER_ID = 2
                        AND T.TOO_YHIK_KOOD = 'DETAIL');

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
