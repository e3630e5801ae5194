-- Demo OÜ's sales invoices also print as "Saateleht", the cover sheet that
-- goes with the goods: an extra print form of the type MYA from the central
-- store (demo_3300_cover_sheet_form.sql of the central database), offered in
-- the invoice window's alternative-output menus.
INSERT INTO TEH_LIIK_TRYKIVORMID (TEH_LIIK_TRYKIVORM_ID, TEH_LIIK_KOOD, TRYKIVORM_ID, TRYKIVORM_OMA,
                                  TEH_LIIK_TRYKIVORM_NIMI)
    VALUES (3301, 'MYA', 3300, 1, 'Saateleht');
SET GENERATOR GEN_TEH_LIIK_TRYKIVORMID_ID TO 3301;
