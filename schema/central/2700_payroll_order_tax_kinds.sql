-- The tax kinds a payroll order computes (ON_PALGAORDERI_MAKS, made with
-- the payroll classifiers): their formulas of the amount, base, relief and
-- rate (texts of the formula language, over the order's variables), the
-- order of computing, whether the person bears it, whether it comes before
-- the tax-free income, and the rounding of the order's total (0 cents, 1
-- whole units, 2 whole units of the base currency).
ALTER TABLE MAKSU_LIIGID ADD MAKSU_VALEM VARCHAR(1000),
    ADD ARVUTUSE_JRK INTEGER, ADD PEETAKSE_KINNI SMALLINT DEFAULT 0, ADD ENNE_MAKSUVABA_TULU SMALLINT DEFAULT 0,
    ADD YMARDA SMALLINT DEFAULT 0, ADD MAKSU_ALUS_SUM_VALEM VARCHAR(1000), ADD MAKSU_SOODUST_SUM_VALEM VARCHAR(1000),
    ADD ML_MAKSU_MAAR_VALEM VARCHAR(1000);
