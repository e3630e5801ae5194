-- The statement import plug-in of the demo installation: the camt.053
-- reader the build puts beside the finance program, with its signature.
-- No library bytes are stored here: the program loads the file it finds in
-- its folder, and only when its signature matches the publisher key the
-- installation pins.
INSERT INTO IMP_DLL (DLL_ID, DLL_NAME, DLL_VERSION)
    VALUES ('5270', 'libzq_camt053_import.so', 1);
