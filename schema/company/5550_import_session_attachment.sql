-- The attachment that runs an import and its database user, kept on the
-- import's record: a record whose attachment is gone before the import
-- finished belongs to an import that was cut off.
ALTER TABLE IMP_SESS ADD IMP_ATTACHMENT_ID BIGINT;
ALTER TABLE IMP_SESS ADD IMP_DB_USER VARCHAR(63);
