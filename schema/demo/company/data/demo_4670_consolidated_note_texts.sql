-- The delivery notes consolidated into invoices carry their items' names as
-- row texts, which an e-invoice needs on every row, so the demo's
-- consolidated invoices can be sent as e-invoices.
UPDATE L_DOK_READ R SET R.LISASTR = (SELECT A.NIMI FROM ARTIKKEL A WHERE A.ART_ID = R.ART_ID)
    WHERE R.L_DOK_HEAD_ID IN (42501, 42502, 42503) AND R.LISASTR IS NULL;
