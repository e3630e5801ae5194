-- Stock documents: the warehouse's own registers they name (own warehouses,
-- storage places, items, transaction processes), the menu groups and extra
-- print forms of the transaction types, and the tables of a document
-- version: head, rows, stored VAT lines, extra-cost links and the partner
-- balances printed on it. A document is every head with the same DOK_NR and
-- DOK_TYYP_KOOD; each head is one version of it (STATE: 0 valid, 1
-- corrected, 2 deleted, 3 being edited, 4 under correction, 5 new).

-- The transaction-type columns the document-type description sets read.
-- Added only where missing: other scripts may bring some of them.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE COL VARCHAR(63);
DECLARE VARIABLE DEF VARCHAR(100);
BEGIN
    FOR SELECT C, D FROM (
            SELECT 'TRYKIVORM_ID_3' AS C, 'INTEGER' AS D FROM RDB$DATABASE
            UNION ALL SELECT 'TRYKIVORM_OMA_3', 'SMALLINT' FROM RDB$DATABASE
            UNION ALL SELECT 'KOONDAB_TEH_LIIK', 'VARCHAR(10)' FROM RDB$DATABASE
            UNION ALL SELECT 'DOK_MENYYGRUPP_ID', 'INTEGER' FROM RDB$DATABASE
            UNION ALL SELECT 'TELL_OPT', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'ON_INTRASTAT_TEHING', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'ISTAT_TEH_LIIK_KOOD', 'VARCHAR(3)' FROM RDB$DATABASE
            UNION ALL SELECT 'INV_MAHA', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'INV_PEALE', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'KASITSI_KOOSTATAV', 'INTEGER DEFAULT 1' FROM RDB$DATABASE
            UNION ALL SELECT 'KASITSI_MUUDETAV', 'INTEGER DEFAULT 1' FROM RDB$DATABASE
            UNION ALL SELECT 'KASITSI_TULETATAV', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'AUT_YLEARV_KEELATUD', 'INTEGER DEFAULT 0' FROM RDB$DATABASE
            UNION ALL SELECT 'E_KIRJA_VORM_ID', 'INTEGER' FROM RDB$DATABASE
            UNION ALL SELECT 'LAST_MOD', 'TIMESTAMP DEFAULT CURRENT_TIMESTAMP' FROM RDB$DATABASE) INTO :COL, :DEF
    DO
        IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                        WHERE RDB$RELATION_NAME = 'TEH_LIIK' AND TRIM(RDB$FIELD_NAME) = :COL)) THEN
            EXECUTE STATEMENT 'ALTER TABLE TEH_LIIK ADD ' || :COL || ' ' || :DEF;
END^
SET TERM ; ^

-- The sub-menus of the "Uus" menus: a transaction type names its group.
CREATE TABLE DOK_MENYYGRUPP (
    DOK_MENYYGRUPP_ID      INTEGER NOT NULL,
    DOK_MENYYGRUPP_TIITEL  VARCHAR(40) NOT NULL,
    CONSTRAINT PK_DOK_MENYYGRUPP PRIMARY KEY (DOK_MENYYGRUPP_ID)
);
CREATE GENERATOR GEN_DOK_MENYYGRUPP_ID;

-- The additional print forms of a transaction type, offered in the
-- alternative-output menus under their own names.
CREATE TABLE TEH_LIIK_TRYKIVORMID (
    TEH_LIIK_TRYKIVORM_ID    INTEGER NOT NULL,
    TEH_LIIK_KOOD            CHAR(10) NOT NULL,
    TRYKIVORM_ID             INTEGER NOT NULL,
    TRYKIVORM_OMA            SMALLINT NOT NULL,
    TEH_LIIK_TRYKIVORM_NIMI  VARCHAR(100),
    CONSTRAINT PK_TEH_LIIK_TRYKIVORMID PRIMARY KEY (TEH_LIIK_TRYKIVORM_ID)
);
CREATE GENERATOR GEN_TEH_LIIK_TRYKIVORMID_ID;
CREATE INDEX IX_TEH_LIIK_TRYKIVORMID_KOOD ON TEH_LIIK_TRYKIVORMID (TEH_LIIK_KOOD);

-- Own warehouses. REALIS_PART_ID: the partner a consignment warehouse
-- belongs to (empty for the company's own stock).
CREATE TABLE OMA_LADU (
    LADU_ID         INTEGER NOT NULL,
    LADU_NIMI       VARCHAR(60) NOT NULL,
    AADRESS         VARCHAR(200),
    REALIS_PART_ID  INTEGER,
    CONSTRAINT PK_OMA_LADU PRIMARY KEY (LADU_ID)
);
CREATE GENERATOR GEN_OMA_LADU_ID;

-- Storage places inside a warehouse.
CREATE TABLE LAOKOHAD (
    LAOKOHT_ID    INTEGER NOT NULL,
    LADU_ID       INTEGER NOT NULL,
    LAOKOHT_KOOD  VARCHAR(30) NOT NULL,
    CONSTRAINT PK_LAOKOHAD PRIMARY KEY (LAOKOHT_ID),
    CONSTRAINT FK_LAOKOHAD_LADU FOREIGN KEY (LADU_ID) REFERENCES OMA_LADU (LADU_ID)
);
CREATE GENERATOR GEN_LAOKOHAD_ID;

-- Items. ART_ID is the item's code; LADUSTATUD 1: its stock is counted and
-- may not go below zero.
CREATE TABLE ARTIKKEL (
    ART_ID          VARCHAR(200) NOT NULL,
    NIMI            VARCHAR(200) NOT NULL,
    KULU_KONTO      VARCHAR(20),
    YHIK            VARCHAR(10),
    HULGI_PAK_KOOD  VARCHAR(10),
    KN_YHIK_KOOD    VARCHAR(10),
    KN_YHIK_KOEF    NUMERIC(18,6) DEFAULT 1,
    JOON_KOOD       VARCHAR(25),
    KM_ID           INTEGER,
    MYYGI_HIND      NUMERIC(18,4) DEFAULT 0,
    LADUSTATUD      SMALLINT DEFAULT 1 NOT NULL,
    LISAKULU_KONTO  VARCHAR(20),
    LISAKULU_OPT    SMALLINT DEFAULT 0,
    LISAKULU_POOL   SMALLINT DEFAULT 0,
    CONSTRAINT PK_ARTIKKEL PRIMARY KEY (ART_ID)
);
CREATE INDEX IX_ARTIKKEL_JOON_KOOD ON ARTIKKEL (JOON_KOOD);

-- Transaction processes (an order and the documents that follow it).
CREATE TABLE TEHING (
    TEHING_ID         INTEGER NOT NULL,
    TEHING_T_ID       SMALLINT,
    ALUS_TELL_TEG_NR  VARCHAR(25),
    CONSTRAINT PK_TEHING PRIMARY KEY (TEHING_ID)
);
CREATE GENERATOR GEN_TEHING_ID;

CREATE TABLE L_DOK_HEAD (
    L_DOK_HEAD_ID                      INTEGER NOT NULL,
    DOK_NR                             INTEGER,
    DOK_TYYP_KOOD                      CHAR(10),
    DOK_SEERIA                         INTEGER,
    VERSIOON                           INTEGER NOT NULL,
    STATE                              INTEGER,
    TEH_LIIK_KOOD                      CHAR(10),
    DOK_PEREKOND_ID                    INTEGER,
    DOK_TEG_NR                         VARCHAR(25),
    DOK_TEG_NIMI                       VARCHAR(50),
    SELGITUS                           VARCHAR(250),
    L_DOK_KIRJELDUS1                   BLOB SUB_TYPE TEXT,
    L_DOK_KIRJELDUS2                   BLOB SUB_TYPE TEXT,
    L_DOK_KIRJELDUS3                   BLOB SUB_TYPE TEXT,
    DOK_KUUP                           DATE,
    DOK_KUUP_2                         DATE,
    DOK_KUUP_3                         DATE,
    MAKSETAHTAEG                       DATE,
    MAKSUSTAMIS_KUUP                   DATE,
    TARNETAHTAEG                       DATE,
    KEHTIV_KUNI                        DATE,
    ALUSTAMISE_AEG                     TIMESTAMP,
    LOPETAMISE_AEG                     TIMESTAMP,
    MADE                               TIMESTAMP,
    MADE_BY                            VARCHAR(30),
    DELETED                            TIMESTAMP,
    DELETED_BY                         VARCHAR(30),
    PART_ID                            INTEGER,
    PART_KOHT_ID                       INTEGER,
    MAKSJA_PART_ID                     INTEGER,
    TRANSPORT_PART_ID                  INTEGER,
    ISIK_ID                            INTEGER,
    AGENT_ID                           INTEGER,
    TEOSTAJA_ID                        INTEGER,
    LAHTE_LADU                         INTEGER,
    SIHT_LADU                          INTEGER,
    STORAGE_WAREHOUSE_ID               INTEGER,
    STORAGE_ADDRESS_ID                 INTEGER,
    PV_ID                              INTEGER,
    PANK_ID                            INTEGER,
    MAKSE_T_ID                         INTEGER,
    TARNE_T_ID                         INTEGER,
    INCOTERM_KOOD                      VARCHAR(10),
    INCOTERM_KOHT                      VARCHAR(100),
    TRANSP_LIIK_ID                     INTEGER,
    ISTAT_TEH_LIIK_KOOD                VARCHAR(3),
    W_TRANSPORT_METHODS_ID             VARCHAR(20),
    TRANSPORT_NOTES                    VARCHAR(200),
    LOG_RING_KOOD                      VARCHAR(20),
    HK_ID                              INTEGER,
    LEPING_ID                          INTEGER,
    PROJEKT_ID                         INTEGER,
    OBJKL_KOOD                         VARCHAR(25),
    OBJKL_KOOD_2                       VARCHAR(25),
    OBJKL_KOOD_3                       VARCHAR(25),
    VAL_KOOD                           CHAR(3),
    PVAL_KOOD                          VARCHAR(3),
    VIITENUMBER                        VARCHAR(30),
    OSTU_VIIDE                         VARCHAR(30),
    AKTSIISI_STL_NR                    VARCHAR(25),
    END_TO_END_ID                      VARCHAR(35),
    PAYMENT_DESCR                      VARCHAR(100),
    MUUDAB_LADU                        INTEGER DEFAULT 1,
    MUUDAB_BRONNI                      INTEGER DEFAULT 0,
    TAHAB_LAEKUMIST                    INTEGER DEFAULT 1,
    TAHAB_TASUMIST                     INTEGER DEFAULT 0,
    YMARDA                             INTEGER DEFAULT 1,
    DOK_KMS_ERI                        SMALLINT DEFAULT 0,
    KAUBAD_KOKKU                       NUMERIC(18,4) DEFAULT 0,
    KAUBAD_KOKKU_VAL                   NUMERIC(18,4) DEFAULT 0,
    KAUBA_SOETUS                       NUMERIC(18,4) DEFAULT 0,
    SOETUSE_LISAKULUD                  NUMERIC(18,4) DEFAULT 0,
    SOETUSE_LISAKULUD_VAL              NUMERIC(18,4) DEFAULT 0,
    MUUD_LISAKULUD                     NUMERIC(18,4) DEFAULT 0,
    MUUD_LISAKULUD_VAL                 NUMERIC(18,4) DEFAULT 0,
    YLD_KULUD                          NUMERIC(18,4) DEFAULT 0,
    YLD_KULUD_VAL                      NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_TA                        NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_TA_VAL                    NUMERIC(18,4) DEFAULT 0,
    KAIBEMAKS                          NUMERIC(18,4) DEFAULT 0,
    KAIBEMAKS_VAL                      NUMERIC(18,4) DEFAULT 0,
    POORDKM                            NUMERIC(18,4) DEFAULT 0,
    POORDKM_VAL                        NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST                   NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST_VAL               NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST_KAIBEMAKS         NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST_KAIBEMAKS_VAL     NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST_POORDKM           NUMERIC(18,4) DEFAULT 0,
    KOKKU_KM_MAKSUST_POORDKM_VAL       NUMERIC(18,4) DEFAULT 0,
    KOKKU_KMGA                         NUMERIC(18,4) DEFAULT 0,
    KOKKU_KMGA_VAL                     NUMERIC(18,4) DEFAULT 0,
    YMARDUS                            NUMERIC(18,4) DEFAULT 0,
    YMARDUS_VAL                        NUMERIC(18,4) DEFAULT 0,
    KOIK_KOKKU                         NUMERIC(18,4) DEFAULT 0,
    KOIK_KOKKU_VAL                     NUMERIC(18,4) DEFAULT 0,
    DOK_TASUMISELE_KUULUB              NUMERIC(18,4) DEFAULT 0,
    DOK_TASUMISELE_KUULUB_VAL          NUMERIC(18,4) DEFAULT 0,
    SOODUSTUS                          NUMERIC(18,4) DEFAULT 0,
    ETTEMAKSU_PROTSENT                 NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS                           NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_VAL                       NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_LAEKUNUD                  NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_LAEKUNUD_VAL              NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_LAEKUNUD_KMTA             NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_LAEKUNUD_KMTA_VAL         NUMERIC(18,4) DEFAULT 0,
    ETTEMAKS_LAEKUNUD_KUUP             DATE,
    KLIENT_MAKSIS_VAL                  NUMERIC(18,4) DEFAULT 0,
    KLIENDILE_TAGASI_VAL               NUMERIC(18,4) DEFAULT 0,
    KAUBA_ALUSED                       NUMERIC(18,4) DEFAULT 0,
    KAUBA_KASTID                       NUMERIC(18,4) DEFAULT 0,
    KAUBA_KASTID_2                     NUMERIC(18,4) DEFAULT 0,
    KANDE_HEAD_ID                      INTEGER DEFAULT 0,
    RES_OPT                            INTEGER DEFAULT 0,
    RES_V_ID                           INTEGER,
    RES_LAEK_ID                        INTEGER,
    MASTER_DOK_ID                      INTEGER,
    KOONDAV_DOK                        INTEGER,
    KREDITEERITUD_ID                   INTEGER,
    SEOTUD_R_DOK                       INTEGER,
    ALUSDOK_ID                         INTEGER,
    ALUSDOK_KLASS                      INTEGER,
    TEHING_ID                          INTEGER,
    TEL_SEIS_NIMI                      VARCHAR(25),
    ALUS_TELL_TEG_NR                   VARCHAR(25),
    CONSTRAINT PK_L_DOK_HEAD PRIMARY KEY (L_DOK_HEAD_ID)
);

CREATE TABLE L_DOK_READ (
    L_DOK_READ_ID                      INTEGER NOT NULL,
    L_DOK_HEAD_ID                      INTEGER NOT NULL,
    REA_NR                             INTEGER,
    ART_ID                             VARCHAR(200),
    KOGUS                              NUMERIC(18,4) DEFAULT 0,
    KOGUS_2                            NUMERIC(18,4) DEFAULT 0,
    HIND                               NUMERIC(18,4) DEFAULT 0,
    HIND_VAL                           NUMERIC(18,4) DEFAULT 0,
    HIND_VAL_KM                        NUMERIC(18,4) DEFAULT 0,
    SOODUSTUS                          NUMERIC(18,4) DEFAULT 0,
    KOKKU                              NUMERIC(18,4) DEFAULT 0,
    KOKKU_VAL                          NUMERIC(18,4) DEFAULT 0,
    KOKKU_SOOD                         NUMERIC(18,4) DEFAULT 0,
    KOKKU_SOOD_VAL                     NUMERIC(18,4) DEFAULT 0,
    KOKKU_VAL_KM                       NUMERIC(18,4) DEFAULT 0,
    KOKKU_SOOD_VAL_KM                  NUMERIC(18,4) DEFAULT 0,
    HIND_MAX                           NUMERIC(18,4) DEFAULT 0,
    HIND_MAX_VAL                       NUMERIC(18,4) DEFAULT 0,
    KM_ID                              INTEGER,
    RIDA_KMS_ERI                       SMALLINT DEFAULT 0,
    KM_MAKSUST                         NUMERIC(18,4) DEFAULT 0,
    KM_MAKSUST_VAL                     NUMERIC(18,4) DEFAULT 0,
    ETTEM_KM_MAKSUST                   NUMERIC(18,4) DEFAULT 0,
    ETTEM_KM_MAKSUST_VAL               NUMERIC(18,4) DEFAULT 0,
    MAKSMATA_KM_MAKSUST                NUMERIC(18,4) DEFAULT 0,
    MAKSMATA_KM_MAKSUST_VAL            NUMERIC(18,4) DEFAULT 0,
    SOETUS_SISSE                       NUMERIC(18,4) DEFAULT 0,
    SOETUS_VALJA                       NUMERIC(18,4) DEFAULT 0,
    VIIMANE_OSTU_SOETUS                NUMERIC(18,4) DEFAULT 0,
    LAOJAAK                            NUMERIC(18,4) DEFAULT 0,
    SN_NUM                             VARCHAR(200),
    PARTII_TOOTM_AEG                   DATE,
    KOLBLIK_KUNI                       DATE,
    PARTII_EAN                         VARCHAR(25),
    PARTII_LISAINFO                    VARCHAR(300),
    SERIAL_NUMBER                      VARCHAR(40),
    ADDITIONAL_CODE                    VARCHAR(40),
    LISASTR                            VARCHAR(100),
    LISASTR2                           VARCHAR(100),
    NOTE                               VARCHAR(100),
    NOTED                              SMALLINT DEFAULT 0,
    STATE                              INTEGER,
    MUUDAB_LADU                        INTEGER,
    MUUDAB_BRONNI                      INTEGER,
    TAHAB_LAEKUMIST                    INTEGER,
    TAHAB_TASUMIST                     INTEGER,
    DOK_KUUP                           DATE,
    PART_ID                            INTEGER,
    LAHTE_LADU                         INTEGER,
    SIHT_LADU                          INTEGER,
    LAHTE_LADU_ERINEV                  SMALLINT DEFAULT 0,
    SIHT_LADU_ERINEV                   SMALLINT DEFAULT 0,
    KOONDATAV_DOK                      INTEGER,
    TELL_REA_NUM                       INTEGER,
    RIDA_LEPING_ID                     INTEGER,
    RIDA_PROJEKT_ID                    INTEGER,
    OBJKL_KOOD                         VARCHAR(25),
    OBJKL_KOOD_2                       VARCHAR(25),
    OBJKL_KOOD_3                       VARCHAR(25),
    TEGEVUSALA_KOOD                    VARCHAR(25),
    EMTAK_KOOD                         VARCHAR(25),
    MM_KOOD                            VARCHAR(20),
    ART_RIIGI_KOOD_P                   VARCHAR(10),
    ISTAT_TEH_LIIK_KOOD                VARCHAR(3),
    PARITOLU_PIIRKOND                  VARCHAR(60),
    TOOTM_VALJUND                      SMALLINT,
    HULGI_PAK_KOGUS                    NUMERIC(18,4) DEFAULT 0,
    NETOKAAL                           DOUBLE PRECISION,
    BRUTOKAAL                          DOUBLE PRECISION,
    CONSTRAINT PK_L_DOK_READ PRIMARY KEY (L_DOK_READ_ID),
    CONSTRAINT FK_L_DOK_READ_HEAD FOREIGN KEY (L_DOK_HEAD_ID) REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID) ON DELETE CASCADE
);
CREATE GENERATOR L_DOK_HEAD_ID_GEN;
CREATE GENERATOR L_DOK_READ_ID;
CREATE INDEX IX_L_DOK_HEAD_NR ON L_DOK_HEAD (DOK_TYYP_KOOD, DOK_NR);
CREATE INDEX IX_L_DOK_HEAD_KANNE ON L_DOK_HEAD (KANDE_HEAD_ID);
CREATE INDEX IX_L_DOK_READ_HEAD ON L_DOK_READ (L_DOK_HEAD_ID, REA_NR);
CREATE INDEX IX_L_DOK_READ_ART ON L_DOK_READ (ART_ID, STATE);

CREATE TABLE L_DOK_KM (
    L_DOK_KM_ID           INTEGER NOT NULL,
    L_DOK_HEAD_ID         INTEGER NOT NULL,
    KM_ID                 INTEGER,
    KM_KMS_ERI            SMALLINT DEFAULT 0,
    ALUNE_SUMMA           NUMERIC(18,4) DEFAULT 0,
    MAKSU_SUMMA           NUMERIC(18,4) DEFAULT 0,
    ETTEM_ALUNE_SUMMA     NUMERIC(18,4) DEFAULT 0,
    ETTEM_MAKSU_SUMMA     NUMERIC(18,4) DEFAULT 0,
    MAKSMATA_ALUNE_SUMMA  NUMERIC(18,4) DEFAULT 0,
    MAKSMATA_MAKSU_SUMMA  NUMERIC(18,4) DEFAULT 0,
    CONSTRAINT PK_L_DOK_KM PRIMARY KEY (L_DOK_KM_ID),
    CONSTRAINT FK_L_DOK_KM_HEAD FOREIGN KEY (L_DOK_HEAD_ID) REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID) ON DELETE CASCADE
);
CREATE GENERATOR L_DOK_KM_ID_GEN;

-- OMANIK_ID receives part of the extra costs of the cost document KULUDOK_ID.
CREATE TABLE L_LISA_KULUD (
    LISAK_ID                 INTEGER NOT NULL,
    OMANIK_ID                INTEGER NOT NULL,
    KULUDOK_ID               INTEGER,
    LISA_DOK_TEG_NIMI        VARCHAR(50),
    KULUDOK_LISAKULUD_KOKKU  NUMERIC(18,4) DEFAULT 0,
    LISA_SOETUSE_LISAKULUD   NUMERIC(18,4) DEFAULT 0,
    PART_ID                  INTEGER,
    CONSTRAINT PK_L_LISA_KULUD PRIMARY KEY (LISAK_ID),
    CONSTRAINT FK_L_LISA_KULUD_OMANIK FOREIGN KEY (OMANIK_ID) REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID) ON DELETE CASCADE
);
CREATE GENERATOR LISAK_ID_GEN;

CREATE TABLE L_DOK_SALDOD (
    L_DOK_SALDO_ID       INTEGER NOT NULL,
    L_DOK_HEAD_ID        INTEGER NOT NULL,
    SALDO_SELGITUS       VARCHAR(100) NOT NULL,
    SALDO_SELGITUS_2     VARCHAR(100),
    SALDO_SELGITUS_3     VARCHAR(100),
    SALDO_SUM_VAL        NUMERIC(18,4) NOT NULL,
    SALDO_VAL_KOOD       CHAR(3) NOT NULL,
    ALUS_ARVUTATUD_KUNI  DATE,
    CONSTRAINT PK_L_DOK_SALDOD PRIMARY KEY (L_DOK_SALDO_ID),
    CONSTRAINT FK_L_DOK_SALDOD_HEAD FOREIGN KEY (L_DOK_HEAD_ID) REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID) ON DELETE CASCADE
);
CREATE GENERATOR GEN_L_DOK_SALDOD_ID;

ALTER TABLE ATTD_L_DOK ADD CONSTRAINT FK_ATTD_L_DOK_HEAD FOREIGN KEY (L_DOK_HEAD_ID)
    REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID) ON DELETE CASCADE;
