-- "Demo OÜ" vacations: a year of confirmed monthly cards (October 2025 to
-- September 2026) for Mari Maasikas, Kalle Kivi and the fifth employee, so the
-- vacation status and the average pay have six months of base to show; the
-- suspension kinds' vacation flags; and Kalle Kivi's summer vacation
-- 06.07-19.07.2026 paid on an extra card of July.

UPDATE TL_PEATUMISE_LIIGID SET PEATAB_PUHKUSE = 0, KOGUB_PUHKUST = 1, LAHEB_PUHKUSEARVESTUSSE = 1,
    LAHEB_KESKMISE_ARVESTUSSE = 1 WHERE TL_PEAT_LIIK_KOOD = 'PUHKUS';
-- The sick-leave kind comes with the absences' demo rows; here only its
-- vacation flags.
UPDATE TL_PEATUMISE_LIIGID SET PEATAB_PUHKUSE = 1, KOGUB_PUHKUST = 1, LAHEB_PUHKUSEARVESTUSSE = 0,
    LAHEB_KESKMISE_ARVESTUSSE = 0 WHERE TL_PEAT_LIIK_KOOD = 'HAIGUS';
INSERT INTO TL_PEATUMISE_LIIGID (TL_PEAT_LIIK_KOOD, TL_PEAT_LIIK_NIMI, PEATAB_PUHKUSE, KOGUB_PUHKUST,
                                 LAHEB_PUHKUSEARVESTUSSE, LAHEB_KESKMISE_ARVESTUSSE)
    VALUES ('LAPS', 'Lapsehoolduspuhkus', 1, 0, 0, 0);

-- The totals per pay type get ids above any a hand-written row takes.
SET GENERATOR PALGA_AK_KOOND_ID_GEN TO 100000;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE ALGUS DATE;
DECLARE VARIABLE LOPP DATE;
DECLARE VARIABLE PER INTEGER;
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE IK INTEGER;
DECLARE VARIABLE PALK NUMERIC(18,2);
DECLARE VARIABLE RIDA INTEGER;
BEGIN
    -- Ids of their own above the demo's other payroll rows, the generators
    -- moved past them at the end.
    H = 1000;
    RIDA = 10000;
    M = 0;
    WHILE (M < 12) DO
    BEGIN
        ALGUS = DATEADD(M MONTH TO DATE '2025-10-01');
        LOPP = DATEADD(-1 DAY TO DATEADD(1 MONTH TO ALGUS));
        PER = 101 + M;
        INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_LOPETATUD)
            VALUES (:PER, :ALGUS, :LOPP, 0);
        FOR SELECT I_K_ID, IIF(I_K_ID = 1, 1850, IIF(I_K_ID = 4, 2480, 2170)) FROM ISIKUTE_POHI
            WHERE I_K_ID IN (1, 4, 5) INTO :IK, :PALK DO
        BEGIN
            H = H + 1;
            INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, STATE, KINNITATUD,
                                       KINNITAJA, MAKSTA_KUUP)
                VALUES (:H, :H, :PER, :IK, 1, 0, DATEADD(4 DAY TO :LOPP), 'DEMO',
                        DATEADD(10 DAY TO :LOPP));
            INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID,
                                       SELGITUS, KOGUS, SUMMA, VAL_KOOD)
                VALUES (:RIDA + 1, :H, 'PALK', 1, 'Kuupalk', 1, :PALK, 'EUR');
            -- The fifth employee also makes pieces, which count in the base.
            IF (IK = 5) THEN
                INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD,
                                           PALGA_VALEMID_ID, SELGITUS, KOGUS, SUMMA, VAL_KOOD)
                    VALUES (:RIDA + 2, :H, 'TKTASU', 3, 'Detailid', 60 + 5 * :M,
                            4.5 * (60 + 5 * :M), 'EUR');
            INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID,
                                       SELGITUS, KOGUS, SUMMA, VAL_KOOD)
                VALUES (:RIDA + 3, :H, 'TM', 2, 'Tulumaks', 1,
                        -ROUND((:PALK - 700) * 22 / 100, 2), 'EUR');
            EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :H;
            RIDA = RIDA + 3;
        END
        M = M + 1;
    END
    -- November's card of the demo's payroll keeps its totals per pay type too.
    EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU 1;
END^

-- Kalle Kivi's summer vacation of 14 days, paid on an extra card of July
-- from the vacation base of the six months before July: 14 880.00 over 173
-- days (181 less eight public holidays), × 14 = 1 204.16.
EXECUTE BLOCK AS
DECLARE VARIABLE PER INTEGER;
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE NR INTEGER;
BEGIN
    SELECT P_PER_ID FROM PALGA_PERIOODID WHERE P_PER_ALGUS = DATE '2026-07-01' INTO :PER;
    SELECT MAX(PALGA_AK_HEAD_ID) + 1 FROM PALGA_AK_HEAD INTO :H;
    NR = H;
    INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, STATE, KINNITATUD, KINNITAJA,
                               LISAKAART, P_PER_ALGUS_ERI, P_PER_LOPP_ERI, MAKSTA_KUUP)
        VALUES (:H, :NR, :PER, 4, 1, 0, '2026-07-02 09:00:00', 'DEMO', 1, '2026-07-06', '2026-07-19', '2026-07-02');
    INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, SELGITUS, SUMMA, VAL_KOOD,
                               MASINA_TEHTUD, TOOTASU_LIIK_ALUS)
        VALUES ((SELECT MAX(PALGA_AK_READ_ID) + 1 FROM PALGA_AK_READ), :H, 'PUHK', 'Suvepuhkus Avaldus 3/2026', 1204.16, 'EUR', 0, 'PALK');
    EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :H;
    INSERT INTO TEGELIK_PUHKUS (TEG_PUHKUS_ID, ISIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, TP_ALGUS, TP_LOPP, PALGA_AK_NR,
                                T_P_ALUS, T_P_KOMMENT)
        SELECT GEN_ID(GEN_TEGELIK_PUHKUS_ID, 1), ISIK_ID, 4, 'POHI', '2026-07-06', '2026-07-19', :NR,
               'Avaldus 3/2026', 'Suvepuhkus' FROM ISIKUTE_POHI WHERE I_K_ID = 4;
    INSERT INTO PUHKUSE_GRAAFIK (PUHKUSE_GRAAFIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, P_G_ALGUS, P_G_LOPP)
        VALUES (GEN_ID(GEN_PUHKUSE_GRAAFIK_ID, 1), 4, 'POHI', '2027-02-15', '2027-02-28');
END^

SET TERM ; ^

UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1, KINNITAJA = 'DEMO', KINNITATUD_AEG = DATEADD(5 DAY TO P_PER_LOPP)
    WHERE P_PER_ID BETWEEN 101 AND 112;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE N BIGINT;
BEGIN
    SELECT MAX(PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD INTO :N;
    EXECUTE STATEMENT 'SET GENERATOR PALGA_AK_HEAD_ID_GEN TO ' || N;
    EXECUTE STATEMENT 'SET GENERATOR PALGA_AK_NR_GEN TO ' || N;
    SELECT MAX(PALGA_AK_READ_ID) FROM PALGA_AK_READ INTO :N;
    EXECUTE STATEMENT 'SET GENERATOR PALGA_AK_READ_ID_GEN TO ' || N;
    EXECUTE STATEMENT 'SET GENERATOR PALGA_PERIOODID_ID_GEN TO 112';
END^
SET TERM ; ^
