-- The general ledger's keys, indexes and the rules that keep an entry's rows
-- in step with the header version that owns them. The tables themselves come
-- with the sub-account script; here they get the constraint names the
-- journal engine recognises in a failed save (it repairs a missing account,
-- cash-flow class or VAT rate by copying it from the central database).

-- The sub-account key under the name the repair looks for; it still follows
-- a renumbered sub-account.
ALTER TABLE KANDE_READ DROP CONSTRAINT FK_KANDE_READ_ALLKONTO;

ALTER TABLE KANDE_READ ADD CONSTRAINT FK_KANDE_READ_ALLKONTO_ID
    FOREIGN KEY (KONTO_NR, ALLKONTO_NR) REFERENCES ALLKONTOD (KONTO_NR, ALLKONTO_NR) ON UPDATE CASCADE;

ALTER TABLE KANDE_READ ADD CONSTRAINT KONTO_NR_CON
    FOREIGN KEY (KONTO_NR) REFERENCES KONTOPLAAN (KONTO_NR) ON UPDATE CASCADE;

ALTER TABLE KANDE_READ ADD CONSTRAINT RV_KLASS_ID_CON
    FOREIGN KEY (RVK_ID) REFERENCES RV_KLASS (RVK_ID) ON UPDATE CASCADE;

-- A VAT code names one rate, as in the central database.
ALTER TABLE KM_MAARAD ADD CONSTRAINT UNQ_KM_MAARAD UNIQUE (KOOD);

ALTER TABLE KANDE_READ ADD CONSTRAINT KANDE_READ_KM_KOOD_FK
    FOREIGN KEY (KM_KOOD) REFERENCES KM_MAARAD (KOOD) ON UPDATE CASCADE;

-- The function dimension of entry rows; the rows show its name beside the code.
CREATE TABLE DIM_FUNCTION (
    DIM_FUNCTION_CODE  VARCHAR(10) NOT NULL,
    DIM_FUNCTION_NAME  VARCHAR(50),
    CONSTRAINT PK_DIM_FUNCTION PRIMARY KEY (DIM_FUNCTION_CODE)
);

-- The last system number given per document type (MAKE_DOK_ID).
CREATE TABLE DOK_TYYP_NUMBRID (
    DOK_TYYP_KOOD  VARCHAR(10) NOT NULL,
    LAST_ID        INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_DOK_TYYP_NUMBRID PRIMARY KEY (DOK_TYYP_KOOD)
);

-- Entry numbers; UUS_KANNE keeps it above every number in use.
CREATE GENERATOR KANDE_NR_GEN;

-- The readers: versions of a number by state, the valid entries by date,
-- document and import session, and the rows of a version or an account.
CREATE INDEX IX_KANDE_HEAD_STATE_KUUP ON KANDE_HEAD (STATE, KANDE_KUUP);

CREATE INDEX IX_KANDE_HEAD_DOK ON KANDE_HEAD (DOK_TYYP, DOK_NR);
CREATE INDEX IX_KANDE_HEAD_IMP_SESS ON KANDE_HEAD (IMP_SESS_ID);
CREATE INDEX IX_KANDE_HEAD_PARANDUS ON KANDE_HEAD (PARANDUS_KANDELE);
CREATE INDEX IX_KANDE_READ_KONTO ON KANDE_READ (KONTO_NR, STATE, KANDE_KUUP);
CREATE INDEX IX_KANDE_READ_STATE_KUUP ON KANDE_READ (STATE, KANDE_KUUP);
CREATE INDEX IX_KANDE_READ_PROJEKT ON KANDE_READ (PROJEKT_ID);
CREATE INDEX IX_KANDE_READ_ART ON KANDE_READ (ART_ID);
