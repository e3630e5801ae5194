-- The transaction type the demo's acquisition acts name, offered when a new
-- asset is taken on the books: an acquisition is posted by its purchase
-- invoice, so the type has no posting description of its own.
INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, TEH_LIIK_KASUTUS, PVK_KOOD, RES_OPT, AKTIIVNE,
                      KONTEERI_KOHE)
    SELECT 'MO', 'PVSOET', 'Põhivara soetus', 1, 'MASIN', 0, 1, 0 FROM RDB$DATABASE
    WHERE NOT EXISTS (SELECT 1 FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'PVSOET');
