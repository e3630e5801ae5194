-- Payment reminders of "Demo OÜ": a first letter for one overdue invoice
-- and a second one, from two overdue invoices on, that bills a reminder fee
-- on a sales invoice; and a debt state under which a partner gets no
-- letters (its debt is with the court). The fee is billed with the demo's
-- service item, so no price list of the demo changes.
INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, RES_MK_LIIGID_NIMI_2, TEKST_KIRJAL, TEKST_KIRJAL_2,
                           ALATES_VOLAS_ARVEID, LEPING_PEATATUD, E_MAIL_READ_RECEIPT, E_MAIL_PRIORITY)
    VALUES ('MK1', 'Meeldetuletus', 'Payment reminder',
            'Tere! Meie andmetel on Teil tasumata arveid seisuga <#KuupSeisuga#>. Palume need tasuda.',
            'Hello! According to our records you have unpaid invoices as of <#KuupSeisuga#>. Please pay them.',
            1, 0, 0, 3);
INSERT INTO RES_MK_LIIGID (RES_MK_LIIGID_ID, RES_MK_LIIGID_NIMI, RES_MK_LIIGID_NIMI_2, TEKST_KIRJAL, TEKST_ARVEL,
                           TEH_LIIK_KOOD, ART_ID, ALATES_VOLAS_ARVEID, LEPING_PEATATUD, E_MAIL_READ_RECEIPT,
                           E_MAIL_PRIORITY)
    VALUES ('MK2', 'Korduv meeldetuletus', 'Second reminder',
            'Tere! Teil on endiselt tasumata arveid kokku <#VõlgKokku#> <#Val#>. Lisasime meeldetuletuse tasu.',
            'Meeldetuletuse tasu', 'MYA', 'TRANSPORT', 2, 0, 1, 2);

INSERT INTO VOLA_SEISUNDID (VOLA_SEIS_KOOD, VOLA_SEIS_NIMI, VOLA_SEIS_SELGITUS, VS_SAAB_MEENUTUSKIRJU,
                            VS_MAKSEHAIRETE_AVALDAMINE)
    VALUES ('KOHTUS', 'Kohtumenetluses', 'Võlg on antud kohtusse: meenutuskirju ei saadeta', 0, 1);
