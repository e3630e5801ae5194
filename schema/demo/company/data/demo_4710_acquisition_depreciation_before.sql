-- Demo OÜ: the laptop and the van came to the books new, with nothing
-- depreciated before their acquisition (the acquisition row's AMORT); what
-- their principles depreciate is the cost less the expected residual value,
-- which the sums procedure gives the formulas.

UPDATE PV_AKT_READ SET AMORT = 0 WHERE PV_AKT_READ_ID IN (1, 2) AND PV_AKT_HEAD_ID IN (1, 2);
