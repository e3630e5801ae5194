-- The VAT of the demo's receipts ("SL"). A receipt's layout takes its VAT
-- lines as they stand on the supplier's papers, typed in by hand; the demo
-- made its receipts with neither a VAT rate on their rows nor VAT lines, so
-- their "Käibemaksud" page stood empty. Each receipt row now carries its
-- item's VAT rate at the document's date in Estonia, the row's amount being
-- its taxable amount (the receipts are in euros, so both currencies alike),
-- and each receipt gets, as its user would have typed it, one VAT line per
-- rate and special VAT code of its rows: the taxable amount and its tax in
-- cents, with the prepaid and the unpaid parts alike; its head's VAT and
-- totals follow. Confirmed rows refuse a change of their rate, so a receipt
-- is opened for the change and confirmed again; its stock stays as it was.
-- A receipt that has VAT lines of its own, or rows with a rate, is left as it
-- is.

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE HEAD_ID INTEGER;
    DECLARE OLEK SMALLINT;
    DECLARE KUUP DATE;
    DECLARE READ_ID INTEGER;
    DECLARE ART VARCHAR(200);
    DECLARE KM INTEGER;
    DECLARE ERI SMALLINT;
    DECLARE ALUNE NUMERIC(18,4);
    DECLARE MAKS NUMERIC(18,4);
    DECLARE ETTEM_ALUNE NUMERIC(18,4);
    DECLARE ETTEM_MAKS NUMERIC(18,4);
    DECLARE MAKSMATA_ALUNE NUMERIC(18,4);
    DECLARE MAKSMATA_MAKS NUMERIC(18,4);
    DECLARE KAUBAD NUMERIC(18,4);
    DECLARE MAKSUSTATAV NUMERIC(18,4);
BEGIN
    FOR SELECT H.L_DOK_HEAD_ID, H.STATE, H.DOK_KUUP
          FROM L_DOK_HEAD H
         WHERE H.DOK_TYYP_KOOD = 'SL' AND COALESCE(H.VAL_KOOD, 'EUR') = 'EUR'
           AND NOT EXISTS (SELECT 1 FROM L_DOK_KM K WHERE K.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID)
           AND NOT EXISTS (SELECT 1 FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID
                                                        AND R.KM_ID IS NOT NULL)
         ORDER BY H.L_DOK_HEAD_ID
          INTO :HEAD_ID, :OLEK, :KUUP
    DO
    BEGIN
        UPDATE L_DOK_HEAD SET STATE = 3 WHERE L_DOK_HEAD_ID = :HEAD_ID;
        FOR SELECT L_DOK_READ_ID, ART_ID FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :HEAD_ID
              INTO :READ_ID, :ART
        DO
        BEGIN
            KM = NULL;
            -- The item's Estonian rate at the date, read from its dated rows
            -- (an upgrade runs the demo rows before it brings the routines).
            SELECT FIRST 1 K.KM_ID
              FROM ART_KM_MAARAD M JOIN KM_MAARAD K ON K.KOOD = M.KM_KOOD
             WHERE M.ART_ID = :ART AND K.RIIGI_KOOD = 'EE'
               AND (M.ART_KM_ALATES_KUUP IS NULL OR M.ART_KM_ALATES_KUUP <= :KUUP)
               AND K.VAT_SUBREGION_ID IS NULL
             ORDER BY M.ART_KM_ALATES_KUUP DESC NULLS LAST
              INTO :KM;
            IF (KM > 0) THEN
                UPDATE L_DOK_READ
                   SET KM_ID = :KM, RIDA_KMS_ERI = COALESCE(RIDA_KMS_ERI, 0),
                       KM_MAKSUST = KOKKU_SOOD_VAL, KM_MAKSUST_VAL = KOKKU_SOOD_VAL
                 WHERE L_DOK_READ_ID = :READ_ID;
        END
        FOR SELECT R.KM_ID, COALESCE(R.RIDA_KMS_ERI, 0),
                   SUM(COALESCE(R.KM_MAKSUST_VAL, 0)),
                   CAST(SUM(COALESCE(R.KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2)),
                   SUM(COALESCE(R.ETTEM_KM_MAKSUST_VAL, 0)),
                   CAST(SUM(COALESCE(R.ETTEM_KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2)),
                   SUM(COALESCE(R.MAKSMATA_KM_MAKSUST_VAL, 0)),
                   CAST(SUM(COALESCE(R.MAKSMATA_KM_MAKSUST_VAL, 0) * M.MAAR / 100) AS NUMERIC(18,2))
              FROM L_DOK_READ R
              JOIN KM_MAARAD M ON M.KM_ID = R.KM_ID
             WHERE R.L_DOK_HEAD_ID = :HEAD_ID
             GROUP BY R.KM_ID, COALESCE(R.RIDA_KMS_ERI, 0)
             ORDER BY R.KM_ID
              INTO :KM, :ERI, :ALUNE, :MAKS, :ETTEM_ALUNE, :ETTEM_MAKS, :MAKSMATA_ALUNE, :MAKSMATA_MAKS
        DO
            INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, KM_KMS_ERI, ALUNE_SUMMA, MAKSU_SUMMA,
                                  ETTEM_ALUNE_SUMMA, ETTEM_MAKSU_SUMMA, MAKSMATA_ALUNE_SUMMA,
                                  MAKSMATA_MAKSU_SUMMA)
                VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :HEAD_ID, :KM, :ERI, :ALUNE, :MAKS, :ETTEM_ALUNE,
                        :ETTEM_MAKS, :MAKSMATA_ALUNE, :MAKSMATA_MAKS);
        -- The head's sums over its rows and its VAT lines.
        SELECT COALESCE(SUM(KOKKU_SOOD_VAL), 0), COALESCE(SUM(KM_MAKSUST_VAL), 0)
          FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :HEAD_ID
          INTO :KAUBAD, :MAKSUSTATAV;
        SELECT COALESCE(SUM(MAKSU_SUMMA), 0) FROM L_DOK_KM WHERE L_DOK_HEAD_ID = :HEAD_ID INTO :MAKS;
        UPDATE L_DOK_HEAD
           SET KAUBAD_KOKKU = :KAUBAD, KAUBAD_KOKKU_VAL = :KAUBAD,
               KOKKU_KM_MAKSUST = :MAKSUSTATAV, KOKKU_KM_MAKSUST_VAL = :MAKSUSTATAV,
               KAIBEMAKS = :MAKS, KAIBEMAKS_VAL = :MAKS,
               KOIK_KOKKU = :KAUBAD + :MAKS, KOIK_KOKKU_VAL = :KAUBAD + :MAKS,
               STATE = :OLEK
         WHERE L_DOK_HEAD_ID = :HEAD_ID;
    END
END^
SET TERM ; ^
