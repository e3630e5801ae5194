-- Income tax is never negative: when the tax-free income is larger than the
-- taxable pay, the demo packages' income-tax rows are 0 instead of a
-- positive amount that would raise the net pay. The taxable pay is the
-- gross less the employee's unemployment insurance and funded pension.
UPDATE PALGA_VALEMID SET
    VALEM = '-MAX(0; (PALGA_MAAR_KUUPALK + TOOAEG_KOKKU_TA_YLE_TUNDE * PALGA_MAAR_KUUPALK / 168 * 1,5) * '
         || '(1 - PALGA_MAAR_TK_TOOTAJA / 100 - ISIKUL_KOGUM_PENSION * PALGA_MAAR_KOGUMISPENSION / 100) '
         || '- PALGA_MAAR_TM_MAKSUVABA) * PALGA_MAAR_TM_MAAR / 100'
    WHERE PALGA_PAKETID_ID = 1 AND TOOTASU_LIIGID_KOOD = 'TM';
UPDATE PALGA_VALEMID SET
    VALEM = '-MAX(0; TOOYHIKUTE_KOGUS * PALGA_MAAR_TYKIHIND * (1 - PALGA_MAAR_TK_TOOTAJA / 100) '
         || '- PALGA_MAAR_TM_MAKSUVABA) * PALGA_MAAR_TM_MAAR / 100'
    WHERE PALGA_PAKETID_ID = 2 AND TOOTASU_LIIGID_KOOD = 'TM';
