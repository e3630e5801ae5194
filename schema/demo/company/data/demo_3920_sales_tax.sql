-- The local sales tax of "Demo OÜ": two tax administrators, Tallinn with
-- two classes (1 % on catering, 2 % on retail) and Tartu with one (1 %).
-- Three of the November 2026 sales invoices carry a class on their revenue
-- row: 1-MA-2026-101 (1000.00) and 1-MA-2026-103 (500.00) Tallinn's, so
-- Tallinn's tax is 20.00, and 1-MA-2026-102 (2000.00) Tartu's. The other
-- November sales stay non-taxable turnover for both. Only the class of the
-- rows changes; their amounts and the turnover they make stay as they are.
INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI, REGNR) VALUES (3920, 'Tallinna Linnavalitsus', '75014920');
INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI, REGNR) VALUES (3921, 'Tartu Linnavalitsus', '75006546');
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TLN-TOIT', 'Tallinn, toitlustus', 1, 3920);
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TLN-KAUP', 'Tallinn, kaubandus', 2, 3920);
INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) VALUES ('TRT-TOIT', 'Tartu, toitlustus', 1, 3921);

UPDATE KANDE_READ SET MM_KOOD = 'TLN-TOIT' WHERE KONTO_NR = '4000' AND HEAD_ID IN
    (SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Müügiarve 1-MA-2026-101');
UPDATE KANDE_READ SET MM_KOOD = 'TLN-KAUP' WHERE KONTO_NR = '4000' AND HEAD_ID IN
    (SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Müügiarve 1-MA-2026-103');
UPDATE KANDE_READ SET MM_KOOD = 'TRT-TOIT' WHERE KONTO_NR = '4000' AND HEAD_ID IN
    (SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Müügiarve 1-MA-2026-102');
