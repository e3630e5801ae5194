-- The November 2026 sale to Põhjala Puit and purchase from Saare Kala reach
-- the VAT return's annex, whose lines name the invoice: the entries carry the
-- invoice numbers their explanations give.

UPDATE KANDE_HEAD SET DOK_TEG_NR = '1-MA-2026-012' WHERE HEAD_ID = 2094;
UPDATE KANDE_HEAD SET DOK_TEG_NR = 'SA-9011' WHERE HEAD_ID = 2095;
