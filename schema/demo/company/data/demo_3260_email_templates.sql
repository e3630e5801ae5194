-- The e-mail templates of "Demo OÜ": "Arve", bound to the sales invoice
-- type MYA and the default when a user mails one document, with its texts
-- in Estonian, in English (the second language) and for private persons;
-- and "Meeldetuletus", a reminder text kept but no longer offered.
INSERT INTO E_KIRJA_VORMID (E_KIRJA_VORM_ID, E_KIRJA_VORM_NIMI, KASUTA_VAIKIMISI, KASUTA_MASS_SAATMISEL,
                            E_KIRJA_VORM_AKTIIVNE, KIRJA_PEALKIRI, TEKST_KIRJAL, KIRJA_PEALKIRI_2, TEKST_KIRJAL_2,
                            KIRJA_PEALKIRI_ERA, TEKST_KIRJAL_ERA)
    VALUES (1, 'Arve', 1, 1, 1,
            '<#FIR_KOGUNIMI#> arve nr <#DOK_TEG_NR#>',
            'Tere!' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'Saadame arve nr <#DOK_TEG_NR#> (<#DOK_KUUP#>): <#DOK_FAILI_NIMI#>.' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Tervitades,' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || '<#KAS_NIMI#> <#KAS_PERE#>' || ASCII_CHAR(13) || ASCII_CHAR(10) || '<#FIR_KOGUNIMI#>',
            'Invoice no <#DOK_TEG_NR#> from <#FIR_KOGUNIMI#>',
            'Dear representative of <#SAAJA_PART_NIMI#>,' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13)
            || ASCII_CHAR(10) || 'Please find invoice no <#DOK_TEG_NR#> of <#DOK_KUUP#> enclosed: <#DOK_FAILI_NIMI#>.'
            || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Best regards,' || ASCII_CHAR(13)
            || ASCII_CHAR(10) || '<#KAS_NIMI#> <#KAS_PERE#>' || ASCII_CHAR(13) || ASCII_CHAR(10) || '<#FIR_KOGUNIMI#>',
            'Teie arve <#FIR_KOGUNIMI#> poolt',
            'Tere, <#SAAJA_PART_NIMI#>!' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'Täname ostu eest. Arve nr <#DOK_TEG_NR#> on lisatud: <#DOK_FAILI_NIMI#>.' || ASCII_CHAR(13)
            || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Tervitades,' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || '<#FIR_KOGUNIMI#>');
INSERT INTO E_KIRJA_VORMID (E_KIRJA_VORM_ID, E_KIRJA_VORM_NIMI, KASUTA_VAIKIMISI, KASUTA_MASS_SAATMISEL,
                            E_KIRJA_VORM_AKTIIVNE, KIRJA_PEALKIRI, TEKST_KIRJAL)
    VALUES (2, 'Meeldetuletus', 0, 0, 0,
            'Meeldetuletus: <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#>',
            'Tere!' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'Tuletame meelde, et <#DOK_ALT_NIMI#> nr <#DOK_TEG_NR#> (<#DOK_KUUP#>) on tasumata.');
SET GENERATOR GEN_E_KIRJA_VORMID_ID TO 2;
UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = 1 WHERE TEH_LIIK_KOOD = 'MYA';
