-- The rest of "Demo OÜ"'s payroll: the pay-out orders' common explanation
-- among the payroll settings (kept, but not used in place of each person's
-- own, so the demo's pay-out files stay as they are), and the workshop's
-- done products of December: chairs, counted in an assembly unit of their
-- own that no demo formula counts. The done products are of December only,
-- never repeated into later periods.
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_INT_VALUE, PARAM_NUM_VALUE, PARAM_DATE_VALUE,
                          PARAM_COMMENT, PARAM_MEMO_VALUE)
    SELECT 'MAKSEKORR_YLD_SELGITUS', 'Töötasu', NULL, NULL, NULL, 'Palga maksekorralduste üldselgitus', NULL
    FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM SETUP_PARAMS WHERE PARAM_NAME = 'MAKSEKORR_YLD_SELGITUS');
INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_INT_VALUE, PARAM_NUM_VALUE, PARAM_DATE_VALUE,
                          PARAM_COMMENT, PARAM_MEMO_VALUE)
    SELECT 'KASUTA_MAKSEKORR_YLD_SELGITUS', NULL, 0, NULL, NULL, 'Kasuta maksekorralduste üldselgitust', NULL
    FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM SETUP_PARAMS WHERE PARAM_NAME = 'KASUTA_MAKSEKORR_YLD_SELGITUS');

INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI, TOO_YHIK_YLD_COPY, TOO_YHIK_LYHEND, TOO_YHIK_AKTIIVNE,
                        TOO_YHIK_ARU_GR_ID, TOO_YHIK_KOOD_RP, EXT_TOO_YHIK_KOOD)
    VALUES ('KOOST', 'Kokkupanek', 0, 'tk', 1, NULL, NULL, NULL);
INSERT INTO TOOTE_YHIKUD (TOOTE_YHIK_KOOD, TOOTE_YHIK_NIMI, TOO_YHIK_KOOD, TOO_YHIKU_KOGUS, TOOTE_YHIK_LYHEND)
    VALUES ('TOOL', 'Tool', 'KOOST', 3, 'tk');

INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, I_K_ID, TOOTE_YHIK_KOOD, TT_KOGUS, TT_SELGITUS,
                            TT_KORDUB_PERIOODIDES)
    SELECT 4610, 2, ISIK_ID, I_K_ID, 'TOOL', 15, 'Sööklatoolid', 0 FROM ISIKUTE_POHI WHERE I_K_ID = 3;
INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, I_K_ID, TOOTE_YHIK_KOOD, TT_KOGUS, TT_SELGITUS,
                            TT_KORDUB_PERIOODIDES)
    SELECT 4611, 2, ISIK_ID, I_K_ID, 'TOOL', 4, 'Kontoritoolid', 0 FROM ISIKUTE_POHI WHERE I_K_ID = 4;
SET GENERATOR TEHTUD_TOOTEID_ID_GEN TO 4611;
