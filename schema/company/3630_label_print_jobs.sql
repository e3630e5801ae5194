-- Item label print jobs: a stored list of items with the number of marking
-- labels each, made empty or from a stock document and printed later. Who
-- made and printed a job and when it was made are the database's to fill
-- (defaults and the trigger of routines/3630), never the program's. A job's
-- items go with it.
CREATE TABLE ART_PRN_JOB (
    ART_PRN_JOB_ID     INTEGER NOT NULL,
    ART_PRN_JOB_TITLE  VARCHAR(100),
    MADE               TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    MADE_BY            VARCHAR(30) DEFAULT CURRENT_USER,
    PRINTED            TIMESTAMP,
    PRINTED_BY         VARCHAR(30),
    L_DOK_HEAD_ID      INTEGER,
    CONSTRAINT PK_ART_PRN_JOB PRIMARY KEY (ART_PRN_JOB_ID)
);
CREATE GENERATOR GEN_ART_PRN_JOB_ID;
CREATE DESCENDING INDEX IDX_ART_PRN_JOB_MADE ON ART_PRN_JOB (MADE);

CREATE TABLE ART_PRN_JOB_ITEMS (
    ART_PRN_JOB_ITEMS_ID  INTEGER NOT NULL,
    ART_PRN_JOB_ID        INTEGER NOT NULL,
    ART_ID                VARCHAR(200) NOT NULL,
    PRINT_QTY             SMALLINT DEFAULT 1 NOT NULL,
    CONSTRAINT PK_ART_PRN_JOB_ITEMS PRIMARY KEY (ART_PRN_JOB_ITEMS_ID),
    CONSTRAINT FK_ART_PRN_JOB_ITEMS_JOB FOREIGN KEY (ART_PRN_JOB_ID) REFERENCES ART_PRN_JOB (ART_PRN_JOB_ID)
        ON DELETE CASCADE
);
CREATE GENERATOR GEN_ART_PRN_JOB_ITEMS_ID;
