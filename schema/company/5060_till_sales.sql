-- The sales the shops' tills record, a row per item sold: the till programs
-- write them, and "Tee kassamüükidest laodokumendid" turns the ones not yet
-- in a stock document into sales documents, stamping each sale with the
-- document it went into (emptied again when that document is removed, so
-- that its sales are made anew). HIND is the unit price without VAT in the
-- till's currency, KM_ID the VAT rate the till charged.
CREATE TABLE KASSA_MYYGID (
    KASSA_MYYK_ID  INTEGER NOT NULL,
    KASSA_AP_KOOD  CHAR(10) NOT NULL,
    TSEKI_NR       VARCHAR(20),
    MYYGI_AEG      TIMESTAMP NOT NULL,
    ART_ID         VARCHAR(200) NOT NULL,
    KOGUS          NUMERIC(18,4) NOT NULL,
    HIND           NUMERIC(18,4) NOT NULL,
    KM_ID          INTEGER,
    L_DOK_HEAD_ID  INTEGER,
    CONSTRAINT PK_KASSA_MYYGID PRIMARY KEY (KASSA_MYYK_ID),
    CONSTRAINT FK_KASSA_MYYGID_KASSA FOREIGN KEY (KASSA_AP_KOOD) REFERENCES KASSAAPARAADID (KASSA_AP_KOOD)
        ON UPDATE CASCADE,
    CONSTRAINT FK_KASSA_MYYGID_ART FOREIGN KEY (ART_ID) REFERENCES ARTIKKEL (ART_ID) ON UPDATE CASCADE,
    CONSTRAINT FK_KASSA_MYYGID_KM FOREIGN KEY (KM_ID) REFERENCES KM_MAARAD (KM_ID),
    CONSTRAINT FK_KASSA_MYYGID_DOK FOREIGN KEY (L_DOK_HEAD_ID) REFERENCES L_DOK_HEAD (L_DOK_HEAD_ID)
        ON DELETE SET NULL
);

CREATE GENERATOR GEN_KASSA_MYYGID_ID;
CREATE INDEX IX_KASSA_MYYGID_AEG ON KASSA_MYYGID (MYYGI_AEG);

CREATE EXCEPTION E_KASSAMYYK 'Kassamüükidest ei saa laodokumente teha';
