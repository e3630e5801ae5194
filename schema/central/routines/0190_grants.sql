SET TERM ^ ;
-- Rights of the roles. The database enforces what the programs check:
-- user and company administration, period locks, shared descriptions and
-- plug-ins are closed to everybody but administrators (see the triggers of
-- 0150_descriptions.sql and below, and FIR_LUKK_INS_UPD).
--   REZUZO       administrator role: every table and procedure.
--   ACCOUNTANT   reads everything; writes exchange rates, the company data
--                (not its administrative columns) and new descriptions.
--   SISSELOGIJA  technical login of the warehouse program: reads only.
--   LUGEJA       a company's reader: reads what ACCOUNTANT reads, writes only
--                report parameter sets (4799_reader_role_grants.sql).



-- Company rows: new and removed companies, and the columns that decide
-- rights and where the database lies, are for administrators only.
CREATE OR ALTER TRIGGER FIRMAD_BIUD_OIGUSED FOR FIRMAD ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (ZQ_ON_ADMIN() = 1) THEN
        EXIT;
    IF (INSERTING OR DELETING) THEN
        EXCEPTION E_ZQ_OIGUSED;
    IF (NEW.FIR_KOOD IS DISTINCT FROM OLD.FIR_KOOD OR NEW.FILE_NAME IS DISTINCT FROM OLD.FILE_NAME
        OR NEW.SERVER_ID IS DISTINCT FROM OLD.SERVER_ID OR NEW.HALDUR IS DISTINCT FROM OLD.HALDUR
        OR NEW.ON_ALUSBAAS IS DISTINCT FROM OLD.ON_ALUSBAAS OR NEW.STAATUS IS DISTINCT FROM OLD.STAATUS
        OR NEW.BAAS_LUKUSTATUD IS DISTINCT FROM OLD.BAAS_LUKUSTATUD
        OR NEW.LEPING_PEATATUD IS DISTINCT FROM OLD.LEPING_PEATATUD) THEN
        EXCEPTION E_ZQ_OIGUSED;
END^

SET TERM ; ^

