-- Every employee of "Demo OÜ" has a sub-account on each account from which
-- the income and social tax declaration reads the persons' amounts (their
-- number that of the person card's link, ISIKU_AK_SEOS), and the pay types
-- withheld name the liability account their withholding is owed on: the
-- payroll postings then book each person's pay, withholdings, employer's
-- taxes, tax-free income and the raise of the social-tax base there.
INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI)
    SELECT K.KONTO_NR, S.ALLKONTO_NR, TRIM(P.ISIK_KOGUNIMI)
    FROM KONTOPLAAN K
    CROSS JOIN ISIKU_AK_SEOS S
    JOIN ISIKUTE_POHI P ON P.I_K_ID = S.I_K_ID
    WHERE K.KONTO_NR IN ('2291', '2292', '2293', '2294', '2295', '2296', '2298', '2299') AND S.AKG_ID = 7
        AND S.ALLKONTO_NR IS NOT NULL
        AND NOT EXISTS (SELECT 1 FROM ALLKONTOD A WHERE A.KONTO_NR = K.KONTO_NR AND A.ALLKONTO_NR = S.ALLKONTO_NR);
UPDATE TOOTASU_LIIGID_SISE SET TTLS_VOLAKONTO = CASE TRIM(TOOTASU_LIIGID_KOOD) WHEN 'TM' THEN '2293'
                                                    WHEN 'TK' THEN '2294' ELSE '2296' END
    WHERE TOOTASU_LIIGID_KOOD IN ('TM', 'TK', 'KP');
