SET TERM ^ ;
-- 1 when two company names stand for the same company. Mode 1 compares the
-- names without punctuation and legal form (as FIRNIMICOMPARE does); mode 2,
-- for the names banks write on statement lines, also takes "OU" for "OÜ"
-- and ignores the blanks between the words; any other mode compares the
-- trimmed names in capitals.
CREATE OR ALTER FUNCTION FIRNIMICOMPARE_OMV (A VARCHAR(250), B VARCHAR(250), MODE INTEGER) RETURNS INTEGER
AS
DECLARE VARIABLE NA VARCHAR(270);
DECLARE VARIABLE NB VARCHAR(270);
BEGIN
    IF (A IS NULL OR B IS NULL) THEN
        RETURN 0;
    IF (MODE = 1 OR MODE = 2) THEN
    BEGIN
        NA = FIRNIMI_NORM(A);
        NB = FIRNIMI_NORM(B);
        IF (MODE = 2) THEN
        BEGIN
            -- Bank lines write the legal form without its diacritic.
            NA = REPLACE(REPLACE(' ' || NA || ' ', ' OU ', ' '), ' ', '');
            NB = REPLACE(REPLACE(' ' || NB || ' ', ' OU ', ' '), ' ', '');
        END
        IF (NA <> '' AND NA = NB) THEN
            RETURN 1;
        RETURN 0;
    END
    IF (TRIM(A) <> '' AND UPPER(TRIM(A)) = UPPER(TRIM(B))) THEN
        RETURN 1;
    RETURN 0;
END^
SET TERM ; ^

GRANT EXECUTE ON FUNCTION FIRNIMI_NORM TO FUNCTION FIRNIMICOMPARE_OMV;
GRANT EXECUTE ON FUNCTION FIRNIMICOMPARE_OMV TO ROLE REZUZO;
GRANT EXECUTE ON FUNCTION FIRNIMICOMPARE_OMV TO ROLE ACCOUNTANT;
GRANT EXECUTE ON FUNCTION FIRNIMICOMPARE_OMV TO ROLE SISSELOGIJA;
GRANT EXECUTE ON FUNCTION FIRNIMICOMPARE_OMV TO ROLE LUGEJA;
