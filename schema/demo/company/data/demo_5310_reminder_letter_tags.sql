-- The demo's reminder texts name the letter's fields by the tags the
-- letter-type editor inserts and the mail expands (the field's name), and
-- sign with the company and the user who sends them; the labels the first
-- texts used stayed in the letters unreplaced.
UPDATE RES_MK_LIIGID
    SET TEKST_KIRJAL = 'Tere, <#PART_NIMI#>!' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'Meie andmetel on Teil seisuga <#KUUPAEV_SEISUGA#> tasumata arveid kokku <#VOLG_KOKKU#> '
            || '<#VAL_KOOD#>. Palume need tasuda.' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || '<#KAS_NIMI#> <#KAS_PERE#>' || ASCII_CHAR(13) || ASCII_CHAR(10) || '<#FIR_KOGUNIMI#>',
        TEKST_KIRJAL_2 = 'Dear <#PART_NIMI#>,' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'according to our records you have unpaid invoices of <#VOLG_KOKKU#> <#VAL_KOOD#> as of '
            || '<#KUUPAEV_SEISUGA#>. Please pay them.' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || '<#KAS_NIMI#> <#KAS_PERE#>' || ASCII_CHAR(13) || ASCII_CHAR(10) || '<#FIR_KOGUNIMI#>'
    WHERE RES_MK_LIIGID_ID = 'MK1';
UPDATE RES_MK_LIIGID
    SET TEKST_KIRJAL = 'Tere, <#PART_NIMI#>!' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || 'Teil on seisuga <#KUUPAEV_SEISUGA#> endiselt tasumata arveid kokku <#VOLG_KOKKU#> '
            || '<#VAL_KOOD#>, neist üle 45 päeva <#VOLG_45#> <#VAL_KOOD#>. Lisasime meeldetuletuse tasu '
            || '(<#L_DOK_HEAD_ID_MK#>).' || ASCII_CHAR(13) || ASCII_CHAR(10)
            || '<#KAS_NIMI#> <#KAS_PERE#>' || ASCII_CHAR(13) || ASCII_CHAR(10) || '<#FIR_KOGUNIMI#>'
    WHERE RES_MK_LIIGID_ID = 'MK2';
