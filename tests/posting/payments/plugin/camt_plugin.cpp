// A statement import plug-in for the tests: reads the bank-to-customer
// statement (camt.053.001.02) named by ZQ_TEST_CAMT_FILE and hands its
// entries over through the import plug-in interface, one entry at a time,
// classified under the mapping codes the program asks for. An entry that was
// confirmed is not handed over again under another code.

#include "posting/payments_camt/plugin_session.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

using namespace zq::posting;
using zq::posting::plugin::fromU16;
using zq::posting::plugin::Values;

namespace {

// The object behind the opaque handle: Alusta creates it, the later calls cast the handle back to
// this type, and Lopeta deletes it. The inherited constructor takes the entries.
struct Session : plugin::Session {
    using plugin::Session::Session;
    // Set once in Alusta from ZQ_TEST_CAMT_CHANGED and handed over as "1" or "0".
    bool changed = false; // ExpDokMuudetud_Var for every entry
};

// The statement's entries with the statement's own values in each.
bool readStatement(const QString& fileName, std::vector<Values>& entries) {
    // False means that the file could not be opened or is not well-formed XML. Entries completed
    // before an XML error are already in the vector then, so the caller has to look at the result
    // first.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // The element path as one text ("a/b/c"), with where each level starts.
    QString p;
    // A stack of the path lengths before each open element. Inside "/Document/BkToCstmrStmt" (23
    // characters) a starting Stmt pushes 23, and its end cuts the path back to 23.
    QList<qsizetype> starts;
    // stmt gathers the values of the statement's head; entry begins as a copy of it and is then
    // filled from the Ntry element.
    Values stmt, entry;
    bool inEntry = false;
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            starts << p.size();
            // name() is the local name, so a namespace prefix in the file makes no difference to
            // the path tests.
            p += u'/' + xml.name().toString();
            if (p.endsWith(QLatin1String("Stmt/Ntry"))) {
                inEntry = true;
                // Only what has been read of the statement by now is copied, so the account and
                // creation time must stand before the first Ntry.
                entry = stmt;
                // The row number runs on through all statements of the file; it does not start
                // again with a new Stmt.
                entry[QStringLiteral("CurrentImpRowNo_Var")] = QString::number(++row);
            } else if (inEntry && p.endsWith(QLatin1String("Ntry/Amt"))) {
                // The currency is an attribute and can be read only at the start element; the
                // amount itself arrives later as text.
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
                    // These are copies under further names; the names filled from the statement
                    // stay in the entry as well.
                    entry[QStringLiteral("KUUP")] = entry.value(QStringLiteral("TEHINGU_KUUP"));
                    entry[QStringLiteral("DOK_NR")] = entry.value(QStringLiteral("PANGA_VIIDE"));
                    entry[QStringLiteral("NETO")] = entry.value(QStringLiteral("SUMMA"));
                }
                entries.push_back(entry);
            }
            // Keeps one statement's account and times out of the next statement's entries.
            if (p.endsWith(QLatin1String("/Stmt")))
                stmt.clear();
            // Done last, because the tests above need the path with the ending element still on
            // it.
            p.truncate(starts.takeLast());
            continue;
        }
        // Drops the indentation between elements. An empty element brings no text either, so its
        // key stays absent from the entry.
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
                // "2026-03-03T08:15:00" gives the date "2026-03-03" and the time "08:15:00";
                // anything after the seconds is cut off.
                stmt[QStringLiteral("PVV_KUUP")] = t.left(10);
                stmt[QStringLiteral("PVV_KELL")] = t.mid(11, 8);
            }
            continue;
        }
        // Tells which side is the other party: the debtor for a credit, the creditor otherwise. It
        // relies on CdtDbtInd standing before the parties in the entry; until that is read, the
        // entry counts as a debit.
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
            // The bank's reference also serves as the external document id, so an entry without
            // one has neither key.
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
    // The loop ends on an error as well as at the end of the document; this tells the two apart.
    return !xml.hasError();
}

} // namespace

extern "C" {

// Reads the whole statement up front. Without a file name or with an unreadable file it returns
// null and leaves the output arguments untouched; otherwise the caller holds the handle until it
// passes it to Lopeta.
__attribute__((visibility("default"))) void* Alusta(const char16_t*, std::int32_t* mode, char16_t* path,
                                                    std::int32_t pathLength, char16_t* explanation,
                                                    std::int32_t explanationLength) {
    const QString fileName = qEnvironmentVariable("ZQ_TEST_CAMT_FILE");
    std::vector<Values> entries;
    if (fileName.isEmpty() || !readStatement(fileName, entries))
        return nullptr;
    auto s = std::make_unique<Session>(std::move(entries));
    s->changed = qEnvironmentVariableIntValue("ZQ_TEST_CAMT_CHANGED") > 0;
    if (mode)
        *mode = 1;
    plugin::copyOut(path, pathLength, fileName);
    plugin::copyOut(explanation, explanationLength, QStringLiteral("Pangaväljavõte"));
    // Ownership passes to the caller here; until this line an exception would still free the
    // session.
    return s.release();
}

// Answers 1 for the empty kind and 0 for any named one.
__attribute__((visibility("default"))) std::int32_t TehinguTyypToetatud(void*, const char16_t* kind) {
    return fromU16(kind).isEmpty() ? 1 : 0;
}

// Ignores the first text and searches by sysName and position. The entry found is the one that
// AnnaMuutujad and KinnitaViimaneTehing then work on.
__attribute__((visibility("default"))) std::int32_t
LeiaTehing(void* handle, const char16_t*, const char16_t* sysName, std::int32_t position) {
    return static_cast<Session*>(handle)->find(fromU16(sysName), position) ? 1 : 0;
}

__attribute__((visibility("default"))) std::int32_t LeiaGrupiRida(void*, const char16_t*, const char16_t*,
                                                                  std::int32_t) {
    return 0;
}

// Gives the values of the current entry, for HEADER_GROUP alone. With no current entry or another
// group it returns 0 and leaves the list as it was.
__attribute__((visibility("default"))) std::int32_t AnnaMuutujad(void* handle, const char16_t*,
                                                                 const char16_t* group, ZqImpVarList* list) {
    auto* s = static_cast<Session*>(handle);
    const Values* current = s->current();
    if (!current || fromU16(group) != QLatin1String("HEADER_GROUP"))
        return 0;
    // A copy, so that the added flag does not get into the session's own entry.
    Values e = *current;
    e.insert(QStringLiteral("ExpDokMuudetud_Var"), s->changed ? QStringLiteral("1") : QStringLiteral("0"));
    plugin::giveValues(e, list);
    return 1;
}

__attribute__((visibility("default"))) void PuhastaMuutujateList(ZqImpVarList* list) {
    list->api->clearValues(list);
}

__attribute__((visibility("default"))) void KinnitaViimaneTehing(void* handle, const char16_t*,
                                                                 std::int32_t) {
    static_cast<Session*>(handle)->confirmCurrent();
}

// Takes no rows back: this plug-in only supplies entries.
__attribute__((visibility("default"))) std::int32_t
SalvestaTehinguRida(void*, const char16_t*, const char16_t*, ZqImpVarList*, std::int32_t) {
    return 0;
}

// The cast is needed for the destructor to run, since a void pointer does not carry the type.
__attribute__((visibility("default"))) void Lopeta(void* handle) {
    delete static_cast<Session*>(handle);
}
}
