-- The debts and prepayments report: a log of every confirmed report run
-- with its parameters, and the account lists a report hands its open-item
-- procedure. A list lives only in the report's own transaction, so two
-- report windows never see each other's lists and nothing is left behind.
CREATE TABLE ARU_REG (
    ARU_REG_ID       INTEGER NOT NULL,
    ARU_NIM          VARCHAR(100) NOT NULL,
    LISAPARAMEETRID  BLOB SUB_TYPE TEXT,
    MADE_BY          VARCHAR(63) DEFAULT CURRENT_USER,
    MADE             TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_ARU_REG PRIMARY KEY (ARU_REG_ID)
);

CREATE SEQUENCE GEN_ARU_REG_ID;

CREATE GLOBAL TEMPORARY TABLE TEMP_D_K_VOLG_REF_K (
    SID       INTEGER NOT NULL,
    KONTO_NR  VARCHAR(10) NOT NULL
) ON COMMIT DELETE ROWS;

CREATE INDEX IX_TEMP_D_K_VOLG_REF_K ON TEMP_D_K_VOLG_REF_K (SID, KONTO_NR);

CREATE SEQUENCE GEN_D_K_VOLG_REF_SID;
