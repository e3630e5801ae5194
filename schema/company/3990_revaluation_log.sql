-- One line per currency revaluation run: the filters typed, how the run
-- ended and, when it made an entry, the entry's number and what the user
-- then did with it.
CREATE TABLE KORR_LOG (
    KORR_LOG_ID   INTEGER NOT NULL,
    MADE          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    MADE_BY       VARCHAR(63) DEFAULT CURRENT_USER,
    ALGUS_KUUP    VARCHAR(20),
    LOPU_KUUP     VARCHAR(20),
    KURSI_KUUP    VARCHAR(20),
    KONTO_NR      VARCHAR(10),
    ALLKONTO_NR   VARCHAR(20),
    VAL_KOOD      VARCHAR(3),
    KIRJELDUS     VARCHAR(200),
    TEHTUD_KANNE  INTEGER,
    CONSTRAINT PK_KORR_LOG PRIMARY KEY (KORR_LOG_ID)
);

CREATE SEQUENCE KORR_LOG_ID_GEN;
