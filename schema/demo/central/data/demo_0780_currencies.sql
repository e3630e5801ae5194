-- The kroon was replaced by the euro at a fixed rate.
UPDATE VALUUTAD SET FIX_KURSS = 15.6466 WHERE VAL_KOOD = 'EEK';
