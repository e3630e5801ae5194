-- Foundations of a company database: the Estonian collation and the roles
-- under which the company is opened (the role comes with the user's company
-- access in the central database; a reader always gets LUGEJA).

CREATE COLLATION ET_EE_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=et_EE';

CREATE ROLE REZUZO;
CREATE ROLE ACCOUNTANT;
CREATE ROLE SISSELOGIJA;
-- read-only access: SELECT grants only
CREATE ROLE LUGEJA;
