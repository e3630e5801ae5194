-- The demo rows give many keys by hand (so that tests and the README can
-- name them), and a key given by hand does not move its sequence: the next
-- document, report or payment a user adds to the demo company would be
-- given a key that is already taken, and the save would fail. Last of the
-- demo scripts, this moves every sequence past the keys of its table.
--
-- A column's sequence is found by name: for a whole-number column K of
-- table T, K, GEN_K or K_GEN, and for a one-column primary key also
-- GEN_T_ID or T_ID_GEN. A column that only refers to such a key moves its
-- sequence no further than the key does. The names come from the system
-- tables only, never from data.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE VARIABLE T VARCHAR(63);
    DECLARE VARIABLE K VARCHAR(63);
    DECLARE VARIABLE G VARCHAR(63);
    DECLARE VARIABLE TOP BIGINT;
    DECLARE VARIABLE CUR BIGINT;
    DECLARE VARIABLE ONLY_KEY SMALLINT;
BEGIN
    FOR SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME),
               IIF(EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS rc
                             JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME
                            WHERE rc.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
                              AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME
                              AND (SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS s2
                                    WHERE s2.RDB$INDEX_NAME = rc.RDB$INDEX_NAME) = 1), 1, 0)
          FROM RDB$RELATION_FIELDS rf
          JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
          JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
         WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL
           AND f.RDB$FIELD_TYPE IN (7, 8, 16) AND COALESCE(f.RDB$FIELD_SCALE, 0) = 0
           AND f.RDB$COMPUTED_BLR IS NULL
          INTO :T, :K, :ONLY_KEY DO
    BEGIN
        FOR SELECT TRIM(g.RDB$GENERATOR_NAME) FROM RDB$GENERATORS g
             WHERE COALESCE(g.RDB$SYSTEM_FLAG, 0) = 0
               AND (TRIM(g.RDB$GENERATOR_NAME) IN (:K, 'GEN_' || :K, :K || '_GEN')
                    OR (:ONLY_KEY = 1 AND TRIM(g.RDB$GENERATOR_NAME) IN ('GEN_' || :T || '_ID', :T || '_ID_GEN')))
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
