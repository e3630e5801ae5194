-- Every user who writes an item's VAT rows may meet the overlap refusal.
GRANT USAGE ON EXCEPTION E_ART_KM_RIIGI_KATTUMINE TO PUBLIC;
