-- "Demo OÜ": the warehouse man's September 2026 card with the employer's
-- sick benefit, confirmed with the period and not paid yet, so that
-- "Koosta palgaorderid" has an unpaid amount to turn into a payroll order.
-- The benefit counts in no average, and the keys lie below the other
-- cards' so that no sequence moves. A confirmed period takes no new card:
-- September is opened for it and confirmed again as it was.
UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0 WHERE P_PER_ID = 112;
INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, STATE, KINNITATUD, KINNITAJA,
                           MAKSTA_KUUP)
    VALUES (990, 990, 112, 2, 1, 0, '2026-10-05 00:00:00', 'DEMO', '2026-10-10');
INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, SELGITUS, KOGUS, SUMMA, VAL_KOOD)
    VALUES (9990, 990, 'HAIG', 'Haigushüvitis 4.-8. päev', 5, 240.00, 'EUR');
EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU 990;
UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1, KINNITAJA = 'DEMO', KINNITATUD_AEG = '2026-10-05 00:00:00'
    WHERE P_PER_ID = 112;
