-- A running transaction (one deal) knows its partner and location, its state
-- name and whether it is finished; the states a payment term's documents may
-- take are kept as a list of their own; an open debt also carries what is
-- left uncovered of a prepayment the document expects.
ALTER TABLE TEHING
    ADD SEISUND           VARCHAR(25),
    ADD PART_ID           INTEGER,
    ADD PART_KOHT_ID      INTEGER,
    ADD TEHING_LOPETATUD  SMALLINT DEFAULT 0 NOT NULL;

CREATE TABLE MAKSE_T_SEISUNDID (
    SEISUND_ID    INTEGER NOT NULL,
    SEISUND_NIMI  VARCHAR(25) NOT NULL,
    CONSTRAINT PK_MAKSE_T_SEISUNDID PRIMARY KEY (SEISUND_ID)
);
CREATE GENERATOR GEN_MAKSE_T_SEISUNDID_ID;

ALTER TABLE RES_VOLAD ADD ETTEM_OOTUS_KATMATA NUMERIC(18,4) DEFAULT 0 NOT NULL;
CREATE INDEX IX_L_DOK_HEAD_TEHING ON L_DOK_HEAD (TEHING_ID);
