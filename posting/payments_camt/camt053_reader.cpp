#include "posting/payments_camt/camt053_reader.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace zq::posting::camt {

namespace {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Elements of the statement's own namespace only: an element of another
// namespace (a bank's extension) is never taken for one of ours.
bool isOurs(const xmlNode* n, const char* localName) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
           xmlStrEqual(n->ns->href, BAD_CAST kCamt053Namespace) && xmlStrEqual(n->name, BAD_CAST localName);
}

const xmlNode* child(const xmlNode* n, const char* localName) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (isOurs(c, localName))
            return c;
    return nullptr;
}

std::vector<const xmlNode*> children(const xmlNode* n, const char* localName) {
    std::vector<const xmlNode*> out;
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (isOurs(c, localName))
            out.push_back(c);
    return out;
}

// The element at the path of local names below n ("Acct/Id/IBAN").
const xmlNode* at(const xmlNode* n, const char* path) {
    const QList<QByteArray> parts = QByteArray(path).split('/');
    for (const QByteArray& p : parts) {
        n = child(n, p.constData());
        if (!n)
            return nullptr;
    }
    return n;
}

QString text(const xmlNode* n) {
    if (!n)
        return {};
    xmlChar* content = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed();
    xmlFree(content);
    return s;
}

QString text(const xmlNode* n, const char* path) {
    return text(at(n, path));
}

QString attribute(const xmlNode* n, const char* name) {
    if (!n)
        return {};
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v)).trimmed();
    xmlFree(v);
    return s;
}

// A date element's day: its Dt, or the day of its DtTm.
QString day(const xmlNode* dateElement) {
    QString d = text(dateElement, "Dt");
    if (d.isEmpty())
        d = text(dateElement, "DtTm").left(10);
    return QDate::fromString(d, Qt::ISODate).isValid() ? d : QString();
}

void put(CamtValues& v, const char* name, const QString& value) {
    if (!value.isEmpty())
        v.insert(QLatin1String(name), value);
}

// The values of the counterparty: the debtor of a credit, the creditor of a
// debit.
void putParty(CamtValues& v, const xmlNode* tx, bool credit) {
    const xmlNode* parties = child(tx, "RltdPties");
    const xmlNode* party = child(parties, credit ? "Dbtr" : "Cdtr");
    put(v, "PARTNER", text(party, "Nm").left(100));
    put(v, "PARTNER_RIIGI_KOOD", text(party, "PstlAdr/Ctry").left(10));
    QStringList address;
    for (const xmlNode* line : children(child(party, "PstlAdr"), "AdrLine"))
        address << text(line);
    put(v, "PARTNER_AADR", address.join(QStringLiteral(", ")).left(150));
    QString code = text(party, "Id/OrgId/Othr/Id");
    if (code.isEmpty())
        code = text(party, "Id/PrvtId/Othr/Id");
    put(v, "PARTNER_REGNR_IKOOD", code.left(20));
    const xmlNode* account = child(parties, credit ? "DbtrAcct" : "CdtrAcct");
    QString iban = text(account, "Id/IBAN");
    if (iban.isEmpty())
        iban = text(account, "Id/Othr/Id");
    put(v, "PARTNER_PANK", iban.left(100));
    put(v, "PARTNER_PANK_BIC",
        text(child(tx, "RltdAgts"), credit ? "DbtrAgt/FinInstnId/BIC" : "CdtrAgt/FinInstnId/BIC").left(15));
}

void putRemittance(CamtValues& v, const xmlNode* tx) {
    const xmlNode* rmt = child(tx, "RmtInf");
    QStringList lines;
    for (const xmlNode* u : children(rmt, "Ustrd"))
        lines << text(u);
    put(v, "SELGITUS", lines.join(u' ').left(1000));
    for (const xmlNode* s : children(rmt, "Strd")) {
        const QString ref = text(s, "CdtrRefInf/Ref");
        if (!ref.isEmpty()) {
            put(v, "KLIENDI_VIIDE", ref.left(30));
            break;
        }
    }
}

struct Refused {
    QString message;
};

// One transaction of an entry: the entry's values with those of its
// transaction details (when there are any) on top.
CamtValues transaction(const CamtValues& entry, const xmlNode* tx, bool credit, bool ownAmount, int number) {
    CamtValues v = entry;
    if (!tx)
        return v;
    const xmlNode* refs = child(tx, "Refs");
    QString e2e = text(refs, "EndToEndId");
    if (e2e == QLatin1String("NOTPROVIDED"))
        e2e.clear();
    put(v, "END_TO_END_ID", e2e.left(35));
    if (ownAmount) {
        // A batch's line carries its own amount and, as its bank reference,
        // its own one (the entry's would make the lines duplicates).
        const xmlNode* amount = at(tx, "AmtDtls/TxAmt/Amt");
        if (!amount)
            amount = child(tx, "Amt");
        const QString a = camtAmountText(text(amount));
        if (a.isEmpty())
            throw Refused{
                QStringLiteral("Kande %1 summa '%2' ei ole korrektne.").arg(number).arg(text(amount))};
        v.insert(QStringLiteral("SUMMA"), a);
        put(v, "VALUUTA", attribute(amount, "Ccy").left(3));
        const QString ref = text(refs, "AcctSvcrRef");
        if (!ref.isEmpty())
            v.insert(QStringLiteral("PANGA_VIIDE"), ref.left(35));
    }
    const xmlNode* instructed = at(tx, "AmtDtls/InstdAmt/Amt");
    if (instructed) {
        put(v, "INSTR_SUMMA", camtAmountText(text(instructed)));
        put(v, "INSTR_VALUUTA", attribute(instructed, "Ccy").left(3));
    }
    const xmlNode* counter = at(tx, "AmtDtls/CntrValAmt/Amt");
    if (counter) {
        put(v, "TT_SUMMA", camtAmountText(text(counter)));
        put(v, "TT_VALUUTA", attribute(counter, "Ccy").left(3));
    }
    putParty(v, tx, credit);
    putRemittance(v, tx);
    return v;
}

void readEntry(const CamtValues& statement, const xmlNode* ntry, int& number, CamtReadResult& out) {
    ++number;
    // Only booked entries are the account's movements; pending ones come
    // again, booked, on a later statement.
    const QString status = text(ntry, "Sts");
    if (!status.isEmpty() && status != QLatin1String("BOOK"))
        return;
    CamtValues e = statement;
    const QString mark = text(ntry, "CdtDbtInd");
    if (mark != QLatin1String("CRDT") && mark != QLatin1String("DBIT"))
        throw Refused{
            QStringLiteral("Kande %1 deebeti/kreediti tunnus '%2' on tundmatu.").arg(number).arg(mark)};
    const bool credit = mark == QLatin1String("CRDT");
    e.insert(QStringLiteral("DEB_KRE"), credit ? QStringLiteral("C") : QStringLiteral("D"));
    const xmlNode* amount = child(ntry, "Amt");
    const QString a = camtAmountText(text(amount));
    if (a.isEmpty())
        throw Refused{QStringLiteral("Kande %1 summa '%2' ei ole korrektne.").arg(number).arg(text(amount))};
    e.insert(QStringLiteral("SUMMA"), a);
    put(e, "VALUUTA", attribute(amount, "Ccy").left(3));
    const QString booked = day(child(ntry, "BookgDt"));
    if (booked.isEmpty())
        throw Refused{QStringLiteral("Kande %1 kirjendamise kuupäev puudub või on vigane.").arg(number)};
    e.insert(QStringLiteral("TEHINGU_KUUP"), booked);
    put(e, "MAKSE_KUUP", day(child(ntry, "ValDt")));
    put(e, "PANGA_VIIDE", text(ntry, "AcctSvcrRef").left(35));
    const xmlNode* code = child(ntry, "BkTxCd");
    put(e, "BTC_DOMAIN", text(code, "Domn/Cd").left(4));
    put(e, "BTC_FAMILY", text(code, "Domn/Fmly/Cd").left(4));
    put(e, "BTC_SUBFAMILY", text(code, "Domn/Fmly/SubFmlyCd").left(4));
    const QString own = text(code, "Prtry/Cd");
    put(e, "TEHINGU_TYYP", own);
    put(e, "OPERATSIOON", own.left(10));
    put(e, "OPER_NIMI", text(ntry, "AddtlNtryInf").left(50));

    std::vector<const xmlNode*> details;
    for (const xmlNode* d : children(ntry, "NtryDtls"))
        for (const xmlNode* tx : children(d, "TxDtls"))
            details.push_back(tx);
    if (details.size() <= 1) {
        out.transactions.push_back(
            transaction(e, details.empty() ? nullptr : details.front(), credit, false, number));
        return;
    }
    for (const xmlNode* tx : details)
        out.transactions.push_back(transaction(e, tx, credit, true, number));
}

void readStatement(const xmlNode* stmt, int& number, CamtReadResult& out) {
    CamtValues s;
    const xmlNode* account = child(stmt, "Acct");
    const QString iban = text(account, "Id/IBAN");
    const QString other = text(account, "Id/Othr/Id");
    const QString own = iban.isEmpty() ? other : iban;
    if (own.isEmpty())
        throw Refused{QStringLiteral("Väljavõttel '%1' puudub oma pangakonto number.").arg(text(stmt, "Id"))};
    s.insert(QStringLiteral("OMA_PANGAKONTO"), own.left(34));
    put(s, "OMA_PANGA_BIC", text(account, "Svcr/FinInstnId/BIC").left(15));
    const QString created = text(stmt, "CreDtTm");
    const QDateTime when = QDateTime::fromString(created.left(19), Qt::ISODate);
    if (when.isValid()) {
        s.insert(QStringLiteral("PVV_KUUP"), when.date().toString(Qt::ISODate));
        s.insert(QStringLiteral("PVV_KELL"), when.time().toString(QStringLiteral("HH:mm:ss")));
    } else {
        // Without its creation time the statement is dated by the end of
        // its period.
        const QString end = text(stmt, "FrToDt/ToDtTm").left(10);
        if (QDate::fromString(end, Qt::ISODate).isValid())
            s.insert(QStringLiteral("PVV_KUUP"), end);
    }
    for (const xmlNode* ntry : children(stmt, "Ntry"))
        readEntry(s, ntry, number, out);
}

} // namespace

QString camtAmountText(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^[0-9]{1,18}(\\.[0-9]{1,5})?$"));
    return amount.match(text).hasMatch() ? text : QString();
}

CamtReadResult readCamt053(const QByteArray& bytes) {
    CamtReadResult out;
    if (bytes.trimmed().isEmpty()) {
        out.error = QStringLiteral("Pangaväljavõtte fail on tühi.");
        return out;
    }
    // No network, no entity expansion; a document type declaration is
    // refused below before anything of the tree is used.
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        out.error =
            QStringLiteral("Pangaväljavõtte fail ei ole korrektne XML") +
            (e && e->message
                 ? QStringLiteral(" (rida %1): %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                 : QStringLiteral("."));
        return out;
    }
    if (doc->intSubset || doc->extSubset) {
        out.error = QStringLiteral(
            "Pangaväljavõtte failis on dokumenditüübi kirjeldus (DTD); sellist faili ei loeta.");
        return out;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    const xmlNode* report = child(root, "BkToCstmrStmt");
    if (!isOurs(root, "Document") || !report) {
        out.error = QStringLiteral("Fail ei ole pangaväljavõte vormingus camt.053.001.02.");
        return out;
    }
    try {
        int number = 0;
        for (const xmlNode* stmt : children(report, "Stmt"))
            readStatement(stmt, number, out);
    } catch (const Refused& r) {
        out.transactions.clear();
        out.error = r.message;
    }
    return out;
}

} // namespace zq::posting::camt
