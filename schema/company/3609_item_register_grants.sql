-- The base-data refresh of every user reads the barcode generator's value
-- (whether the item card offers its barcode button) once the company keeps
-- its barcodes unique; a reader could not even open the company without it.
GRANT USAGE ON GENERATOR GEN_ARTIKKEL_EAN TO ROLE SISSELOGIJA;
GRANT USAGE ON GENERATOR GEN_ARTIKKEL_EAN TO ROLE LUGEJA;
