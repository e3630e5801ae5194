// An import plug-in for the tests of the partner import and the balance
// export: it supplies the partners named by ZQ_TEST_PARTNERS (records
// separated by "|", each "NAME=value" pairs separated by ";"), accepts the
// row kinds listed in ZQ_TEST_ACCEPTS (separated by ","), writes every row
// handed back to the file ZQ_TEST_EXPORT_FILE as "kind|NAME=value;..." and
// supplies no journal transactions.

#include "posting/payments_camt/plugin_session.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

using namespace zq::posting;

namespace {

using zq::posting::plugin::Values;

// partners and confirmed run in parallel, one flag for each partner under the same index. current
// is the index of the partner found last, or -1 before the first search.
struct Session {
    std::vector<Values> partners;
    std::vector<bool> confirmed;
    int current = -1;
};

using zq::posting::plugin::copyOut;
using zq::posting::plugin::fromU16;

} // namespace

extern "C" {

// Builds the session from the environment variable. Without any records it still returns a
// session, one with no partners, so that a pure export can run too.
__attribute__((visibility("default"))) void* Alusta(const char16_t*, std::int32_t* mode, char16_t*,
                                                    std::int32_t, char16_t* explanation,
                                                    std::int32_t explanationLength) {
    auto s = std::make_unique<Session>();
    const QString records = qEnvironmentVariable("ZQ_TEST_PARTNERS");
    for (const QString& record : records.split(u'|', Qt::SkipEmptyParts)) {
        Values v;
        for (const QString& pair : record.split(u';', Qt::SkipEmptyParts)) {
            // Splits at the first "=", so "A=b=c" gives A the value "b=c". A pair with no "=" or
            // with nothing before it is dropped.
            const qsizetype at = pair.indexOf(u'=');
            if (at > 0)
                v.insert(pair.left(at), pair.mid(at + 1));
        }
        s->partners.push_back(v);
    }
    // Done after the loop, when the number of partners is final.
    s->confirmed.assign(s->partners.size(), false);
    if (mode)
        *mode = 0;
    copyOut(explanation, explanationLength, QStringLiteral("Partnerid"));
    return s.release();
}

// The answer is a set of bits: 1 for a kind supplied here, 2 for a kind accepted back.
// IDTT_EXT_PARTNER with partners given and also listed in ZQ_TEST_ACCEPTS gives 3.
__attribute__((visibility("default"))) std::int32_t TehinguTyypToetatud(void*, const char16_t* kind) {
    const QString k = fromU16(kind);
    std::int32_t bits = 0;
    if (k == QLatin1String("IDTT_EXT_PARTNER") && !qEnvironmentVariable("ZQ_TEST_PARTNERS").isEmpty())
        bits |= 1;
    // Splitting an unset variable gives one empty part, which an empty kind would match; hence the
    // first test.
    if (!k.isEmpty() && qEnvironmentVariable("ZQ_TEST_ACCEPTS").split(u',').contains(k))
        bits |= 2;
    return bits;
}

__attribute__((visibility("default"))) std::int32_t LeiaTehing(void* handle, const char16_t* kind,
                                                               const char16_t*, std::int32_t position) {
    auto* s = static_cast<Session*>(handle);
    if (fromU16(kind) != QLatin1String("IDTT_EXT_PARTNER"))
        return 0;
    // Positions count from 1, and anything lower means the next partner. Position 3 is index 2;
    // position 0 on a new session is index 0.
    const int at = position >= 1 ? position - 1 : s->current + 1;
    // A failed search leaves current where it was.
    if (at < 0 || at >= int(s->partners.size()))
        return 0;
    s->current = at;
    return 1;
}

__attribute__((visibility("default"))) std::int32_t LeiaGrupiRida(void*, const char16_t*, const char16_t*,
                                                                  std::int32_t) {
    return 0;
}

__attribute__((visibility("default"))) std::int32_t AnnaMuutujad(void* handle, const char16_t* kind,
                                                                 const char16_t*, ZqImpVarList* list) {
    auto* s = static_cast<Session*>(handle);
    if (fromU16(kind) != QLatin1String("IDTT_EXT_PARTNER") || s->current < 0 ||
        s->current >= int(s->partners.size()))
        return 0;
    const Values& v = s->partners[size_t(s->current)];
    // A record with SKIP=1 can be found but yields no values, so a test can play a partner that
    // the plug-in withholds.
    if (v.value(QStringLiteral("SKIP")) == QLatin1String("1"))
        return 0;
    zq::posting::plugin::giveValues(v, list);
    return 1;
}

__attribute__((visibility("default"))) void PuhastaMuutujateList(ZqImpVarList* list) {
    list->api->clearValues(list);
}

__attribute__((visibility("default"))) void KinnitaViimaneTehing(void* handle, const char16_t*,
                                                                 std::int32_t) {
    auto* s = static_cast<Session*>(handle);
    // Makes a confirmation before the first successful search do nothing.
    if (s->current >= 0 && s->current < int(s->partners.size()))
        s->confirmed[size_t(s->current)] = true;
}

__attribute__((visibility("default"))) std::int32_t
SalvestaTehinguRida(void*, const char16_t* kind, const char16_t*, ZqImpVarList* list, std::int32_t) {
    // Opened for appending on each call, so the rows of a run gather in the order in which they
    // were handed over, and a file left from before is continued.
    QFile out(qEnvironmentVariable("ZQ_TEST_EXPORT_FILE"));
    if (!out.open(QIODevice::Append))
        return 0;
    QStringList pairs;
    const std::int32_t count = list->api->count(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf16(list->api->name(list, i));
        pairs << name + u'=' + QString::fromUtf16(list->api->value(list, i));
    }
    // One row is one line: kind K with A=1 and B=2 becomes "K|A=1;B=2". Names and values are not
    // escaped.
    out.write((fromU16(kind) + u'|' + pairs.join(u';') + u'\n').toUtf8());
    return 1;
}

__attribute__((visibility("default"))) void Lopeta(void* handle) {
    delete static_cast<Session*>(handle);
}
}
