-- The label print job "Demo OÜ" made from its stock receipt, the opening
-- stock of the main warehouse, as "Algata artiklite markeerimislabelite
-- trükkimine" of the document's window makes one: titled with the window's
-- caption, linked to the document, one label per unit received. "Ava
-- trükitöö" lists it beside the shelf-label job.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE JOB INTEGER;
BEGIN
    JOB = GEN_ID(GEN_ART_PRN_JOB_ID, 1);
    INSERT INTO ART_PRN_JOB (ART_PRN_JOB_ID, ART_PRN_JOB_TITLE, L_DOK_HEAD_ID) VALUES (:JOB, 'Laoseisu algsaldo', 1);
    INSERT INTO ART_PRN_JOB_ITEMS (ART_PRN_JOB_ITEMS_ID, ART_PRN_JOB_ID, ART_ID, PRINT_QTY)
        SELECT GEN_ID(GEN_ART_PRN_JOB_ITEMS_ID, 1), :JOB, ART_ID, CAST(KOGUS AS SMALLINT)
        FROM L_DOK_READ WHERE L_DOK_HEAD_ID = 1 ORDER BY REA_NR;
END^
SET TERM ; ^
