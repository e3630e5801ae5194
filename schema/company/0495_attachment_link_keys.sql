-- The owners of three attachment link tables exist from 0400 on: journal
-- entries (KANDE_HEAD), contracts (LEPING) and projects (PROJEKT). A removed
-- owner takes its links with it; the attached documents stay, as the
-- attachment store expects (it removes links only through their document or
-- one by one).

ALTER TABLE ATTD_KANNE ADD CONSTRAINT FK_ATTD_KANNE_HEAD
    FOREIGN KEY (HEAD_ID) REFERENCES KANDE_HEAD (HEAD_ID) ON DELETE CASCADE;

ALTER TABLE ATTD_LEPING ADD CONSTRAINT FK_ATTD_LEPING_LEPING
    FOREIGN KEY (LEPING_ID) REFERENCES LEPING (LEPING_ID) ON DELETE CASCADE;

ALTER TABLE ATTD_PROJEKT ADD CONSTRAINT FK_ATTD_PROJEKT_PROJEKT
    FOREIGN KEY (PROJEKT_ID) REFERENCES PROJEKT (PROJEKT_ID) ON DELETE CASCADE;
