/*
 * Turns a typed company name into rows of code and name with a single request to the business
 * register. Search answers from the kept dataset when the text is the one last answered; otherwise
 * it empties the dataset and lets fill choose the endpoint, and the reader that belongs to it, by
 * the day. Both readers hand back CodeNames, so repeated codes and empty names are settled before
 * a row is written. The text is remembered last, after the rows are in, so a failed or fruitless
 * search is asked again.
 */
#include "registers/dmariregautocompleter.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/http.h"
#include "registers/ordered_json.h"

#include <QBuffer>
#include <QList>

#include <algorithm>
#include <optional>

using namespace zq::util;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace zq::registers {

namespace {

// Registry code to name, in the order codes first appear; a code seen again
// takes the later name, an empty name drops the code.
class CodeNames {
public:
    // Setting 1=A, 2=B and then 1=C leaves 1=C, 2=B, because the entry is changed in its place; a
    // further 1 with an empty name leaves 2=B alone.
    void set(const QString& code, const QString& name) {
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == code; });
        if (name.isEmpty()) {
            if (it != m_entries.end())
                m_entries.erase(it);
        } else if (it != m_entries.end()) {
            it->second = name;
        } else {
            m_entries.append({code, name});
        }
    }
    const QList<std::pair<QString, QString>>& entries() const { return m_entries; }

private:
    QList<std::pair<QString, QString>> m_entries;
};

// Does not return, so the readers may dereference the parsed reply right after their check.
[[noreturn]] void fail(const char* message) {
    throw EZQError(QString::fromLatin1(message),
                   QStringLiteral("Äriregistri nimeotsingu vastus ei ole oodatud kujul"));
}

// The companies of a JSON API reply; nothing when the service said no.
std::optional<CodeNames> readJsonApi(const QByteArray& body) {
    const std::optional<OrderedJson> json = parseOrderedJson(body);
    // The members are read by position, the status first and the data second, so a reply with any
    // other number of members is refused before either is touched.
    if (!json || !json->isObject() || json->members.size() != 2)
        fail("Bad/unexpected JSON");
    if (json->members[0].second.text() != u"OK")
        return std::nullopt;
    if (json->members[1].first != u"data" || !json->members[1].second.isArray())
        fail("Bad/unexpected JSON");
    // Stays unset until the first usable company, so an empty array reads like a refusal: no rows,
    // and the text is not remembered.
    std::optional<CodeNames> list;
    for (const OrderedJson& company : json->members[1].second.elements) {
        // Must come before the positions 1 and 2 are read; a short entry is skipped, while a wrong
        // member name below ends the whole search.
        if (!company.isObject() || company.members.size() < 3)
            continue;
        if (company.members[2].first != u"name" || company.members[1].first != u"reg_code")
            fail("Unexpected JSON");
        if (!list)
            list.emplace();
        list->set(company.members[1].second.text(), company.members[2].second.text());
    }
    return list;
}

// The older reply is a bare array whose entries hold the name first and the code second, the
// reverse of the JSON API.
std::optional<CodeNames> readOlder(const QByteArray& body) {
    const std::optional<OrderedJson> json = parseOrderedJson(body);
    if (!json || !json->isArray())
        fail("Bad JSON");
    std::optional<CodeNames> list;
    for (const OrderedJson& company : json->elements) {
        if (!company.isObject() || company.members.size() != 2)
            continue;
        if (!list)
            list.emplace();
        list->set(company.members[1].second.text(), company.members[0].second.text());
    }
    return list;
}

} // namespace

TdmAriregAutoCompleter::TdmAriregAutoCompleter(TOutsideServiceHosts hosts, TodayProvider today,
                                               QObject* parent)
    : QObject(parent)
    , KeyFieldName(QStringLiteral("ariregistri_kood"))
    , NameFieldName(QStringLiteral("nimi"))
    , m_hosts(std::move(hosts))
    , m_today(today ? std::move(today) : TodayProvider([] { return QDate::currentDate(); })) {
    setObjectName(QStringLiteral("dmAriregAutoCompleter"));
}

TdmAriregAutoCompleter::~TdmAriregAutoCompleter() = default;

MemDataSet* TdmAriregAutoCompleter::Search(const QString& text) {
    // In Qt a null string equals an empty one, so without the null test an empty text would match
    // the state in which nothing is remembered.
    if (m_result && m_result->isActive() && !m_rememberedText.isNull() && text == m_rememberedText)
        return m_result.get();
    if (!m_result) {
        m_result = std::make_unique<MemDataSet>();
        m_result->setObjectName(QStringLiteral("cdsResult"));
        m_result->addField(NameFieldName, FieldType::VarChar, 100).setDisplayWidth(40);
        m_result->addField(KeyFieldName, FieldType::VarChar, 11).setDisplayWidth(9);
    }
    m_result->emptyTable();
    m_rememberedText = QString();
    try {
        fill(text);
    } catch (...) {
        m_result->emptyTable();
        throw;
    }
    return m_result.get();
}

void TdmAriregAutoCompleter::fill(const QString& text) {
    // The day is asked for on every request; 30 August 2021 itself already counts as JSON API, 29
    // August does not.
    const bool jsonApi = m_today() >= ariregJsonApiFrom();
    const QString path =
        jsonApi ? QStringLiteral("/est/api/autocomplete?q=") : QStringLiteral("/autocomplete.py?nimi=");
    QBuffer reply;
    reply.open(QIODevice::WriteOnly);
    // A list of names for the typed start.
    constexpr qint64 kAutocompleteReplyLimit = 1024 * 1024;
    WinInetHelper_GetURLData(serviceUrl(m_hosts.ariregister, path + queryValue(text)), reply,
                             kAutocompleteReplyLimit);
    const std::optional<CodeNames> list = jsonApi ? readJsonApi(reply.data()) : readOlder(reply.data());
    if (!list)
        return;
    for (const auto& [code, name] : list->entries()) {
        m_result->append();
        m_result->setValue(KeyFieldName, code);
        m_result->setValue(NameFieldName, name);
        m_result->post();
    }
    m_result->first();
    m_rememberedText = text;
}

} // namespace zq::registers
