-- "Demo OÜ" follows its sales through deals with complex payment terms.
UPDATE FIRMAD SET MAKSE_T_ETTEM_TEHING = 1 WHERE FIR_KOOD = 'DEMO';
