-- "Demo OÜ" has an account with the EDI operator, so that "Dokumendid" ›
-- "Telema import" is offered on the demo and its received documents can be
-- made. Every value is a demo one: the user, passwords and certificate are
-- the word "demo", the address is in the reserved ".invalid" domain that no
-- name server answers, and the account is marked as the operator's test
-- one. Nothing connects when the company opens; a fetch asks the operator's
-- client module, which a demo computer does not have, and says so. The
-- passwords are stored as typed: the installation's key that protects them
-- is not known to a script, and the account window stores them protected
-- when the user enters real ones.
INSERT INTO FIR_EDI_KONTOD (FIR_KOOD, EDI_CHANNEL, EDI_USER_AUTH, EDI_PW, EDI_CERT_BIN, EDI_CERT_FILENAME,
                            EDI_CERT_PW, EDI_URL, EDI_ON_TEST, EDI_SUBCHANNEL)
    VALUES ('DEMO', 10, 'demo', 'demo', 'demo', 'demo.p12', 'demo', 'https://edi.demo.invalid/ws', 1, 0);
