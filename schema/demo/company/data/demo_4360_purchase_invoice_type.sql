-- The stock document type "OAR" of "Demo OÜ": the purchase invoice code the
-- fixed warehouse reports read a purchase by (the last purchase cost of the
-- price deviations, the purchase prices of the items). The demo's
-- purchases of yoghurt and vacuum flasks carry it; with a type and a
-- transaction kind of their own they open in the stock-document window
-- and name their type in the reports. The kind takes every setting of the
-- purchase invoice "OSA" (posting, print form, sub-ledger side), kept out
-- of the new-document menus, which offer "OSA" for new purchases.
INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS)
    VALUES ('OAR', 'Ostuarve', 1, 2);

SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE COLS VARCHAR(8000) = '';
    DECLARE F VARCHAR(63);
BEGIN
    -- Every stored column of the kind but its keys, name and activity, as
    -- the table has them now.
    FOR SELECT TRIM(RF.RDB$FIELD_NAME)
          FROM RDB$RELATION_FIELDS RF
          JOIN RDB$FIELDS FL ON FL.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
         WHERE RF.RDB$RELATION_NAME = 'TEH_LIIK' AND FL.RDB$COMPUTED_BLR IS NULL
           AND TRIM(RF.RDB$FIELD_NAME) NOT IN ('DOK_TYYP_KOOD', 'TEH_LIIK_KOOD', 'TEH_LIIK_NIMI', 'AKTIIVNE')
         ORDER BY RF.RDB$FIELD_POSITION
          INTO :F
    DO
        COLS = COLS || ', ' || F;
    EXECUTE STATEMENT 'INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, AKTIIVNE' || COLS ||
                      ') SELECT ''OAR'', ''OAR'', ''Ostuarve (ostuhinnad)'', 0' || COLS ||
                      ' FROM TEH_LIIK WHERE TEH_LIIK_KOOD = ''OSA''';
END^
SET TERM ; ^

-- The type's own number series goes on above its highest document.
MERGE INTO L_DOK_TYYP_NUMBRID N
    USING (SELECT COALESCE(MAX(DOK_NR), 0) AS LAST_NR FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = 'OAR') H
    ON N.DOK_TYYP_KOOD = 'OAR'
    WHEN MATCHED AND N.LAST_NR < H.LAST_NR THEN UPDATE SET LAST_NR = H.LAST_NR
    WHEN NOT MATCHED THEN INSERT (DOK_TYYP_KOOD, LAST_NR) VALUES ('OAR', H.LAST_NR);
