-- An item of "Demo OÜ" sold by weight beside the piece items: paper clips
-- taken loose from the warehouse and weighed on the counter's scale, so F8
-- in a stock document's quantity cell writes the weight in kilograms.
INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, YHIKU_NETOKAAL, YHIKU_BRUTOKAAL)
    VALUES ('KIRJAKLAMBRID', 'Kirjaklambrid (kaalukaup)', 'kg', 1, 12.5, 1, 1, 1);
