-- The payroll order withholds the funded pension only from those who have
-- joined it (the person card's "Kogumispension alates" / "kuni" at the pay
-- date), at the rate the person chose; a person who never joined pays none,
-- as the calculation card already has it.
UPDATE MAKSU_LIIGID SET MAKSU_VALEM = 'BAAS_SUMMA * ISIKUL_KOGUM_PENSION * MAKSU_MAAR_KOGUM_PENS_MAAR'
    WHERE RIIGI_KOOD = 'EE' AND ML_KOOD = 'KP';
