// Balance confirmations on the demo company: the conditions dialog's checks
// and values, the window's labels and panels by the handled sides, the
// built-in letter read back from its PDF (one page per partner, each reply
// form naming its own partner, a prepayment, a partner that nets to zero),
// and a designed class-15 form that confirms a side without a balance with
// a zero row in the national currency.
#include "tests/finance/statements_ui/saldo_fixture.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "finance/statements_ui/fmsaldofilter.h"
#include "finance/statements_ui/fmsaldoteatis.h"
#include "finance/statements_ui/fmsaldoteatis_demoform.h"
#include "finance/statements_ui/fmsaldoteatisprinterdata.h"
#include "finance/statements_ui/fmsaldoteatisprintsetup.h"
#include "finance/statements_ui/fmsaldoteatisrep.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/preview_pages.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "ui/printforms/printform.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmSaldoTeatis;
using zq::statements::TfmSaldoFilter;
using zq::statements::TfmSaldoTeatis;

struct FilterValues {
    QString arvestus, tagastus, meie, nende, allkontod;
    bool meieVolg = false, volgMeile = false;
    int valik = 0, sort = 1;
};

void fill(TfmSaldoFilter& f, const FilterValues& v) {
    child<QLineEdit>(f, QStringLiteral("edArvestusKuup"))->setText(v.arvestus);
    child<QLineEdit>(f, QStringLiteral("edTagastusKuup"))->setText(v.tagastus);
    child<QLineEdit>(f, QStringLiteral("edMeieVolaKontod"))->setText(v.meie);
    child<QLineEdit>(f, QStringLiteral("edNendeVolaKontod"))->setText(v.nende);
    child<QLineEdit>(f, QStringLiteral("edAllkontod"))->setText(v.allkontod);
    child<QCheckBox>(f, QStringLiteral("cbMeieVolg"))->setChecked(v.meieVolg);
    child<QCheckBox>(f, QStringLiteral("cbVolgMeile"))->setChecked(v.volgMeile);
    child<QRadioButton>(f, QStringLiteral("rgPartneiValik%1").arg(v.valik))->setChecked(true);
    child<QRadioButton>(f, QStringLiteral("rgSorteeri%1").arg(v.sort))->setChecked(true);
}

class SaldoFilterTest : public SaldoTest {};

// Every rule that fails adds its line, all shown together; OK stays in the
// dialog until none fails.
TEST_F(SaldoFilterTest, EveryMissingValueIsListedAtOnce) {
    const QString meie = QStringLiteral("Kontod 'Meie võlg' kohustuslikud kui soovid näha meie võlga");
    const QString nende = QStringLiteral("Kontod 'Nende võlg' kohustuslikud kui soovid näha võlgu meile");
    const QString arvestus = QStringLiteral("Arvestuskuupäev kohustuslik");
    const QString tagastus = QStringLiteral("Tagastuskuupäev kohustuslik");
    const QString pool = QStringLiteral("Vähemalt üks käsitletavatest saldodest peab olema valitud");
    const struct {
        FilterValues values;
        QStringList lines;
    } cases[] = {
        {{"30.11.2026", "15.12.2026", "", "", "", true, true}, {meie, nende}},
        {{"30.11.2026", "15.12.2026", "2000", "", "", false, true}, {nende}},
        {{"", "", "2000", "1200", "", false, false}, {arvestus, tagastus, pool}},
        {{"30.11.2026", "15.12.2026", "", "1200", "", false, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        TfmSaldoFilter f(set.services, nullptr);
        fill(f, c.values);
        const int before = int(dialogs.Messages().size());
        EXPECT_EQ(f.CheckParams(), c.lines.isEmpty());
        const QStringList shown = dialogs.Messages().mid(before);
        EXPECT_EQ(shown, c.lines.isEmpty() ? QStringList() : QStringList{c.lines.join(u'\n')});
    }
}

// The values reach the request as the run copies them, and a list of
// name=value lines brings them back into a new dialog; a new dialog sorts
// by name.
TEST_F(SaldoFilterTest, ValuesReachTheRequestAndComeBack) {
    TfmSaldoFilter fresh(set.services, nullptr);
    EXPECT_TRUE(child<QRadioButton>(fresh, QStringLiteral("rgSorteeri1"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(fresh, QStringLiteral("rgPartneiValik0"))->isChecked());
    EXPECT_FALSE(child<QCheckBox>(fresh, QStringLiteral("cbMeieVolg"))->isChecked());

    TfmSaldoFilter f(set.services, nullptr);
    fill(f, {"30.11.2026", "15.12.2026", "2000", "1200;1210", "900..999", true, false, 3, 0});
    TdmSaldoTeatis data(dm->GetFirmaBaas());
    f.Fill(data);
    EXPECT_EQ(data.ArvestusKuup, QDate(2026, 11, 30));
    EXPECT_EQ(data.TagastusKuup, QDate(2026, 12, 15));
    EXPECT_EQ(data.MeieVolaKontod, QStringLiteral("2000"));
    EXPECT_EQ(data.NendeVolaKontod, QStringLiteral("1200;1210"));
    EXPECT_EQ(data.Allkontod, QStringLiteral("900..999"));
    EXPECT_EQ(data.PartneriValik, 3);
    EXPECT_EQ(data.Sorteeri, 0);
    EXPECT_TRUE(data.MeieVolg);
    EXPECT_FALSE(data.VolgMeile);

    QStringList list;
    f.SaveParams(&list);
    TfmSaldoFilter again(set.services, nullptr);
    again.LoadParams(&list);
    TdmSaldoTeatis back(dm->GetFirmaBaas());
    again.Fill(back);
    EXPECT_EQ(back.NendeVolaKontod, data.NendeVolaKontod);
    EXPECT_EQ(back.PartneriValik, 3);
    EXPECT_EQ(back.Sorteeri, 0);
    EXPECT_TRUE(back.MeieVolg);
    EXPECT_EQ(back.ArvestusKuup, data.ArvestusKuup);

    // A date that does not read ends the copy with the conversion error.
    fill(f, {"31.02.2026", "15.12.2026", "2000", "", "", true, false});
    EXPECT_THROW(f.Fill(data), zq::util::EZQError);
}

class SaldoWindowTest : public SaldoTest {
protected:
    void SetUp() override {
        SaldoTest::SetUp();
        partner(QStringLiteral("2000"), 910, QStringLiteral("Tarnija Üks"));
        partner(QStringLiteral("2000"), 920, QStringLiteral("Ettemaksu Saaja"));
        partner(QStringLiteral("1200"), 930, QStringLiteral("Ostja Kolm"));
        partner(QStringLiteral("2000"), 940, QStringLiteral("Nullis Partner"));
        row(QStringLiteral("2000"), 910, {}, QStringLiteral("100"));
        row(QStringLiteral("2000"), 920, QStringLiteral("250.5"), {});
        row(QStringLiteral("1200"), 930, QStringLiteral("75"), {});
        row(QStringLiteral("2000"), 940, QStringLiteral("20"), QStringLiteral("20"));
    }

    std::unique_ptr<TfmSaldoTeatis> window(bool meie, bool nende) {
        auto d = request(meie, nende);
        EXPECT_TRUE(d->OpenData());
        auto w = std::make_unique<TfmSaldoTeatis>(set.services, nullptr, d.release());
        w->resize(800, 600);
        w->show();
        w->UpdateLayout();
        return w;
    }
};

// Only claim accounts: the "Meie võlad" panel has no width and the liability
// label is empty; both: the left panel takes half; only liabilities: all.
TEST_F(SaldoWindowTest, LabelsAndPanelsFollowTheSides) {
    const struct {
        bool meie, nende;
        QString meieLabel, nendeLabel;
        int share; // of the bottom panel's width: 0, 1 (half) or 2 (all)
    } cases[] = {
        {false, true, "", "Nõude kontod: 1200", 0},
        {true, true, "Kohustuse kontod: 2000", "Nõude kontod: 1200", 1},
        {true, false, "Kohustuse kontod: 2000", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        auto w = window(c.meie, c.nende);
        EXPECT_EQ(child<QLabel>(*w, QStringLiteral("lbMeieKontod"))->text(), c.meieLabel);
        EXPECT_EQ(child<QLabel>(*w, QStringLiteral("lbNendeKontod"))->text(), c.nendeLabel);
        EXPECT_EQ(child<QLabel>(*w, QStringLiteral("lbIsikud"))->text(), QStringLiteral("Isikud: 900..999"));
        const int width = child<QWidget>(*w, QStringLiteral("pnBottom"))->contentsRect().width();
        const int left = child<QWidget>(*w, QStringLiteral("pnMeieVolg"))->width();
        EXPECT_NEAR(left * 2, c.share * width, 1) << left << " of " << width;
        w->close();
    }
}

// All partners printed together: one page each, each reply form naming the
// partner of its own page; a debit balance on our side is our prepayment;
// a partner that nets to zero gets its page with no balance rows.
TEST_F(SaldoWindowTest, LetterGivesEachPartnerItsPageAndReplyForm) {
    auto w = window(true, true);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("saldoteatised.pdf"));
    ASSERT_TRUE(w->PrintLetter(3, true, pdf));
    const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    const struct {
        const char* name;
        const char* balance; // empty: no balance row
    } expected[] = {{"Tarnija Üks", "Meie võlg Teile:"},
                    {"Ettemaksu Saaja", "Meie ettemaks Teile:"},
                    {"Ostja Kolm", "Teie võlg meile:"},
                    {"Nullis Partner", ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        const QString page = pages[i];
        const QString name = QString::fromUtf8(expected[i].name);
        // The address block and the reply form's sender block.
        EXPECT_EQ(page.count(name), 2) << page.toStdString();
        for (int j = 0; j < 4; ++j) {
            if (j != i) {
                EXPECT_FALSE(page.contains(QString::fromUtf8(expected[j].name))) << page.toStdString();
            }
        }
        EXPECT_EQ(page.count(QStringLiteral("seisuga 30.11.2026 oli meie andmetel")), 2);
        EXPECT_TRUE(page.contains(QStringLiteral("tagastada hiljemalt 15.12.2026")));
        EXPECT_TRUE(page.contains(QStringLiteral("SALDOKINNITUS")));
        const QString balance = QString::fromUtf8(expected[i].balance);
        for (const char* label :
             {"Meie võlg Teile:", "Meie ettemaks Teile:", "Teie võlg meile:", "Teie ettemaks meile:"})
            EXPECT_EQ(page.contains(QString::fromUtf8(label)), balance == QString::fromUtf8(label)) << label;
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("250,50"))) << pages[1].toStdString();
    EXPECT_FALSE(pages[1].contains(QStringLiteral("-250,50")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("100,00")));
    // The demo company's auditor, from its contacts.
    EXPECT_TRUE(
        pages[0].contains(QStringLiteral("Audiitor: Mari Kask, +372 5555 0190, mari.kask@audit.example")))
        << pages[0].toStdString();
    // The composer is the signed-in user.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Koostaja: ________________")));

    // Unbound, the letter is one page for the partner the window stands on.
    w->data()->quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 930);
    const QString one = dir.filePath(QStringLiteral("yks.pdf"));
    ASSERT_TRUE(w->PrintLetter(3, false, one));
    const QStringList onePage = pdfText(one).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(onePage.size(), 1);
    EXPECT_EQ(onePage[0].count(QStringLiteral("Ostja Kolm")), 2);
    w->close();
}

// The demo's designed form of class 15 is the one the generator writes; it
// prints each partner's name and both sides' balances: a partner without a
// liability balance is still confirmed, with 0,00 in EUR; "Valitud" prints
// only the current partner.
TEST_F(SaldoWindowTest, DesignedFormConfirmsAMissingSideWithZeroInEur) {
    const QByteArray stored =
        selectAsOwner(
            sysFirma,
            QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = 3791 AND DOK_KLASS = 15"))
            .toByteArray();
    EXPECT_EQ(stored, zq::printforms::printFormBytes(zq::statements::demo::demoSaldoteatisForm()))
        << "run saldoteatis_form_demo_gen --sql "
           "schema/demo/company/data/demo_5112_balance_confirmation_form_layout.sql";

    auto w = window(true, true);
    QTemporaryDir dir;
    const struct {
        int tryki; // 0 "Kõik", 1 "Valitud"
        QStringList present, absent;
    } cases[] = {
        {0, {"Tarnija Üks", "Ostja Kolm", "Nullis Partner"}, {}},
        {1, {"Ostja Kolm"}, {"Tarnija Üks", "Nullis Partner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tryki);
        w->data()->quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 930);
        bool printerShown = true;
        whenModal([&](QWidget* modal) {
            printerShown = child<QPushButton>(modal, QStringLiteral("btPrinter"))->isVisible();
            child<QRadioButton>(modal, QStringLiteral("rgTryki%1").arg(c.tryki))->setChecked(true);
            child<QPushButton>(modal, QStringLiteral("BitBtn1"))->click();
        });
        const QString pdf = dir.filePath(QStringLiteral("vorm%1.pdf").arg(c.tryki));
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        EXPECT_FALSE(printerShown);
        const QString text = pdfText(pdf);
        for (const QString& name : c.present)
            EXPECT_TRUE(text.contains(name)) << text.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(text.contains(name)) << text.toStdString();
        // Ostja Kolm has only a receivable balance: our side confirms zero.
        const QString ostja = text.mid(text.indexOf(QStringLiteral("Ostja Kolm")));
        EXPECT_TRUE(ostja.contains(QRegularExpression(QStringLiteral("Meie võlg Teile:\\s+0,00\\s+EUR"))))
            << text.toStdString();
        EXPECT_TRUE(ostja.contains(QRegularExpression(QStringLiteral("Teie võlg meile:\\s+75,00\\s+EUR"))))
            << text.toStdString();
    }
    w->close();
}

// A sub-account linked to a partner prints the partner's name and address
// from the company's partner data, in the letter and in its reply form.
TEST_F(SaldoWindowTest, LinkedPartnerPrintsItsAddress) {
    execAsOwner(sysFirma, {QStringLiteral(
                              "UPDATE PART_AK_VAST SET ALLKONTO_NR = 930 WHERE PART_ID = 1 AND AKG_ID = 1")});
    auto w = window(false, true);
    ASSERT_TRUE(w->data()->quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), 930));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("seotud.pdf"));
    ASSERT_TRUE(w->PrintLetter(3, false, pdf));
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("Tööstuse 48, 10416 Tallinn")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ostja Kolm"))) << text.toStdString();
    w->close();
}

// Without a printer the confirmations' print ends in no printer error: it
// says so and offers the preview, from which they are saved as a PDF file;
// declined, nothing is shown.
TEST_F(SaldoWindowTest, PrintingWithoutAPrinterOffersThePreview) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                        "VALUES (3792, 15, 'Keskne saldoteatis', :S)")},
        {{QStringLiteral("S"), zq::printforms::printFormBytes(zq::statements::demo::demoSaldoteatisForm())}});
    zq::statements::TfmSaldoTeatisPrinterData printData(*dm);
    ASSERT_TRUE(printData.OpenData(0));
    printData.VormId = 3792;
    printData.VormOma = false;
    const auto [taken, declined] = previewPagesWithoutPrinter(dialogs, [&] { printData.Run(1, QString()); });
    EXPECT_GT(taken, 0);
    EXPECT_EQ(declined, 0);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The form choice: a remembered own form stays while the company has its
// forms; after they are deleted it falls back to the first central one; the
// run refuses an unknown output kind, a PDF without a file and no form; with
// no form of the class anywhere the print gives up with its message.
TEST_F(SaldoWindowTest, FormChoiceFallsBackAndTheRunRefusesWhatItCannotDo) {
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) "
                        "VALUES (3792, 15, 'Keskne saldoteatis', :S)")},
        {{QStringLiteral("S"), zq::printforms::printFormBytes(zq::statements::demo::demoSaldoteatisForm())}});
    const struct {
        bool deleteOwn;
        int id;
        bool own;
        QString name;
    } cases[] = {{false, 3791, true, "Saldoteatis"}, {true, 3792, false, "Keskne saldoteatis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.deleteOwn)
            execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 15")});
        zq::statements::TfmSaldoTeatisPrinterData printData(*dm);
        ASSERT_TRUE(printData.OpenData(0));
        int id = 3791;
        bool own = true;
        QString name;
        printData.ChooseDefaultForm(id, own, name);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(name, c.name);
    }
    zq::statements::TfmSaldoTeatisPrinterData printData(*dm);
    ASSERT_TRUE(printData.OpenData(0));
    const struct {
        int vorm, kind;
        QString file, error;
    } refusals[] = {{3792, 4, "x.pdf", "Ootamatu iPrintOpt"},
                    {3792, 3, " ", "Failinimi väärtustamata !"},
                    {0, 3, "x.pdf", "Trükivorm määramata"}};
    for (const auto& r : refusals) {
        printData.VormId = r.vorm;
        printData.VormOma = false;
        try {
            printData.Run(r.kind, r.file);
            ADD_FAILURE() << r.error.toStdString();
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message(), r.error);
        }
    }

    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM TRYKIVORMID WHERE DOK_KLASS = 15")});
    auto w = window(true, true);
    QTemporaryDir dir;
    EXPECT_FALSE(w->ExportPDF(dir.filePath(QStringLiteral("ei.pdf")), false));
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ühtegi trükivormi ei ole kirjeldatud!")));
    w->close();
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The letter with a partner of the longest name and balances below a
// thousand million on both sides: no text overlaps another or is cut.
TEST_F(SaldoTest, LetterHoldsTheLongestNamesAndAmounts) {
    partner(QStringLiteral("2000"), 950, longText(100));
    partner(QStringLiteral("1200"), 960, longText(100));
    partner(QStringLiteral("2000"), 960, longText(100));
    row(QStringLiteral("2000"), 950, {}, QStringLiteral("999999999.99"));
    row(QStringLiteral("1200"), 960, QStringLiteral("999999999.99"), {});
    row(QStringLiteral("2000"), 960, QStringLiteral("999999999.99"), {}, QStringLiteral("USD"));
    auto data = request(true, true);
    ASSERT_TRUE(data->OpenData());
    zq::statements::TfmSaldoTeatisRep report(set.services);
    report.SetTeatis(data.get(), true);
    auto pages = report.QuickRep1.prepare();
    ASSERT_GE(pages->pageCount(), 2);
    const QStringList faults = reportLayoutFaults(*pages);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(
        pages->page(0)->texts(pages->totalPages()).contains(QStringLiteral("999 999 999,99")) ||
        pages->page(0)->texts(pages->totalPages()).contains(QStringLiteral("999\u00a0999\u00a0999,99")))
        << pages->page(0)->texts(pages->totalPages()).join(u'|').toStdString();
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The letter's address block reads (and may save a partner match) on the
// shared name look-up: a look-up another window holds open stays open with
// its cursor, and one the block started itself is ended.
TEST_F(SaldoTest, TheAddressBlockEndsOnlyTheNameLookupItStarted) {
    partner(QStringLiteral("2000"), 950, QStringLiteral("Aadressiga Partner"));
    row(QStringLiteral("2000"), 950, {}, QStringLiteral("10.00"));
    auto data = request(true, true);
    ASSERT_TRUE(data->OpenData());
    zq::statements::TfmSaldoTeatisRep report(set.services);
    report.SetTeatis(data.get(), true);
    zq::db::Transaction& lookup = zq().trNameLookup();
    zq::db::QueryDataSet other(lookup, QStringLiteral("SELECT 1 AS YKS FROM RDB$DATABASE"));
    other.open();
    ASSERT_TRUE(lookup.isActive());
    EXPECT_FALSE(report.PartnerAddress().isEmpty());
    EXPECT_TRUE(lookup.isActive());
    EXPECT_TRUE(other.isActive());
    other.close();
    lookup.rollback();
    EXPECT_FALSE(report.PartnerAddress().isEmpty());
    EXPECT_FALSE(lookup.isActive());
}

} // namespace
} // namespace zq::test
