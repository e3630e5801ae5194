-- The posting-description chooser lists when each general description was
-- last changed, as the other description choosers do.
ALTER TABLE KONTEERINGUD ADD LAST_MOD TIMESTAMP DEFAULT CURRENT_TIMESTAMP;
