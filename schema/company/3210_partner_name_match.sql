-- A journal entry whose sub-account names no partner is matched to the
-- partner by its name or full name, upper-cased in the database's
-- collation (the EU sales list does so for every entry of the month); the
-- two expressions are indexed as the statements write them, so that each
-- entry's match is an index look-up instead of a pass over every partner.

CREATE INDEX IX_PARTNER_NIMI_UPPER ON PARTNER COMPUTED BY (UPPER(NIMI) COLLATE ET_EE_CI);
CREATE INDEX IX_PARTNER_FULL_NAME_UPPER ON PARTNER COMPUTED BY (UPPER(FULL_NAME) COLLATE ET_EE_CI);
