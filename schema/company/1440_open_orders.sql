-- Open orders: a delivery row names the order row it delivers against in
-- TELL_REA_NUM, which holds the order row's L_DOK_REA_NUM. That number is
-- the row's own id when it is first written and is carried over to the
-- editable copy of a corrected document, so a delivery keeps pointing at
-- its order row however often the order is changed.

ALTER TABLE L_DOK_READ ADD L_DOK_REA_NUM INTEGER;
-- Null or 1: the warehouse counts in the overall stock of the open-order lists.
ALTER TABLE OMA_LADU ADD KAJASTA_YLDISES_LAOSEISUS SMALLINT;

CREATE INDEX IX_L_DOK_READ_TELL_REA ON L_DOK_READ (TELL_REA_NUM);
CREATE INDEX IX_L_DOK_READ_REA_NUM ON L_DOK_READ (L_DOK_REA_NUM);
CREATE INDEX IX_L_DOK_READ_PART_ART ON L_DOK_READ (PART_ID, ART_ID);

SET TERM ^ ;
CREATE TRIGGER L_DOK_READ_REA_NUM FOR L_DOK_READ ACTIVE BEFORE INSERT POSITION 1
AS
BEGIN
    IF (NEW.L_DOK_REA_NUM IS NOT NULL) THEN
        EXIT;
    -- The copy a correction edits (state 3) takes the number of the same row
    -- of the version under correction (state 4).
    IF (NEW.STATE = 3) THEN
        SELECT FIRST 1 R.L_DOK_REA_NUM
        FROM L_DOK_HEAD H
        JOIN L_DOK_HEAD S ON S.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD AND S.DOK_NR = H.DOK_NR AND S.STATE = 4
        JOIN L_DOK_READ R ON R.L_DOK_HEAD_ID = S.L_DOK_HEAD_ID AND R.REA_NR IS NOT DISTINCT FROM NEW.REA_NR
            AND R.ART_ID IS NOT DISTINCT FROM NEW.ART_ID
        WHERE H.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID
          AND NOT EXISTS (SELECT 1 FROM L_DOK_READ U WHERE U.L_DOK_HEAD_ID = NEW.L_DOK_HEAD_ID
                          AND U.L_DOK_REA_NUM = R.L_DOK_REA_NUM)
        ORDER BY R.L_DOK_READ_ID
        INTO NEW.L_DOK_REA_NUM;
    IF (NEW.L_DOK_REA_NUM IS NULL) THEN
        NEW.L_DOK_REA_NUM = NEW.L_DOK_READ_ID;
END^
SET TERM ; ^

UPDATE L_DOK_READ SET L_DOK_REA_NUM = L_DOK_READ_ID WHERE L_DOK_REA_NUM IS NULL;

-- The open rows of one partner's orders of one item when orders and
-- deliveries are matched by their totals: the open quantity given is
-- carried by the newest order rows, the oldest ones counting as delivered
-- first. Rows of orders of the order option TELL_OPT in state 0; a
-- location of -1 takes every location; a date limit leaves out newer orders.
SET TERM ^ ;
CREATE PROCEDURE TELL_VOLG_READ (PART_ID INTEGER, ART_ID VARCHAR(200), M_TELL_VOLG NUMERIC(18,4),
    TELL_OPT INTEGER, KUUP_KUNI DATE, PART_KOHT_ID INTEGER)
RETURNS (L_DOK_HEAD_ID INTEGER, DOK_KUUP DATE, DOK_TEG_NIMI VARCHAR(50), DOK_TEG_NR VARCHAR(25),
    L_DOK_REA_NUM INTEGER, KOGUS NUMERIC(18,4), HIND_VAL NUMERIC(18,4), VAL_KOOD VARCHAR(3),
    VOLG NUMERIC(18,4), LISASTR VARCHAR(100), REA_SOODUSTUS NUMERIC(18,4), TARNETAHTAEG DATE)
AS
DECLARE VARIABLE JAAK NUMERIC(18,4);
BEGIN
    JAAK = COALESCE(M_TELL_VOLG, 0);
    FOR SELECT LR1.L_DOK_HEAD_ID, LR1.DOK_KUUP, COALESCE(LH1.DOK_TEG_NIMI, LH1.TEH_LIIK_KOOD),
            COALESCE(LH1.DOK_TEG_NR, LH1.DOK_NR), LR1.L_DOK_REA_NUM, LR1.KOGUS, LR1.HIND_VAL, LH1.VAL_KOOD,
            LR1.LISASTR, LR1.SOODUSTUS, LH1.TARNETAHTAEG
        FROM L_DOK_READ LR1
        JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID
        JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = :TELL_OPT
        WHERE LR1.PART_ID = :PART_ID AND LR1.ART_ID = :ART_ID AND LR1.STATE = 0
          AND (:KUUP_KUNI IS NULL OR LR1.DOK_KUUP <= :KUUP_KUNI)
          AND (:PART_KOHT_ID = -1 OR COALESCE(LH1.PART_KOHT_ID, 0) = :PART_KOHT_ID)
        ORDER BY LR1.DOK_KUUP DESC, LR1.L_DOK_HEAD_ID DESC, LR1.L_DOK_REA_NUM DESC
        INTO :L_DOK_HEAD_ID, :DOK_KUUP, :DOK_TEG_NIMI, :DOK_TEG_NR, :L_DOK_REA_NUM, :KOGUS, :HIND_VAL,
            :VAL_KOOD, :LISASTR, :REA_SOODUSTUS, :TARNETAHTAEG
    DO
    BEGIN
        IF (JAAK <= 0) THEN
            EXIT;
        VOLG = IIF(COALESCE(KOGUS, 0) < JAAK, COALESCE(KOGUS, 0), JAAK);
        JAAK = JAAK - VOLG;
        IF (VOLG > 0) THEN
            SUSPEND;
    END
END^
SET TERM ; ^
