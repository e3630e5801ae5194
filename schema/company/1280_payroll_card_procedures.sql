-- The calculation card's own procedures: a new or edited version of a card
-- becomes valid (POST_PALGA_AK) or is given up (CANCEL_PALGA_AK), and the
-- card's totals per currency follow its rows (ARVUTA_PALGA_AK_KOKKU). The
-- products a period's persons made become work units
-- (ARVUTA_P_PER_TOO_YHIKUD). A card of a confirmed period is refused.
--
-- Rows made by a card's own computation carry MASINA_TEHTUD 1; rows typed
-- by hand keep 0 and survive a new computation.
ALTER TABLE PALGA_AK_READ ADD MASINA_TEHTUD SMALLINT DEFAULT 0;

-- The work units that came from products carry this mark, so a new
-- conversion replaces them and leaves the typed ones alone.
ALTER TABLE TEHTUD_TOOYHIKUID ADD TOOTEST SMALLINT DEFAULT 0;
