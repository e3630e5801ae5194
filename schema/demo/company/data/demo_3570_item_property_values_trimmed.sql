-- The colour values of "Demo OÜ" took the trailing blanks of the longest
-- literal of the statement that made them; a value is kept as typed, so
-- the program's own comparisons find "Must". (The database compares with
-- trailing blanks ignored, so every row is rewritten.)
UPDATE ART_VAR_VAR SET ART_VAR_VAR_VALUE_0 = TRIM(TRAILING FROM ART_VAR_VAR_VALUE_0),
                       ART_VAR_VAR_VALUE_0_2 = TRIM(TRAILING FROM ART_VAR_VAR_VALUE_0_2);
