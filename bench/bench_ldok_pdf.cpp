// Stock documents saved as PDF files: sales invoices of 20 rows saved one
// by one through SalvestaLDokPdf with the demo's general invoice form (the
// print row read, the description and form found, the print data opened on
// the company and central databases, the form read from its stream, the
// PDF written and checked), against the same pages rendered straight
// through the report engine from in-memory rows holding the same values,
// read once before the clock starts: the limit without the print-data
// queries and the form look-up.
//
//   bench_ldok_pdf [documents]     (default 1,000)
//
// Both sides run in the same process over the same demo company, in rounds
// that alternate which side goes first; each round saves every document on
// both sides. The page count and the text of every tenth PDF (pdftotext)
// of both sides are compared, so a side that skips work fails instead of
// looking fast. The ratio is our time over the in-memory side's: lower is
// better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "posting/print/demo/demo_ldok_forms.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/ldokprint.h"
#include "ui/report/datasource.h"
#include "ui/report/pdffilter.h"
#include "ui/report/report.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using zq::util::EZQError;

namespace {

// Sets the inserted rows and, through the sum formula in makeInvoices, the head totals, so the two
// stay in step when it changes.
constexpr int kRows = 20;
const char* const kItems[] = {"PLIIATS", "VIHIK", "RAAMAT", "TRANSPORT"};

// Wraps an amount given in cents as a two-decimal value: 52500 becomes 525.00.
QVariant cents(qint64 value) {
    return QVariant::fromValue(zq::Decimal(value, 2));
}

// N confirmed sales invoices of kRows rows for the demo partners.
std::vector<int> makeInvoices(zq::db::Database& company, int count) {
    // Ids are collected in the order of the document numbers: ids[i] is the invoice numbered B-(i
    // + 1). The file names and the text check in main rely on this.
    std::vector<int> ids;
    zq::db::Transaction tr(company);
    zq::db::inTransaction(tr, [&] {
        // The head goes in with STATE 5 and its totals already set; the confirm statement puts
        // STATE to 0 once the rows and the VAT line exist. RETURNING hands back the generated id
        // that those need.
        zq::db::Query head(
            tr, QStringLiteral(
                    "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                    "VERSIOON, STATE, DOK_TEG_NR, DOK_TEG_NIMI, DOK_KUUP, PART_ID, LAHTE_LADU, VAL_KOOD, "
                    "KAUBAD_KOKKU_VAL, KAIBEMAKS_VAL, KOIK_KOKKU_VAL, MADE_BY) "
                    "VALUES (GEN_ID(L_DOK_HEAD_ID_GEN, 1), :NR, 'MYA', 'MYA', 1, 5, :TEGNR, 'Arve', "
                    "'2026-01-15', :P, 1, 'EUR', :NETO, :KM, :KOKKU, 'DEMO') RETURNING L_DOK_HEAD_ID"));
        // The price is fixed at 2.5 in the statement, which is why the row and head totals below
        // count 250 cents for each unit.
        zq::db::Query row(
            tr, QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, "
                               "KOGUS, HIND_VAL, KOKKU_VAL, KM_ID, LAHTE_LADU, MUUDAB_LADU) VALUES "
                               "(GEN_ID(L_DOK_READ_ID, 1), :H, :NR, :ART, :KOGUS, 2.5, :KOKKU, 1, 1, 1)"));
        zq::db::Query km(
            tr, QStringLiteral("INSERT INTO L_DOK_KM (L_DOK_KM_ID, L_DOK_HEAD_ID, KM_ID, ALUNE_SUMMA, "
                               "MAKSU_SUMMA) VALUES (GEN_ID(L_DOK_KM_ID_GEN, 1), :H, 1, :A, :M)"));
        zq::db::Query confirm(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :H"));
        for (int d = 1; d <= count; ++d) {
            // Row r has quantity r, so the quantities add up to 20 * 21 / 2 = 210, and 210 * 250 =
            // 52500 cents. This must stay equal to the sum of the row totals written below.
            const qint64 netCents = qint64(kRows) * (kRows + 1) / 2 * 250;
            // 24 percent of 52500 is 12600 cents, for a total of 65100. Each unit carries exactly
            // 60 cents of VAT, so the integer division loses nothing for any number of rows.
            const qint64 vatCents = netCents * 24 / 100;
            head.setParam(QStringLiteral("NR"), d);
            head.setParam(QStringLiteral("TEGNR"), QStringLiteral("B-%1").arg(d));
            // Partner ids go round from 1 to 5: document 4 gets partner 5, document 5 gets partner
            // 1.
            head.setParam(QStringLiteral("P"), 1 + d % 5);
            head.setParam(QStringLiteral("NETO"), cents(netCents));
            head.setParam(QStringLiteral("KM"), cents(vatCents));
            head.setParam(QStringLiteral("KOKKU"), cents(netCents + vatCents));
            head.execute();
            const int id = head.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
            for (int r = 1; r <= kRows; ++r) {
                row.setParam(QStringLiteral("H"), id);
                row.setParam(QStringLiteral("NR"), r);
                // r starts at 1, so the first row is VIHIK and every fourth row PLIIATS.
                row.setParam(QStringLiteral("ART"), QLatin1String(kItems[r % 4]));
                row.setParam(QStringLiteral("KOGUS"), r);
                row.setParam(QStringLiteral("KOKKU"), cents(qint64(r) * 250));
                row.execute();
            }
            km.setParam(QStringLiteral("H"), id);
            km.setParam(QStringLiteral("A"), cents(netCents));
            km.setParam(QStringLiteral("M"), cents(vatCents));
            km.execute();
            // Comes last for each document, after its rows and VAT line are in.
            confirm.setParam(QStringLiteral("H"), id);
            confirm.execute();
            ids.push_back(id);
        }
    });
    return ids;
}

// A dataset the print data left closed: every field, no rows (as the
// print data show it to a form).
class ClosedSource : public zq::report::ReportDataSource {
public:
    explicit ClosedSource(QString name)
        : m_name(std::move(name)) {}
    QString name() const override { return m_name; }
    void first() override {}
    void next() override {}
    // True from the start, so a loop over this source ends before its first row.
    bool eof() const override { return true; }
    // Says yes to any name, so a form that refers to a field of a closed dataset finds the field,
    // with an empty value.
    bool hasField(const QString&) const override { return true; }
    QVariant value(const QString&) const override { return {}; }
    QString displayText(const QString&) const override { return {}; }

private:
    QString m_name;
};

// The rows of one document's datasets, held in memory under their names.
using MemoryDocument = std::vector<std::unique_ptr<zq::report::ReportDataSource>>;

// Copies every dataset of the opened print data into sources that own their values, so the result
// can be used after the print data are closed. It has to be called between OpenData and CloseData.
// Closed datasets keep their place under their name as a ClosedSource, so that a form can still
// look them up.
MemoryDocument copyDocument(zq::posting::print::TfmLDokPrinterData& data) {
    MemoryDocument doc;
    for (const QString& name : data.dataSetNames()) {
        zq::db::QueryDataSet* ds = data.findDataSet(name);
        if (!ds->isActive()) {
            doc.push_back(std::make_unique<ClosedSource>(name));
            continue;
        }
        QStringList columns;
        // Column names and row values are both taken from fieldList, in the same order; a value
        // belongs to its column by position only.
        for (const zq::db::Field* f : ds->fieldList())
            columns << f->fieldName();
        auto mem = std::make_unique<zq::report::VectorDataSource>(name, columns);
        for (ds->first(); !ds->eof(); ds->next()) {
            QVariantList values;
            for (const zq::db::Field* f : ds->fieldList())
                values << f->value();
            mem->addRow(values);
        }
        // The copying loop leaves the dataset at its end, so it is put back on the first row.
        ds->first();
        doc.push_back(std::move(mem));
    }
    return doc;
}

// Counts the page objects in the raw bytes of the PDF. The character after /Page is part of each
// pattern, because a plain search for /Type /Page would also count the /Type /Pages nodes of the
// page tree. It relies on page objects being written uncompressed.
int pdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>") +
               pdf.count("/Type /Page/"));
}

// The last argument, a dash, sends the text to standard output, and -layout keeps the placement on
// the page, so a moved column shows up as a difference. A missing pdftotext ends in the same error
// as a failed one, since waitForFinished then returns false.
QString pdfText(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw EZQError(QStringLiteral("pdftotext failed on ") + file);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is constructed, as Qt picks its platform plugin
    // there. With it the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    // Outside the try block, so the folder outlives the databases and the output objects that use
    // files in it.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-ldok-pdf-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("demo")), &centralPath);
        // Set before the main data module is constructed.
        qputenv("ZQ_INI", QFile::encodeName(ini));
        // Collects the messages raised during the run; the check after a round fails if there are
        // any.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope dialogsScope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("the demo login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The invoices are made once, and every round of both sides saves this same set.
        const std::vector<int> ids = makeInvoices(dm.GetFirmaBaas(), count);
        zq::posting::TDokDescSets sets(dm.GetKeskbaas(), dm.GetFirmaBaas());
        sets.LoadDokTypes(false);
        zq::posting::print::TLDokFailiNimeSeaded fileNames(dm);
        zq::posting::print::TLDokPrint output(zq::posting::print::LDokPrintServices{dm, sets, fileNames});

        // The in-memory side: every document's rows read once, the form once.
        std::vector<MemoryDocument> memory;
        // One entry for each id in the same order, so memory[i] and ids[i] are the same invoice
        // and both sides give its file the number i.
        memory.reserve(ids.size());
        for (int id : ids) {
            zq::posting::print::TfmLDokPrinterData data(dm);
            if (!data.OpenData(id))
                throw EZQError(QStringLiteral("no print data for %1").arg(id));
            // The copy is taken before CloseData, while the datasets still have their rows.
            memory.push_back(copyDocument(data));
            data.CloseData();
        }
        // Built once and used again for every document, with only its data sources changed.
        zq::printforms::PrintForm form =
            zq::posting::print::demo::demoLDokForm(zq::posting::print::demo::DemoLDokForm::SalesInvoice);

        // Both sides use the same file names, so each needs a folder of its own; the check pairs
        // the files by number.
        const QString oursDir = dir.filePath(QStringLiteral("ours"));
        const QString bareDir = dir.filePath(QStringLiteral("bare"));
        QDir().mkpath(oursDir);
        QDir().mkpath(bareDir);
        zq::db::Transaction rowTr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        // One dataset serves all documents; only its ID parameter changes between them.
        zq::db::QueryDataSet row(
            rowTr, zq::posting::print::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = :ID")));
        // Set by the two lambdas, then read by the check and the closing printout.
        int oursPages = 0, barePages = 0;

        auto ours = [&] {
            QElapsedTimer t;
            t.start();
            // Each round counts anew; otherwise the pages of earlier rounds would add up.
            oursPages = 0;
            for (size_t i = 0; i < ids.size(); ++i) {
                // Closed before the new id is set, then opened again, so that the dataset holds
                // the row of the current document.
                row.close();
                row.setParam(QStringLiteral("ID"), ids[i]);
                row.open();
                const QString file = oursDir + QStringLiteral("/%1.pdf").arg(i);
                // The call must report exactly 1 for the one document passed in; any other result
                // ends the run.
                if (output.SalvestaLDokPdf(row, file) != 1)
                    throw EZQError(QStringLiteral("SalvestaLDokPdf saved nothing for ") + file);
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                // Reading the file back and counting its pages falls inside the clock on both
                // sides alike, so it adds the same kind of work to each.
                oursPages += pdfPages(f.readAll());
            }
            return zq::bench::seconds(t);
        };
        auto bare = [&] {
            QElapsedTimer t;
            t.start();
            barePages = 0;
            for (size_t i = 0; i < memory.size(); ++i) {
                zq::report::Report& report = *form.report;
                // The report receives plain pointers, while memory keeps ownership, so the sources
                // stay alive through all rounds.
                for (const auto& s : memory[i])
                    report.addDataSource(s.get());
                // Only after the sources are added, because the main one is looked up by name
                // among them.
                report.setDataSource(report.findDataSource(form.masterDataSet));
                const QString file = bareDir + QStringLiteral("/%1.pdf").arg(i);
                zq::report::TMyQrPdfExportFilter(file).Export(report);
                // Taken out before the next document, whose sources carry the same names; left in,
                // the look-up by name could meet the rows of an earlier invoice.
                for (const auto& s : memory[i])
                    report.removeDataSource(s.get());
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                barePages += pdfPages(f.readAll());
            }
            return zq::bench::seconds(t);
        };
        auto check = [&] {
            if (!dialogs.Messages().isEmpty())
                throw EZQError(dialogs.Messages().join(u'\n'));
            // Equal counts alone would accept two sides that wrote no pages, so there must also be
            // at least one page for each document.
            if (oursPages != barePages || oursPages < int(ids.size()))
                throw EZQError(
                    QStringLiteral("pages differ: ours %1, in memory %2").arg(oursPages).arg(barePages));
            // Takes files 0, 10, 20 and so on: with 1,000 documents, 100 pairs and 200 runs of
            // pdftotext. None of it is inside the timed lambdas.
            for (size_t i = 0; i < ids.size(); i += 10) {
                const QString a = pdfText(oursDir + QStringLiteral("/%1.pdf").arg(i));
                const QString b = pdfText(bareDir + QStringLiteral("/%1.pdf").arg(i));
                // Two equal texts could both be of the wrong invoice, so the number is looked for
                // too: file 10.pdf must contain B-11.
                if (a != b || !a.contains(QStringLiteral("B-%1").arg(i + 1)))
                    throw EZQError(QStringLiteral("the texts of document %1 differ").arg(i + 1));
            }
        };
        std::printf("bench_ldok_pdf: %d sales invoices of %d rows\n", count, kRows);
        // The in-memory side is passed first and ours second; swapping them would swap the two
        // medians and turn the ratio upside down.
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(3, bare, ours, check);
        std::printf("SalvestaLDokPdf (print data, form, PDF): %.3f s, %.0f documents/s\n", m.ours,
                    count / m.ours);
        std::printf("report engine from memory: %.3f s, %.0f documents/s\n", m.bare, count / m.bare);
        std::printf("ratio ours / in memory %.2f (goal at most 2)\n", m.ours / m.bare);
        // This is the count of our latest run, which the check has already found equal to the
        // other side's.
        std::printf("pages %d on each side, texts of every tenth document agree\n", oursPages);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_ldok_pdf failed: %s\n", e.what());
        return 1;
    }
}
