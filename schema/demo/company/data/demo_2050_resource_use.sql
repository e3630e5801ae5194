-- Demo OÜ: the van's odometer readings of the autumn months; the later ones
-- carry only the end reading and take the previous end as their start.
-- December has no reading yet, so the van is listed as needing one.

INSERT INTO PV_RESURSI_KASUTUS (PV_RK_ID, PV_ID, PV_RK_KUUP, PV_RK_ALGSEIS, PV_RK_LOPPSEIS, PV_RK_KOMMENT)
    VALUES (1, 2, DATE '2025-09-30', 38150, 40420, 'Odomeetri näit');
INSERT INTO PV_RESURSI_KASUTUS (PV_RK_ID, PV_ID, PV_RK_KUUP, PV_RK_LOPPSEIS, PV_RK_KOMMENT)
    VALUES (2, 2, DATE '2025-10-31', 42980, 'Odomeetri näit');
INSERT INTO PV_RESURSI_KASUTUS (PV_RK_ID, PV_ID, PV_RK_KUUP, PV_RK_LOPPSEIS, PV_RK_KOMMENT)
    VALUES (3, 2, DATE '2025-11-30', 45310, 'Odomeetri näit');
SET GENERATOR GEN_PV_RESURSI_KASUTUS_ID TO 3;
