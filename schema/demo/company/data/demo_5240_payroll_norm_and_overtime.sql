-- "Demo OÜ" office hours are eight hours a day: 08:00-17:00 with an hour's
-- lunch, so that a month's schedules come to the calendar's norm (January
-- 2027: 20 working days, 160 hours).
UPDATE TG_KIRJELDUSE_PAUSID SET PAUSI_LOPP = '13:00' WHERE TGK_PAUS_ID = 1 AND PAUSI_ALGUS = '12:00';

-- The monthly package pays only the overtime to pay (never negative: a month
-- worked short or without recorded hours pays no overtime and lowers no
-- tax), at the hour rate of the month's own norm hours instead of a fixed
-- 168; a person without a norm is rated on one hour, which with no overtime
-- to pay adds nothing.
UPDATE PALGA_VALEMID SET VALEM = REPLACE(VALEM, 'TOOAEG_KOKKU_TA_YLE_TUNDE * PALGA_MAAR_KUUPALK / 168',
                                         'TOOAEG_KOKKU_TA_YLE_TUNDE_TASUDA * PALGA_MAAR_KUUPALK / '
                                         || 'MAX(1; TOOAEG_KOKKU_TG_NORM_TUNDE)')
    WHERE PALGA_PAKETID_ID = 1 AND VALEM CONTAINING 'TOOAEG_KOKKU_TA_YLE_TUNDE * PALGA_MAAR_KUUPALK / 168';

-- Jüri Õunapuu's December totals, typed in by hand, are completed as the
-- totals computation stores them: the month's norm (21 working days of 8
-- hours, the 23rd and the 31st three hours shorter before the holidays),
-- the hours worked, and his 4 overtime hours as overtime to pay.
UPDATE TOOAEG_KOKKU SET TG_NORM_TUNDE = 162, TG_KOKKU_TUNDE = 162, TA_KOKKU_TUNDE = 162 + TA_YLE_TUNDE,
                        TA_YLE_TUNDE_TASUDA = TA_YLE_TUNDE
    WHERE TOOAEG_KOKKU_ID = 1 AND P_PER_ID = 2 AND TA_YLE_TUNDE > 0 AND COALESCE(TG_NORM_TUNDE, 0) = 0;

-- What a card withholds (income tax, the employee's unemployment insurance
-- and funded pension) is not paid out by an order: the order pays the pay
-- rows and withholds the taxes itself at the pay date, so these pay types
-- are potential ("ei maksta välja") and the derivation of orders leaves
-- them out instead of paying the withholdings a second time.
UPDATE TOOTASU_LIIGID_SISE SET POTENTSIAALNE = 1 WHERE TOOTASU_LIIGID_KOOD IN ('TM', 'TK', 'KP');
