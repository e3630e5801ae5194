-- Demo price lists of "Demo OÜ" that partners' sales default to.

INSERT INTO HK_PAIS (HK_ID, NIMI) VALUES (1, 'Jaehinnad');
INSERT INTO HK_PAIS (HK_ID, NIMI) VALUES (2, 'Hulgihinnad');
