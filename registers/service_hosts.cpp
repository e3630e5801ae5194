/*
 * Reads the service addresses from the ini file and joins them to request paths. Reading checks
 * nothing: an unsuitable address shows up only when serviceUrl builds a request from it and
 * throws. Query texts must pass through queryValue before they are put into pathAndQuery, because
 * serviceUrl appends that part unchanged.
 */
#include "registers/service_hosts.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "core/util/inifile.h"

#include <QUrl>

using namespace zq::util;

namespace zq::registers {

namespace {

QString readHost(const TCustomUtf8IniFile& ini, const char* key, const QString& fallback) {
    const QString value =
        ini.ReadString(QString::fromLatin1(zq::maindata::kMainSection), QString::fromLatin1(key), {})
            .trimmed();
    // A key left blank counts as missing and gives the default.
    return value.isEmpty() ? fallback : value;
}

} // namespace

TOutsideServiceHosts readOutsideServiceHosts(const TCustomUtf8IniFile& ini) {
    TOutsideServiceHosts h;
    // The struct starts out with its defaults, so each field serves as its own fallback.
    h.nominatim = readHost(ini, "NominatimHost", h.nominatim);
    h.googleGeocoding = readHost(ini, "GoogleGeocodingHost", h.googleGeocoding);
    h.maaAmetGazetteer = readHost(ini, "MaaAmetAadressHost", h.maaAmetGazetteer);
    h.maaAmetMap = readHost(ini, "MaaAmetKaartHost", h.maaAmetMap);
    h.ariregister = readHost(ini, "AriregisterHost", h.ariregister);
    return h;
}

TOutsideServiceHosts readOutsideServiceHosts(const QString& iniFileName) {
    TUTF8IniFile ini(iniFileName);
    return readOutsideServiceHosts(ini);
}

QString serviceUrl(const QString& host, const QString& pathAndQuery) {
    QString base = host.trimmed();
    if (!base.contains(QStringLiteral("://")))
        base = QStringLiteral("https://") + base;
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    const bool usable = url.isValid() && isSecureServiceAddress(base, PlainHttp::ThisMachineOnly) &&
                        url.path().isEmpty() && !url.hasQuery() && url.userInfo().isEmpty();
    if (!usable)
        throw EZQError(QStringLiteral("Välise teenuse aadress \"%1\" ei sobi: oodatakse https-aadressi "
                                      "(skeem, server ja soovi korral port)")
                           .arg(host));
    return base + pathAndQuery;
}

QString queryValue(const QString& text) {
    // Percent-encoded output is pure ASCII, so fromLatin1 loses nothing; "a&b" becomes "a%26b" and
    // cannot start another parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace zq::registers
