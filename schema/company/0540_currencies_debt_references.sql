-- The company's own currencies, stored through STORE_VAL, and the open-debt
-- reference procedures of both sides with their debt-group variants: "2"
-- adds the document type and the coverage priority and preference order of
-- the debt group that holds the item's account, "4" does the same and keeps
-- the references of the accounts of the account's debt groups apart per
-- account.
CREATE TABLE VALUUTAD (
    VAL_KOOD           CHAR(3) NOT NULL,
    NIMI               VARCHAR(60) NOT NULL,
    FIX_KURSS          NUMERIC(18,8),
    YMARDUSTAPSUS      NUMERIC(18,4) DEFAULT 0.01,
    YMARDUSTAPSUSSULA  NUMERIC(18,4),
    EELISTUSJRK        INTEGER DEFAULT 100 NOT NULL,
    CONSTRAINT PK_VALUUTAD PRIMARY KEY (VAL_KOOD),
    CONSTRAINT CHK_VALUUTAD_KURSS CHECK (FIX_KURSS IS NULL OR FIX_KURSS > 0)
);

-- Higher priority is covered first; within one due date the higher
-- preference order first.
ALTER TABLE VOLA_GRUPID ADD VOLA_KATMISE_PRIORITEET INTEGER DEFAULT 0 NOT NULL;

ALTER TABLE VOLA_GRUPID ADD VOLA_KATMISE_EELIS_JRK INTEGER DEFAULT 0 NOT NULL;
CREATE EXCEPTION E_ZQ_VALUUTA_KOOD 'Valuuta kood puudub';
GRANT SELECT ON VALUUTAD TO ROLE REZUZO;
GRANT SELECT ON VALUUTAD TO ROLE ACCOUNTANT;
GRANT SELECT ON VALUUTAD TO ROLE SISSELOGIJA;
GRANT SELECT ON VALUUTAD TO ROLE LUGEJA;
GRANT USAGE ON EXCEPTION E_ZQ_VALUUTA_KOOD TO ROLE REZUZO;
GRANT USAGE ON EXCEPTION E_ZQ_VALUUTA_KOOD TO ROLE ACCOUNTANT;
