-- Credit control follows Saare Kala OÜ's unpaid December invoice: besides
-- the call planned for 28.12.2026 a reminder was already sent, so the
-- problem debtor shows a done action next to the planned one.
INSERT INTO LAEKUMISTE_TEGEVUSED (LAEK_TEG_ID, LAEK_PROB_ID, PLANEERITUD_AEG, PLANEERIS, TEOSTATUD_AEG, TEOSTAS,
                                  KOMMENT_1, ON_ESMANE)
    VALUES (NEXT VALUE FOR GEN_LAEKUMISTE_TEGEVUSED_ID, 1, '2026-12-21', 'DEMO', '2026-12-22', 'DEMO',
            'Meeldetuletus saadetud e-postiga', 0);
