/*
 * Sends a typed address to the gazetteer service and turns its JSON reply into in-memory tables:
 * one row per address, with the apartments in a detail table joined by a row number. OtsiAadressid
 * drives a search: it answers from the cache or empties the tables, lets runSearch fill them and
 * then has the tree rebuilt. GetValitudAadress later reads the current row through addressOf, so
 * it depends on the state the last search left, including the postal code cut from the typed text.
 * The two free functions at the end do the text splitting and hold no state.
 */
#include "registers/dmaadrotsingmaaamet.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "registers/ordered_json.h"

#include <QBuffer>

#include <algorithm>

using namespace zq::util;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace zq::registers {

namespace {

// Joins an apartment row to its address row; the values come from m_nextRowNo, not from the
// service.
const QString kRowNo = QStringLiteral("rea_nr");
const QString kApartmentNo = QStringLiteral("KorteriNr");

struct ResultField {
    const char* name;
    int size;
    const char* label; // shown in the list when set
};

// Every name in kCopiedMembers needs a field of the same name here, because runSearch stores by
// member name. AadrNaita, katastritunnus and appartments are not in that list: runSearch works
// them out itself.
const ResultField kResultFields[] = {
    {"liikVal", 15, "Liik"},       {"AadrNaita", 150, "Aadress"},  {"katastritunnus", 30, "KatastriTunnus"},
    {"pikkaadress", 150, nullptr}, {"ipikkaadress", 150, nullptr}, {"aadresstekst", 60, nullptr},
    {"nimi", 60, nullptr},         {"liikluspind", 60, nullptr},   {"aadress_nr", 10, nullptr},
    {"kort_nr", 5, nullptr},       {"appartments", 500, nullptr},  {"vaikekoht", 60, nullptr},
    {"asustusyksus", 60, nullptr}, {"omavalitsus", 60, nullptr},   {"maakond", 60, nullptr},
    {"taisaadress", 180, nullptr}, {"adr_id", 10, nullptr},
};

// The reply members stored as they come, when not empty.
const char* const kCopiedMembers[] = {
    "maakond", "omavalitsus", "asustusyksus", "vaikekoht",    "aadresstekst", "liikluspind", "aadress_nr",
    "nimi",    "taisaadress", "pikkaadress",  "ipikkaadress", "liikVal",      "kort_nr",     "adr_id"};

// A page of addresses with their apartments; far more is no answer of the register.
constexpr qint64 kGazetteerReplyLimit = 4 * 1024 * 1024;

// The buffer has to be open for writing before the download fills it. The bytes are read as UTF-8
// whatever the reply's headers say.
QString fetchText(const QString& url) {
    QBuffer reply;
    reply.open(QIODevice::WriteOnly);
    WinInetHelper_GetURLData(url, reply, kGazetteerReplyLimit);
    return QString::fromUtf8(reply.data());
}

// Exactly five ASCII digits, the first not 0: "10115" passes, "01015" and "1011" do not. The size
// is tested first, so s[0] is never read from an empty text.
bool isPostalCode(QStringView s) {
    if (s.size() != 5 || s[0] < u'1' || s[0] > u'9')
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Being noreturn, it lets runSearch go on to use the parsed value right after the check that calls
// it.
[[noreturn]] void badJson() {
    throw EZQError(QStringLiteral("Bad JSON"),
                   QStringLiteral("Maa-ameti aadressiotsingu vastus ei ole oodatud kujul"));
}

} // namespace

TdmAadrOtsingMaaAmet::TdmAadrOtsingMaaAmet(TOutsideServiceHosts hosts, QObject* parent)
    : QObject(parent)
    , m_hosts(std::move(hosts)) {
    setObjectName(QStringLiteral("dmAadrOtsingMaaAmet"));
}

TdmAadrOtsingMaaAmet::~TdmAadrOtsingMaaAmet() {
    // The detail follows its master's source: it goes first.
    m_tree.reset();
    m_apartments.reset();
    m_result.reset();
}

// Runs once, before the first search; later searches only empty the tables. The apartments get
// their link fields here but no master source: OtsiAadressid attaches that after loading.
void TdmAadrOtsingMaaAmet::createDataSets() {
    m_result = std::make_unique<MemDataSet>();
    m_result->setObjectName(QStringLiteral("cdsResult"));
    for (const ResultField& f : kResultFields) {
        zq::db::Field& field = m_result->addField(QString::fromLatin1(f.name), FieldType::VarChar, f.size);
        if (f.label)
            field.setDisplayLabel(QString::fromLatin1(f.label));
        else
            field.setVisible(false);
    }
    m_result->addField(kRowNo, FieldType::Integer).setVisible(false);
    m_result->open();
    m_resultSource = new zq::db::DataSource(m_result.get(), this);

    m_apartments = std::make_unique<MemDataSet>();
    m_apartments->setObjectName(QStringLiteral("cdsResultKorterid"));
    m_apartments->addField(kApartmentNo, FieldType::VarChar, 20).setDisplayLabel(QStringLiteral("Korter"));
    m_apartments->addField(kRowNo, FieldType::Integer).setVisible(false);
    m_apartments->setMasterFields(kRowNo);
    m_apartments->setDetailFields(kRowNo);
    m_apartments->open();
    // Last, because the tree copies its field definitions from m_result.
    createTree();
}

// m_haveCache alone decides whether the remembered search may be used; the other members are reset
// so that no old values linger.
void TdmAadrOtsingMaaAmet::forgetCache() {
    m_haveCache = false;
    m_lastText.clear();
    m_lastUnique = false;
    m_lastFeatures.clear();
    m_lastHistory = -1;
}

// A repeated search returns before anything is touched: the current row stays where the user left
// it, and rawAnswer is not written. Text and options are compared exactly, so a different case or
// an extra blank makes a new request.
MemDataSet* TdmAadrOtsingMaaAmet::OtsiAadressid(const QString& text, bool uniqueOnly, QString* rawAnswer,
                                                int history, const QString& features) {
    if (m_result && m_haveCache && text == m_lastText && uniqueOnly == m_lastUnique &&
        features == m_lastFeatures && history == m_lastHistory)
        return m_result.get();
    if (!m_result)
        createDataSets();
    // Forgotten before the request, so a search that throws or finds nothing cannot leave the
    // emptied tables looking like a valid cached answer.
    forgetCache();
    // Detached while loading, so the apartments do not follow the flat list's current row as both
    // tables are emptied and filled.
    m_apartments->setMasterSource(nullptr);
    m_apartments->emptyTable();
    m_result->emptyTable();
    m_tree->emptyTable();
    int found = 0;
    try {
        found = runSearch(text, uniqueOnly, rawAnswer, history, features);
    } catch (...) {
        // A reply can fail halfway, so rows already added are removed and the link is restored
        // before the error goes on to the caller. The tree is still empty at this point.
        m_apartments->emptyTable();
        m_result->emptyTable();
        m_apartments->setMasterSource(m_resultSource);
        throw;
    }
    // Must come before rebuildTree, which reads each address's apartments through this link.
    m_apartments->setMasterSource(m_resultSource);
    // Nothing is remembered for an empty result, so the same text is asked again next time.
    if (found == 0)
        return nullptr;
    m_haveCache = true;
    m_lastText = text;
    m_lastUnique = uniqueOnly;
    m_lastFeatures = features;
    m_lastHistory = history;
    rebuildTree();
    // rebuildTree leaves the flat list at its end; callers expect the first address to be current.
    m_result->first();
    return m_result.get();
}

// Returns the number of address rows added, 0 for an empty text or an empty JSON object. It
// expects emptied tables and a detached detail, which OtsiAadressid provides.
int TdmAadrOtsingMaaAmet::runSearch(const QString& text, bool uniqueOnly, QString* rawAnswer, int history,
                                    const QString& features) {
    // Cleared before the empty-text return, so a code from an earlier search does not survive.
    m_typedPostalCode.clear();
    if (text.isEmpty())
        return 0;
    QString rest;
    // The code is kept out of the query: "Pargi 5, 10115" asks for "Pargi 5" and keeps "10115" in
    // m_typedPostalCode.
    SplitPostiindeks(text, m_typedPostalCode, rest);
    QString query = QStringLiteral("/inaadress/gazetteer?address=") + queryValue(rest) +
                    QStringLiteral("&appartment=1&unik=") + (uniqueOnly ? u'1' : u'0');
    if (!features.isEmpty())
        query += QStringLiteral("&features=") + queryValue(features);
    if (history >= 0)
        query += QStringLiteral("&ihist=") + QString::number(history);
    query += QStringLiteral("&results=30");
    const QString answer = fetchText(serviceUrl(m_hosts.maaAmetGazetteer, query));
    // Handed over before parsing, so the caller has the reply even when the checks below throw.
    if (rawAnswer)
        *rawAnswer = answer;

    const std::optional<OrderedJson> json = parseOrderedJson(answer.toUtf8());
    if (!json || !json->isObject())
        badJson();
    if (json->members.isEmpty())
        return 0;
    // The service's own error arrives as the first member; its text becomes the message, with a
    // fixed text when it is empty.
    if (json->members[0].first == u"error")
        throw EZQError(json->members[0].second.text().isEmpty()
                           ? QStringLiteral("Maa-ameti aadressiotsingu viga")
                           : json->members[0].second.text());
    // Members are taken by position, which is why the JSON is parsed in order. The first member is
    // the list whatever its name, unless the second one is called "addresses" and the first is
    // not.
    const OrderedJson* list = &json->members[0].second;
    if (json->members[0].first != u"addresses" && json->members.size() > 1 &&
        json->members[1].first == u"addresses")
        list = &json->members[1].second;
    if (!list->isArray())
        badJson();

    int rows = 0;
    for (const OrderedJson& element : list->elements) {
        if (!element.isObject())
            continue;
        // The counter runs on across searches, so a row number is not reused by the next search.
        const int rowNo = ++m_nextRowNo;
        m_result->append();
        m_result->setValue(kRowNo, rowNo);
        QString apartments;
        QString tunnus;
        // The members may come in any order, so what depends on several of them is held back until
        // after this loop.
        for (const auto& [name, value] : element.members) {
            if (std::find(std::begin(kCopiedMembers), std::end(kCopiedMembers), name) !=
                std::end(kCopiedMembers)) {
                if (!value.text().isEmpty())
                    m_result->setValue(name, value.text());
            } else if (name == u"appartments") {
                for (const OrderedJson& a : value.elements)
                    for (const auto& [aName, aValue] : a.members)
                        if (aName == u"tahis") {
                            // Each apartment goes to two places: a detail row, and a joined text
                            // ending in a semicolon, so apartments 1 and 2 give "1;2;".
                            apartments += aValue.text() + u';';
                            m_apartments->append();
                            m_apartments->setValue(kApartmentNo, aValue.text());
                            m_apartments->setValue(kRowNo, rowNo);
                            m_apartments->post();
                        }
            } else if (name == u"tunnus") {
                tunnus = value.text();
            }
        }
        // Reads back the row still being built, so the steps below see values set just before
        // them.
        auto field = [this](const char* f) { return m_result->value(QString::fromLatin1(f)).toString(); };
        // The identifier counts as a cadastral number only for this kind of object; for other
        // kinds it is dropped.
        if (field("liikVal") == u"KATASTRIYKSUS" && !tunnus.isEmpty())
            m_result->setValue(QStringLiteral("katastritunnus"), tunnus);
        if (!apartments.isEmpty())
            m_result->setValue(QStringLiteral("appartments"), apartments);
        // Has to precede the display text, which reads ipikkaadress when the row has no apartment.
        if (field("ipikkaadress").isEmpty())
            m_result->setValue(QStringLiteral("ipikkaadress"), ReverseAddressParts(field("pikkaadress")));
        m_result->setValue(QStringLiteral("AadrNaita"),
                           field("kort_nr").isEmpty()
                               ? field("ipikkaadress")
                               : ReverseAddressParts(field("pikkaadress")) + u'-' + field("kort_nr"));
        m_result->post();
        ++rows;
    }
    return rows;
}

// Reads the flat list; the longer overload does the work.
TMaaAmetAadress TdmAadrOtsingMaaAmet::GetValitudAadress(bool lookUpPostalCode,
                                                        const QString& chosenApartment) {
    return GetValitudAadress(false, lookUpPostalCode, chosenApartment);
}

// For an apartment row of the tree the caller has already moved ds to the address row and passes
// the apartment in chosenApartment, so the row's own kort_nr is not read.
TMaaAmetAadress TdmAadrOtsingMaaAmet::addressOf(zq::db::DataSet& ds, bool apartmentRow, bool lookUpPostalCode,
                                                const QString& chosenApartment) {
    TMaaAmetAadress a;
    auto text = [&ds](const char* f) { return ds.value(QString::fromLatin1(f)).toString(); };
    const QString ownApartment = apartmentRow ? QString() : text("kort_nr");
    // The row's own apartment wins over the one picked by the user.
    a.Apartment = ownApartment.isEmpty() ? chosenApartment : ownApartment;
    a.County = text("maakond");
    a.Municipality = text("omavalitsus");
    a.Settlement = text("asustusyksus");
    a.Street = text("liikluspind");
    a.HouseNumber = text("aadress_nr");
    // A place without a street goes by its own name, and a house number without a street is not
    // kept.
    if (a.Street.isEmpty()) {
        a.Street = text("aadresstekst");
        a.HouseNumber.clear();
    }
    // AadrNaita already contains the row's own apartment, so the text is composed only when the
    // apartment came from elsewhere.
    a.DisplayText = !a.Apartment.isEmpty() && (ownApartment.isEmpty() || apartmentRow)
                        ? ReverseAddressParts(text("pikkaadress")) + u'-' + a.Apartment
                        : text("AadrNaita");
    if (a.County.isEmpty()) {
        // The long address runs from the county down: at most four parts,
        // the last one taking the rest.
        QStringList parts;
        QString rest = text("pikkaadress");
        // Three cuts at most: "A, B, C, D, E" gives A, B, C and "D, E". A blank after the comma is
        // dropped with it.
        while (parts.size() < 3) {
            const qsizetype comma = rest.indexOf(u',');
            if (comma < 0)
                break;
            parts.append(rest.left(comma));
            rest = rest.mid(comma + 1);
            if (rest.startsWith(u' '))
                rest.remove(0, 1);
        }
        // Added even when empty, so parts has at least one element and parts[0] and last() are
        // valid.
        parts.append(rest);
        a.County = parts[0];
        a.Municipality = parts.value(1);
        // Only with four parts is the third one a settlement; with three it is the last and
        // becomes the street.
        if (parts.size() == 4)
            a.Settlement = parts[2];
        a.Street = parts.last();
    }
    a.CadastralUnit = text("katastritunnus");
    // A typed code only triggers the lookup; the value returned is the service's, found by the
    // row's adr_id.
    if (lookUpPostalCode || !m_typedPostalCode.isEmpty())
        a.PostalCode = GetPostiindeks(text("adr_id"));
    return a;
}

// A reply of "10115" in its quotes is seven characters, of which the middle five are kept. A reply
// shorter than two characters, or with anything but digits inside, gives an empty code; the number
// of digits is not checked.
QString TdmAadrOtsingMaaAmet::GetPostiindeks(const QString& addressId, QString* rawAnswer) {
    const QString answer = fetchText(
        serviceUrl(m_hosts.maaAmetMap, QStringLiteral("/url/pi.php?adr_id=") + queryValue(addressId)));
    if (rawAnswer)
        *rawAnswer = answer;
    // The service wraps the code in quotes.
    const QString code = answer.size() >= 2 ? answer.mid(1, answer.size() - 2) : QString();
    if (code.isEmpty())
        return {};
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return {};
    return code;
}

// Tries whole comma-separated parts first, then a code standing among other words. Only the first
// way tidies the rest; without a code the text comes back unchanged.
void SplitPostiindeks(const QString& text, QString& postalCode, QString& rest) {
    const QStringList items = text.split(u',');
    // From the end, so the last code wins: "10111, Pargi 5, 10115" gives 10115 and leaves "10111,
    // Pargi 5".
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (!isPostalCode(QStringView(items[i]).trimmed()))
            continue;
        postalCode = items[i].trimmed();
        QStringList others;
        for (qsizetype j = 0; j < items.size(); ++j)
            if (j != i && !items[j].trimmed().isEmpty())
                others.append(items[j].trimmed());
        rest = others.join(QStringLiteral(", "));
        return;
    }
    auto boundary = [](QChar c) { return c == u' ' || c == u','; };
    // Here the leftmost code wins. It must be bounded by a blank, a comma or the text's ends, so
    // five digits inside a longer number do not match. "Pargi 5 10115 Tallinn" leaves both blanks
    // around the gap.
    for (qsizetype i = 0; i + 5 <= text.size(); ++i) {
        if (i > 0 && !boundary(text[i - 1]))
            continue;
        if (i + 5 < text.size() && !boundary(text[i + 5]))
            continue;
        if (!isPostalCode(QStringView(text).mid(i, 5)))
            continue;
        postalCode = text.mid(i, 5);
        rest = text.left(i) + text.mid(i + 5);
        return;
    }
    postalCode.clear();
    rest = text;
}

// Prepending does the reversing: "A, B,, C" becomes "C, B, A".
QString ReverseAddressParts(const QString& text) {
    QStringList parts;
    for (const QString& p : text.split(u','))
        if (!p.trimmed().isEmpty())
            parts.prepend(p.trimmed());
    return parts.join(QStringLiteral(", "));
}

} // namespace zq::registers
