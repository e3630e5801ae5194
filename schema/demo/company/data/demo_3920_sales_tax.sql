-- The local sales tax of "Demo OÜ": two tax administrators, Tallinn with
-- two classes (1 % on catering, 2 % on retail) and Tartu with one (1 %),
-- and three sales of November 2026 on the sales revenue 4000, one in each
-- class, paid into the bank account at once. The November sales without a
-- class stay non-taxable turnover for both administrators. The entries take
-- the next ids of the generators, which then go on after them.
INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI, REGNR) VALUES (3920, 'Tallinna Linnavalitsus', '75014920');
INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI, REGNR) VALUES (3921, 'Tartu Linnavalitsus', '75006546');
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TLN-TOIT', 'Tallinn, toitlustus', 1, 3920);
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TLN-KAUP', 'Tallinn, kaubandus', 2, 3920);
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TRT-TOIT', 'Tartu, toitlustus', 1, 3921);

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE HEAD_ID INTEGER;
DECLARE VARIABLE I INTEGER = 0;
DECLARE VARIABLE KUUP DATE;
DECLARE VARIABLE MM VARCHAR(20);
DECLARE VARIABLE SUMMA NUMERIC(18,2);
DECLARE VARIABLE SELGITUS VARCHAR(100);
BEGIN
    WHILE (I < 3) DO
    BEGIN
        I = I + 1;
        IF (I = 1) THEN
        BEGIN
            KUUP = '2026-11-09'; MM = 'TLN-TOIT'; SUMMA = 1000.00; SELGITUS = 'Toitlustus Tallinnas';
        END
        ELSE IF (I = 2) THEN
        BEGIN
            KUUP = '2026-11-16'; MM = 'TLN-KAUP'; SUMMA = 500.00; SELGITUS = 'Kaubandus Tallinnas';
        END
        ELSE
        BEGIN
            KUUP = '2026-11-23'; MM = 'TRT-TOIT'; SUMMA = 300.00; SELGITUS = 'Toitlustus Tartus';
        END
        HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, KANDE_SELGITUS, VAL_KOOD,
                                PVAL_KOOD, PARITOLU)
            VALUES (:HEAD_ID, GEN_ID(KANDE_NR_GEN, 1), 1, 0, :KUUP, :KUUP, :SELGITUS, 'EUR', 'EUR', 1);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, RVK_ID, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD,
                                PVAL_KOOD, REA_SELGITUS)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '1020', '1', :SUMMA, 0, :SUMMA, 0, 'EUR', 'EUR', :SELGITUS);
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                REA_SELGITUS, MM_KOOD)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '4000', 0, :SUMMA, 0, :SUMMA, 'EUR', 'EUR', :SELGITUS, :MM);
    END
END^
SET TERM ; ^
