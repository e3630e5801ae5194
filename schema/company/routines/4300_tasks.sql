SET TERM ^ ;
-- A task's key comes from its generator when the insert names none; when
-- and by whom a task was stored is always the database's own, so a client
-- cannot write another user's name into it.
CREATE OR ALTER TRIGGER PART_TODO_BIU FOR PART_TODO ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING AND NEW.TODO_ID IS NULL) THEN
        NEW.TODO_ID = NEXT VALUE FOR GEN_PART_TODO_ID;
    NEW.MADE = CURRENT_TIMESTAMP;
    NEW.MADE_BY = LEFT(CURRENT_USER, 30);
END^
SET TERM ; ^
