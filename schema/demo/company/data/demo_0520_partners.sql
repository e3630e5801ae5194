-- Demo data of "Demo OÜ": the demo user's own sales agent and a private
-- customer with a personal code whose card shows the person data (its
-- registry code is filled from the personal code when the card is saved).

INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD, E_POST, TEL, SYSNIMI, KLIENT, HANKIJA)
    VALUES (20, 2, 1, 'Demo Müügiagent', 'EE', 'myyk@demo.example', '+372 600 9000', 'DEMO', 0, 0);
INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, EESNIMI, PERENIMI, ISIKUKOOD, SYNNI_PAEV,
                     SYNNI_KUU, SYNNI_AASTA, RIIGI_KOOD, AADR, E_POST, KLIENT, JAEKLIENT, HANKIJA, AGENT_ID,
                     SUHTLUSKEEL)
    VALUES (21, 1, 1, 'Mari Maasikas', 'Mari', 'Maasikas', '48512240012', 24, 12, 1985, 'EE',
            'Tähe 4-12, 50103 Tartu', 'mari.maasikas@example.com', 1, 1, 0, 20, 'Eesti');
SET GENERATOR PART_ID_GEN TO 21;
