-- What the supervisory statistics of a consumer-credit provider read of its
-- contracts beside the register credit control keeps (the class and the
-- financed sum stay there): the credit type (1 a consumer credit against
-- collateral), how the credit is paid out (the payment-method choice of the
-- leasing program), the collateral ratio in per cent, the customer's monthly
-- income and the ratio of the monthly payment to it, and how the contract was
-- concluded (above 1: a change of an earlier contract, whose new credit is
-- what its booked turnover says).
ALTER TABLE LEPING_ISE
    ADD KRED_LEP_TYYP_ID           INTEGER,
    ADD L_VM_PKONTO_VALIK          SMALLINT,
    ADD LAENU_TAGATISE_SUHE        NUMERIC(9,4),
    ADD KLIENDI_KUUSISSETULEK      NUMERIC(18,2),
    ADD KUUMAKSE_SISSETULEKU_SUHE  NUMERIC(9,4),
    ADD SOLMIMISE_LIIK             SMALLINT DEFAULT 1;

-- The interest of a contract as it changed: each rate from its date.
CREATE TABLE LEP_INTR_AJALUGU (
    LEP_INTR_AJALUGU_ID  INTEGER NOT NULL,
    LEPING_ID            INTEGER NOT NULL,
    INTRESS_ALATES       DATE NOT NULL,
    INTRESS              NUMERIC(9,4) NOT NULL,
    CONSTRAINT PK_LEP_INTR_AJALUGU PRIMARY KEY (LEP_INTR_AJALUGU_ID),
    CONSTRAINT FK_LEP_INTR_AJALUGU_LEPING FOREIGN KEY (LEPING_ID) REFERENCES LEPING (LEPING_ID) ON DELETE CASCADE
);
CREATE GENERATOR GEN_LEP_INTR_AJALUGU_ID;
CREATE INDEX IX_LEP_INTR_AJALUGU_LEPING ON LEP_INTR_AJALUGU (LEPING_ID, INTRESS_ALATES);

-- The amount kinds of a payment schedule; GR_SUM_TYYP groups them: 1 the
-- principal paid out, 2 a principal instalment, 3 interest, 4 fees.
CREATE TABLE GR_SUMMAD (
    GR_SUMMAD_ID  INTEGER NOT NULL,
    NIMI          VARCHAR(50) NOT NULL,
    GR_SUM_TYYP   SMALLINT NOT NULL,
    CONSTRAINT PK_GR_SUMMAD PRIMARY KEY (GR_SUMMAD_ID)
);
CREATE GENERATOR GEN_GR_SUMMAD_ID;

-- The payment schedule of one version of a contract (VERSIOON_L and STATE
-- as in LEPING_ISE): per date one amount of each kind.
CREATE TABLE LEP_GRAAF (
    LEP_GRAAF_ID  INTEGER NOT NULL,
    LEPING_ID     INTEGER NOT NULL,
    VERSIOON_L    INTEGER DEFAULT 1 NOT NULL,
    STATE         SMALLINT DEFAULT 0 NOT NULL,
    KUUPAEV       DATE NOT NULL,
    GR_SUMMAD_ID  INTEGER NOT NULL,
    SUMMA         NUMERIC(18,2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_LEP_GRAAF PRIMARY KEY (LEP_GRAAF_ID),
    CONSTRAINT FK_LEP_GRAAF_LEPING FOREIGN KEY (LEPING_ID) REFERENCES LEPING (LEPING_ID) ON DELETE CASCADE,
    CONSTRAINT FK_LEP_GRAAF_SUMMA FOREIGN KEY (GR_SUMMAD_ID) REFERENCES GR_SUMMAD (GR_SUMMAD_ID),
    CONSTRAINT CHK_LEP_GRAAF_STATE CHECK (STATE BETWEEN 0 AND 4)
);
CREATE GENERATOR GEN_LEP_GRAAF_ID;
CREATE INDEX IX_LEP_GRAAF_LEPING ON LEP_GRAAF (LEPING_ID, VERSIOON_L, STATE);
