-- The calculation card as a versioned document: a saved card is edited in
-- a new version (EDIT_PALGA_AK), deleted and restored (KUSTUTA_PALGA_AK);
-- its rows carry their own dimensions, base pay type and work unit, and its
-- totals per pay type (PALGA_AK_KOOND) follow the rows beside the totals
-- per currency. A card of a confirmed period is refused by the head's lock
-- trigger, so a refused change writes nothing.
ALTER TABLE PALGA_AK_HEAD ADD OBJKL_KOOD VARCHAR(20), ADD OBJKL_KOOD_2 VARCHAR(20), ADD OBJKL_KOOD_3 VARCHAR(20),
    ADD PROJEKT_ID INTEGER, ADD LEPING_ID INTEGER;

-- A null dimension of a row reads as the head's.
ALTER TABLE PALGA_AK_READ ADD KORDUB_PERIOODIDES SMALLINT DEFAULT 0, ADD TOOTASU_LIIK_ALUS CHAR(10),
    ADD OBJKL_KOOD VARCHAR(20), ADD OBJKL_KOOD_2 VARCHAR(20), ADD OBJKL_KOOD_3 VARCHAR(20), ADD PROJEKT_ID INTEGER,
    ADD LEPING_ID INTEGER, ADD TOO_YHIK_KOOD CHAR(10);

-- Work units done for a project, contract or dimension split a formula
-- into one card row per such group.
ALTER TABLE TEHTUD_TOOYHIKUID ADD PROJEKT_ID INTEGER, ADD OBJKL_KOOD VARCHAR(20), ADD OBJKL_KOOD_2 VARCHAR(20),
    ADD OBJKL_KOOD_3 VARCHAR(20);

ALTER TABLE PALGA_AK_KOOND ADD TOOTASU_LIIK_ALUS CHAR(10), ADD MAKSTUD_VAL NUMERIC(18,4) DEFAULT 0;
-- The foreign key to the head has its own index; a second one on the same
-- column only made every total row cost one more index entry.
DROP INDEX IX_PALGA_AK_KOOND_HEAD;
