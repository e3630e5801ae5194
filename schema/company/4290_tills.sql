-- The shops' cash registers. Each till is tied to a warehouse, a cash box, a
-- price list and a currency, and names the transaction types and defaults
-- that a sale, a card payment, a receipt and cash moves at that till use.
-- The till programs at the shops read these rows; this system keeps them.
CREATE TABLE KASSAAPARAADID (
    KASSA_AP_KOOD                  CHAR(10) NOT NULL,
    KAUPLUSE_NIMI                  VARCHAR(100),
    KASSA_AP_KIRJELDUS             VARCHAR(250),
    OMA_LADU_ID                    INTEGER NOT NULL,
    KASSA_ID                       INTEGER NOT NULL,
    HK_ID                          INTEGER NOT NULL,
    VAL_KOOD                       CHAR(3) NOT NULL,
    YMARDUSTAPSUS                  NUMERIC(4,3) NOT NULL,
    YMARDUSTAPSUSSULA              NUMERIC(4,3) NOT NULL,
    TEHLIIK_MYYK                   VARCHAR(10) NOT NULL,
    KAARDIMAKSE_TEHINGULIIK        VARCHAR(10),
    LAEK_TEHLIIK                   CHAR(10) NOT NULL,
    PEAKASSAST_SISSE_TEHLIIK       CHAR(10),
    RAHA_VALJA_TEHLIIK             CHAR(10),
    PART_ID                        INTEGER,
    MAKSE_T_ID                     INTEGER,
    KAARDI_MAKSE_T_ID              INTEGER,
    TARNE_T_ID                     INTEGER,
    PANK_ID                        INTEGER,
    ART_NIMI_MUUDETAV              SMALLINT DEFAULT 0,
    ART_HIND_MUUDETAV              SMALLINT DEFAULT 0,
    MAX_SOODUSTUS                  NUMERIC(5,2),
    KINNITATUD_DOK_MUUDETAV_MIN    SMALLINT DEFAULT 0,
    LUBA_KAARDI_TERM_MAKSE_KASITSI SMALLINT DEFAULT 0,
    LUBA_KAARDI_TEH_KASITSI_MUUTA  SMALLINT DEFAULT 0,
    CONSTRAINT PK_KASSAAPARAADID PRIMARY KEY (KASSA_AP_KOOD)
);

CREATE INDEX IX_KASSAAPARAADID_LADU ON KASSAAPARAADID (OMA_LADU_ID);
CREATE INDEX IX_KASSAAPARAADID_KASSA ON KASSAAPARAADID (KASSA_ID);
