-- Who recorded a posting problem, and when and by whom it was marked
-- resolved ("Korras"). The program writes none of the three: the triggers
-- of KONTER_PROB stamp them (routines/3340_posting_problem_marks.sql).
ALTER TABLE KONTER_PROB ADD MADE_BY VARCHAR(63);
ALTER TABLE KONTER_PROB ADD OK_MADE TIMESTAMP;
ALTER TABLE KONTER_PROB ADD OK_MADE_BY VARCHAR(63);
