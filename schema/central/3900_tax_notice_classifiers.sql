-- What a tax notice reads from the tax classifiers: the collector of a
-- tax-kind group with its payment deadline, the four account sets of the
-- collector (tax and interest, local number and IBAN), the explanation a
-- payment order carries, the names in the second language, the journal
-- account lists each amount of a tax kind is summed from per chart kind,
-- and the collectors' prepayment accounts.

ALTER TABLE MAKSU_LIIGI_GR
    ADD ML_GR_NIMI_2       VARCHAR(150),
    ADD ML_GR_MK_SELGITUS  VARCHAR(100),
    ADD KOGUJA_NIMI        VARCHAR(150),
    ADD MAKSUAEG           VARCHAR(50),
    ADD KONTO_1            VARCHAR(30),
    ADD IBAN_KONTO_1       VARCHAR(34),
    ADD VIIVISE_KONTO_1    VARCHAR(30),
    ADD VIIVISE_IBAN_1     VARCHAR(34),
    ADD KONTO_2            VARCHAR(30),
    ADD IBAN_KONTO_2       VARCHAR(34),
    ADD VIIVISE_KONTO_2    VARCHAR(30),
    ADD VIIVISE_IBAN_2     VARCHAR(34),
    ADD KONTO_3            VARCHAR(30),
    ADD IBAN_KONTO_3       VARCHAR(34),
    ADD VIIVISE_KONTO_3    VARCHAR(30),
    ADD VIIVISE_IBAN_3     VARCHAR(34),
    ADD KONTO_4            VARCHAR(30),
    ADD IBAN_KONTO_4       VARCHAR(34),
    ADD VIIVISE_KONTO_4    VARCHAR(30),
    ADD VIIVISE_IBAN_4     VARCHAR(34);

ALTER TABLE MAKSU_LIIGID
    ADD ML_NIMI_2  VARCHAR(150),
    ADD MM_KOOD    VARCHAR(10);

-- Amount kinds: 0 debit less credit, 1 debit, 2 credit, 3 credit less
-- debit, 4 debit negated, 5 credit negated.
ALTER TABLE MAKSU_LIIGI_ARVUTUS
    ADD KPLAAN_ID            VARCHAR(10),
    ADD KONTOD_PER           VARCHAR(250),
    ADD D_K_PER              SMALLINT DEFAULT 0,
    ADD KONTOD_KOKKU         VARCHAR(250),
    ADD D_K_KOKKU            SMALLINT DEFAULT 0,
    ADD KONTOD_INTR_KOKKU    VARCHAR(250),
    ADD D_K_INTR_KOKKU       SMALLINT DEFAULT 0,
    ADD KONTOD_KOKKU_2       VARCHAR(250),
    ADD D_K_KOKKU_2          SMALLINT DEFAULT 0,
    ADD KONTOD_INTR_KOKKU_2  VARCHAR(250),
    ADD D_K_INTR_KOKKU_2     SMALLINT DEFAULT 0;

ALTER TABLE MAKSU_ETTEM_ARVUT
    ADD MAKSUKOGUJA_NIMI  VARCHAR(150),
    ADD KONTOD            VARCHAR(100),
    ADD D_K               SMALLINT DEFAULT 0;
