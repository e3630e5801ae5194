-- A partner code typed into a lookup column is compared without regard to
-- case; the upper-cased code and name are indexed so that the comparison
-- finds the partner without reading the whole table.

CREATE INDEX IX_PARTNER_KOOD_UP ON PARTNER COMPUTED BY (UPPER(KOOD));
CREATE INDEX IX_PARTNER_NIMI_UP ON PARTNER COMPUTED BY (UPPER(NIMI));
