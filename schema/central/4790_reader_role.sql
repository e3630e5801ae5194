-- The role of a company's reader (KASUTAJA_FIRMAD.LUGEJA): the programs try
-- it after the other roles, and an administrator grants a reader this role
-- alone. It reads what the accountant role reads and writes nothing but the
-- reader's report parameter sets (see 4799_reader_role_grants.sql); the
-- company databases have a role of the same name for the same users.
CREATE ROLE LUGEJA;
