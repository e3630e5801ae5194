-- A run that computes a whole period (payroll cards, depreciation) takes it
-- for itself: its own attachment holds the row of ARVUTUSE_LUKUD locked for
-- as long as the run goes on, so a second run of the same period is refused
-- at once, and a run whose program was killed leaves no lock behind (the
-- row lock dies with the attachment). Who holds it is written beside it in
-- ARVUTUSE_LUKU_INFO in a step of its own, so that the refused user is told
-- who computes and since when.
CREATE TABLE ARVUTUSE_LUKUD (
    LUKU_VOTI  VARCHAR(40) NOT NULL,
    VOETUD     TIMESTAMP,
    CONSTRAINT PK_ARVUTUSE_LUKUD PRIMARY KEY (LUKU_VOTI)
);

CREATE TABLE ARVUTUSE_LUKU_INFO (
    LUKU_VOTI  VARCHAR(40) NOT NULL,
    KASUTAJA   VARCHAR(63),
    ALGUS      TIMESTAMP,
    CONSTRAINT PK_ARVUTUSE_LUKU_INFO PRIMARY KEY (LUKU_VOTI)
);

-- The database's own guard against doubled results: a person has one valid
-- main card of a period, an asset one depreciation act of a date. The key
-- columns are filled by triggers only for such rows and are NULL for every
-- other (a unique index allows many NULLs), so the index refuses a second
-- one even when two transactions write it at the same moment. Rows written
-- before this change keep NULL; the triggers also look for those.
ALTER TABLE PALGA_AK_HEAD ADD KEHTIV_PEAKAART VARCHAR(24);
CREATE UNIQUE INDEX UNQ_PALGA_AK_HEAD_PEAKAART ON PALGA_AK_HEAD (KEHTIV_PEAKAART);

ALTER TABLE PV_AKT_HEAD ADD AMORT_AKT_VOTI VARCHAR(24);
CREATE UNIQUE INDEX UNQ_PV_AKT_HEAD_AMORT ON PV_AKT_HEAD (AMORT_AKT_VOTI);

CREATE EXCEPTION E_TOPELT_PEAKAART 'Isikul on selle palgaperioodi kehtiv palgaarvestuskaart juba olemas';
CREATE EXCEPTION E_TOPELT_AMORDIAKT 'Põhivaral on selle kuupäeva amortisatsiooniakt juba olemas';
