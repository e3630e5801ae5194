-- Rights on what the stock-document rules add (1050): every user converts
-- amounts; the function reads through ESITUS_SUMD.

GRANT EXECUTE ON FUNCTION ESITUS_SUM4 TO PUBLIC;
GRANT EXECUTE ON FUNCTION ESITUS_SUMD TO FUNCTION ESITUS_SUM4;
