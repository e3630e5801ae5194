-- Period locks per company and module (0 finance, 1 warehouse, 2 payroll,
-- 3 fixed assets). Rows are written only through FIR_LUKK_INS_UPD, which
-- checks the caller's right itself: the client's check is a convenience.
CREATE EXCEPTION E_ZQ_OIGUSED 'Kasutajaõigused puuduvad!';

CREATE EXCEPTION E_ZQ_LUKK 'Perioodi lukustus ei ole lubatud';
CREATE TABLE FIR_LUKK (
    FIR_KOOD    CHAR(5) NOT NULL,
    MOODULI_ID  SMALLINT NOT NULL,
    LUKUS_KUNI  DATE,
    MADE_BY     VARCHAR(63),
    MADE        TIMESTAMP,
    SELGITUS    VARCHAR(255),
    CONSTRAINT PK_FIR_LUKK PRIMARY KEY (FIR_KOOD, MOODULI_ID),
    CONSTRAINT FK_FIR_LUKK_FIR FOREIGN KEY (FIR_KOOD) REFERENCES FIRMAD (FIR_KOOD) ON DELETE CASCADE,
    CONSTRAINT CHK_FIR_LUKK_MOODUL CHECK (MOODULI_ID BETWEEN 0 AND 3)
);
