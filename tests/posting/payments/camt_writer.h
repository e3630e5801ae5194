/*
 * Turns plain in-memory values into a bank statement XML file, so that a test states just the
 * fields it cares about. The caller fills CamtStatement values with CamtEntry values and passes
 * them to writeCamt, which replaces the target file and streams the document once from top to
 * bottom. The order of the calls is therefore the order of the elements, and a start call needs
 * its end call at the right depth. For most optional fields an empty string leaves out the whole
 * element; the other values are written as given, without a check.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QXmlStreamWriter>

#include <vector>

namespace zq::test {

// One entry of a test bank statement.
struct CamtEntry {
    QString ref;    // AcctSvcrRef: the bank's reference; empty: none
    // Goes into Amt unchanged: "10" and "10.00" give different files. The direction is not a sign
    // here but comes from credit.
    QString amount; // as written
    QString ccy = QStringLiteral("EUR");
    // Chooses CRDT or DBIT and also the side on which the other party is written.
    bool credit = true;
    QString bookDate = QStringLiteral("2026-03-02");
    QString valDate; // empty: none
    // These three are written for every entry, so an empty one gives an empty element, not a
    // missing one.
    QString domain = QStringLiteral("PMNT"), family = QStringLiteral("RCDT"),
            subFamily = QStringLiteral("ESCT");
    QString proprietary; // the bank's own transaction code
    QString party;       // the other party's name; empty: none
    // Independent of party: either of the two is enough to get a RltdPties element.
    QString partyIban;
    QString ustrd;     // unstructured remittance text
    QString e2e;       // end-to-end id
    QString reference; // structured creditor reference (payment reference number)
};

// One statement of an own account.
struct CamtStatement {
    QString iban;
    QString bic = QStringLiteral("HABAEE2X");
    QString created = QStringLiteral("2026-03-03T08:15:00");
    // Written in this order; an empty list gives a statement with its account and no Ntry.
    std::vector<CamtEntry> entries;
};

// Writes a camt.053.001.02 bank-to-customer statement file.
inline void writeCamt(const QString& fileName, const std::vector<CamtStatement>& statements) {
    QFile f(fileName);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QXmlStreamWriter w(&f);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // Declared before the first element is started, so it lands on Document and covers the
    // unprefixed elements below it.
    w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.02"));
    w.writeStartElement(QStringLiteral("Document"));
    w.writeStartElement(QStringLiteral("BkToCstmrStmt"));
    w.writeStartElement(QStringLiteral("GrpHdr"));
    w.writeTextElement(QStringLiteral("MsgId"), QStringLiteral("TEST-1"));
    w.writeTextElement(QStringLiteral("CreDtTm"), QStringLiteral("2026-03-03T08:15:00"));
    w.writeEndElement();
    int n = 0;
    for (const CamtStatement& s : statements) {
        w.writeStartElement(QStringLiteral("Stmt"));
        // The count is raised before use and starts again with each call: two statements get S1
        // and S2.
        w.writeTextElement(QStringLiteral("Id"), QStringLiteral("S%1").arg(++n));
        w.writeTextElement(QStringLiteral("CreDtTm"), s.created);
        w.writeStartElement(QStringLiteral("Acct"));
        w.writeStartElement(QStringLiteral("Id"));
        w.writeTextElement(QStringLiteral("IBAN"), s.iban);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Svcr"));
        w.writeStartElement(QStringLiteral("FinInstnId"));
        w.writeTextElement(QStringLiteral("BIC"), s.bic);
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        for (const CamtEntry& e : s.entries) {
            w.writeStartElement(QStringLiteral("Ntry"));
            w.writeStartElement(QStringLiteral("Amt"));
            // The attribute has to come before the characters, because text closes the start tag.
            w.writeAttribute(QStringLiteral("Ccy"), e.ccy);
            w.writeCharacters(e.amount);
            w.writeEndElement();
            w.writeTextElement(QStringLiteral("CdtDbtInd"),
                               e.credit ? QStringLiteral("CRDT") : QStringLiteral("DBIT"));
            w.writeTextElement(QStringLiteral("Sts"), QStringLiteral("BOOK"));
            w.writeStartElement(QStringLiteral("BookgDt"));
            w.writeTextElement(QStringLiteral("Dt"), e.bookDate);
            w.writeEndElement();
            if (!e.valDate.isEmpty()) {
                w.writeStartElement(QStringLiteral("ValDt"));
                w.writeTextElement(QStringLiteral("Dt"), e.valDate);
                w.writeEndElement();
            }
            if (!e.ref.isEmpty())
                w.writeTextElement(QStringLiteral("AcctSvcrRef"), e.ref);
            w.writeStartElement(QStringLiteral("BkTxCd"));
            w.writeStartElement(QStringLiteral("Domn"));
            w.writeTextElement(QStringLiteral("Cd"), e.domain);
            w.writeStartElement(QStringLiteral("Fmly"));
            w.writeTextElement(QStringLiteral("Cd"), e.family);
            w.writeTextElement(QStringLiteral("SubFmlyCd"), e.subFamily);
            w.writeEndElement();
            w.writeEndElement();
            if (!e.proprietary.isEmpty()) {
                w.writeStartElement(QStringLiteral("Prtry"));
                w.writeTextElement(QStringLiteral("Cd"), e.proprietary);
                w.writeTextElement(QStringLiteral("Issr"), QStringLiteral("BANK"));
                w.writeEndElement();
            }
            w.writeEndElement();
            // Both levels are written even when nothing follows inside them, so a bare entry has
            // an empty TxDtls.
            w.writeStartElement(QStringLiteral("NtryDtls"));
            w.writeStartElement(QStringLiteral("TxDtls"));
            if (!e.e2e.isEmpty()) {
                w.writeStartElement(QStringLiteral("Refs"));
                w.writeTextElement(QStringLiteral("EndToEndId"), e.e2e);
                w.writeEndElement();
            }
            if (!e.party.isEmpty() || !e.partyIban.isEmpty()) {
                // The other party pays a credit entry and receives a debit one. With credit true
                // the elements are Dbtr and DbtrAcct, with false Cdtr and CdtrAcct.
                const QString who = e.credit ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
                w.writeStartElement(QStringLiteral("RltdPties"));
                if (!e.party.isEmpty()) {
                    w.writeStartElement(who);
                    w.writeTextElement(QStringLiteral("Nm"), e.party);
                    w.writeEndElement();
                }
                if (!e.partyIban.isEmpty()) {
                    w.writeStartElement(who + QStringLiteral("Acct"));
                    w.writeStartElement(QStringLiteral("Id"));
                    w.writeTextElement(QStringLiteral("IBAN"), e.partyIban);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            // Both kinds of remittance text share one RmtInf, the unstructured one first.
            if (!e.ustrd.isEmpty() || !e.reference.isEmpty()) {
                w.writeStartElement(QStringLiteral("RmtInf"));
                if (!e.ustrd.isEmpty())
                    w.writeTextElement(QStringLiteral("Ustrd"), e.ustrd);
                if (!e.reference.isEmpty()) {
                    w.writeStartElement(QStringLiteral("Strd"));
                    w.writeStartElement(QStringLiteral("CdtrRefInf"));
                    w.writeTextElement(QStringLiteral("Ref"), e.reference);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            // Closes TxDtls, NtryDtls and Ntry, in that order.
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    // The writer and then the file are destroyed on return, which closes the file, so the caller
    // can read it straight away.
    w.writeEndDocument();
}

} // namespace zq::test
