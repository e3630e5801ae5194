-- The accounts of the company's own chart that the VAT return's annex
-- reads, per report type of the return (KMD_ARU_TYYP_ID of the central
-- database) and role: a range from KONTO_ALG to KONTO_LOPP compared as
-- text, one account when both are equal. A report type without rows here
-- reads the accounts of the standard chart the report type was made for.
-- The roles: MYYGITULU sales revenue, ERIMYYK special sales,
-- DEEBETITA sales accounts whose debits are not subtracted, NOUDED
-- receivables, SISENDKM input VAT, SISENDKM_ERI input VAT counted as a
-- special case, VOLAD payables, KOKKU the accounts of the entry total,
-- LISAKM extra VAT, OSTU_ERI the special purchase accounts.
CREATE TABLE KMD_INF_KONTOD (
    KMD_INF_KONTOD_ID INTEGER NOT NULL,
    KMD_ARU_TYYP_ID   INTEGER NOT NULL,
    ROLL              VARCHAR(20) NOT NULL,
    KONTO_ALG         VARCHAR(10) NOT NULL,
    KONTO_LOPP        VARCHAR(10) NOT NULL,
    CONSTRAINT PK_KMD_INF_KONTOD PRIMARY KEY (KMD_INF_KONTOD_ID),
    CONSTRAINT CHK_KMD_INF_KONTOD_ROLL CHECK (ROLL IN ('MYYGITULU', 'ERIMYYK', 'DEEBETITA', 'NOUDED', 'SISENDKM',
                                                      'SISENDKM_ERI', 'VOLAD', 'KOKKU', 'LISAKM', 'OSTU_ERI'))
);

CREATE INDEX IX_KMD_INF_KONTOD_TYYP ON KMD_INF_KONTOD (KMD_ARU_TYYP_ID);

CREATE GENERATOR GEN_KMD_INF_KONTOD_ID;
