-- The demo rows give many keys by hand (so that tests and the README can
-- name them), and a key given by hand does not move its sequence: the next
-- document, report or payment a user adds to the demo company would be
-- given a key that is already taken, and the save would fail. Last of the
-- demo scripts, this moves every sequence past the keys of its table.
--
-- A table's sequence is found by name, from its one-column whole-number
-- primary key K of table T: K, GEN_K, K_GEN, GEN_T_ID or T_ID_GEN. The
-- names come from the system tables only, never from data.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE VARIABLE T VARCHAR(63);
    DECLARE VARIABLE K VARCHAR(63);
    DECLARE VARIABLE G VARCHAR(63);
    DECLARE VARIABLE TOP BIGINT;
    DECLARE VARIABLE CUR BIGINT;
BEGIN
    FOR SELECT TRIM(rc.RDB$RELATION_NAME), TRIM(s.RDB$FIELD_NAME)
          FROM RDB$RELATION_CONSTRAINTS rc
          JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME
          JOIN RDB$RELATION_FIELDS rf ON rf.RDB$RELATION_NAME = rc.RDB$RELATION_NAME
                                     AND rf.RDB$FIELD_NAME = s.RDB$FIELD_NAME
          JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
         WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
           AND f.RDB$FIELD_TYPE IN (7, 8, 16) AND COALESCE(f.RDB$FIELD_SCALE, 0) = 0
           AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS s2 WHERE s2.RDB$INDEX_NAME = rc.RDB$INDEX_NAME) = 1
          INTO :T, :K DO
    BEGIN
        FOR SELECT TRIM(g.RDB$GENERATOR_NAME) FROM RDB$GENERATORS g
             WHERE COALESCE(g.RDB$SYSTEM_FLAG, 0) = 0
               AND TRIM(g.RDB$GENERATOR_NAME) IN (:K, 'GEN_' || :K, :K || '_GEN', 'GEN_' || :T || '_ID',
                                                  :T || '_ID_GEN')
              INTO :G DO
        BEGIN
            EXECUTE STATEMENT 'SELECT MAX("' || K || '") FROM "' || T || '"' INTO :TOP;
            EXECUTE STATEMENT 'SELECT GEN_ID("' || G || '", 0) FROM RDB$DATABASE' INTO :CUR;
            IF (TOP > CUR) THEN
                EXECUTE STATEMENT 'SELECT GEN_ID("' || G || '", ' || (TOP - CUR) || ') FROM RDB$DATABASE' INTO :CUR;
        END
    END
END^
SET TERM ; ^
