-- "Demo OÜ" keeps one till in the Viru shop on the shop's cash box, two
-- tasks of the demo user's agent (Demo Müügiagent, 20) and partners and a
-- contact person with birthdays around the turn of the year, so that the
-- birthdays report has something to list over the new year. The new
-- partners are neither customers nor suppliers, so the lists of those stay
-- as they were.

INSERT INTO KASSAAPARAADID (KASSA_AP_KOOD, KAUPLUSE_NIMI, KASSA_AP_KIRJELDUS, OMA_LADU_ID, KASSA_ID, HK_ID, VAL_KOOD,
                            YMARDUSTAPSUS, YMARDUSTAPSUSSULA, TEHLIIK_MYYK, LAEK_TEHLIIK, PEAKASSAST_SISSE_TEHLIIK,
                            RAHA_VALJA_TEHLIIK, ART_NIMI_MUUDETAV, ART_HIND_MUUDETAV, MAX_SOODUSTUS,
                            KINNITATUD_DOK_MUUDETAV_MIN, LUBA_KAARDI_TERM_MAKSE_KASITSI, LUBA_KAARDI_TEH_KASITSI_MUUTA)
    VALUES ('VIRU1', 'Viru pood', 'Kassa 1 ukse juures', 20, 2, 1, 'EUR', 0.010, 0.050, 'MYYK24', 'KSO', 'KSO', 'KVO',
            0, 0, 10.00, 15, 0, 0);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE VARIABLE JUKU INTEGER;
    DECLARE VARIABLE LIIS INTEGER;
    DECLARE VARIABLE ISIK INTEGER;
    DECLARE VARIABLE METS INTEGER;
BEGIN
    JUKU = NEXT VALUE FOR PART_ID_GEN;
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, EESNIMI, PERENIMI, SYNNI_PAEV, SYNNI_KUU, SYNNI_AASTA,
                         RIIGI_KOOD, KLIENT, JAEKLIENT, HANKIJA, AGENT_ID)
        VALUES (:JUKU, 1, 1, 'Juku Jõulu', 'Juku', 'Jõulu', 28, 12, 1979, 'EE', 0, 0, 0, 20);
    LIIS = NEXT VALUE FOR PART_ID_GEN;
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, EESNIMI, PERENIMI, SYNNI_PAEV, SYNNI_KUU, SYNNI_AASTA,
                         RIIGI_KOOD, KLIENT, JAEKLIENT, HANKIJA, AGENT_ID)
        VALUES (:LIIS, 1, 1, 'Liis Lume', 'Liis', 'Lume', 3, 1, 1990, 'EE', 0, 0, 0, 20);
    -- A company without an agent whose contact person is born on a leap day.
    METS = NEXT VALUE FOR PART_ID_GEN;
    INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, RIIGI_KOOD, KLIENT, HANKIJA)
        VALUES (:METS, 1, 0, 'Mets ja Meri', 'OÜ', 'EE', 0, 0);
    ISIK = NEXT VALUE FOR ISIK_ID_GEN;
    INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, SYNNI_PAEV, SYNNI_KUU, SYNNI_AASTA)
        VALUES (:ISIK, 'Paula', 'Liigpäev', 29, 2, 1988);
    INSERT INTO PART_KONT (PART_KONT_ID, PART_ID, ISIK_ID, JRK)
        VALUES (NEXT VALUE FOR GEN_PART_KONT_ID, :METS, :ISIK, 1);

    INSERT INTO PART_TODO (TODO_ID, KUUPAEV, TEEMA, TEHTUD, KOMMENT, AGENT_ID, PART_ID, KOOSTAJA_AGENT_ID, PARITOLU)
        VALUES (NEXT VALUE FOR GEN_PART_TODO_ID, '2027-01-05', 'Uue aasta hinnakiri', 0,
                'Saata uue aasta hinnakiri ja leppida kokku kohtumine.', 20, :JUKU, 20, NULL);
    INSERT INTO PART_TODO (TODO_ID, KUUPAEV, TEEMA, TEHTUD, KOMMENT, AGENT_ID, PART_ID, KOOSTAJA_AGENT_ID, PARITOLU)
        VALUES (NEXT VALUE FOR GEN_PART_TODO_ID, '2026-12-21', 'Jõulukaart', 1, 'Saadetud.', 20, 21, 20, NULL);
END^
SET TERM ; ^
