#pragma once

#include <QString>

namespace zq::util {
class TCustomUtf8IniFile;
}

namespace zq::registers {

// The outside services that the address and business-register look-ups ask.
// Each host is an installation setting in section [Main] of zqini.ini, an
// address with scheme, host and optional port ("https://host:port"); a value
// without a scheme means https. Plain http is taken only for this machine
// itself (a local relay or a test double): anything else keeps TLS with the
// certificate and host name verified.
struct TOutsideServiceHosts {
    QString nominatim = QStringLiteral("https://nominatim.openstreetmap.org"); // NominatimHost
    QString googleGeocoding = QStringLiteral("https://maps.googleapis.com");   // GoogleGeocodingHost
    QString maaAmetGazetteer = QStringLiteral("https://inaadress.maaamet.ee"); // MaaAmetAadressHost
    QString maaAmetMap = QStringLiteral("https://xgis.maaamet.ee");            // MaaAmetKaartHost
    QString ariregister = QStringLiteral("https://ariregister.rik.ee");        // AriregisterHost
};

// The hosts the ini names, the defaults above for those it leaves out.
TOutsideServiceHosts readOutsideServiceHosts(const zq::util::TCustomUtf8IniFile& ini);
TOutsideServiceHosts readOutsideServiceHosts(const QString& iniFileName);

// The request address: the host followed by the path and query (already
// percent-encoded). Throws EZQError naming the setting's value when it is no
// usable https address.
QString serviceUrl(const QString& host, const QString& pathAndQuery);

// The text as one query value: UTF-8, every byte outside the unreserved
// characters percent-encoded.
QString queryValue(const QString& text);

} // namespace zq::registers
