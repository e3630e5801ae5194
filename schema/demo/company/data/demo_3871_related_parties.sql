-- Demo OÜ's related partners beside Kontoriabi's associate share (kind 3):
-- Saare Kala a subsidiary whose share grew in 2025, Lõuna Logistika an
-- associate, Põhjala Puit the parent company and Pärnu Ehitus the
-- consolidation group. The first relation of Saare Kala ended when the
-- second began. The parent and the group carry no share: the share is the
-- company's in the partner.
INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA)
    VALUES (2, 3, 1, '2020-01-01', '2025-03-31', 60, 'Kalatöötlemine');
INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA)
    VALUES (3, 3, 1, '2025-04-01', NULL, 80, 'Kalatöötlemine');
INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA)
    VALUES (4, 2, 2, '2021-06-01', NULL, 35, 'Veondus');
INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA)
    VALUES (5, 1, 4, '2015-01-01', NULL, NULL, NULL);
INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, SEOTUD_KUNI, OSALUSE_MAAR, TEGEVUSALA)
    VALUES (6, 5, 7, '2015-01-01', NULL, NULL, NULL);
SET GENERATOR GEN_PART_SEOTUS_ID TO 6;
