-- The dimensions of the 2026 entry rows of "Demo OÜ" that the breakdown
-- reports group by, so that every one of them has lines: the sales rows
-- carry the VAT code, the country, a project, the office, the line of
-- business, its EMTAK code, the local sales tax and the customer's supply
-- contract (the receivable rows stay as the sub-ledger reads them); the
-- purchases the other project and the warehouse, the rent the rental
-- contract and the building, the opening equity its classes. The export sale in dollars goes to the United States. The rows
-- are those of the year's entries (ids 20001-20255), chosen by id and
-- account.

INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR) VALUES ('TLN', 'Tallinna müügimaks', 1);

UPDATE KANDE_READ SET KM_KOOD = '24', RIIGI_KOOD = 'EE', PROJEKT_ID = 1, OBJKL_KOOD = 'TALLINN',
                      TEGEVUSALA_KOOD = 'HULGI', EMTAK_KOOD = '46731', MM_KOOD = 'TLN'
    WHERE REA_ID BETWEEN 20001 AND 20255 AND KONTO_NR = '4000';
UPDATE KANDE_READ SET KM_KOOD = '0', RIIGI_KOOD = 'US', MM_KOOD = NULL WHERE REA_ID = 20133;
UPDATE KANDE_READ R SET LEPING_ID = 1 WHERE R.REA_ID BETWEEN 20001 AND 20255 AND R.KONTO_NR = '4000'
    AND EXISTS (SELECT 1 FROM KANDE_READ X WHERE X.HEAD_ID = R.HEAD_ID AND X.KONTO_NR = '1200'
                AND X.ALLKONTO_NR = 1);
UPDATE KANDE_READ R SET LEPING_ID = 2 WHERE R.REA_ID BETWEEN 20001 AND 20255 AND R.KONTO_NR = '4000'
    AND EXISTS (SELECT 1 FROM KANDE_READ X WHERE X.HEAD_ID = R.HEAD_ID AND X.KONTO_NR = '1200'
                AND X.ALLKONTO_NR = 2);
UPDATE KANDE_READ SET KM_KOOD = '24', PROJEKT_ID = 2, OBJKL_KOOD = 'PARNU', TEGEVUSALA_KOOD = 'TEENUS'
    WHERE REA_ID BETWEEN 20001 AND 20255 AND KONTO_NR = '5000';
UPDATE KANDE_READ SET LEPING_ID = 3, PVK_KOOD = 'HOON', OBJKL_KOOD = 'PARNU'
    WHERE REA_ID BETWEEN 20001 AND 20255 AND KONTO_NR = '5100';
UPDATE KANDE_READ SET PVK_KOOD = 'MASIN' WHERE REA_ID BETWEEN 20001 AND 20255 AND KONTO_NR = '5200';
UPDATE KANDE_READ SET OMAKAPIT_KOOD = 'OSAK' WHERE REA_ID = 20003;
UPDATE KANDE_READ SET OMAKAPIT_KOOD = 'EJK' WHERE REA_ID = 20005;
