-- Demo OÜ: the cost of its fixed assets in the books. The laptop (15.01.2025),
-- the van (01.06.2024) and the forklift's frame and battery (01.03.2024) were
-- acquired before the books opened on 01.01.2026 ("Algbilanss 01.01.2026"),
-- whose history of the assets (their depreciation of 2025) the journal keeps:
-- so each acquisition is in the journal on its act's date, each component's
-- cost to the asset account against the retained earnings 3200 that balance
-- the opening balance. The acquisitions' transaction type PVSOET has no
-- posting description (an acquisition is posted by its purchase invoice, here
-- by the opening balance), so the entries are the finance program's own
-- (origin 1, as the opening balance's) and the acts keep no entry of theirs,
-- to be posted again when they change. The asset account is the asset's own,
-- else its group's, else the machines and equipment 1700 that the write-off
-- description takes the cost from (the demo's groups name none). An act
-- already posted (a user gave the type a description) is left as it is. The
-- keys come from the generators, the entry numbers from UUS_KANDE_NR.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE VARIABLE AKT_ID INTEGER;
    DECLARE VARIABLE KUUP DATE;
    DECLARE VARIABLE NIMI VARCHAR(100);
    DECLARE VARIABLE KONTO VARCHAR(10);
    DECLARE VARIABLE KOMP VARCHAR(100);
    DECLARE VARIABLE SUMMA NUMERIC(18, 2);
    DECLARE VARIABLE KOKKU NUMERIC(18, 2);
    DECLARE VARIABLE HEAD_ID INTEGER;
    DECLARE VARIABLE KANDE_NR INTEGER;
BEGIN
    FOR SELECT H.PV_AKT_HEAD_ID, H.DOK_KUUP, P.PV_NIMI,
               COALESCE(NULLIF(TRIM(P.PV_AKTIVAKONTO), ''), NULLIF(TRIM(G.PV_AKTIVAKONTO), ''), '1700')
            FROM PV_AKT_HEAD H
            JOIN POHIVARA P ON P.PV_ID = H.PV_ID
            LEFT JOIN POHIVARA_GRUPP G ON G.PV_GR_KOOD = P.PV_GR_KOOD
            WHERE H.PV_AKT_HEAD_ID IN (1, 2, 4530) AND H.PV_AKTI_LIIK = 1 AND H.DELETED IS NULL
              AND COALESCE(H.KANDE_HEAD_ID, 0) = 0
            ORDER BY H.DOK_KUUP, H.PV_AKT_HEAD_ID
            INTO :AKT_ID, :KUUP, :NIMI, :KONTO
    DO
    BEGIN
        HEAD_ID = GEN_ID(KAN_HEAD_ID_GEN, 1);
        SELECT N.KANDE_NR FROM UUS_KANDE_NR N INTO :KANDE_NR;
        INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK,
                                KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU)
            VALUES (:HEAD_ID, :KANDE_NR, 1, 0, :KUUP, :KUUP, 'MO', 'PVSOET', 'Soetus ' || :NIMI, 'EUR', 'EUR',
                    1);
        KOKKU = 0;
        FOR SELECT K.PVK_NIMI, R.SOETUSMAKSUMUS
                FROM PV_AKT_READ R JOIN POHIVARA_KOMPONENT K ON K.PV_KOMP_ID = R.PV_KOMP_ID
                WHERE R.PV_AKT_HEAD_ID = :AKT_ID AND R.DELETED IS NULL AND COALESCE(R.SOETUSMAKSUMUS, 0) <> 0
                ORDER BY R.PV_AKT_READ_ID
                INTO :KOMP, :SUMMA
        DO
        BEGIN
            INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, PVAL_KOOD,
                                    REA_SELGITUS, OMA_RIIGI_KOOD, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP,
                                    DOK_TYYP, TEH_LIIK)
                VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, :KONTO, :SUMMA, :SUMMA, 'EUR', 'EUR', 'Soetus ' || :KOMP,
                        'EE', 0, :KANDE_NR, :KUUP, :KUUP, 'MO', 'PVSOET');
            KOKKU = KOKKU + SUMMA;
        END
        INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS,
                                OMA_RIIGI_KOOD, STATE, KANDE_NR, KANDE_KUUP, DOK_KUUP, DOK_TYYP, TEH_LIIK)
            VALUES (GEN_ID(REA_ID_GEN, 1), :HEAD_ID, '3200', :KOKKU, :KOKKU, 'EUR', 'EUR',
                    'Algbilanss: ' || :NIMI, 'EE', 0, :KANDE_NR, :KUUP, :KUUP, 'MO', 'PVSOET');
    END
END^
SET TERM ; ^
