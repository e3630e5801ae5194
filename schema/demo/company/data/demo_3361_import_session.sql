-- A text import of "Demo OÜ" as "Impordi sessioonid" shows it: the file
-- zq1_kanded.txt imported by DEMO into two cash entries of January 2027 (a
-- year after the demo's accounting year, so that its statements, ledgers and
-- declarations stay as they are), and one line that was refused, its error
-- in the session's log. The session keeps an id of its own above
-- the low ones that hand-made test sessions take.

SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE S INTEGER;
DECLARE VARIABLE H INTEGER;
BEGIN
    S = 3361;
    INSERT INTO IMP_SESS (IMP_SESS_ID, MADE_BY, STARTED, FINISHED, IMP_FILE_NAME, COMMENTS)
        VALUES (:S, 'DEMO', '2027-01-06 09:15:00', '2027-01-06 09:15:04', 'zq1_kanded.txt', 'ZQ1');

    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_TEG_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU, IMP_SESS_ID)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-05', '2027-01-05', 'KO', 'ZQ-101',
                'Kontoritarbed (import)', 'EUR', 'EUR', 11, :S);
    INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (:H, '5100', 18.60, 0, 18.60, 0, 'EUR', 'EUR', 'Kontoritarbed');
    INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (:H, '1000', '1', 0, 18.60, 0, 18.60, 'EUR', 'EUR', 'Kontoritarbed');

    H = GEN_ID(KAN_HEAD_ID_GEN, 1);
    INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, DOK_TEG_NR,
                            KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU, IMP_SESS_ID)
        VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, 0, '2027-01-06', '2027-01-06', 'KO', 'ZQ-102',
                'Postikulu (import)', 'EUR', 'EUR', 11, :S);
    INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (:H, '5000', 4.50, 0, 4.50, 0, 'EUR', 'EUR', 'Postikulu');
    INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                            REA_SELGITUS)
        VALUES (:H, '1000', '1', 0, 4.50, 0, 4.50, 'EUR', 'EUR', 'Postikulu');

    INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ERROR_ID, IMP_SESS_ID, ERR_TEXT, KANDE_NR)
        VALUES (3361, :S, 'Kanne 3: konto 9999 puudub kontoplaanist, rida jäeti importimata', 3);
END^
SET TERM ; ^
SET GENERATOR GEN_IMP_SESS_ID TO 3361;
SET GENERATOR GEN_IMP_SESS_ERRORS_ID TO 3361;
