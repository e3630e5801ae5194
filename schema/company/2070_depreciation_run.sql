-- The depreciation run notes when it last computed a component, so that an
-- act or a reading changed after that moment sends the component back to
-- the changed date.
ALTER TABLE POHIVARA_KOMPONENT ADD ARVUTAM_AEG TIMESTAMP;
