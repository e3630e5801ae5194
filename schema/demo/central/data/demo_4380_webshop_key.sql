-- "Demo OÜ" sells through its web shop: with the shop's key the warehouse
-- program offers the shop's orders and registers, and a warehouse lock
-- recalculates the stock balances the shop reads.
UPDATE FIRMAD SET WSHOP_APIKEY = 'DEMO-VEEBIPOOD' WHERE FIR_KOOD = 'DEMO';
