-- Every confirmed stock invoice of "Demo OÜ" whose type posts gets the entry
-- its type's posting description gives, as the stock-document engine makes
-- it at the confirm (the documents were written without one):
--   purchase ("Laoost 24%"): the goods on 1400, the payable on 2000 on the
--     supplier's sub-account with the invoice as a new reference, the input
--     VAT of every row on 1260 with its rate's code;
--   sale ("Laomüük 24%", "Laomüük EL-i"): the receivable on 1200 on the
--     buyer's sub-account with the invoice as a new reference, every row's
--     revenue on its item class's account with its rate's code (a zero-rated
--     supply to another member state on the EU revenue account: 4010 for
--     stocked goods, 4020 for services, of the EU sale's own description),
--     the cost of the goods that left the stock (5000 against 1400) and every
--     row's VAT on 2260 with its rate's code; the EU sale's receivable
--     carries the buyer's country, as its description gives, and so does a
--     receivable on the buyer's sub-account, as the journal takes the
--     country of a sub-account's partner;
--   the cents between the rows' VAT and the document's on the VAT account.
-- The item classes are the demo chart's (central database): "Kaubad" (the
-- default of stocked items) 4000/5000/1400, "Teenused" 4000/5100.
-- An invoice reference is named by the sub-account and the document number,
-- or by the number alone where the partner has no sub-account there.

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE ID INTEGER;
DECLARE VARIABLE KONT INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE KUUP DATE;
DECLARE VARIABLE MAKSE DATE;
DECLARE VARIABLE TYYP VARCHAR(10);
DECLARE VARIABLE LIIK VARCHAR(10);
DECLARE VARIABLE PART INTEGER;
DECLARE VARIABLE MTAMVV INTEGER;
DECLARE VARIABLE KOIK NUMERIC(18,4);
DECLARE VARIABLE NETO NUMERIC(18,4);
DECLARE VARIABLE PKONTO VARCHAR(10);
DECLARE VARIABLE KMKONTO VARCHAR(10);
DECLARE VARIABLE TEKST VARCHAR(250);
DECLARE VARIABLE AK INTEGER;
DECLARE VARIABLE A INTEGER;
DECLARE VARIABLE H INTEGER;
DECLARE VARIABLE ART VARCHAR(80);
DECLARE VARIABLE SOOD NUMERIC(18,4);
DECLARE VARIABLE MAKSUST NUMERIC(18,4);
DECLARE VARIABLE SOETUS NUMERIC(18,4);
DECLARE VARIABLE KM_ID INTEGER;
DECLARE VARIABLE KM_KOOD VARCHAR(10);
DECLARE VARIABLE MAAR NUMERIC(9,2);
DECLARE VARIABLE KLASS INTEGER;
DECLARE VARIABLE LADUSTATUD INTEGER;
DECLARE VARIABLE TULU VARCHAR(10);
DECLARE VARIABLE TULU_TEKST VARCHAR(250);
DECLARE VARIABLE KM NUMERIC(18,4);
DECLARE VARIABLE VAHE NUMERIC(18,4);
BEGIN
    FOR SELECT H.L_DOK_HEAD_ID, T.KONT_ID, H.DOK_NR, H.DOK_KUUP, COALESCE(H.MAKSETAHTAEG, H.DOK_KUUP),
               H.DOK_TYYP_KOOD, H.TEH_LIIK_KOOD, H.PART_ID, COALESCE(TT.MTAMVV, 0), H.KOIK_KOKKU_VAL,
               H.KOKKU_KM_TA_VAL
        FROM L_DOK_HEAD H
        JOIN TEH_LIIK T ON T.TEH_LIIK_KOOD = H.TEH_LIIK_KOOD AND T.DOK_TYYP_KOOD = H.DOK_TYYP_KOOD
        LEFT JOIN TARNE_T TT ON TT.TARNE_T_ID = H.TARNE_T_ID
        WHERE H.STATE = 0 AND T.KONT_ID IN (1001, 1002, 5201)
          AND NOT EXISTS (SELECT 1 FROM KANDE_HEAD K WHERE K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0)
        ORDER BY H.L_DOK_HEAD_ID
        INTO :ID, :KONT, :NR, :KUUP, :MAKSE, :TYYP, :LIIK, :PART, :MTAMVV, :KOIK, :NETO
    DO
    BEGIN
        IF (KONT = 1002) THEN
        BEGIN
            PKONTO = '2000';
            KMKONTO = '1260';
            TEKST = 'Ostuarve ' || NR;
        END
        ELSE
        BEGIN
            PKONTO = '1200';
            KMKONTO = '2260';
            TEKST = 'Müügiarve ' || NR;
        END
        AK = NULL;
        SELECT FIRST 1 V.ALLKONTO_NR FROM PART_AK_VAST V
            JOIN KONTOPLAAN K ON K.AKG_ID = V.AKG_ID
            JOIN ALLKONTOD S ON S.KONTO_NR = K.KONTO_NR AND S.ALLKONTO_NR = V.ALLKONTO_NR
            WHERE V.PART_ID = :PART AND K.KONTO_NR = :PKONTO
            INTO :AK;
        A = GEN_ID(ARVE_ID_GEN, 1);
        INSERT INTO ARVE (ARVE_ID, NIMI, MADE_BY) VALUES (:A, IIF(:AK IS NULL, '', :AK || '-') || :NR, 'DEMO');
        H = GEN_ID(KAN_HEAD_ID_GEN, 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, MADE_BY, KANDE_KUUP, DOK_KUUP, MAKSE_KUUP,
                                DOK_TYYP, TEH_LIIK, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, PARITOLU)
            VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, 'DEMO', :KUUP, :KUUP, :MAKSE, :TYYP, :LIIK, :TEKST, 'EUR',
                    'EUR', :NR, 42);
        IF (KONT = 1002) THEN
        BEGIN
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1400', :NETO, :NETO, 'EUR', 'EUR', :TEKST);
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, K_SUM, K_SUM_VAL, VAL_KOOD,
                                    PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2000', :AK, :A, :KOIK, :KOIK, 'EUR', 'EUR', :TEKST);
        END
        ELSE
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, RIIGI_KOOD, D_SUM, D_SUM_VAL,
                                    VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1200', :AK, :A,
                        IIF(:KONT = 5201 OR :AK IS NOT NULL, (SELECT RIIGI_KOOD FROM PARTNER WHERE PART_ID = :PART), NULL), :KOIK,
                        :KOIK, 'EUR', 'EUR', :TEKST);
        FOR SELECT R.ART_ID, R.KOKKU_SOOD_VAL, R.KM_MAKSUST_VAL, COALESCE(R.SOETUS_VALJA, 0), R.KM_ID, M.KOOD,
                   COALESCE(M.MAAR, 0), I.ART_KONT_KLASS_ID, COALESCE(I.LADUSTATUD, 0)
            FROM L_DOK_READ R
            LEFT JOIN KM_MAARAD M ON M.KM_ID = R.KM_ID
            LEFT JOIN ARTIKKEL I ON I.ART_ID = R.ART_ID
            WHERE R.L_DOK_HEAD_ID = :ID ORDER BY R.REA_NR
            INTO :ART, :SOOD, :MAKSUST, :SOETUS, :KM_ID, :KM_KOOD, :MAAR, :KLASS, :LADUSTATUD
        DO
        BEGIN
            IF (KLASS IS NULL) THEN
                KLASS = IIF(LADUSTATUD <> 0, 1, 2);
            IF (KONT <> 1002) THEN
            BEGIN
                TULU = '4000';
                TULU_TEKST = TEKST;
                IF (MTAMVV <> 0 AND KM_ID = 5) THEN
                BEGIN
                    TULU_TEKST = TEKST || ', ühendusesisene käive';
                    IF (KONT = 5201) THEN
                        TULU = IIF(LADUSTATUD <> 0, '4010', '4020');
                END
                INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                        REA_SELGITUS)
                    VALUES (GEN_ID(REA_ID_GEN, 1), :H, :TULU, :KM_KOOD, :SOOD, :SOOD, 'EUR', 'EUR', :TULU_TEKST);
                IF (SOETUS <> 0) THEN
                BEGIN
                    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                            REA_SELGITUS)
                        VALUES (GEN_ID(REA_ID_GEN, 1), :H, IIF(:KLASS = 1, '5000', '5100'), :SOETUS, :SOETUS, 'EUR',
                                'EUR', :TEKST);
                    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                            REA_SELGITUS)
                        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1400', :SOETUS, :SOETUS, 'EUR', 'EUR', :TEKST);
                END
            END
            KM = ROUND(COALESCE(MAKSUST, 0) * MAAR / 100, 2);
            IF (KM <> 0) THEN
            BEGIN
                IF (KONT = 1002) THEN
                    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, D_SUM, D_SUM_VAL, VAL_KOOD,
                                            PVAL_KOOD, REA_SELGITUS)
                        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '1260', :KM_KOOD, :KM, :KM, 'EUR', 'EUR', :TEKST);
                ELSE
                    INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, KM_KOOD, K_SUM, K_SUM_VAL, VAL_KOOD,
                                            PVAL_KOOD, REA_SELGITUS)
                        VALUES (GEN_ID(REA_ID_GEN, 1), :H, '2260', :KM_KOOD, :KM, :KM, 'EUR', 'EUR', :TEKST);
            END
        END
        SELECT COALESCE(SUM(D_SUM), 0) - COALESCE(SUM(K_SUM), 0) FROM KANDE_READ WHERE HEAD_ID = :H INTO :VAHE;
        IF (VAHE > 0.004) THEN
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :H, :KMKONTO, :VAHE, :VAHE, 'EUR', 'EUR', :TEKST);
        IF (VAHE < -0.004) THEN
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS)
                VALUES (GEN_ID(REA_ID_GEN, 1), :H, :KMKONTO, -:VAHE, -:VAHE, 'EUR', 'EUR', :TEKST);
        UPDATE L_DOK_HEAD SET KANDE_HEAD_ID = :H WHERE L_DOK_HEAD_ID = :ID;
    END
END^

SET TERM ; ^
