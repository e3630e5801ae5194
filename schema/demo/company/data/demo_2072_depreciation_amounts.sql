-- Demo OÜ: what the demo assets' acquisition acts leave to depreciate (the
-- acquisition row's AMORT): the laptop its whole cost, the van its cost less
-- the expected residual value.

UPDATE PV_AKT_READ SET AMORT = 1800 WHERE PV_AKT_READ_ID = 1;
UPDATE PV_AKT_READ SET AMORT = 21600 WHERE PV_AKT_READ_ID = 2;
