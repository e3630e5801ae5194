-- A posting problem of "Demo OÜ" ("Kanded" -> "Probleemid" -> "Konteerimise
-- probleemid"): a stock document whose transaction type had no posting
-- description, recorded by the accountant and not yet resolved. The trigger
-- stamps who recorded it.
INSERT INTO KONTER_PROB (KONTER_PROB_ID, DOK_KLASS, DOK_ID, DOK_NR, PROBLEEM, ERR_DESC, IS_OK, MADE,
                         TEH_LIIK_KOOD, DOK_TYYP_KOOD, KANNE_ID)
    VALUES (3341, 2, 1, '1', 'Tehinguliigil puudub konteering', 'Tehinguliigil puudub konteering', 0,
            '2026-03-02 10:15:00', 'MYYK24', 'MA', NULL);
SET GENERATOR GEN_KONTER_PROB_ID TO 3341;
