-- The parking receipt of "Demo OÜ" (attached document 2, "Kviitung.png")
-- attached to the entry of the purchase invoice LL-8812 (HEAD_ID 1002), whose
-- delivery it was paid on: the entry lists it among its documents and the
-- document window shows the entry among its links.

INSERT INTO ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) VALUES (GEN_ID(GEN_ATTD_KANNE_ID, 1), 2, 1002);
