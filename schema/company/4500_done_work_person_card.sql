-- Done work units and done products name the person card, as the other
-- period registers do: the lists filter and look persons up by card, and the
-- work-unit import finds its persons by card. The person register row
-- follows the card (trigger); earlier rows show their person by the register
-- row until they are next saved.
ALTER TABLE TEHTUD_TOOYHIKUID ADD I_K_ID INTEGER;
ALTER TABLE TEHTUD_TOOTEID ADD I_K_ID INTEGER;

CREATE INDEX IX_TEHTUD_TOOYHIKUID_IK ON TEHTUD_TOOYHIKUID (I_K_ID);
CREATE INDEX IX_TEHTUD_TOOYHIKUID_IMP ON TEHTUD_TOOYHIKUID (P_PER_ID, IMP_SESS_ID);
CREATE INDEX IX_TEHTUD_TOOTEID_IK ON TEHTUD_TOOTEID (I_K_ID);
CREATE INDEX IX_ISIKU_KAARDID_EXT ON ISIKU_KAARDID (EXT_I_K_ID);
CREATE INDEX IX_TOO_YHIKUD_EXT ON TOO_YHIKUD (EXT_TOO_YHIK_KOOD);
