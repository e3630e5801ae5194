-- What the stored payroll orders have paid of each calculation-card summary
-- row, brought up to date once for the orders stored before the database
-- kept it (the triggers of the routines keep it from now on): the rows of
-- the saved orders (states 0 and 4) with the card's number, the summary
-- row's pay type, base pay type and currency, in the card's currency.
UPDATE PALGA_AK_KOOND K SET MAKSTUD_VAL = COALESCE((
    SELECT SUM(R.SUM_PALGA_AK_VAL) FROM PALGAORDERI_READ R
        JOIN PALGAORDERI_HEAD O ON O.PALGAORDERI_HEAD_ID = R.PALGAORDERI_HEAD_ID
        JOIN PALGA_AK_HEAD A ON A.PALGA_AK_NR = R.PALGA_AK_NR
    WHERE A.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID AND O.STATE IN (0, 4)
        AND R.TOOTASU_LIIGID_KOOD IS NOT DISTINCT FROM K.TOOTASU_LIIGID_KOOD
        AND R.TOOTASU_LIIK_ALUS IS NOT DISTINCT FROM K.TOOTASU_LIIK_ALUS
        AND COALESCE(R.PALGA_AK_VAL_KOOD, K.VAL_KOOD) = K.VAL_KOOD), 0)
    WHERE EXISTS (SELECT 1 FROM PALGA_AK_HEAD A JOIN PALGAORDERI_READ R ON R.PALGA_AK_NR = A.PALGA_AK_NR
                  WHERE A.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID);
