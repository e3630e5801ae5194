-- The sub-ledger rows that posted documents leave: a debt keeps its due
-- date, so settlement and the overdue days can count from it, and both
-- tables are found by the document that made them.

ALTER TABLE RES_VOLAD ADD MAKSE_AEG DATE;

CREATE INDEX IX_RES_VOLAD_ALUSDOK ON RES_VOLAD (ALUSDOK_ID, ALUSDOK_LIIK);
CREATE INDEX IX_RES_LAEK_ALUSDOK ON RES_LAEK (ALUSDOK_ID, ALUSDOK_LIIK);
