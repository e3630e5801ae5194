-- "Demo OÜ" sick benefit: the certificate kinds' incapacity kinds, the pay
-- type of the voluntary part beside the compulsory one, and Mari Maasikas's
-- sick leave of October 2026 on two certificates, the second continuing
-- the first, handed to the employer on 1 December and to be compensated.
-- Its benefit is computed at the handing over (days 4-8 of the illness at
-- 70 % of her average calendar-day pay of June to November) onto an extra
-- card of December, the open period; the card is not made yet.
UPDATE HAIGUSLEHE_LIIGID SET HL_LIIK_TYYP = 0 WHERE KOOD = 'HAIGUS';
UPDATE HAIGUSLEHE_LIIGID SET HL_LIIK_TYYP = 2 WHERE KOOD = 'HOOLDUS';

INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, TOOTASU_LIIGID_PSEAD_KOOD)
    VALUES ('HAIGV', 'Haigushüvitis (vabatahtlik osa)', 'MUU');
UPDATE TOOTASU_LIIGID_SISE SET HAIGUSHYV_TASULIIK_V1_APM = 'HAIGV', HAIGUSHYV_TASULIIK_V2_YPM = 'HAIGV'
    WHERE TOOTASU_LIIGID_KOOD IN ('PALK', 'TKTASU');

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE ISIK INTEGER;
DECLARE VARIABLE HL INTEGER;
BEGIN
    SELECT ISIK_ID FROM ISIK WHERE ISIKUKOOD = '48501010003' INTO :ISIK;
    HL = GEN_ID(GEN_HAIGUSLEHED_ID, 1);
    INSERT INTO HAIGUSLEHED (HL_ID, ISIK_ID, HL_LIIK, HL_NR, HL_ALGUS, ESMANE_JARG, HL_KOMMENT, HL_TA_ESITATUD,
                             HL_TA_ESITATUD_KUUP, HL_MAKSTA_HAIGUSHYV, HL_VALJAST_KUUP)
        VALUES (:HL, :ISIK, 'HAIGUS', 'HL-2026-1005', '2026-10-05', 0, 'Gripp', 1, '2026-12-01', 1,
                '2026-10-09');
    INSERT INTO HAIGUSLEHE_READ (HL_RIDA_ID, HL_ID, HL_RIDA_ALGUS, HL_RIDA_LOPP)
        VALUES (GEN_ID(GEN_HAIGUSLEHE_READ_ID, 1), :HL, '2026-10-05', '2026-10-09');
    HL = GEN_ID(GEN_HAIGUSLEHED_ID, 1);
    INSERT INTO HAIGUSLEHED (HL_ID, ISIK_ID, HL_LIIK, HL_NR, HL_ALGUS, ESMANE_JARG, HL_KOMMENT, HL_TA_ESITATUD,
                             HL_TA_ESITATUD_KUUP, HL_MAKSTA_HAIGUSHYV, HL_VALJAST_KUUP)
        VALUES (:HL, :ISIK, 'HAIGUS', 'HL-2026-1010', '2026-10-10', 1, 'Gripp, jätkub', 1, '2026-12-01', 1,
                '2026-10-19');
    INSERT INTO HAIGUSLEHE_READ (HL_RIDA_ID, HL_ID, HL_RIDA_ALGUS, HL_RIDA_LOPP)
        VALUES (GEN_ID(GEN_HAIGUSLEHE_READ_ID, 1), :HL, '2026-10-10', '2026-10-19');
END^

SET TERM ; ^
