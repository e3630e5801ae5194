-- Foundations of the central database: the Estonian collation and the roles
-- under which users connect.

-- Firebird's DE_DE exists only for ISO8859_1; generated searches on this UTF8
-- database use this collation instead (case-insensitive, Estonian order:
-- ... s š z ž t ... w õ ä ö ü).
CREATE COLLATION ET_EE_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=et_EE';

-- Users log in as Firebird users under one of these roles (tried in this
-- order): the administrator role, the accountant role and the technical role
-- of the warehouse program. What each may do is granted in 0190_grants.sql.
CREATE ROLE REZUZO;
CREATE ROLE ACCOUNTANT;
CREATE ROLE SISSELOGIJA;
