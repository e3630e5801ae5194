-- The warehouse sub-ledger of "Demo OÜ": posted sales invoices of three
-- customers in "Müügireskontra / võlad meile" and one purchase invoice in
-- "Ostureskontra / meie võlad". Põhjala Puit's invoice is 46 days overdue on
-- the day the company is made; Lõuna Logistika has paid one invoice in part
-- (a split of 500.00) and has 100.00 of a receipt free for the next one, so
-- the window proposes a split; Pärnu Ehitus owes in US dollars. The
-- invoices carry reference numbers that statement lines can name. The rows
-- take ids of their own range and the generators go on after it.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE V INTEGER;
DECLARE VARIABLE L INTEGER;
DECLARE VARIABLE TODAY DATE;
BEGIN
    TODAY = CAST('TODAY' AS DATE);

    V = 4081;
    INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                           DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS,
                           KLIENDI_VIIDE, VIIVISE_MAAR, ARVUTAME_VIIVISEID)
        VALUES (:V, 1, 1, 2, :TODAY - 60, :TODAY - 46, 'EUR', 1200.00, 1200.00, 0, 0, 'A-4081', 'Arve',
                'Saematerjal', '40810017', 0.05, 1);

    V = 4082;
    INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                           DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS,
                           KLIENDI_VIIDE)
        VALUES (:V, 2, 2, 2, :TODAY - 20, :TODAY + 10, 'EUR', 800.00, 800.00, 0, 0, 'A-4082', 'Arve',
                'Veoteenus', '40820024');
    L = 4081;
    INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                          DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, SELGITUS, KLIENDI_VIIDE)
        VALUES (:L, 2, 2, 4, :TODAY - 8, :TODAY - 8, 'EUR', 500.00, 500.00, 0, 0, 'PV-4082', 'Osamakse',
                '40820024');
    INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, KASUTATUD_SUMMA, YLE_PAEVI, SELGITUS)
        VALUES (:V, :L, 500.00, 500.00, 0, 'Osamakse');

    V = 4083;
    INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                           DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS,
                           KLIENDI_VIIDE)
        VALUES (:V, 2, 2, 2, :TODAY - 19, :TODAY - 5, 'EUR', 300.00, 300.00, 0, 0, 'A-4083', 'Arve',
                'Laotöö', '40830031');
    L = 4082;
    INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                          DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, SELGITUS)
        VALUES (:L, 2, 2, 4, :TODAY - 2, :TODAY - 2, 'EUR', 100.00, 100.00, 0, 0, 'PV-4083', 'Ettemaks');

    V = 4084;
    INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                           DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS,
                           KLIENDI_VIIDE)
        VALUES (:V, 5, 5, 2, :TODAY - 7, :TODAY + 14, 'USD', 450.00, 450.00, 0, 0, 'A-4084', 'Arve',
                'Ehitusmaterjal', '40840048');

    V = 4085;
    INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, MAKSJA_PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, VAL_KOOD, DOK_SUMMA,
                           DOK_KOKKU_SUMMA, ALUSDOK_LIIK, ALUSDOK_ID, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS)
        VALUES (:V, 4, 4, 1, :TODAY - 12, :TODAY + 2, 'EUR', 240.00, 240.00, 0, 0, 'K-318', 'Ostuarve',
                'Kontoritarbed');

    IF (GEN_ID(RES_V_ID_GEN, 0) < 4100) THEN
        EXECUTE STATEMENT 'ALTER SEQUENCE RES_V_ID_GEN RESTART WITH 4100';
    IF (GEN_ID(RES_LAEK_ID_GEN, 0) < 4100) THEN
        EXECUTE STATEMENT 'ALTER SEQUENCE RES_LAEK_ID_GEN RESTART WITH 4100';
END^
SET TERM ; ^
