// A statement import plug-in for the tests: reads the bank-to-customer
// statement (camt.053.001.02) named by ZQ_TEST_CAMT_FILE and hands its
// entries over through the import plug-in interface, one entry at a time,
// classified under the mapping codes the program asks for. An entry that was
// confirmed is not handed over again under another code.

#include "posting/desktop/impdll_plugin.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

using namespace zq::finance;

namespace {

using Values = QHash<QString, QString>;

struct Session {
    std::vector<Values> entries;
    std::vector<bool> confirmed;
    int current = -1;     // index into entries
    QString code;         // the code of the last code walk
    bool changed = false; // ExpDokMuudetud_Var for every entry
};

QString fromU16(const char16_t* s) {
    return s ? QString::fromUtf16(s) : QString();
}

void copyOut(char16_t* buffer, std::int32_t length, const QString& text) {
    if (!buffer || length <= 0)
        return;
    const std::u16string s = text.left(length - 1).toStdU16String();
    std::copy(s.begin(), s.end(), buffer);
    buffer[s.size()] = u'\0';
}

// The statement's entries with the statement's own values in each.
bool readStatement(const QString& fileName, std::vector<Values>& entries) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // The element path as one text ("a/b/c"), with where each level starts.
    QString p;
    QList<qsizetype> starts;
    Values stmt, entry;
    bool inEntry = false;
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            starts << p.size();
            p += u'/' + xml.name().toString();
            if (p.endsWith(QLatin1String("Stmt/Ntry"))) {
                inEntry = true;
                entry = stmt;
                entry[QStringLiteral("CurrentImpRowNo_Var")] = QString::number(++row);
            } else if (inEntry && p.endsWith(QLatin1String("Ntry/Amt"))) {
                entry[QStringLiteral("VALUUTA")] = xml.attributes().value(QLatin1String("Ccy")).toString();
            } else if (inEntry && p.endsWith(QLatin1String("AmtDtls/InstdAmt/Amt"))) {
                entry[QStringLiteral("INSTR_VALUUTA")] =
                    xml.attributes().value(QLatin1String("Ccy")).toString();
            }
            continue;
        }
        if (xml.isEndElement()) {
            if (inEntry && p.endsWith(QLatin1String("Stmt/Ntry"))) {
                inEntry = false;
                // Posted at once as invoices: the names of the demo's
                // invoice description.
                if (qEnvironmentVariableIntValue("ZQ_TEST_CAMT_INVOICES") > 0) {
                    entry[QStringLiteral("KUUP")] = entry.value(QStringLiteral("TEHINGU_KUUP"));
                    entry[QStringLiteral("DOK_NR")] = entry.value(QStringLiteral("PANGA_VIIDE"));
                    entry[QStringLiteral("NETO")] = entry.value(QStringLiteral("SUMMA"));
                }
                entries.push_back(entry);
            }
            if (p.endsWith(QLatin1String("/Stmt")))
                stmt.clear();
            p.truncate(starts.takeLast());
            continue;
        }
        if (!xml.isCharacters() || xml.isWhitespace())
            continue;
        const QString t = xml.text().toString().trimmed();
        auto ends = [&p](const char* tail) { return p.endsWith(QLatin1String(tail)); };
        if (!inEntry) {
            if (ends("Stmt/Acct/Id/IBAN"))
                stmt[QStringLiteral("OMA_PANGAKONTO")] = t;
            else if (ends("Stmt/Acct/Svcr/FinInstnId/BIC"))
                stmt[QStringLiteral("OMA_PANGA_BIC")] = t;
            else if (ends("Stmt/CreDtTm")) {
                stmt[QStringLiteral("PVV_KUUP")] = t.left(10);
                stmt[QStringLiteral("PVV_KELL")] = t.mid(11, 8);
            }
            continue;
        }
        const bool credit = entry.value(QStringLiteral("DEB_KRE")) == QLatin1String("C");
        if (ends("Ntry/Amt"))
            entry[QStringLiteral("SUMMA")] = t;
        else if (ends("Ntry/CdtDbtInd"))
            entry[QStringLiteral("DEB_KRE")] =
                t == QLatin1String("CRDT") ? QStringLiteral("C") : QStringLiteral("D");
        else if (ends("Ntry/BookgDt/Dt"))
            entry[QStringLiteral("TEHINGU_KUUP")] = t;
        else if (ends("Ntry/ValDt/Dt"))
            entry[QStringLiteral("MAKSE_KUUP")] = t;
        else if (ends("Ntry/AcctSvcrRef")) {
            entry[QStringLiteral("PANGA_VIIDE")] = t;
            entry[QStringLiteral("ExpExtDokId_Var")] = t;
        } else if (ends("BkTxCd/Domn/Cd"))
            entry[QStringLiteral("BTC_DOMAIN")] = t;
        else if (ends("BkTxCd/Domn/Fmly/Cd"))
            entry[QStringLiteral("BTC_FAMILY")] = t;
        else if (ends("BkTxCd/Domn/Fmly/SubFmlyCd"))
            entry[QStringLiteral("BTC_SUBFAMILY")] = t;
        else if (ends("BkTxCd/Prtry/Cd")) {
            entry[QStringLiteral("TEHINGU_TYYP")] = t;
            entry[QStringLiteral("OPERATSIOON")] = t.left(10);
        } else if (ends("Refs/EndToEndId"))
            entry[QStringLiteral("END_TO_END_ID")] = t;
        else if (ends("AmtDtls/InstdAmt/Amt"))
            entry[QStringLiteral("INSTR_SUMMA")] = t;
        else if (ends(credit ? "RltdPties/Dbtr/Nm" : "RltdPties/Cdtr/Nm"))
            entry[QStringLiteral("PARTNER")] = t;
        else if (ends(credit ? "RltdPties/DbtrAcct/Id/IBAN" : "RltdPties/CdtrAcct/Id/IBAN"))
            entry[QStringLiteral("PARTNER_PANK")] = t;
        else if (ends(credit ? "RltdAgts/DbtrAgt/FinInstnId/BIC" : "RltdAgts/CdtrAgt/FinInstnId/BIC"))
            entry[QStringLiteral("PARTNER_PANK_BIC")] = t;
        else if (ends("RmtInf/Ustrd"))
            entry[QStringLiteral("SELGITUS")] = t;
        else if (ends("CdtrRefInf/Ref"))
            entry[QStringLiteral("KLIENDI_VIIDE")] = t;
    }
    return !xml.hasError();
}

// The same classification as the program's check: an empty code takes every
// entry, a code with "_" after its first character is the bank's own
// transaction code, any other a domain/family/sub-family/mark pattern.
bool classifies(const QString& code, const Values& e) {
    if (code.isEmpty())
        return true;
    if (code.indexOf(u'_', 1) > 0)
        return code == e.value(QStringLiteral("TEHINGU_TYYP"));
    QString parts[4];
    int part = 0;
    for (const QChar c : code) {
        if (c == u' ')
            continue;
        if (c == u'/') {
            if (++part >= 4)
                break;
            continue;
        }
        parts[part].append(c);
    }
    const QString values[4] = {e.value(QStringLiteral("BTC_DOMAIN")), e.value(QStringLiteral("BTC_FAMILY")),
                               e.value(QStringLiteral("BTC_SUBFAMILY")), e.value(QStringLiteral("DEB_KRE"))};
    for (int i = 0; i < 4; ++i)
        if (!parts[i].isEmpty() && parts[i] != QLatin1String("*") && parts[i] != values[i])
            return false;
    return true;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* Alusta(const char16_t*, std::int32_t* mode, char16_t* path,
                                                    std::int32_t pathLength, char16_t* explanation,
                                                    std::int32_t explanationLength) {
    const QString fileName = qEnvironmentVariable("ZQ_TEST_CAMT_FILE");
    auto s = std::make_unique<Session>();
    if (fileName.isEmpty() || !readStatement(fileName, s->entries))
        return nullptr;
    s->confirmed.assign(s->entries.size(), false);
    s->changed = qEnvironmentVariableIntValue("ZQ_TEST_CAMT_CHANGED") > 0;
    if (mode)
        *mode = 1;
    copyOut(path, pathLength, fileName);
    copyOut(explanation, explanationLength, QStringLiteral("Pangaväljavõte"));
    return s.release();
}

__attribute__((visibility("default"))) std::int32_t TehinguTyypToetatud(void*, const char16_t* kind) {
    return fromU16(kind).isEmpty() ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t
LeiaTehing(void* handle, const char16_t*, const char16_t* sysName, std::int32_t position) {
    auto* s = static_cast<Session*>(handle);
    const QString code = fromU16(sysName);
    const int n = int(s->entries.size());
    if (code.isEmpty()) {
        const int at = position >= 1 ? position - 1 : s->current + 1;
        if (at < 0 || at >= n)
            return 0;
        s->current = at;
        return 1;
    }
    int start = s->current + 1;
    if (position >= 1 || code != s->code) {
        start = 0;
        s->code = code;
    }
    for (int i = start; i < n; ++i)
        if (!s->confirmed[size_t(i)] && classifies(code, s->entries[size_t(i)])) {
            s->current = i;
            return 1;
        }
    s->current = n;
    return 0;
}

__attribute__((visibility("default"))) std::int32_t LeiaGrupiRida(void*, const char16_t*, const char16_t*,
                                                                  std::int32_t) {
    return 0;
}

__attribute__((visibility("default"))) std::int32_t AnnaMuutujad(void* handle, const char16_t*,
                                                                 const char16_t* group, ZqImpVarList* list) {
    auto* s = static_cast<Session*>(handle);
    if (s->current < 0 || s->current >= int(s->entries.size()) ||
        fromU16(group) != QLatin1String("HEADER_GROUP"))
        return 0;
    const Values& e = s->entries[size_t(s->current)];
    const std::int32_t count = list->api->count(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const QString name = fromU16(list->api->name(list, i));
        if (name == QLatin1String("ExpDokMuudetud_Var")) {
            list->api->setValue(list, i, s->changed ? u"1" : u"0");
            continue;
        }
        const auto it = e.constFind(name);
        if (it == e.constEnd())
            continue;
        const std::u16string v = it.value().toStdU16String();
        list->api->setValue(list, i, v.c_str());
    }
    return 1;
}

__attribute__((visibility("default"))) void PuhastaMuutujateList(ZqImpVarList* list) {
    list->api->clearValues(list);
}

__attribute__((visibility("default"))) void KinnitaViimaneTehing(void* handle, const char16_t*,
                                                                 std::int32_t) {
    auto* s = static_cast<Session*>(handle);
    if (s->current >= 0 && s->current < int(s->entries.size()))
        s->confirmed[size_t(s->current)] = true;
}

__attribute__((visibility("default"))) std::int32_t
SalvestaTehinguRida(void*, const char16_t*, const char16_t*, ZqImpVarList*, std::int32_t) {
    return 0;
}

__attribute__((visibility("default"))) void Lopeta(void* handle) {
    delete static_cast<Session*>(handle);
}
}
