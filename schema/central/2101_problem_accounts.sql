-- What credit control needs of a chart's problem accounts: the account whose
-- balances are watched, the account problem claims move to, the direction
-- (1 receivables, 0 payables) and the accounts late interest and collection
-- costs are posted to, with their entry texts.

ALTER TABLE PROBLEEMI_KONTOD
    ADD ALGNE_KONTO                    VARCHAR(10),
    ADD PROBLEEMI_KONTO                VARCHAR(10),
    ADD SUUND                          INTEGER,
    ADD LISASTR                        VARCHAR(50),
    ADD NIMI                           VARCHAR(100),
    ADD VIIVISE_TULUKONTO              VARCHAR(10),
    ADD VIIVISE_NOUDEKONTO             VARCHAR(10),
    ADD VIIVISE_TASAKAALUKONTO         VARCHAR(10),
    ADD VIIVISE_TK_SELGITUS            VARCHAR(100),
    ADD VIIVISE_NK_SELGITUS            VARCHAR(100),
    ADD VIIVISE_TKK_SELGITUS           VARCHAR(100),
    ADD SISSENOUDEKULU_TULUKONTO       VARCHAR(10),
    ADD SISSENOUDEKULU_NOUDEKONTO      VARCHAR(10),
    ADD SISSENOUDEKULU_TASAKAALUKONTO  VARCHAR(10),
    ADD SISSENOUDEKULU_TK_SELGITUS     VARCHAR(100),
    ADD SISSENOUDEKULU_NK_SELGITUS     VARCHAR(100),
    ADD SISSENOUDEKULU_TKK_SELGITUS    VARCHAR(100);

CREATE INDEX IX_PROBLEEMI_KONTOD_SUUND ON PROBLEEMI_KONTOD (KPLAAN_ID, SUUND);
