/*
 * Splits a freely typed address into street, district, city and other parts with the help of two
 * geocoding services. ParseAddress has Geocode collect the answers as "name=value" lines, picks
 * the parts from them by name, and uses all their words to find what the services did not
 * recognise in the typed text. That remainder is kept in the street, so the user's additions are
 * not lost. Nominatim is asked first, and Google only when the place or its house number is
 * missing.
 */
#include "registers/dmaddressparser.h"

#include "core/util/http.h"
#include "core/util/xml_loader.h"

#include <QBuffer>
#include <QSet>

using namespace zq::util;

namespace zq::registers {

namespace {

// Used both for the services' values and for the typed text, so the two break into words at the
// same characters and can be compared.
bool isSeparator(QChar c) {
    return QStringView(kAddressSeparators).contains(c);
}

// The geocoders' answers to one address: a few places.
constexpr qint64 kGeocoderReplyLimit = 2 * 1024 * 1024;

XmlDocument fetchXml(const QString& url) {
    QBuffer reply;
    reply.open(QIODevice::WriteOnly);
    WinInetHelper_GetURLData(url, reply, kGeocoderReplyLimit);
    return loadXmlDocument(reply.data());
}

// The first line of that name (case ignored): its value.
QString valueOf(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// An empty part adds no joiner either, so missing parts leave no doubled commas or blanks.
void appendPart(QString& out, const QString& part, const QString& joiner) {
    if (part.isEmpty())
        return;
    if (!out.isEmpty())
        out += joiner;
    out += part;
}

// Within one run of separators: the first blank stays, any other separator
// only when it differs from the last non-blank one kept.
QString reducedSeparators(QStringView run) {
    // A blank does not reset lastKept: the run ", , " comes out as ", ".
    QString out;
    bool blankKept = false;
    QChar lastKept;
    for (const QChar c : run) {
        if (c == u' ') {
            if (!blankKept)
                out += c;
            blankKept = true;
        } else if (c != lastKept) {
            out += c;
            lastKept = c;
        }
    }
    return out;
}

} // namespace

TdmAddressParser::TdmAddressParser(TOutsideServiceHosts hosts)
    : m_hosts(std::move(hosts)) {}

// Adds a line for each child of the first place only. houseNumberSeen is only ever set to true
// here, so the caller has to start it at false.
bool TdmAddressParser::askNominatim(const QString& text, QStringList& result, bool& houseNumberSeen) {
    const XmlDocument doc = fetchXml(serviceUrl(
        m_hosts.nominatim, QStringLiteral("/search?format=xml&addressdetails=1&q=") + queryValue(text)));
    const XmlElement root = doc.root();
    const bool found = root.hasChildElements();
    if (!found)
        return false;
    const XmlElement place = root.firstChildElement(QStringLiteral("place"));
    for (const XmlElement& e : place.childElements()) {
        QString name = e.localName();
        QString value = e.text();
        // The renamed and upper-cased values match what askGoogle delivers, so ParseAddress can
        // look up one set of names for both services.
        if (name == u"country_code")
            value = value.toUpper();
        else if (name == u"pedestrian")
            name = QStringLiteral("road");
        if (name == u"house_number")
            houseNumberSeen = true;
        result.append(name + u'=' + value);
    }
    return true;
}

// Adds to the lines already in result. With nominatimFound set, true may be returned although no
// line was added, when Google knows no street number either.
bool TdmAddressParser::askGoogle(const QString& text, QStringList& result, bool nominatimFound) {
    const XmlDocument doc = fetchXml(serviceUrl(
        m_hosts.googleGeocoding,
        QStringLiteral("/maps/api/geocode/xml?sensor=false&language=et&address=") + queryValue(text)));
    const XmlElement root = doc.root();
    const XmlElement first = root.firstChildElement(QStringLiteral("result"));
    if (root.firstChildElement(QStringLiteral("status")).text() != u"OK" || first.isNull())
        return false;
    // Google's parts count only where Nominatim found nothing; its house
    // number is taken in any case.
    static const QList<std::pair<QString, QString>> onlyWhenNothing{
        {QStringLiteral("route"), QStringLiteral("road")},
        {QStringLiteral("sublocality"), QStringLiteral("suburb")},
        {QStringLiteral("locality"), QStringLiteral("city")},
        {QStringLiteral("administrative_area_level_1"), QStringLiteral("county")},
        {QStringLiteral("postal_code"), QStringLiteral("postcode")},
    };
    for (const XmlElement& c : first.childElements(QStringLiteral("address_component"))) {
        // Only a component's first type is compared; any further types are ignored.
        const QString type = c.firstChildElement(QStringLiteral("type")).text();
        const QString shortName = c.firstChildElement(QStringLiteral("short_name")).text();
        if (type == u"street_number") {
            result.append(QStringLiteral("house_number=") + shortName);
            continue;
        }
        if (nominatimFound)
            continue;
        if (type == u"country") {
            result.append(QStringLiteral("country_code=") + shortName);
            if (const XmlElement longName = c.firstChildElement(QStringLiteral("long_name")))
                result.append(QStringLiteral("country=") + longName.text());
            continue;
        }
        for (const auto& [googleType, name] : onlyWhenNothing)
            if (type == googleType)
                result.append(name + u'=' + shortName);
    }
    return true;
}

// result is cleared first, so lines of an earlier address do not mix in.
bool TdmAddressParser::Geocode(const QString& text, QStringList& result) {
    result.clear();
    bool houseNumberSeen = false;
    bool found = askNominatim(text, result, houseNumberSeen);
    // askGoogle stands left of the "or", so it is called even when Nominatim has found the place,
    // and its failure does not undo that find.
    if (!found || !houseNumberSeen)
        found = askGoogle(text, result, found) || found;
    return found;
}

// Drops whole words, not parts of words, and ignores case; knownWordsUpper must already be in
// upper case. With PARGI and 5 known, "Pargi 5 hoov" leaves " hoov": the two blanks gathered
// around the dropped words shrink to one.
QString addressRemainder(const QString& text, const QStringList& knownWordsUpper) {
    const QSet<QString> known(knownWordsUpper.begin(), knownWordsUpper.end());
    // Runs alternate: separators, a word, separators, a word ...
    QString out;
    QString separators;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            separators += text[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        const QString word = text.mid(start, i - start);
        if (known.contains(word.toUpper()))
            continue;
        // A dropped word's separators join the run around it.
        out += reducedSeparators(separators) + word;
        separators.clear();
    }
    // Separators are written only in front of a kept word, so those at the end of the text fall
    // away.
    return out;
}

// The result of Geocode is not needed: when nothing is found there are no lines and no known
// words, and the whole typed text ends up in the street.
TParsedAddress TdmAddressParser::ParseAddress(const QString& text) {
    QStringList lines;
    Geocode(text, lines);
    QStringList knownWords;
    for (const QString& line : lines) {
        const QString value = line.mid(line.indexOf(u'=') + 1);
        QString word;
        // The added blank ends the last word, which would otherwise never reach the list.
        for (const QChar c : QString(value + u' ')) {
            if (!isSeparator(c)) {
                word += c;
            } else if (!word.isEmpty()) {
                knownWords.append(word.toUpper());
                word.clear();
            }
        }
    }
    TParsedAddress a;
    appendPart(a.street, valueOf(lines, QStringLiteral("road")), QStringLiteral(" "));
    appendPart(a.street, valueOf(lines, QStringLiteral("house_number")), QStringLiteral(" "));
    // After road and house number, so the unrecognised words follow the official street text.
    appendPart(a.street, addressRemainder(text, knownWords), QStringLiteral(" "));
    appendPart(a.district, valueOf(lines, QStringLiteral("city_district")), QStringLiteral(", "));
    appendPart(a.district, valueOf(lines, QStringLiteral("suburb")), QStringLiteral(", "));
    a.city = valueOf(lines, QStringLiteral("city"));
    a.county = valueOf(lines, QStringLiteral("county"));
    a.postalCode = valueOf(lines, QStringLiteral("postcode"));
    a.countryCode = valueOf(lines, QStringLiteral("country_code"));
    a.country = valueOf(lines, QStringLiteral("country"));
    // Composed last, from the parts filled in above.
    a.fullAddress =
        ComposeFullAddress(a.countryCode, a.country, a.street, a.district, a.city, a.county, a.postalCode);
    return a;
}

// The country code does not affect the text. Empty parts are skipped: street "Pargi 5" and city
// "Tallinn" alone give "Pargi 5, Tallinn".
QString ComposeFullAddress(const QString& /*countryCode*/, const QString& country, const QString& street,
                           const QString& district, const QString& city, const QString& county,
                           const QString& postalCode) {
    QString out;
    for (const QString* part : {&street, &district, &city, &county, &postalCode, &country})
        appendPart(out, *part, QStringLiteral(", "));
    return out;
}

} // namespace zq::registers
