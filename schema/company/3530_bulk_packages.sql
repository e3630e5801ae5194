-- Bulk package kinds the item card refers to (ARTIKKEL.HULGI_PAK_KOOD): a
-- code the user types and a name. The code may be renamed in place; items
-- keep the code they carry, so no reference ties them to this table.
CREATE TABLE HULGIPAKEND (
    HULGI_PAK_KOOD  VARCHAR(20) NOT NULL,
    HULGI_PAK_NIMI  VARCHAR(100),
    CONSTRAINT PK_HULGIPAKEND PRIMARY KEY (HULGI_PAK_KOOD)
);
