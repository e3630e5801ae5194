-- Demo OÜ has closed its financial year 2025: the finance period is locked
-- up to 31.12.2025, so entries of 2025 are refused and 2026 stays open.
-- No module has a lock of its own.
UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31', MADE_BY = 'DEMO', MADE = CURRENT_TIMESTAMP,
                    SELGITUS = 'Majandusaasta 2025 lõpetatud'
    WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0;
