-- Demo OÜ depreciated its fixed assets for 2025 before it closed the year:
-- the acts and posted entries the depreciation run writes for the year, so
-- the next run starts on 01.01.2026, in the open period. The laptop has an
-- act a month from 15.01.2025 (straight line); the van only for the months
-- with odometer readings (September to November). Each act row keeps the
-- run's exact amount, its entry the amount rounded to cents on the running
-- total, as the run posts it: origin 71, transaction type AMORT, "Kulum"
-- to 5300 against the accumulated depreciation 1790. The keys come from the
-- generators, the entry numbers above every number in use.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE PROCEDURE AMORDI_AKT (PV_ID INTEGER, PV_KOMP_ID INTEGER, KUUP DATE, AMORT NUMERIC(18, 4),
                                  AMORT_RESURSIS NUMERIC(18, 4), SUMMA NUMERIC(18, 2), NIMI VARCHAR(100))
    AS
        DECLARE VARIABLE AKT_ID INTEGER;
        DECLARE VARIABLE HEAD_ID INTEGER;
        DECLARE VARIABLE KANDE_NR INTEGER;
        DECLARE VARIABLE MX INTEGER;
    BEGIN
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
            VALUES (GEN_ID(GEN_PV_AKT_READ_ID, 1), :AKT_ID, :PV_KOMP_ID, :AMORT, :AMORT_RESURSIS, :AMORT_RESURSIS);
    END
BEGIN
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-01-31', 27.9452, 0, 27.95, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-02-28', 46.0274, 0, 46.02, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-03-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-04-30', 49.3150, 0, 49.32, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-05-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-06-30', 49.3150, 0, 49.31, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-07-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-08-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-09-30', 49.3150, 0, 49.31, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-10-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-11-30', 49.3150, 0, 49.32, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(1, 1, '2025-12-31', 50.9589, 0, 50.96, 'Sülearvuti ThinkPad');
    EXECUTE PROCEDURE AMORDI_AKT(2, 2, '2025-09-30', 245.1600, 2270, 245.16, 'Pakiauto');
    EXECUTE PROCEDURE AMORDI_AKT(2, 2, '2025-10-31', 276.4800, 2560, 276.48, 'Pakiauto');
    EXECUTE PROCEDURE AMORDI_AKT(2, 2, '2025-11-30', 251.6400, 2330, 251.64, 'Pakiauto');
END^
SET TERM ; ^

-- Both components are computed up to the year's end (the van's December
-- had no reading): computed after the acts above were written, so none of
-- them counts as changed since.
UPDATE POHIVARA_KOMPONENT SET ARVUTATUD_KUNI = '2025-12-31', ARVUTAM_AEG = CURRENT_TIMESTAMP,
                              VIIMATI_MUUDETUD_TEMP = NULL
    WHERE PV_KOMP_ID IN (1, 2);
