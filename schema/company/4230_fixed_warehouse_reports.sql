-- The minimum-stock report reads a warehouse's quantities under the names
-- the other warehouse statements use: the own warehouse's id and name.
ALTER TABLE ART_LADU_KOGUS
    ADD OMA_LADU_ID COMPUTED BY (LADU_ID),
    ADD OMA_LADU_NIMI COMPUTED BY ((SELECT O.LADU_NIMI FROM OMA_LADU O WHERE O.LADU_ID = ART_LADU_KOGUS.LADU_ID));
