-- An item has one valid VAT rate per country (or VAT sub-region) at a time:
-- two of its rows of the same country and sub-region may not start on the
-- same date (two undated rows among them). The rule lives in the trigger
-- ART_KM_MAARAD_BIU_KATTUMINE (routines/); the program shows its own text
-- when it meets this exception.
CREATE EXCEPTION E_ART_KM_RIIGI_KATTUMINE
    'Artiklil saab olla igas riigis / piirkonnas korraga ainult üks kehtiv käibemaksumäär!';
