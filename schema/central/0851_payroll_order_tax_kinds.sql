-- Which tax kinds a payroll order withholds and pays over (1); the payroll
-- program offers only those.
ALTER TABLE MAKSU_LIIGID ADD ON_PALGAORDERI_MAKS SMALLINT DEFAULT 0 NOT NULL;
