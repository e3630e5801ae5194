-- Demo OÜ depreciated its fixed assets for 2026 month by month: the acts and
-- posted entries the depreciation run writes through 31.12.2026, so that a
-- run in January 2027 writes January's acts only. The laptop has an act a
-- month (straight line, 1800 at 33.3333 % by the days of the month); the van
-- had no odometer readings in 2026 and the forklift's frame depreciates at
-- no rate, so neither has an act, but the run has computed both to the
-- year's end. Each act row keeps the run's exact amount, its entry the act
-- rounded to the cent: origin 71, transaction type AMORT, "Kulum" to 5300
-- against the accumulated depreciation 1790. The keys come from the
-- generators, the entry numbers above every number in use.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE PROCEDURE AMORDI_AKT (PV_ID INTEGER, PV_KOMP_ID INTEGER, KUUP DATE, AMORT NUMERIC(18, 4),
                                  NIMI VARCHAR(100))
    AS
        DECLARE VARIABLE AKT_ID INTEGER;
        DECLARE VARIABLE HEAD_ID INTEGER;
        DECLARE VARIABLE KANDE_NR INTEGER;
        DECLARE VARIABLE MX INTEGER;
        DECLARE VARIABLE SUMMA NUMERIC(18, 2);
    BEGIN
        -- NUMERIC(18, 2) takes the act's amount rounded half away from zero.
        SUMMA = AMORT;
        HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
        KANDE_NR = GEN_ID(KANDE_NR_GEN, 1);
        SELECT MAX(H.KANDE_NR) FROM KANDE_HEAD H INTO :MX;
        IF (MX IS NOT NULL AND MX >= KANDE_NR) THEN
            KANDE_NR = GEN_ID(KANDE_NR_GEN, MX - KANDE_NR + 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK,
                                KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
            VALUES (:HEAD_ID, :KANDE_NR, 1, 0, :KUUP, :KUUP, 'MO', 'AMORT', 'Amortisatsioon ' || :NIMI, 'EUR',
                    'EUR', 71);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS,
                                OMA_RIIGI_KOOD, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '5300', :SUMMA, :SUMMA, 'EUR', 'EUR', 'Kulum ' || :NIMI,
                    'EE', 0, :KANDE_NR, :KUUP, :KUUP, 'MO', 'AMORT');
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS,
                                OMA_RIIGI_KOOD, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1790', :SUMMA, :SUMMA, 'EUR', 'EUR', 'Kulum ' || :NIMI,
                    'EE', 0, :KANDE_NR, :KUUP, :KUUP, 'MO', 'AMORT');
        AKT_ID = GEN_ID(GEN_PV_AKT_HEAD_ID, 1);
        INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, TEH_LIIK_KOOD,
                                 KANDE_HEAD_ID, PVAL_KOOD, PV_ARVELE_MAHA)
            VALUES (:AKT_ID, :KUUP, 4, :PV_ID, 'Arvutatud amort', 'AMORT', :HEAD_ID, 'EUR', 0);
        INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, AMORT, AMORT_RESURSIS,
                                 AMORT_RESURSIS_TEG)
            VALUES (GEN_ID(GEN_PV_AKT_READ_ID, 1), :AKT_ID, :PV_KOMP_ID, :AMORT, 0, 0);
    END
BEGIN
    -- A demo whose depreciation went on past 2025 (a run of its user) keeps
    -- what that run wrote.
    IF (EXISTS (SELECT 1 FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID IN (1, 2, 4530)
                    AND ARVUTATUD_KUNI IS DISTINCT FROM DATE '2025-12-31')
        OR EXISTS (SELECT 1 FROM PV_AKT_HEAD WHERE PV_ID IN (1, 2, 4530) AND PV_AKTI_LIIK = 4
                       AND DOK_KUUP > DATE '2025-12-31')) THEN
        EXIT;
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-01-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-02-28', 46.0274, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-03-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-04-30', 49.3150, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-05-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-06-30', 49.3150, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-07-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-08-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-09-30', 49.3150, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-10-31', 50.9589, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-11-30', 49.3150, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2026-12-31', 50.9589, 'Sülearvuti ThinkPad');
    -- The laptop, the van and the forklift's frame are computed up to the
    -- year's end, after the acts above were written, so none of them counts
    -- as changed since (the forklift's battery was written off in 2025).
    UPDATE POHIVARA_KOMPONENT SET ARVUTATUD_KUNI = DATE '2026-12-31', ARVUTAM_AEG = CURRENT_TIMESTAMP,
                                  VIIMATI_MUUDETUD_TEMP = NULL
        WHERE PV_KOMP_ID IN (1, 2, 4530);
END^
SET TERM ; ^
