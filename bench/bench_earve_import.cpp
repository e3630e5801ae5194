// Received e-invoices taken in from one file: N invoices of 20 rows, each
// with a PDF, through ImportEInvoices to the commit (the one loader, the
// read view, the checks, the look-up of each invoice, the register row and
// its attachment, the session), against the same file bare: one libxml2
// parse, a walk over the same values, and for each invoice one prepared
// look-up and one prepared insert of the same columns, committed once.
//
//   bench_earve_import [invoices] [rounds]     (default 2,000 invoices, 3 rounds)
//
// Each round starts from an empty register (emptied before the clock
// starts); after each round both sides' rows are counted and their sums
// compared, so a side that skips invoices fails instead of looking fast.
// Goal: the intake within 2x of the bare side. Ratio: our time over the
// bare side's, lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/xml_loader.h"
#include "posting/einvoice_imp/dmearveimp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>

using zq::util::EZQError;

namespace {

// Writes the invoice file that both sides read and returns its path. The row block and the PDF are
// built once and put into every invoice, so invoices differ only in the number i, which gives the
// ids B0, B1 and so on. Throws when the file cannot be opened.
QString writeFile(const QString& path, int invoices, const QString& buyer) {
    // The made-up PDF is 9 + 20,000 + 7 = 20,016 bytes, a multiple of 3, so its base64 text is
    // 26,688 characters with no padding. Its real size also goes into FileSize.
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(20000, 'x') + "\n%%EOF\n";
    const QString pdf64 = QString::fromLatin1(pdf.toBase64());
    QString rows;
    // The amounts of a row fit together: 2 x 1.50 = 3.00, 24 % of that is 0.72, together 3.72.
    // Twenty such rows make the 74.40 written as TotalSum below, so a change to the row count or a
    // price must be carried over there.
    for (int r = 0; r < 20; ++r)
        rows += QStringLiteral(
                    "<ItemEntry><SellerProductId>KA-%1</SellerProductId><Description>Rida %1</Description>"
                    "<ItemDetailInfo><ItemUnit>tk</ItemUnit><ItemAmount>2</ItemAmount><ItemPrice>1.50"
                    "</ItemPrice></ItemDetailInfo><ItemSum>3.00</ItemSum><VAT><VATRate>24</VATRate>"
                    "<VATSum>0.72</VATSum></VAT><ItemTotal>3.72</ItemTotal></ItemEntry>")
                    .arg(r);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EZQError(QStringLiteral("the file cannot be written"));
    f.write("<?xml version=\"1.0\" "
            "encoding=\"UTF-8\"?>\n<E_Invoice><Header><Date>2026-03-01</Date><FileId>1</FileId>"
            "<Version>1.2</Version></Header>\n");
    // The order of the arg calls matters, because each one fills the lowest markers left: i takes
    // every %1, the three-string call fills %2 to %4 in one pass, and the PDF size gets %5.
    for (int i = 0; i < invoices; ++i)
        f.write(QStringLiteral(
                    "<Invoice invoiceId=\"B%1\" regNumber=\"%2\" sellerRegnumber=\"14603274\">"
                    "<InvoiceParties><SellerParty><Name>Kontoriabi OÜ</Name><RegNumber>14603274</RegNumber>"
                    "</SellerParty><BuyerParty><Name>Demo OÜ</Name></BuyerParty></InvoiceParties>"
                    "<InvoiceInformation><Type type=\"DEB\"/><DocumentName>Arve</DocumentName><InvoiceNumber>"
                    "B%1</InvoiceNumber><InvoiceDate>2026-03-02</InvoiceDate></InvoiceInformation>"
                    "<InvoiceSumGroup><TotalSum>74.40</TotalSum><Currency>EUR</Currency></InvoiceSumGroup>"
                    "<InvoiceItem><InvoiceItemGroup>%3</InvoiceItemGroup></InvoiceItem><AttachmentFile>"
                    "<FileName>B%1.pdf</FileName><FileBase64>%4</FileBase64><FileSize>%5</FileSize>"
                    "</AttachmentFile><PaymentInfo><Currency>EUR</Currency><PaymentDescription>B%1"
                    "</PaymentDescription><Payable>NO</Payable><PaymentTotalSum>74.40</PaymentTotalSum>"
                    "<PayerName>Demo</PayerName><PaymentId>B%1</PaymentId><PayToAccount>EE38220022102014"
                    "5685</PayToAccount><PayToName>Kontoriabi</PayToName></PaymentInfo></Invoice>\n")
                    .arg(i)
                    .arg(buyer, rows, pdf64)
                    .arg(pdf.size())
                    .toUtf8());
    f.write(QStringLiteral("<Footer><TotalNumberInvoices>%1</TotalNumberInvoices><TotalAmount>0</TotalAmount>"
                           "</Footer></E_Invoice>\n")
                .arg(invoices)
                .toUtf8());
    // The destructor of f flushes and closes the file on return, so a caller can read all of it.
    return path;
}

// Takes the first direct child element of that name and returns its text, including the text of
// nested elements. A null parent or a missing child gives a null string, so callers need no check
// of their own.
QString childText(xmlNode* parent, const char* name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) {
            // xmlNodeGetContent hands over an allocated copy. It has to be turned into a QString
            // before xmlFree releases it.
            xmlChar* t = xmlNodeGetContent(c);
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
            xmlFree(t);
            return s;
        }
    return {};
}
// Accepts a null parent and returns null for a missing child, so calls can be nested, as in
// child(child(inv, "InvoiceParties"), "SellerParty").
xmlNode* child(xmlNode* parent, const char* name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name))
            return c;
    return nullptr;
}

// The same file bare: parse, walk, look up and insert each invoice.
double runBare(zq::db::Database& db, const QString& path) {
    // The clock covers reading the file, the parse, preparing the statements, the commit and
    // freeing the tree.
    QElapsedTimer t;
    t.start();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    zq::db::Transaction tr(db);
    tr.start();
    // Both statements are created once outside the loop, and only their parameters change per
    // invoice. They are declared after tr, so they are destroyed before it.
    zq::db::Query find(tr, QStringLiteral("SELECT E_ARVE_IMP_ID FROM E_ARVE_IMP WHERE INVOICE_ID = :I AND "
                                          "SELLER_REGNUMBER = :S AND SRC_TYPE_ID = 1"));
    zq::db::Query insert(
        tr, QStringLiteral("INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, SELLER_REGNUMBER, "
                           "INVOICE_TYPE, DOCUMENT_NAME, INVOICE_DATE, INVOICE_NUMBER, SELLER_NAME, "
                           "TOTAL_SUM, VAL_KOOD, E_ARVE_XML, SRC_TYPE_ID, TEE_DOK_KANNE, "
                           "E_ARVE_ATTACH_FILENAME, E_ARVE_ATTACH_BIN) VALUES (GEN_ID(GEN_E_ARVE_IMP_ID, "
                           "1), :I, :S, :T, :D, :DT, :N, :SN, :SUM, :V, :X, 1, 1, :F, :B)"));
    // The root's children also include the line breaks between elements, the Header and the
    // Footer; only Invoice elements pass the test.
    for (xmlNode* inv = xmlDocGetRootElement(doc)->children; inv; inv = inv->next) {
        if (inv->type != XML_ELEMENT_NODE || !xmlStrEqual(inv->name, BAD_CAST "Invoice"))
            continue;
        xmlChar* id = xmlGetProp(inv, BAD_CAST "invoiceId");
        const QString invoiceId = QString::fromUtf8(reinterpret_cast<const char*>(id));
        xmlFree(id);
        xmlNode* seller = child(child(inv, "InvoiceParties"), "SellerParty");
        xmlNode* info = child(inv, "InvoiceInformation");
        xmlNode* sums = child(inv, "InvoiceSumGroup");
        xmlNode* file = child(inv, "AttachmentFile");
        const QString regNr = childText(seller, "RegNumber");
        // Ids in the file are distinct and the register starts empty, so in a round this finds
        // nothing and every invoice is inserted. It runs in the inserting transaction, so an id
        // repeated within the file would be found as well.
        find.setParam(QStringLiteral("I"), invoiceId);
        find.setParam(QStringLiteral("S"), regNr);
        find.open();
        const bool exists = find.next();
        // Closed before the test on exists, so the cursor is released on both paths and the query
        // can be opened again for the next invoice.
        find.close();
        if (exists)
            continue;
        xmlBufferPtr buffer = xmlBufferCreate();
        // Serialises this one invoice without added indentation. The text still holds the base64
        // PDF, so each row stores the attachment twice: here as text and decoded in
        // E_ARVE_ATTACH_BIN.
        xmlNodeDump(buffer, doc, inv, 0, 0);
        // The content belongs to the buffer, so it is copied into a QString before the buffer is
        // freed.
        const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer)));
        xmlBufferFree(buffer);
        xmlChar* type = xmlGetProp(child(info, "Type"), BAD_CAST "type");
        insert.setParam(QStringLiteral("I"), invoiceId);
        insert.setParam(QStringLiteral("S"), regNr);
        insert.setParam(QStringLiteral("T"), QString::fromUtf8(reinterpret_cast<const char*>(type)));
        xmlFree(type);
        insert.setParam(QStringLiteral("D"), childText(info, "DocumentName"));
        insert.setParam(QStringLiteral("DT"), QDate::fromString(childText(info, "InvoiceDate"), Qt::ISODate));
        insert.setParam(QStringLiteral("N"), childText(info, "InvoiceNumber"));
        insert.setParam(QStringLiteral("SN"), childText(seller, "Name"));
        // The sum goes from text to Decimal without passing through a double, so 74.40 stays exact
        // for the comparison of sums.
        insert.setParam(QStringLiteral("SUM"),
                        QVariant::fromValue(zq::Decimal::fromString(childText(sums, "TotalSum"))));
        insert.setParam(QStringLiteral("V"), childText(sums, "Currency"));
        insert.setParam(QStringLiteral("X"), xml);
        insert.setParam(QStringLiteral("F"), childText(file, "FileName"));
        // Base64 is plain ASCII, so toLatin1 loses nothing; the 26,688 characters decode back to
        // 20,016 bytes.
        insert.setParam(QStringLiteral("B"),
                        QByteArray::fromBase64(childText(file, "FileBase64").toLatin1()));
        insert.execute();
    }
    // One commit for the whole file, inside the timed span.
    tr.commit();
    xmlFreeDoc(doc);
    return zq::bench::seconds(t);
}

// Times only the call itself. The importer is built once in main and reused in every round, so its
// construction is not counted. The path is const here, hence the local copy that is passed on.
double runOurs(zq::einvoice_imp::TdmEArveImp& imp, const QString& path) {
    QElapsedTimer t;
    t.start();
    QString name = path;
    imp.ImportEInvoices(1, name);
    return zq::bench::seconds(t);
}

// Must run before each timed side. With rows left from an earlier side, the bare loop would find
// every id and insert nothing, yet the count and sum would still look right, and the time would
// cover look-ups only.
void emptyRegister(zq::db::Database& db) {
    zq::bench::executeCommitted(db, QStringLiteral("DELETE FROM E_ARVE_IMP"));
    zq::bench::executeCommitted(db, QStringLiteral("DELETE FROM IMP_SESS WHERE IMP_TYYP = 1"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all become 1 invoice; the
    // default applies only when the argument is absent.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Created under the current directory and removed by its destructor. It is declared ahead of
    // the try block, so the data module and the importer, which work on the company inside it, are
    // gone first.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-earve-import-XXXXXX"));
    if (!dir.isValid())
        return 2;
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        // Set before TdmMainData is constructed and logs in, so the demo company's settings path
        // is already in the environment by then.
        qputenv("ZQ_INI",
                QFile::encodeName(zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("company")))));
        zq::maindata::TdmMainData dm;
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::db::Database& db = dm.GetFirmaBaas();
        // Written once, outside the clock, and read by both sides in every round. The buyer number
        // is that of the company just opened, so the invoices are addressed to it.
        const QString file = writeFile(dir.filePath(QStringLiteral("arved.xml")), count, dm.GetFirRegNr());
        zq::einvoice_imp::TdmEArveImp imp(dm, {});
        // Gives count and sum as one string, for example 2000 invoices x 74.40 = 148800 after
        // "2000/". On an empty table SUM is NULL, which makes the whole expression NULL, so the
        // result is an empty string and not "0/". Each call starts its own transaction and so sees
        // what the side before it committed.
        auto counted = [&] {
            zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            return zq::db::selectValue(
                       tr, QStringLiteral("SELECT COUNT(*) || '/' || CAST(SUM(TOTAL_SUM) AS VARCHAR(30)) "
                                          "FROM E_ARVE_IMP"))
                .toString();
        };
        QString bareResult, ourResult;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds,
            [&] {
                emptyRegister(db);
                const double s = runBare(db, file);
                bareResult = counted();
                return s;
            },
            [&] {
                emptyRegister(db);
                const double s = runOurs(imp, file);
                ourResult = counted();
                return s;
            },
            [&] {
                // The prefix catches both sides being wrong in the same way, the comparison
                // catches differing sums. The slash is part of the prefix so that an expected 200
                // does not match "2000/".
                const QString expected = QString::number(count) + u'/';
                if (!ourResult.startsWith(expected) || ourResult != bareResult)
                    throw EZQError(QStringLiteral("the sides disagree: ") + ourResult +
                                   QStringLiteral(" / ") + bareResult);
            });
        // A bare median of zero would otherwise divide by zero.
        const double ratio = m.bare > 0 ? m.ours / m.bare : 0;
        std::printf("bench_earve_import: %d invoices of 20 rows with PDFs from one file\n", count);
        std::printf("ImportEInvoices to the commit: %.3f s median of %d rounds\n", m.ours, rounds);
        std::printf("bare libxml2 parse, prepared look-ups and inserts: %.3f s\n", m.bare);
        std::printf("ratio ours / bare %.2f (goal at most 2)\n", ratio);
        zq::bench::reportGoal(ratio <= 2.0, "at most 2x the bare side");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_earve_import failed: %s\n", e.what());
        return 1;
    }
}
