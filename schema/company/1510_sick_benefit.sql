-- The employer-paid sick benefit of a company: what it pays beyond the
-- compulsory coefficients of its country's scheme (for the whole company or
-- for one person, per scheme range and validity), and what a sick-leave
-- certificate needs to be compensated on a calculation card.

-- A head is one setting: the company's general one (no person) or a
-- person's, over a validity that may be open at either end. The scheme and
-- its rows live in the central database.
CREATE TABLE H_HYVIT_KOEF_HEAD (
    H_HYVIT_KOEF_HEAD_ID  INTEGER NOT NULL,
    H_HYVIT_ARVUT_ID      INTEGER NOT NULL,
    I_K_ID                INTEGER,
    H_HYVIT_KOEF_ALUS     VARCHAR(100),
    KEHTIV_ALATES         DATE,
    KEHTIV_KUNI           DATE,
    CONSTRAINT PK_H_HYVIT_KOEF_HEAD PRIMARY KEY (H_HYVIT_KOEF_HEAD_ID),
    CONSTRAINT FK_H_HYVIT_KOEF_HEAD_IK FOREIGN KEY (I_K_ID) REFERENCES ISIKUTE_POHI (I_K_ID)
);
CREATE GENERATOR GEN_H_HYVIT_KOEF_HEAD_ID;

-- The coefficient to pay for one range of the scheme. The person, basis and
-- validity are copies of the head's taken when the row is made, so the sick
-- benefit reads the valid rows without the head.
CREATE TABLE H_HYVIT_KOEF (
    H_HYVIT_KOEF_ID       INTEGER NOT NULL,
    H_HYVIT_KOEF_HEAD_ID  INTEGER NOT NULL,
    H_HYVIT_ARVUT_R_ID    INTEGER NOT NULL,
    H_HYVIT_ARVUT_ID      INTEGER,
    PAEVATASU_KOEF_USE    NUMERIC(18,4) NOT NULL,
    I_K_ID                INTEGER,
    H_HYVIT_KOEF_ALUS     VARCHAR(100),
    KEHTIV_ALATES         DATE,
    KEHTIV_KUNI           DATE,
    CONSTRAINT PK_H_HYVIT_KOEF PRIMARY KEY (H_HYVIT_KOEF_ID),
    CONSTRAINT FK_H_HYVIT_KOEF_HEAD FOREIGN KEY (H_HYVIT_KOEF_HEAD_ID)
        REFERENCES H_HYVIT_KOEF_HEAD (H_HYVIT_KOEF_HEAD_ID) ON DELETE CASCADE,
    CONSTRAINT FK_H_HYVIT_KOEF_IK FOREIGN KEY (I_K_ID) REFERENCES ISIKUTE_POHI (I_K_ID)
);
CREATE GENERATOR GEN_H_HYVIT_KOEF_ID;
CREATE INDEX IX_H_HYVIT_KOEF_R ON H_HYVIT_KOEF (H_HYVIT_ARVUT_R_ID, I_K_ID);

-- Which certificates are compensated, why not, and the card that holds the
-- benefit (by number: a new version of the card keeps it).
ALTER TABLE HAIGUSLEHED
    ADD HL_MAKSTA_HAIGUSHYV SMALLINT DEFAULT 0,
    ADD HL_HAIGUSHYV_EI_POHJUS VARCHAR(100),
    ADD HL_PALGA_AK_NR INTEGER,
    ADD HL_VALJAST_KUUP DATE;

-- The kind of incapacity a certificate kind stands for: 0 sickness, 1
-- maternity, 2 care, 3 adoption. Only sickness is compensated by the
-- employer; a kind without it is never compensated.
ALTER TABLE HAIGUSLEHE_LIIGID ADD HL_LIIK_TYYP SMALLINT;

CREATE INDEX IX_HAIGUSLEHED_LOPP ON HAIGUSLEHED (ISIK_ID, HL_LOPP);


-- A work-unit row may repeat in every period (not with special dates or an
-- import behind it).
ALTER TABLE TEHTUD_TOOYHIKUID ADD TTY_KORDUB_PERIOODIDES SMALLINT DEFAULT 0;
