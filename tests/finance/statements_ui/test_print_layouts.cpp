// The general ledger's print laid out from the widths its texts need: with
// the longest value in every field no text box overlaps another, none is
// cut and no rule crosses a text, in the normal and the archive layout;
// and the demo company's December ledger as PDF keeps its dates, headings
// and document numbers whole, each word clear of the others.

#include "finance/statements_ui/fmettemaksud.h"
#include "finance/statements_ui/fmkaibmikdetrep.h"
#include "finance/statements_ui/fmkaibmikkoond.h"
#include "finance/statements_ui/fmpaevareport.h"
#include "finance/statements_ui/fmpearreport.h"
#include "finance/statements_ui/fmreskontrarep.h"
#include "finance/statements_ui/qrkmaruanne.h"
#include "tests/finance/statements/breakdown_journal.h"
#include "tests/finance/statements/payables_journal.h"
#include "tests/finance/statements/small_journal.h"
#include "tests/finance/statements/subledger_journal.h"

#include "core/db/querydataset.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements/dmreskontra.h"
#include "tests/support/db_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "tests/support/window_services.h"
#include "ui/report/datasetsource.h"
#include "ui/report/outputs.h"
#include "ui/report/prepared.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

std::unique_ptr<TdmPearaamat> ledger(zq::db::Database& db, QDate from, QDate to) {
    auto data = std::make_unique<TdmPearaamat>(db);
    data->setParam(QStringLiteral("P_KUUP_ALG"), from);
    data->setParam(QStringLiteral("P_KUUP_LOPP"), to);
    data->setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    data->StartReading();
    data->quPearaamat->open();
    return data;
}

TEST(PrintLayouts, GeneralLedgerHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    struct Case {
        const char* name;
        bool archive;
    };
    for (const Case c : {Case{"normal", false}, Case{"archive", true}}) {
        SCOPED_TRACE(c.name);
        auto data = ledger(journal.db, QDate(2026, 1, 1), QDate(2026, 1, 31));
        TfmPearReport report(set.services);
        report.SetArhiiviTrykk(c.archive);
        report.SetData(data.get());
        report.SetSelgitusMitmelReal(true);
        auto pages = printLong(report, 12);
        // Every text of the long row is there whole.
        const QStringList texts = pages->page(0)->texts(pages->totalPages());
        EXPECT_TRUE(texts.contains(QStringLiteral("31.12.2026")));
        EXPECT_TRUE(texts.contains(QStringLiteral("-999 999 999,99")) ||
                    texts.contains(QStringLiteral("-999\u00a0999\u00a0999,99")))
            << texts.join(u'|').toStdString();
    }
}

TEST(PrintLayouts, DayBookHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "normal");
        auto data = std::make_unique<TdmPaevaraamat>(journal.db);
        data->SetEsitusValuuta(QStringLiteral("EUR"));
        data->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        data->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        data->StartReading();
        data->quPaevaraamat->open();
        data->quPaevaRead->open();
        data->quKokku->open();
        TfmPaevaReport report(set.services);
        report.SetArhiiviTrykk(archive);
        report.SetDataModule(data.get());
        report.SetStretchExplanations(true);
        auto pages = printLong(report, 3);
        EXPECT_TRUE(pages->page(0)->texts(pages->totalPages()).contains(QStringLiteral("31.12.2026")));
    }
}

// A form of the module with the longest values, in the normal and the
// archive layout.
template <class Form, class Data>
void printLongForm(zq::ui::TWindowServices& services, Data& data, const char* name) {
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(std::string(name) + (archive ? ", archive" : ""));
        Form report(services);
        report.SetData(&data);
        report.SetArhiiviTrykk(archive);
        report.SetSelgitusMitmelReal(true);
        printLong(report, 3);
    }
}

// January 2026 of the trial balance and of the sub-ledger, read as their
// windows read them.
void openTrialBalance(TdmKaibmik& data) {
    data.setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
    data.setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
    data.StartReading();
    data.quKaibmikPais->open();
    data.quKaibmikRead->open();
}

void openSubledger(TdmReskontra& data) {
    data.setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
    data.setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
    data.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    data.StartReading();
    data.quResPais->open();
    data.quResRead->open();
}

// The trial balance's summary and detail prints (in the base currency).
TEST(PrintLayouts, TrialBalanceHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    TdmKaibmik data(journal.db);
    openTrialBalance(data);
    printLongForm<TfmKaibmikKoond>(set.services, data, "summary");
    printLongForm<TfmKaibmikDetRep>(set.services, data, "detail");
}

// The sub-ledger's detail and turnover prints (in the base currency).
TEST(PrintLayouts, SubledgerHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SubledgerJournal journal{folder};
    WindowServicesSet set;
    TdmReskontra data(journal.db);
    openSubledger(data);
    printLongForm<TfmResDetRep>(set.services, data, "detail");
    printLongForm<TfmReskRep>(set.services, data, "turnover");
}

// A currency form with the longest values, in the normal and the archive
// layout, with the entry amounts in the base currency and in their own
// when the form shows both. A form with currency lines prints on
// landscape, for their ten amount columns.
template <class Form, class Data>
void printLongCurrencyForm(zq::ui::TWindowServices& services, Data& data, const char* name,
                           bool currencyLines, void (Form::*ownCurrency)() = nullptr) {
    for (const bool own : {false, true}) {
        if (own && !ownCurrency)
            continue;
        for (const bool archive : {false, true}) {
            SCOPED_TRACE(std::string(name) + (archive ? ", archive" : "") + (own ? ", own currency" : ""));
            Form report(services);
            report.SetData(&data);
            report.SetArhiiviTrykk(archive);
            report.SetSelgitusMitmelReal(true);
            if (own)
                (report.*ownCurrency)();
            EXPECT_EQ(report.QuickRep1.pageSetup().orientation(),
                      currencyLines ? zq::report::Orientation::Landscape : zq::report::Orientation::Portrait);
            auto pages = printLong(report, 3);
            // The currency lines' last column is there whole.
            const QStringList texts = pages->page(0)->texts(pages->totalPages());
            EXPECT_EQ(texts.contains(QStringLiteral("Lõppsaldo val.")), currencyLines)
                << texts.join(u'|').toStdString();
        }
    }
}

// The trial balance's summary and detail prints by currency.
TEST(PrintLayouts, TrialBalanceByCurrencyHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SmallJournal journal{folder};
    WindowServicesSet set;
    TdmKaibmikVal data(journal.db);
    openTrialBalance(data);
    if (!data.quKaibmikVal->isActive())
        data.quKaibmikVal->open();
    printLongCurrencyForm<TfmKaibmikKoondVal>(set.services, data, "summary", true);
    printLongCurrencyForm<TfmKaibmikDetRepVal>(set.services, data, "detail", true,
                                               &TfmKaibmikDetRepVal::ShowCurrencyAmounts);
}

// The sub-ledger's detail and turnover prints by currency.
TEST(PrintLayouts, SubledgerByCurrencyHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    SubledgerJournal journal{folder};
    WindowServicesSet set;
    TdmReskontraVal data(journal.db);
    openSubledger(data);
    if (!data.quResVal->isActive())
        data.quResVal->open();
    // The detail print groups its rows under a currency's label: its
    // columns are the base form's.
    printLongCurrencyForm<TfmResDetRepVal>(set.services, data, "detail", false,
                                           &TfmResDetRepVal::SetSummadValuutas);
    printLongCurrencyForm<TfmReskRepVal>(set.services, data, "turnover", true);
}

// The prepayments' print with the rows of each group.
TEST(PrintLayouts, PrepaymentsHoldTheLongestValuesOfEveryField) {
    TempFolder folder;
    PayablesJournal journal{folder};
    journal.addSupplier(101, QStringLiteral("Tarnija"));
    journal.addEntry(1, QDate(2025, 12, 1), 101, QStringLiteral("150"), true);
    WindowServicesSet set;
    TdmEttemaksud data(journal.db);
    data.seaded.KONTO_ALG = QStringLiteral("2110");
    data.seaded.KUS_SALDO = 1;
    data.KoostaSQL();
    data.Uuenda();
    data.quRead->open();
    TfmEttemaksudRep report(set.services);
    report.SeoAndmed(&data);
    report.SeaDetailid(true);
    report.SetStretchExplanations(true);
    printLong(report, 3);
}

// The breakdown print with its lines alone, with their accounts, and with
// their accounts and currencies (ten amount columns: on landscape).
TEST(PrintLayouts, BreakdownHoldsTheLongestValuesOfEveryField) {
    TempFolder folder;
    BreakdownJournal journal{folder};
    WindowServicesSet set;
    struct Case {
        const char* name;
        bool accounts, currencies;
    };
    for (const Case c :
         {Case{"lines", false, false}, Case{"accounts", true, false}, Case{"currencies", true, true}}) {
        SCOPED_TRACE(c.name);
        TdmKMAruanne data(journal.db, QStringLiteral("Aruanne"), QStringLiteral("KM_ARUANNE"));
        data.PresentationCurrency = QStringLiteral("EUR");
        data.DateFrom = QDate(2026, 1, 1);
        data.DateTo = QDate(2026, 1, 31);
        data.ShowAccounts = c.accounts;
        data.ShowCurrencies = c.currencies;
        ASSERT_TRUE(data.Open(false));
        TqrKMAruanne report(set.services);
        report.SetData(&data);
        report.SetMultiLineExplanation(true);
        printLong(report, 3);
    }
}

// The print forms of the ledger's statements and the tests that render
// each with the longest values.
const std::vector<PrintFormEntry>& statementForms() {
    static const std::vector<PrintFormEntry> entries = {
        {"TfmPearReport", "PrintLayouts.GeneralLedgerHoldsTheLongestValuesOfEveryField"},
        {"TfmPaevaReport", "PrintLayouts.DayBookHoldsTheLongestValuesOfEveryField"},
        // The base of the trial balance's and the sub-ledger's prints.
        {"TfmLedgerBalancePrint", "PrintLayouts.TrialBalanceHoldsTheLongestValuesOfEveryField"},
        {"TfmKaibmikKoond", "PrintLayouts.TrialBalanceHoldsTheLongestValuesOfEveryField"},
        {"TfmKaibmikDetRep", "PrintLayouts.TrialBalanceHoldsTheLongestValuesOfEveryField"},
        {"TfmKaibmikKoondVal", "PrintLayouts.TrialBalanceByCurrencyHoldsTheLongestValuesOfEveryField"},
        {"TfmKaibmikDetRepVal", "PrintLayouts.TrialBalanceByCurrencyHoldsTheLongestValuesOfEveryField"},
        // The base of the sub-ledger's detail and turnover prints.
        {"TfmReskontraPrint", "PrintLayouts.SubledgerHoldsTheLongestValuesOfEveryField"},
        {"TfmResDetRep", "PrintLayouts.SubledgerHoldsTheLongestValuesOfEveryField"},
        {"TfmReskRep", "PrintLayouts.SubledgerHoldsTheLongestValuesOfEveryField"},
        {"TfmResDetRepVal", "PrintLayouts.SubledgerByCurrencyHoldsTheLongestValuesOfEveryField"},
        {"TfmReskRepVal", "PrintLayouts.SubledgerByCurrencyHoldsTheLongestValuesOfEveryField"},
        {"TfmEttemaksudRep", "PrintLayouts.PrepaymentsHoldTheLongestValuesOfEveryField"},
        {"TqrKMAruanne", "PrintLayouts.BreakdownHoldsTheLongestValuesOfEveryField"},
        {"TfmSaldoTeatisRep", "SaldoTest.LetterHoldsTheLongestNamesAndAmounts"},
        {"TfmKujuQRPortrait", "StatementPrints.BothLayoutsHoldTheLongestValuesOfEveryColumn"},
        {"TfmKujuQRLandscape", "StatementPrints.BothLayoutsHoldTheLongestValuesOfEveryColumn"},
    };
    return entries;
}

TEST(PrintLayouts, EveryStatementFormIsRenderedWithTheLongestValues) {
    expectEveryFormRendered(statementForms(), {QStringLiteral("finance/statements_ui")});
}

// The words of a PDF with their boxes, as pdftotext finds them.
struct PdfWord {
    int page;
    QRectF box;
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed";
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        out.push_back({page,
                       QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                       m.captured(5)});
    }
    return out;
}

TEST(PrintLayouts, DemoGeneralLedgerPdfKeepsItsTextsWhole) {
    TempFolder folder;
    zq::db::Database db = databaseFromSchema(
        folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("demo.fdb"));
    WindowServicesSet set;
    auto data = ledger(db, QDate(2026, 12, 1), QDate(2026, 12, 31));
    TfmPearReport report(set.services);
    report.SetData(data.get());
    report.SetSelgitusMitmelReal(true);

    auto pages = report.QuickRep1.prepare();
    const QStringList faults = reportLayoutFaults(*pages);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();

    const QString pdf = folder.file(QStringLiteral("pearaamat.pdf"));
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        zq::report::PdfOutput out(&file);
        report.QuickRep1.exportTo(out);
    }
    const QString text = pdfText(pdf);
    for (const char* whole :
         {"01.12.2026", "Allkonto: kõik", "Esitusvaluuta: EUR", "Kuupäev", "Dok.", "tüüp.", "-nr.",
          "Selgitus", "Konto", "Allkonto", "PV-0851", "Deebet", "Kreedit", "Saldo"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << "\n" << text.toStdString();

    // No word of the print runs into another.
    const std::vector<PdfWord> words = pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    int overlaps = 0;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j) {
            const QRectF common = words[i].box.intersected(words[j].box);
            if (common.width() > 0.2 && common.height() > 0.2) {
                ADD_FAILURE() << "\"" << words[i].text.toStdString() << "\" runs into \""
                              << words[j].text.toStdString() << "\" on page " << words[i].page;
                if (++overlaps > 10)
                    return;
            }
        }
}

} // namespace
} // namespace zq::test
