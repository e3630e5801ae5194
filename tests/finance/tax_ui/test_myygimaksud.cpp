// The local sales-tax report over the demo company: the administrators'
// lines it sums from the turnover accounts by class, its period dialog,
// the missing account setting, and the demo's November printed through its
// declaration form.
#include "core/db/memdataset.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "finance/tax/myygimaksud.h"
#include "finance/tax_ui/fmmyygimaksuarupar.h"
#include "finance/tax_ui/fmmyygimaksudaru.h"
#include "finance/tax_ui/myygimaksud_demoform.h"
#include "tests/finance/tax/kmd_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/preview_pages.h"
#include "tests/support/window_services.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Checks the report from booked entries to printed declarations. The fixture adds three
// administrators with their tax classes to the company's database, while the list of turnover
// accounts is a setting in the central one, written by useAccounts. A test books entries with
// sale, then open sets the period and runs the report, and lines turns the grid into comparable
// text. Printing asks its options in a modal dialog that blocks the call, so whenModal has to be
// armed before PrintDeklaratsioon.
class MyygiMaksud : public KmdTest {
protected:
    // The November 2026 tests book no sales of their own and rely on the figures the demo already
    // holds.
    bool demoInvoicesAside() const override { return false; }

    void SetUp() override {
        KmdTest::SetUp();
        // The administrators come first because the classes refer to them by MM_HALDUR_ID. 901 has
        // two classes with different rates, 902 has one with a fractional rate, and 903 has one
        // whose MAAR stays null.
        execAsOwner(sysFirma,
                    {QStringLiteral(
                         "INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI) VALUES (901, 'Haldur A')"),
                     QStringLiteral(
                         "INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI) VALUES (902, 'Haldur B')"),
                     QStringLiteral(
                         "INSERT INTO MM_HALDURID (MM_HALDUR_ID, MM_HALDUR_NIMI) VALUES (903, 'Haldur C')"),
                     QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) "
                                    "VALUES ('A1', 'A üks', 1, 901)"),
                     QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) "
                                    "VALUES ('A2', 'A kaks', 2, 901)"),
                     QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_HALDUR_ID) "
                                    "VALUES ('B1', 'B üks', 1.5, 902)"),
                     // Its rate never filled in.
                     QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MM_HALDUR_ID) "
                                    "VALUES ('C0', 'C määrata', 903)")});
    }

    // The turnover accounts of the company's chart in place of the demo's.
    void useAccounts(const QString& kontod) {
        // Matched by name and chart of accounts, so a repeated call replaces the value and does
        // not add a second row. The accounts are given as one text separated by semicolons.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE OR INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, "
                                    "KPLAAN_ID, PARAM_STR_VALUE) VALUES (NEXT VALUE FOR "
                                    "GEN_YLD_PARAMS_ID, 'MYYGIMAKSU_KAIBE_KONTOD', :K, :V) "
                                    "MATCHING (PARAM_NAME, KPLAAN_ID)")},
                    {{QStringLiteral("K"), zqdm->KPLAAN_ID()}, {QStringLiteral("V"), kontod}});
    }

    // A sale of the month on the turnover account with its class (empty:
    // none), or a debit (a credit note) when amount is negative.
    void sale(int nr, const QDate& kuup, const QString& konto, const QString& amount, const QString& mm) {
        // The sign only picks the side; the entry itself carries the amount without it. "700"
        // debits 1010 and credits the turnover account by 700, while "-100" credits 1010 and
        // debits the turnover account by 100.
        const bool credit = !amount.startsWith(u'-');
        const QString a = credit ? amount : amount.mid(1);
        // Each line is account, debit, credit. The entry must exist before the update below, which
        // finds its row by this number; nr therefore has to be unique within a test.
        addEntry(nr, kuup, QStringLiteral("S-%1").arg(nr),
                 {{QStringLiteral("1010"), credit ? a : QString(), credit ? QString() : a},
                  {konto, credit ? QString() : a, credit ? a : QString()}});
        // Only the turnover row gets the class; the opposite row on 1010 stays without one.
        if (!mm.isEmpty())
            execAsOwner(
                sysFirma,
                {QStringLiteral("UPDATE KANDE_READ SET MM_KOOD = :MM WHERE HEAD_ID = :H AND KONTO_NR = :K")},
                {{QStringLiteral("MM"), mm}, {QStringLiteral("H"), nr}, {QStringLiteral("K"), konto}});
    }

    std::unique_ptr<zq::tax::TfmMyygiMaksudAru> open(const QDate& alg, const QDate& lopp) {
        // The period and currency are set before RunReport, which works from them. An error from
        // it leaves through here and takes the window along, so tests that expect one build the
        // window themselves.
        auto w = std::make_unique<zq::tax::TfmMyygiMaksudAru>(set.services, *zqdm);
        w->PerAlgus = alg;
        w->PerLopp = lopp;
        w->EsitusValuuta = QStringLiteral("EUR");
        w->RunReport();
        return w;
    }

    // "name|total|non-taxable|taxable|tax" per administrator, in grid text.
    static QStringList lines(zq::tax::TfmMyygiMaksudAru& w) {
        // The display texts carry the grid's formatting, which is why the expected amounts have a
        // decimal comma and grouped thousands.
        QAbstractItemModel* m = child<QTableView>(w, QStringLiteral("DBGrid1"))->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data(Qt::DisplayRole).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

    WindowServicesSet set;
};

TEST_F(MyygiMaksud, AdministratorsTaxTheirOwnClassesOfTheWholeTurnover) {
    struct Case {
        const char* name;
        QDate month;
        QList<std::tuple<QString, QString, QString>> sales; // account, amount, class
        QStringList expected;
    };
    // Each case has a month of its own, so all can be booked together. In the second the turnover
    // is 700 - 100 + 300 + 100 = 1000 for both administrators. A taxes 600 of it at 1 %, which is
    // 6,00 with 400 left over; B taxes 300 at 1.5 %, which is 4,50 with 700 left over. In the
    // first, 1000 at 1 % and 500 at 2 % give 10 + 10 = 20 on one line.
    const Case cases[] = {
        {"two classes of one administrator at 1 % and 2 %",
         QDate(2025, 3, 1),
         {{"3110", "1000", "A1"}, {"3811", "500", "A2"}},
         {QStringLiteral("Haldur A|1 500,00|0,00|1 500,00|20,00")}},
        {"A and B on a turnover of 1000, a credit note lowering it",
         QDate(2025, 4, 1),
         {{"3110", "700", "A1"}, {"3110", "-100", "A1"}, {"3110", "300", "B1"}, {"3811", "100", ""}},
         {QStringLiteral("Haldur A|1 000,00|400,00|600,00|6,00"),
          QStringLiteral("Haldur B|1 000,00|700,00|300,00|4,50")}},
        {"a class without a rate: taxable, no tax",
         QDate(2025, 5, 1),
         {{"3110", "400", "C0"}, {"3110", "100", ""}},
         {QStringLiteral("Haldur C|500,00|100,00|400,00|0,00")}},
        {"turnover without classes gives no lines", QDate(2025, 6, 1), {{"3110", "250", ""}}, {}},
        {"another account is no turnover",
         QDate(2025, 7, 1),
         {{"5000", "900", "A1"}, {"3110", "100", "A1"}},
         {QStringLiteral("Haldur A|100,00|0,00|100,00|1,00")}},
    };
    // Account 5000 is left out on purpose: the last case books 900 on it with a class, and only
    // the 100 on 3110 may count.
    useAccounts(QStringLiteral("3110;3811"));
    int nr = 9000;
    // Everything is booked before the first report opens, so each report also has to leave out the
    // other months. The sales fall on the 10th, and numbers run from 9001.
    for (const Case& c : cases)
        for (const auto& [konto, amount, mm] : c.sales)
            sale(++nr, c.month.addDays(9), konto, amount, mm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first of the next month less one day gives the last day, whatever the month's
        // length.
        auto w = open(c.month, c.month.addMonths(1).addDays(-1));
        EXPECT_EQ(lines(*w), c.expected);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügimaksud ") + zq::util::DateText(c.month) +
                                        QStringLiteral(" - ") +
                                        zq::util::DateText(c.month.addMonths(1).addDays(-1)));
        auto* params = child<QListWidget>(*w, QStringLiteral("lbAruParams"));
        // The second item is dereferenced next, so a shorter list has to stop the test here.
        ASSERT_EQ(params->count(), 3);
        EXPECT_EQ(params->item(1)->text(), QStringLiteral("Kontod: 3110;3811"));
    }
}

TEST_F(MyygiMaksud, TheTaxOfARowDropsThePlacesBelowTheFourth) {
    using zq::Decimal;
    // The rate is a percentage and the result has four places. 12.3456 at 0.3333 % is 0.04114788
    // and is expected as 0.0411, with the same digits for the negative amount; 0.0333 at 1.5 % is
    // 0.0004995 and is expected as 0.0005.
    const struct {
        const char* kaive;
        const char* maar; // null: no rate
        const char* maks; // null: no tax
    } cases[] = {
        {"1000", "1", "10.0000"},          {"500", "2", "10.0000"},     {"12.3456", "0.3333", "0.0411"},
        {"-12.3456", "0.3333", "-0.0411"}, {"0.0333", "1.5", "0.0005"}, {"400", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kaive);
        // A missing rate is passed as an empty optional, not as zero, and has to give an empty
        // result. The grid shows the same situation as 0,00 in the case of Haldur C above.
        const std::optional<Decimal> maar =
            c.maar ? std::optional(Decimal::fromString(QString::fromLatin1(c.maar))) : std::nullopt;
        const std::optional<Decimal> maks =
            zq::tax::MyygiMaksuSumma(Decimal::fromString(QString::fromLatin1(c.kaive)), maar);
        if (!c.maks) {
            EXPECT_FALSE(maks);
            continue;
        }
        // The value is dereferenced next, so an empty one ends the test here.
        ASSERT_TRUE(maks);
        // Compared as text, so the number of places counts as well: "10" would not pass for
        // "10.0000".
        EXPECT_EQ(maks->toString(), QString::fromLatin1(c.maks));
    }
}

TEST_F(MyygiMaksud, WithoutTheAccountSettingTheReportDoesNotOpen) {
    // Without a condition on KPLAAN_ID this removes the setting for every chart, so no other
    // chart's value is left to be found.
    execAsOwner(sysCentral,
                {QStringLiteral("DELETE FROM YLD_PARAMS WHERE PARAM_NAME = 'MYYGIMAKSU_KAIBE_KONTOD'")});
    // Built here and not through open, because the window must outlive the error for its dataset
    // to be looked at afterwards.
    zq::tax::TfmMyygiMaksudAru w(set.services, *zqdm);
    w.PerAlgus = QDate(2025, 3, 1);
    w.PerLopp = QDate(2025, 3, 31);
    // A try block and not EXPECT_THROW, since the text has to name the missing parameter.
    try {
        w.RunReport();
        FAIL() << "the report opened";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Parameeter MYYGIMAKSU_KAIBE_KONTOD väärtustamata"));
    }
    // The error came before any line was put into the report.
    EXPECT_EQ(w.tamAruanne->recordCount(), 0);
}

TEST_F(MyygiMaksud, TheDialogReadsItsDatesAndRemembersThemUnderItsEntry) {
    {
        zq::tax::TfmMyygiMaksuAruPar par(*zqdm);
        // The entry is the key under which the dates are kept, so it is set before LoadParams
        // reads them.
        par.ParamEntry = QStringLiteral("MYYGIMAKSUD");
        par.LoadParams(nullptr);
        // The previous month by default.
        const QDate today = QDate::currentDate();
        const QDate lopp = today.addDays(-today.day());
        EXPECT_EQ(child<QLineEdit>(par, QStringLiteral("edP_KUUP_LOPP"))->text(), zq::util::DateText(lopp));
        // Typed without leading zeros; the second dialog shows it as 01.03.2025, so it was read as
        // a date and not kept as typed.
        child<QLineEdit>(par, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("1.3.2025"));
        child<QLineEdit>(par, QStringLiteral("edP_KUUP_LOPP"))->setText(QStringLiteral("31.03.2025"));
        par.btOkClick();
        EXPECT_EQ(par.result(), QDialog::Accepted);
        EXPECT_EQ(par.PerAlgus, QDate(2025, 3, 1));
        EXPECT_EQ(par.PerLopp, QDate(2025, 3, 31));
    }
    // The first dialog is already destroyed, so these dates can only come from what it stored.
    zq::tax::TfmMyygiMaksuAruPar again(*zqdm);
    again.ParamEntry = QStringLiteral("MYYGIMAKSUD");
    again.LoadParams(nullptr);
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edP_KUUP_ALG"))->text(), QStringLiteral("01.03.2025"));
    // Neither the day nor the month exists.
    child<QLineEdit>(again, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("32.13.2025"));
    // The handler is called directly, so the exception reaches the test without having to pass
    // through Qt's event handling.
    EXPECT_THROW(again.btOkClick(), zq::util::EZQError);
    EXPECT_NE(again.result(), QDialog::Accepted);
}

TEST_F(MyygiMaksud, TheDemoNovemberPrintsItsDeclarationsIntoAPdf) {
    auto w = open(QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QStringList got = lines(*w);
    // Both lines are indexed below.
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("Tallinna Linnavalitsus|"))) << got[0].toStdString();
    // Only the last two cells are compared, the taxable amount and the tax; the totals before them
    // are left open.
    EXPECT_TRUE(got[0].endsWith(QStringLiteral("|1 500,00|20,00"))) << got[0].toStdString();
    EXPECT_TRUE(got[1].endsWith(QStringLiteral("|2 000,00|20,00"))) << got[1].toStdString();
    const QString pdf = folder.file(QStringLiteral("deklaratsioon.pdf"));
    // With two administrators the options ask which to print; all of them.
    whenModal([](QWidget* d) {
        EXPECT_TRUE(d->findChild<QWidget*>(QStringLiteral("rgTryki"))->isVisible());
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    // One call puts both administrators into the same file, as the names looked for below show.
    EXPECT_EQ(w->PrintDeklaratsioon(3, pdf), 1);
    // Collapses line breaks and runs of spaces from the extracted text, so that a phrase can be
    // found in one piece.
    const QString text = pdfText(pdf).simplified();
    for (const QString& expected :
         {QStringLiteral("MÜÜGIMAKSU DEKLARATSIOON"), QStringLiteral("Tallinna Linnavalitsus"),
          QStringLiteral("Tartu Linnavalitsus"), QStringLiteral("01.11.2026"), QStringLiteral("20,00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // A file name of spaces alone counts as none. The options dialog is answered here as well, in
    // case the call asks before it looks at the name.
    EXPECT_THROW(
        {
            whenModal([](QWidget* d) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
            });
            w->PrintDeklaratsioon(3, QStringLiteral("  "));
        },
        zq::util::EZQError);
}

TEST_F(MyygiMaksud, TheChoiceOfTheSelectedLineIsRememberedAndAskedOnlyOfSeveral) {
    auto w = open(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Rows count from 0, so this is the second line, Tartu, and the printed text must leave out
    // the first.
    child<QTableView>(*w, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(child<QTableView>(*w, QStringLiteral("DBGrid1"))->model()->index(1, 0));
    const QString selected = folder.file(QStringLiteral("valitud.pdf"));
    whenModal([](QWidget* d) {
        QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("rbValitud")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    ASSERT_EQ(w->PrintDeklaratsioon(3, selected), 1);
    const QString text = pdfText(selected).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Tartu Linnavalitsus"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Tallinna Linnavalitsus"))) << text.toStdString();

    // One administrator: no choice is offered, the remembered one holds.
    useAccounts(QStringLiteral("3110"));
    sale(9901, QDate(2025, 8, 5), QStringLiteral("3110"), QStringLiteral("100"), QStringLiteral("A1"));
    auto one = open(QDate(2025, 8, 1), QDate(2025, 8, 31));
    // Both start as false, so the test fails if the dialog never appears. They are filled while it
    // is open and checked after the call, when its widgets may be gone.
    bool hidden = false;
    bool remembered = false;
    whenModal([&](QWidget* d) {
        // isHidden tells that the group itself was hidden, whereas isVisible would also be false
        // because of a parent.
        hidden = d->findChild<QWidget*>(QStringLiteral("rgTryki"))->isHidden();
        remembered = d->findChild<QRadioButton*>(QStringLiteral("rbValitud"))->isChecked();
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(one->PrintDeklaratsioon(3, folder.file(QStringLiteral("yks.pdf"))), 1);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(remembered);
    // The remembered choice of the selected line must still print the only administrator, though
    // this test picks no row.
    EXPECT_TRUE(pdfText(folder.file(QStringLiteral("yks.pdf"))).contains(QStringLiteral("Haldur A")));
}

// Without a printer the declarations' print ends in no printer error: it
// says so and offers the preview, from which they are saved as a PDF file;
// declined, nothing is shown.
TEST_F(MyygiMaksud, PrintingWithoutAPrinterOffersThePreview) {
    // With a default printer the call would not reach the question this test answers.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    auto w = open(QDate(2026, 11, 1), QDate(2026, 11, 30));
    for (const zq::util::DialogAnswer answer : {zq::util::DialogAnswer::Yes, zq::util::DialogAnswer::No}) {
        dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
        // Starts at zero for each answer, so pages counted after Yes cannot show up after No.
        int shownPages = 0;
        const auto lookAtPreview = countPreviewPages(shownPages);
        // The preview opens inside the same call once the options are confirmed, so its handler is
        // armed before OK is clicked.
        QPointer<QTimer> options = whenModal([&lookAtPreview](QWidget* d) {
            whenModal(lookAtPreview, d);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        w->PrintDeklaratsioon(1, QString());
        // Keeps a timer left from this round out of the next one. The QPointer is null if the
        // timer is already gone, and deleting null does nothing.
        delete options.data();
        if (answer == zq::util::DialogAnswer::Yes)
            EXPECT_GT(shownPages, 0);
        else
            EXPECT_EQ(shownPages, 0);
    }
    // Checked after both rounds, so an error message from either of them would be found.
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(MyygiMaksud, WithoutADeclarationFormNothingPrints) {
    // The report itself still opens without a form; only printing needs it.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 19")});
    auto w = open(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // No whenModal handler is armed, so the call has to return without opening the options dialog.
    EXPECT_EQ(w->PrintDeklaratsioon(2), 0);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Trükivorm kirjeldamata !")));
}

TEST_F(MyygiMaksud, TheDemoFormIsTheGeneratedOne) {
    const QByteArray stored =
        selectAsOwner(sysCentral, QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                      {{QStringLiteral("ID"), zq::tax::demo::kDemoMyygiMaksuFormId}})
            .toByteArray();
    // Keeps the stored form and the code that builds it in step, byte for byte. A change to the
    // form or to how it is written out fails here until the demo's data is generated again.
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::tax::demo::demoMyygiMaksuForm()))
        << "run myygimaksud_form_demo_gen --sql "
           "schema/demo/central/data/demo_5105_sales_tax_declaration_form_layout.sql";
}

} // namespace
