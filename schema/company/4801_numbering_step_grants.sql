-- The stock and cash document numbers are taken by VOTA_DOK_NR now: the
-- procedures that made new documents no longer write the number series
-- themselves. Their old rights are taken back where an earlier version
-- gave them (a new database never had them).
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = 'UUS_L_DOK'
                AND P.RDB$RELATION_NAME = 'L_DOK_TYYP_NUMBRID')) THEN
        EXECUTE STATEMENT 'REVOKE SELECT, INSERT, UPDATE ON L_DOK_TYYP_NUMBRID FROM PROCEDURE UUS_L_DOK';
    IF (EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = 'UUS_R_DOK'
                AND P.RDB$RELATION_NAME = 'R_DOK_TYYP_NUMBRID')) THEN
        EXECUTE STATEMENT 'REVOKE SELECT, INSERT, UPDATE ON R_DOK_TYYP_NUMBRID FROM PROCEDURE UUS_R_DOK';
END^
SET TERM ; ^
