-- Deals and consolidated invoices of "Demo OÜ": a delivery-note type whose
-- notes are invoiced together as sales invoices (MYA), three notes of two
-- customers waiting for their invoices ("Koondarvete koostamine" makes two),
-- and a deal under the sales terms "Tellimus ettemaksuga" started by an
-- order still being edited, whose next document is its invoice.

INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) VALUES ('SAL', 'Saateleht', 0, 2);
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, KONTEERI_KOHE,
                      DOK_MENYYGRUPP_ID, TELL_OPT, KOONDAB_TEH_LIIK)
    VALUES ('SAL', 'SAL', 'Saateleht', 0, 1, 0, 1, 0, 'MYA');

-- Written as the engine leaves a confirmed document: stored in state 5, then
-- confirmed (state 0). The notes move no stock of their own here.
INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, KOIK_KOKKU_VAL, SELGITUS)
    VALUES (42501, 1, 'SAL', 1, 5, 'SAL', '2026-11-03', 4, 'EUR', 'EUR', 0, 12.5, 'Pliiatsid kontorisse');
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL,
                        KOKKU_SOOD, KOKKU_SOOD_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID)
    VALUES (42501, 42501, 1, 'PLIIATS', 25, 0.5, 0.5, 12.5, 12.5, 12.5, 12.5, 5, 0, '2026-11-03', 4);
INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, KOIK_KOKKU_VAL, SELGITUS)
    VALUES (42502, 2, 'SAL', 1, 5, 'SAL', '2026-11-17', 4, 'EUR', 'EUR', 0, 12, 'Vihikud kontorisse');
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL,
                        KOKKU_SOOD, KOKKU_SOOD_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID)
    VALUES (42502, 42502, 1, 'VIHIK', 10, 1.2, 1.2, 12, 12, 12, 12, 5, 0, '2026-11-17', 4);
INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, KOIK_KOKKU_VAL, SELGITUS)
    VALUES (42503, 3, 'SAL', 1, 5, 'SAL', '2026-11-20', 2, 'EUR', 'EUR', 0, 50, 'Raamatud');
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL,
                        KOKKU_SOOD, KOKKU_SOOD_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID)
    VALUES (42503, 42503, 1, 'RAAMAT', 2, 25, 25, 50, 50, 50, 50, 5, 0, '2026-11-20', 2);
UPDATE L_DOK_READ SET STATE = 0 WHERE L_DOK_HEAD_ID IN (42501, 42502, 42503);
UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID IN (42501, 42502, 42503);

-- The deal: its order is still being edited (state 5), so it is no open
-- order of the order lists yet.
INSERT INTO TEHING (TEHING_ID, TEHING_T_ID, PART_ID, SEISUND, TEHING_LOPETATUD) VALUES (4250, 1, 3, '1', 0);
INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID,
                        VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, KOIK_KOKKU_VAL, TEHING_ID, TEL_SEIS_NIMI, SELGITUS)
    VALUES (42504, 4250, 'MTE', 1, 5, 'MTE', '2026-12-01', 3, 'EUR', 'EUR', 0, 75, 4250, 'UUS',
            'Raamatud kalatööstusele');
INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND, HIND_VAL, KOKKU, KOKKU_VAL,
                        KOKKU_SOOD, KOKKU_SOOD_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID)
    VALUES (42504, 42504, 1, 'RAAMAT', 3, 25, 25, 75, 75, 75, 75, 5, 0, '2026-12-01', 3);
