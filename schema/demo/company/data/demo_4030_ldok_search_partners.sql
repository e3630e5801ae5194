-- Customers of "Demo OÜ" that take their invoices by e-mail, so that the
-- stock-document search's "Saada" has someone to mail: one with an invoice
-- address of its own (two addresses), one with only its general address.
-- They take the next ids of the partner generator.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE PART_ID INTEGER;
BEGIN
    PART_ID = GEN_ID(PART_ID_GEN, 1);
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, RIIGI_KOOD, E_POST,
                         ARVE_EPOSTIGA, ARVE_EPOST, KLIENT, HANKIJA)
        VALUES (:PART_ID, 1, 0, 'Kirja Kontor', 'OÜ', 'KKONTOR', 'EE', 'info@kirjakontor.example',
                1, 'arved@kirjakontor.example; raamatupidamine@kirjakontor.example', 1, 0);
    PART_ID = GEN_ID(PART_ID_GEN, 1);
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, RIIGI_KOOD, E_POST,
                         ARVE_EPOSTIGA, KLIENT, HANKIJA)
        VALUES (:PART_ID, 1, 0, 'Paberipood', 'AS', 'PPOOD', 'EE', 'arved@paberipood.example',
                1, 1, 0);
END^
SET TERM ; ^
