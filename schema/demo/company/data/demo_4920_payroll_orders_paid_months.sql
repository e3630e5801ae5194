-- "Demo OÜ" paid its people every month: the confirmed cards of October
-- 2025 to September 2026 (the monthly salaries and Kalle Kivi's July
-- vacation) are paid by payroll orders on their pay dates, by bank
-- transfer, each order paying every summary row of its card, so that the
-- card's net pay is what went out, the bank statement of the month the
-- payout document. Only the warehouse man's September sick benefit stays to
-- pay. The orders were made the day before their pay date; they are not
-- confirmed, as their entries are not in the demo's journal. A confirmed
-- period takes no new order, so each period is opened for them and
-- confirmed again as it was.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE PER INTEGER;
DECLARE VARIABLE LOPETATUD SMALLINT;
DECLARE VARIABLE KINNITAJA VARCHAR(31);
DECLARE VARIABLE AEG TIMESTAMP;
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE IK INTEGER;
DECLARE VARIABLE MAKSTA DATE;
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE BRUTO NUMERIC(18,4);
DECLARE VARIABLE KINNI NUMERIC(18,4);
DECLARE VARIABLE NETO NUMERIC(18,4);
DECLARE VARIABLE TM NUMERIC(18,4);
BEGIN
    H = 2600;
    FOR SELECT P.P_PER_ID, P.P_PER_LOPETATUD, P.KINNITAJA, P.KINNITATUD_AEG FROM PALGA_PERIOODID P
        WHERE P.P_PER_ID BETWEEN 101 AND 112 ORDER BY P.P_PER_ID INTO :PER, :LOPETATUD, :KINNITAJA, :AEG
    DO BEGIN
        IF (LOPETATUD = 1) THEN
            UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0 WHERE P_PER_ID = :PER;
        FOR SELECT A.PALGA_AK_HEAD_ID, A.PALGA_AK_NR, A.I_K_ID, A.MAKSTA_KUUP FROM PALGA_AK_HEAD A
            WHERE A.P_PER_ID = :PER AND A.STATE = 0 AND A.KINNITATUD IS NOT NULL AND A.PALGA_AK_HEAD_ID <> 990
                AND NOT EXISTS (SELECT 1 FROM PALGAORDERI_READ R WHERE R.PALGA_AK_NR = A.PALGA_AK_NR)
            ORDER BY A.MAKSTA_KUUP, A.I_K_ID, A.PALGA_AK_HEAD_ID INTO :AK, :NR, :IK, :MAKSTA
        DO BEGIN
            SELECT COALESCE(SUM(IIF(ARVESTATUD_VAL > 0, ARVESTATUD_VAL, 0)), 0),
                   COALESCE(-SUM(IIF(ARVESTATUD_VAL < 0, ARVESTATUD_VAL, 0)), 0),
                   COALESCE(-SUM(IIF(TOOTASU_LIIGID_KOOD = 'TM', ARVESTATUD_VAL, 0)), 0)
                FROM PALGA_AK_KOOND WHERE PALGA_AK_HEAD_ID = :AK INTO :BRUTO, :KINNI, :TM;
            NETO = BRUTO - KINNI;
            H = H + 1;
            INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, DOK_KUUP,
                                          MAKSTA_KUUP, MAKSE_KUUP, MAKSE_SEISUND, MAKSE_YLEK_SULAS, VM_DOK_NIMI,
                                          VM_DOK_NR, VM_DOK_KUUP, VAL_KOOD, MAKSUD_MVT_REA_KAUPA, VERSIOON, STATE,
                                          MADE, MADE_BY)
                VALUES (:H, :H, :PER, :IK, :MAKSTA, :MAKSTA, :MAKSTA, 2, 0,
                        'Pangaväljavõte', EXTRACT(YEAR FROM :MAKSTA) || '-' ||
                        LPAD(EXTRACT(MONTH FROM :MAKSTA), 2, '0'), :MAKSTA, 'EUR', 0, 1, 0,
                        DATEADD(-1 DAY TO CAST(:MAKSTA AS TIMESTAMP)), 'DEMO');
            -- Every summary row of the card, as "kõik" of the order window pays it.
            INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD,
                                          TOOTASU_LIIK_ALUS, SUM_VAL, PALGA_AK_NR, SUM_PALGA_AK_VAL,
                                          PALGA_AK_VAL_KOOD, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, PROJEKT_ID,
                                          LEPING_ID, MAKSUVABA_TULU_R)
                SELECT GEN_ID(PALGAORDERI_READ_ID_GEN, 1), :H, K.TOOTASU_LIIGID_KOOD, K.TOOTASU_LIIK_ALUS,
                       K.ARVESTATUD_VAL, :NR, K.ARVESTATUD_VAL, K.VAL_KOOD, K.OBJKL_KOOD, K.OBJKL_KOOD_2,
                       K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID, 0
                FROM PALGA_AK_KOOND K WHERE K.PALGA_AK_HEAD_ID = :AK ORDER BY K.PALGA_AK_KOOND_ID;
            -- The income tax the card withheld.
            IF (TM <> 0) THEN
                INSERT INTO PALGAORDERI_MAKSUD (PALGAORDERI_MAKSUD_ID, PALGAORDERI_HEAD_ID, ML_KOOD, SUM_VAL)
                    VALUES (GEN_ID(PALGAORDERI_MAKSUD_ID_GEN, 1), :H, 'TM', :TM);
            -- The card's income tax used the 700 of the tax-free income.
            UPDATE PALGAORDERI_HEAD SET TASUD_KOKKU = :BRUTO, MAKSUVABA_TULU = IIF(:TM <> 0, 700, 0),
                                        KINNIPEETUD_MAKSUD = :KINNI, KINNIPIDAMISED_KOKKU = 0, VALJA_MAKSTA = :NETO
                WHERE PALGAORDERI_HEAD_ID = :H;
        END
        IF (LOPETATUD = 1) THEN
            UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1, KINNITAJA = :KINNITAJA, KINNITATUD_AEG = :AEG
                WHERE P_PER_ID = :PER;
    END
END^
SET TERM ; ^
