-- A journal entry whose sub-account names no partner is matched to the
-- partner by its name or full name, upper-cased in the database's
-- collation (the EU sales list does so for every entry name of the month);
-- the two expressions are indexed as the statements write them, so that a
-- match is an index look-up instead of a pass over every partner. The full
-- name's key is too long for pages under 8 KB: such a database matches by
-- it without the index.

CREATE INDEX IX_PARTNER_NIMI_UPPER ON PARTNER COMPUTED BY (UPPER(NIMI) COLLATE ET_EE_CI);

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF ((SELECT MON$PAGE_SIZE FROM MON$DATABASE) >= 8192) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_PARTNER_FULL_NAME_UPPER ON PARTNER '
            || 'COMPUTED BY (UPPER(FULL_NAME) COLLATE ET_EE_CI)';
END^

SET TERM ; ^
