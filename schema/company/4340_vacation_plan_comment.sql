-- A vacation plan's explanation takes as long a text as the actual
-- vacation's and the other payroll registers' explanations.
ALTER TABLE PUHKUSE_GRAAFIK ALTER P_G_KOMMENT TYPE VARCHAR(250);
