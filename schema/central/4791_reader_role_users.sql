-- Readers made before the reader role had the accountant role in this
-- database, and with it its writes. A user who is a reader in every company
-- he has (and no administrator) gets the reader role instead; a user who
-- does full work in any company keeps what he has. Run by the upgrade as the
-- owner or under RDB$ADMIN, which may grant and revoke every role; a user
-- that cannot be moved is left as he is (the administrator moves him).
SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE KASUTAJA VARCHAR(63);
DECLARE VARIABLE ANDJA VARCHAR(63);
BEGIN
    FOR SELECT TRIM(K.KASUTAJA), TRIM(P.RDB$GRANTOR) FROM KASUTAJAD K
        JOIN RDB$USER_PRIVILEGES P ON P.RDB$USER = K.KASUTAJA AND P.RDB$USER_TYPE = 8
            AND P.RDB$PRIVILEGE = 'M' AND P.RDB$RELATION_NAME = 'ACCOUNTANT'
        WHERE COALESCE(K.IS_ADMIN, 0) = 0
          AND EXISTS (SELECT 1 FROM KASUTAJA_FIRMAD KF WHERE KF.KASUTAJA = K.KASUTAJA)
          AND NOT EXISTS (SELECT 1 FROM KASUTAJA_FIRMAD KF WHERE KF.KASUTAJA = K.KASUTAJA
                              AND COALESCE(KF.LUGEJA, 0) = 0)
        INTO :KASUTAJA, :ANDJA
    DO
    BEGIN
        EXECUTE STATEMENT 'GRANT LUGEJA TO "' || REPLACE(KASUTAJA, '"', '""') || '"';
        EXECUTE STATEMENT 'REVOKE ACCOUNTANT FROM "' || REPLACE(KASUTAJA, '"', '""') || '" GRANTED BY "'
                          || REPLACE(ANDJA, '"', '""') || '"';
        WHEN ANY DO
        BEGIN
        END
    END
END^
SET TERM ; ^
