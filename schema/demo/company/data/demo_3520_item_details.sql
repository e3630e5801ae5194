-- The packaging materials the demo company reports its sales packaging in.
INSERT INTO PAK_MAT (PAK_MAT_ID, PAK_MAT_NIMI) VALUES (1, 'Papp ja kartong');
INSERT INTO PAK_MAT (PAK_MAT_ID, PAK_MAT_NIMI) VALUES (2, 'Plast');
SET GENERATOR GEN_PAK_MAT_ID TO 2;
