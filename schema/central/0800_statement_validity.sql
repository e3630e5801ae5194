-- A general statement is valid from and until a date (NULL: no limit); the
-- statement run checks the chosen period against it.
ALTER TABLE ARU_TIITEL ADD KEHTIV_ALATES DATE, ADD KEHTIV_KUNI DATE;
