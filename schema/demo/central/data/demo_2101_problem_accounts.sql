-- The problem account of the demo chart: the receivables of 1200 are
-- watched for collection problems, late interest is income on 4100 and a
-- claim on 1200.

INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, ALGNE_KONTO, PROBLEEMI_KONTO, SUUND,
                              NIMI, VIIVISE_TULUKONTO, VIIVISE_NOUDEKONTO, VIIVISE_TK_SELGITUS, VIIVISE_NK_SELGITUS)
    VALUES (2101, 'EE', '1200', 'Ostjate võlad', '1200', '1200', 1, 'Nõuded ostjate vastu', '4100', '1200',
            'Viivisetulu', 'Viivisenõue');
