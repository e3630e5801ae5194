-- The Estonian sick-benefit scheme: the employer pays the 4th to the 8th day
-- of an illness at 70 % of the average calendar-day pay and may add up to
-- 30 % more as a voluntary part; the health insurance pays from the 9th day.
INSERT INTO H_HYVIT_ARVUT (H_HYVIT_ARVUT_ID, H_HYVIT_ARVUT_ALATES, H_HYVIT_ARVUT_KOMMENT, RIIGI_KOOD)
    VALUES (1, '2009-07-01', 'Töötervishoiu ja -ohutuse seadus: tööandja hüvitab 4.-8. päeva', 'EE');
INSERT INTO H_HYVIT_ARVUT_R (H_HYVIT_ARVUT_R_ID, H_HYVIT_ARVUT_ID, ALATES_PAEVAST, KUNI_PAEVANI, PAEVATASU_KOEF,
                             PAEVATASU_KOEF_V1_APM, PAEVATASU_KOEF_V2_YPM, KOMMENT)
    VALUES (1, 1, 4, 8, 0.7, 0.3, NULL, 'Tööandja hüvitab 70% keskmisest kalendripäevatasust');
SET GENERATOR GEN_H_HYVIT_ARVUT_ID TO 1;
SET GENERATOR GEN_H_HYVIT_ARVUT_R_ID TO 1;
