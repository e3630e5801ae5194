-- The demo company's classifiers of leasing applications, in Estonian and in
-- English, so that an application has something to choose from.
INSERT INTO L_TAOTL_ELUKOHA_LIIK VALUES (1, 'Oma korter või maja', 'Own flat or house');
INSERT INTO L_TAOTL_ELUKOHA_LIIK VALUES (2, 'Üürikorter', 'Rented flat');
INSERT INTO L_TAOTL_ELUKOHA_LIIK VALUES (3, 'Vanemate juures', 'With parents');

INSERT INTO L_TAOTL_PEREKONNASEIS VALUES (1, 'Vallaline', 'Single');
INSERT INTO L_TAOTL_PEREKONNASEIS VALUES (2, 'Abielus', 'Married');
INSERT INTO L_TAOTL_PEREKONNASEIS VALUES (3, 'Lahutatud', 'Divorced');

INSERT INTO L_TAOTL_ISIK_ROLL VALUES (1, 'Taotleja', 'Applicant');
INSERT INTO L_TAOTL_ISIK_ROLL VALUES (2, 'Kaastaotleja', 'Co-applicant');
INSERT INTO L_TAOTL_ISIK_ROLL VALUES (3, 'Käendaja', 'Guarantor');

INSERT INTO L_TAOTL_LEP_SOLMIMINE VALUES (1, 'Kontoris', 'At the office');
INSERT INTO L_TAOTL_LEP_SOLMIMINE VALUES (2, 'Digitaalselt allkirjastades', 'Signed digitally');

INSERT INTO L_TAOTL_STAATUS VALUES (1, 'Esitatud', 'Submitted');
INSERT INTO L_TAOTL_STAATUS VALUES (2, 'Menetluses', 'In processing');
INSERT INTO L_TAOTL_STAATUS VALUES (3, 'Rahuldatud', 'Approved');
INSERT INTO L_TAOTL_STAATUS VALUES (4, 'Tagasi lükatud', 'Rejected');

INSERT INTO L_TAOTL_YLALPEETAVATE_ARV VALUES (0, 'Ei ole', 'None');
INSERT INTO L_TAOTL_YLALPEETAVATE_ARV VALUES (1, 'Üks', 'One');
INSERT INTO L_TAOTL_YLALPEETAVATE_ARV VALUES (2, 'Kaks', 'Two');
INSERT INTO L_TAOTL_YLALPEETAVATE_ARV VALUES (3, 'Kolm või rohkem', 'Three or more');

INSERT INTO KOHUSTUSE_LIIGID VALUES (1, 'Kodulaen', 'Mortgage', 0, 1, 0);
INSERT INTO KOHUSTUSE_LIIGID VALUES (2, 'Liising', 'Leasing', 1, 1, 0);
INSERT INTO KOHUSTUSE_LIIGID VALUES (3, 'Muu kohustus', 'Other obligation', 1, 1, 1);

INSERT INTO ATTD_TAOTLUS_ROLL VALUES (1, 'Isikut tõendav dokument', 'Identity document');
INSERT INTO ATTD_TAOTLUS_ROLL VALUES (2, 'Sissetuleku tõend', 'Proof of income');
INSERT INTO ATTD_TAOTLUS_ROLL VALUES (3, 'Majandusaasta aruanne', 'Annual report');

INSERT INTO L_TAOTL_LISAINFO VALUES ('KINDLUSTUS', 'Kindlustuse soov');
INSERT INTO L_TAOTL_LISAINFO VALUES ('SOODUSTUS', 'Kampaania soodustus');
