#pragma once

#include "registers/service_hosts.h"

#include <QString>
#include <QStringList>

namespace zq::registers {

// The parts of one postal address; every part is empty when the services
// supplied nothing for it.
struct TParsedAddress {
    QString fullAddress;
    QString countryCode;
    QString country;
    QString street;
    QString district;
    QString city;
    QString county;
    QString postalCode;
};

// Splits a free-text postal address into its parts by asking the geocoding
// services what it consists of: Nominatim first, Google's geocoding when
// Nominatim found nothing or no house number. The words of the typed text
// that neither service recognised (an apartment, a building letter) stay at
// the end of the street line. The replies are read through the one XML
// loader of core/util. Runs on the calling thread; both requests block.
class TdmAddressParser {
public:
    explicit TdmAddressParser(TOutsideServiceHosts hosts = {});

    // The parts of the text. A failing service (no connection, an error
    // status, a reply that is not XML) throws with its text; nothing is
    // returned then, and after a failing Nominatim Google is not asked.
    TParsedAddress ParseAddress(const QString& text);

    // Fills the result (cleared first) with one name=value line per address
    // element the services returned, in the order received; true when a
    // service returned any address data.
    bool Geocode(const QString& text, QStringList& result);

    const TOutsideServiceHosts& hosts() const { return m_hosts; }

private:
    bool askNominatim(const QString& text, QStringList& result, bool& houseNumberSeen);
    bool askGoogle(const QString& text, QStringList& result, bool nominatimFound);

    TOutsideServiceHosts m_hosts;
};

// Street, district, city, county, postal code and country joined with ", ",
// empty parts left out; the country code is not part of it.
QString ComposeFullAddress(const QString& countryCode, const QString& country, const QString& street,
                           const QString& district, const QString& city, const QString& county,
                           const QString& postalCode);

// The separators that split addresses into words.
inline constexpr char16_t kAddressSeparators[] = u",:; -_#";

// What is left of the typed text once the known words (upper-case) are taken
// out: the separators reduced within each run, the run after the last word
// dropped.
QString addressRemainder(const QString& text, const QStringList& knownWordsUpper);

} // namespace zq::registers
