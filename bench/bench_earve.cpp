// Sales invoices written into one e-invoice file: N confirmed invoices of
// 20 rows each through SaadaEArved in the file mode (the documents' print
// data read for the whole run by the run-wide reader, each document
// checked, generated through the typed binding, the file written), against the same documents read by two
// plain queries (heads with their partner, all rows) and written out by bare libxml2 calls with the same
// elements per invoice and row: the limit without the print data and the binding.
//
//   bench_earve [documents]     (default 2,000)
//
// Both sides run in the same process over the same demo company, in rounds
// that alternate which side goes first. Each side's file is read back: the
// invoice count and the footer's total must agree, and our file must pass
// the format's schema, so a side that skips work fails instead of looking
// fast. The ratio is our time over the bare side's: lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/einvoice/earvesaatmine.h"
#include "warehouse/maindata/ladumaindata.h"
#include "warehouse/print/ldokprint.h"
#include "warehouse/stockdocs/dokdescsets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <vector>

using zq::util::EZQError;

namespace {

constexpr int kRows = 20;
const char* const kItems[] = {"PLIIATS", "VIHIK", "RAAMAT"};

QVariant cents(qint64 value) {
    return QVariant::fromValue(zq::Decimal(value, 2));
}

// N confirmed sales invoices of kRows rows to the demo's first partner.
void makeInvoices(zq::db::Database& company, int count) {
    zq::db::Transaction tr(company);
    zq::db::inTransaction(tr, [&] {
        zq::db::Query head(
            tr,
            QStringLiteral(
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                "STATE, "
                "DOK_TEG_NR, DOK_TEG_NIMI, DOK_KUUP, MAKSETAHTAEG, PART_ID, LAHTE_LADU, VAL_KOOD, "
                "KOKKU_KM_TA_VAL, KAIBEMAKS_VAL, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB_VAL, VIITENUMBER, "
                "SELGITUS, "
                "MADE_BY) "
                "VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), :NR, 'MYA', 'MYA', 1, 5, :TEGNR, 'Arve', "
                "'2026-01-15', "
                "'2026-01-29', 1, 1, 'EUR', :NETO, :KM, :KOKKU, :KOKKU, '1234561', 'Kontoritarbed', 'DEMO') "
                "RETURNING L_DOK_HEAD_ID"));
        zq::db::Query row(
            tr,
            QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, LISASTR, "
                           "KOGUS, HIND_VAL, KOKKU_VAL, KOKKU_SOOD_VAL, KM_MAKSUST_VAL, KM_ID, LAHTE_LADU, "
                           "MUUDAB_LADU) VALUES (GEN_ID(L_DOK_READ_ID, 1), :H, :NR, :ART, :TXT, :KOGUS, 2.5, "
                           ":KOKKU, :KOKKU, :KOKKU, 1, 1, 0)"));
        zq::db::Query km(
            tr, QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, "
                               "MAKSU_SUMMA) VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :H, 1, :A, :M)"));
        zq::db::Query confirm(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :H"));
        const qint64 netCents = qint64(kRows) * (kRows + 1) / 2 * 250;
        const qint64 vatCents = netCents * 24 / 100;
        for (int d = 1; d <= count; ++d) {
            head.setParam(QStringLiteral("NR"), d);
            head.setParam(QStringLiteral("TEGNR"), QStringLiteral("E-%1").arg(d));
            head.setParam(QStringLiteral("NETO"), cents(netCents));
            head.setParam(QStringLiteral("KM"), cents(vatCents));
            head.setParam(QStringLiteral("KOKKU"), cents(netCents + vatCents));
            head.execute();
            const int id = head.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
            for (int r = 1; r <= kRows; ++r) {
                row.setParam(QStringLiteral("H"), id);
                row.setParam(QStringLiteral("NR"), r);
                row.setParam(QStringLiteral("ART"), QLatin1String(kItems[r % 3]));
                row.setParam(QStringLiteral("TXT"), QStringLiteral("Kontoritarve %1").arg(r));
                row.setParam(QStringLiteral("KOGUS"), r);
                row.setParam(QStringLiteral("KOKKU"), cents(qint64(r) * 250));
                row.execute();
            }
            km.setParam(QStringLiteral("H"), id);
            km.setParam(QStringLiteral("A"), cents(netCents));
            km.setParam(QStringLiteral("M"), cents(vatCents));
            km.execute();
            confirm.setParam(QStringLiteral("H"), id);
            confirm.execute();
        }
    });
}

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

xmlNodePtr add(xmlNodePtr parent, const char* name, const QString& text = {}) {
    const QByteArray utf8 = text.toUtf8();
    return xmlNewTextChild(parent, nullptr, x(name), text.isNull() ? nullptr : x(utf8.constData()));
}

QString amount(const QVariant& v) {
    return v.value<zq::Decimal>().toString();
}

// The bare side: two queries and the tree built with libxml2 alone.
void writeBare(zq::db::Database& company, const QString& file, int& invoices) {
    zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query heads(tr,
                        QStringLiteral("SELECT H.L_DOK_HEAD_ID, H.DOK_TEG_NR, H.DOK_KUUP, H.MAKSETAHTAEG, "
                                       "H.KOKKU_KM_TA_VAL, H.KAIBEMAKS_VAL, H.KOIK_KOKKU_VAL, H.VIITENUMBER, "
                                       "P.FULL_NAME, P.REGNR FROM L_DOK_HEAD H JOIN PARTNER P ON P.PART_ID = "
                                       "H.PART_ID WHERE H.DOK_TEG_NR STARTING 'E-' AND H.STATE = 0 "
                                       "ORDER BY H.L_DOK_HEAD_ID"));
    zq::db::Query rows(tr,
                       QStringLiteral("SELECT R.L_DOK_HEAD_ID, R.ART_ID, R.LISASTR, R.KOGUS, R.HIND_VAL, "
                                      "R.KOKKU_VAL FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = "
                                      "R.L_DOK_HEAD_ID WHERE H.DOK_TEG_NR STARTING 'E-' AND H.STATE = 0 "
                                      "ORDER BY R.L_DOK_HEAD_ID, R.REA_NR"));
    xmlDocPtr doc = xmlNewDoc(x("1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, x("E_Invoice"));
    xmlDocSetRootElement(doc, root);
    xmlNodePtr header = add(root, "Header");
    add(header, "Date", QStringLiteral("2026-01-15"));
    add(header, "FileId", QStringLiteral("1"));
    add(header, "Version", QStringLiteral("1.2"));
    heads.open();
    rows.open();
    bool rowLeft = rows.next();
    invoices = 0;
    zq::Decimal total;
    while (heads.next()) {
        const int id = heads.value(0).toInt();
        xmlNodePtr invoice = add(root, "Invoice");
        xmlNewProp(invoice, x("invoiceId"), x(heads.value(1).toString().toUtf8().constData()));
        xmlNodePtr parties = add(invoice, "InvoiceParties");
        xmlNodePtr seller = add(parties, "SellerParty");
        add(seller, "Name", QStringLiteral("Demo OÜ"));
        add(seller, "RegNumber", QStringLiteral("12345678"));
        xmlNodePtr buyer = add(parties, "BuyerParty");
        add(buyer, "Name", heads.value(8).toString());
        add(buyer, "RegNumber", heads.value(9).toString());
        xmlNodePtr info = add(invoice, "InvoiceInformation");
        xmlNewProp(add(info, "Type"), x("type"), x("DEB"));
        add(info, "DocumentName", QStringLiteral("Arve"));
        add(info, "InvoiceNumber", heads.value(1).toString());
        add(info, "InvoiceDate", heads.value(2).toDate().toString(Qt::ISODate));
        add(info, "DueDate", heads.value(3).toDate().toString(Qt::ISODate));
        xmlNodePtr sums = add(invoice, "InvoiceSumGroup");
        add(sums, "InvoiceSum", amount(heads.value(4)));
        xmlNodePtr vat = add(sums, "VAT");
        add(vat, "SumBeforeVAT", amount(heads.value(4)));
        add(vat, "VATRate", QStringLiteral("24"));
        add(vat, "VATSum", amount(heads.value(5)));
        add(sums, "TotalSum", amount(heads.value(6)));
        xmlNodePtr group = add(add(invoice, "InvoiceItem"), "InvoiceItemGroup");
        while (rowLeft && rows.value(0).toInt() == id) {
            xmlNodePtr entry = add(group, "ItemEntry");
            add(entry, "SellerProductId", rows.value(1).toString());
            add(entry, "Description", rows.value(2).toString());
            xmlNodePtr detail = add(entry, "ItemDetailInfo");
            add(detail, "ItemAmount", amount(rows.value(3)));
            add(detail, "ItemPrice", amount(rows.value(4)));
            add(entry, "ItemSum", amount(rows.value(5)));
            add(entry, "ItemTotal", amount(rows.value(5)));
            rowLeft = rows.next();
        }
        xmlNodePtr payment = add(invoice, "PaymentInfo");
        add(payment, "Currency", QStringLiteral("EUR"));
        add(payment, "PaymentRefId", heads.value(7).toString());
        add(payment, "Payable", QStringLiteral("YES"));
        add(payment, "PaymentTotalSum", amount(heads.value(6)));
        total += heads.value(6).value<zq::Decimal>();
        ++invoices;
    }
    xmlNodePtr footer = add(root, "Footer");
    add(footer, "TotalNumberInvoices", QString::number(invoices));
    add(footer, "TotalAmount", total.toString());
    const int written = xmlSaveFormatFileEnc(QFile::encodeName(file).constData(), doc, "UTF-8", 1);
    xmlFreeDoc(doc);
    tr.commit();
    if (written < 0)
        throw EZQError(QStringLiteral("libxml2 did not write ") + file);
}

// The invoice count and the footer's total of a written file.
std::pair<int, QString> readBack(const QString& file, bool validate) {
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(file).constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        throw EZQError(QStringLiteral("not well-formed: ") + file);
    int count = 0;
    QString total;
    for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, x("Invoice")))
            ++count;
        if (xmlStrEqual(n->name, x("Footer")))
            for (xmlNodePtr f = n->children; f; f = f->next)
                if (xmlStrEqual(f->name, x("TotalAmount"))) {
                    xmlChar* t = xmlNodeGetContent(f);
                    total = QString::fromUtf8(reinterpret_cast<const char*>(t));
                    xmlFree(t);
                }
    }
    int invalid = 0;
    if (validate) {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(ZQ_EINVOICE_XSD);
        xmlSchemaPtr schema = xmlSchemaParse(parser);
        xmlSchemaValidCtxtPtr ctxt = xmlSchemaNewValidCtxt(schema);
        invalid = schema ? xmlSchemaValidateDoc(ctxt, doc) : -1;
        xmlSchemaFreeValidCtxt(ctxt);
        xmlSchemaFree(schema);
        xmlSchemaFreeParserCtxt(parser);
    }
    xmlFreeDoc(doc);
    if (invalid != 0)
        throw EZQError(QStringLiteral("the schema refuses ") + file);
    return {count, total};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-earve-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("demo")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope dialogsScope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("the demo login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        makeInvoices(dm.GetFirmaBaas(), count);
        zq::stockdocs::TDokDescSets sets(dm.GetKeskbaas(), dm.GetFirmaBaas());
        sets.LoadDokTypes(false);
        zq::printdata::TLDokFailiNimeSeaded fileNames(dm);
        zq::printdata::TLDokPrint print(zq::printdata::LDokPrintServices{dm, sets, fileNames});
        zq::warehouse::TdmLaduMainData ladu(dm);
        const QString oursFile = dir.filePath(QStringLiteral("ours.xml"));
        const QString bareFile = dir.filePath(QStringLiteral("bare.xml"));
        zq::db::Transaction listTr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::QueryDataSet list(listTr, zq::printdata::ldokPrintSelect(QStringLiteral(
                                              "WHERE H.DOK_TEG_NR STARTING 'E-' ORDER BY H.L_DOK_HEAD_ID")));
        int bareCount = 0;
        int oursCount = 0;

        auto ours = [&] {
            QElapsedTimer t;
            t.start();
            list.close();
            list.open();
            zq::einvoice::EInvoiceSendServices s{
                dm, ladu, print, [](zq::db::DataSet& accounts) {
                    accounts.first();
                    return accounts.value(QStringLiteral("PKONTO_ID")).toInt();
                }};
            QString name = oursFile;
            oursCount = zq::einvoice::SaadaEArved(s, list, zq::einvoice::EInvoiceSendMode::File, name, true);
            return zq::bench::seconds(t);
        };
        auto bare = [&] {
            QElapsedTimer t;
            t.start();
            writeBare(dm.GetFirmaBaas(), bareFile, bareCount);
            return zq::bench::seconds(t);
        };
        auto check = [&] {
            if (!dialogs.Problems().isEmpty() || !dialogs.Messages().isEmpty())
                throw EZQError((dialogs.Problems() + dialogs.Messages()).join(u'\n'));
            const auto [oursRead, oursTotal] = readBack(oursFile, true);
            const auto [bareRead, bareTotal] = readBack(bareFile, false);
            if (oursCount != count || oursRead != count || bareRead != count || bareCount != count)
                throw EZQError(QStringLiteral("invoices: ours %1 (%2 in the file), bare %3")
                                   .arg(oursCount)
                                   .arg(oursRead)
                                   .arg(bareRead));
            if (zq::Decimal::fromString(oursTotal) != zq::Decimal::fromString(bareTotal))
                throw EZQError(QStringLiteral("totals differ: ours %1, bare %2").arg(oursTotal, bareTotal));
        };
        std::printf("bench_earve: one e-invoice file of %d sales invoices of %d rows\n", count, kRows);
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(3, bare, ours, check);
        std::printf("SaadaEArved (run-wide reader, checks, binding, file): %.3f s, %.0f invoices/s\n", m.ours,
                    count / m.ours);
        std::printf("plain queries and bare libxml2: %.3f s, %.0f invoices/s\n", m.bare, count / m.bare);
        std::printf("ratio ours / bare %.2f (goal at most 2)\n", m.ours / m.bare);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_earve failed: %s\n", e.what());
        return 1;
    }
}
