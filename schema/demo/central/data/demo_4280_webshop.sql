-- "Demo OÜ" uses the web shop: its key makes the warehouse program offer
-- the web-shop registers and "Veebipoe tellimused".
UPDATE FIRMAD SET WSHOP_APIKEY = 'demo-veebipood' WHERE FIR_KOOD = 'DEMO';
