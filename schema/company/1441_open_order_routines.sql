

-- Rows written before the number existed are their own order rows.
UPDATE L_DOK_READ SET L_DOK_REA_NUM = L_DOK_READ_ID WHERE L_DOK_REA_NUM IS NULL;
