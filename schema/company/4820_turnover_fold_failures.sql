-- The turnover fold that a posting commit runs is best-effort: a fold that
-- fails leaves its rows to the next one and never stops the commit. Every
-- such failure is written here (which table's fold, the committing
-- transaction's turnover number, the engine's error code and state, who
-- committed), so a fold that keeps failing shows instead of only making the
-- turnover slower to read.
CREATE TABLE KONTO_KAIBED_KOONDA_VEAD (
    AEG            TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    TABEL          VARCHAR(20) NOT NULL,
    TRANS_ID       BIGINT,
    VIGA_GDSCODE   INTEGER,
    VIGA_SQLSTATE  CHAR(5),
    KASUTAJA       VARCHAR(63)
);

GRANT SELECT ON KONTO_KAIBED_KOONDA_VEAD TO ROLE REZUZO;
GRANT SELECT ON KONTO_KAIBED_KOONDA_VEAD TO ROLE ACCOUNTANT;
GRANT SELECT ON KONTO_KAIBED_KOONDA_VEAD TO ROLE SISSELOGIJA;
GRANT SELECT ON KONTO_KAIBED_KOONDA_VEAD TO ROLE LUGEJA;
