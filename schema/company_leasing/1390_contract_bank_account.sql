-- A leasing contract may name the own bank account its invoices are paid
-- to; the invoice then prints that account instead of every account marked
-- for invoices.
ALTER TABLE LEPING_ISE ADD PKONTO_ID INTEGER;
ALTER TABLE LEPING_ISE ADD LEPING_KOMMENT VARCHAR(4000);
