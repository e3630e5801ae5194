-- The e-mail templates of stock documents: a subject and a text per language
-- (own, second, third) and, where they differ, for partners that are private
-- persons. A transaction type names its template in TEH_LIIK.E_KIRJA_VORM_ID
-- (at most one); removing a template unbinds its types. A template with a
-- user is offered only to that database user; SAAJA_E_POST, when given,
-- replaces the partner's address.
CREATE TABLE E_KIRJA_VORMID (
    E_KIRJA_VORM_ID        INTEGER NOT NULL,
    E_KIRJA_VORM_NIMI      VARCHAR(100) NOT NULL,
    KASUTA_VAIKIMISI       SMALLINT DEFAULT 0 NOT NULL,
    KASUTA_MASS_SAATMISEL  SMALLINT DEFAULT 0 NOT NULL,
    E_KIRJA_VORM_AKTIIVNE  SMALLINT DEFAULT 1 NOT NULL,
    E_KIRJA_VORM_KASUTAJA  VARCHAR(30),
    SAAJA_E_POST           VARCHAR(70),
    KIRJA_PEALKIRI         VARCHAR(100),
    KIRJA_PEALKIRI_2       VARCHAR(100),
    KIRJA_PEALKIRI_3       VARCHAR(100),
    TEKST_KIRJAL           VARCHAR(1000),
    TEKST_KIRJAL_2         VARCHAR(1000),
    TEKST_KIRJAL_3         VARCHAR(1000),
    KIRJA_PEALKIRI_ERA     VARCHAR(100),
    KIRJA_PEALKIRI_ERA_2   VARCHAR(100),
    KIRJA_PEALKIRI_ERA_3   VARCHAR(100),
    TEKST_KIRJAL_ERA       VARCHAR(1000),
    TEKST_KIRJAL_ERA_2     VARCHAR(1000),
    TEKST_KIRJAL_ERA_3     VARCHAR(1000),
    MADE                   TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    MADE_BY                VARCHAR(30) DEFAULT CURRENT_USER,
    LAST_MOD               TIMESTAMP,
    LAST_MOD_BY            VARCHAR(30),
    CONSTRAINT PK_E_KIRJA_VORMID PRIMARY KEY (E_KIRJA_VORM_ID),
    CONSTRAINT CHK_E_KIRJA_VORMID_FLAGS CHECK (KASUTA_VAIKIMISI IN (0, 1) AND KASUTA_MASS_SAATMISEL IN (0, 1)
                                               AND E_KIRJA_VORM_AKTIIVNE IN (0, 1))
);

CREATE GENERATOR GEN_E_KIRJA_VORMID_ID;

-- The column came before its table: ids it may hold name no template.
UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = NULL WHERE E_KIRJA_VORM_ID IS NOT NULL;

ALTER TABLE TEH_LIIK ADD CONSTRAINT FK_TEH_LIIK_E_KIRJA_VORM FOREIGN KEY (E_KIRJA_VORM_ID)
    REFERENCES E_KIRJA_VORMID (E_KIRJA_VORM_ID) ON DELETE SET NULL;
