-- "Demo OÜ" has one holding of the share capital, deals with the tax board,
-- the business register and the health insurance fund of the classifiers,
-- is owned and run from Estonia and gives 14 days to pay.
UPDATE FIRMAD SET KAPITALI_LIIK_NIMI = 'Osakapital', OSAKUD_ARV = 1, OSAKUD_NIMIVAARTUSED = '2500.00',
                  MAKAEG = 14, MAKSUAMETI_ASUTUS = 2, ARIREGISTRI_ASUTUS = 1, HAIGEKASSA_ASUTUS = 3,
                  FIR_OMANIK_ASUKOHT_RPTS = 0
    WHERE FIR_KOOD = 'DEMO';
