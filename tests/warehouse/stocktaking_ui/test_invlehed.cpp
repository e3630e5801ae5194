// The stocktaking printouts on the demo company: count sheets written to PDF
// and read back with pdftotext, the print setup's remembered choices, and
// the scanner setup sheet whose QR codes are decoded back from the rendered
// page, printable only by the administrator role.

#include "core/util/error.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/print_form_registry.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "ui/report/page.h"
#include "ui/report/preview.h"
#include "warehouse/stocktaking_ui/fminvapikeyqr.h"
#include "warehouse/stocktaking_ui/fminvlehtprintsetup.h"
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"
#include "warehouse/stocktaking_ui/invlehtprint.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::InvTrykiSiht;
using zq::stocktaking::TfmInvLugemisLehtQRep;

namespace zq::test {
namespace {

// Produces the count sheets and the scanner setup sheet and checks them by the text read back from
// the PDF, by the layout of the prepared pages and by the decoded QR codes. The count sheet tests
// mostly create an act, reopen it, obtain a sheet, set its public fields and print it. Both
// fixtures keep their own services and temporary folder, and services.dmMainData has to point at
// the live data module before a sheet or dialog uses it. The setup sheet tests replace that module
// through loginAs to change the user. One plain test lists which test lays out each form with its
// longest values.
class InvLehed : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        // The services get a bare pointer while the fixture keeps ownership through dm, so this
        // has to follow the base SetUp and be repeated whenever dm is replaced.
        set.services.dmMainData = dm.get();
    }
    // The sheet of the act as PDF text.
    QString pdf(TfmInvLugemisLehtQRep& leht) {
        // Every call writes the same file name. The text is read back at once, so a later sheet
        // may overwrite an earlier one.
        const QString file = dir.filePath(QStringLiteral("leht.pdf"));
        zq::stocktaking::trykiInvLeht(leht, InvTrykiSiht::Pdf, nullptr, file);
        return pdfText(file);
    }
    // The lines of the text that start with start and hold what.
    static int linesWith(const QString& text, const QString& start, const QString& what) {
        // Leading blanks are trimmed because the text taken from a PDF may be indented. Testing
        // both the start and a later part of the line keeps headings and signature lines out of
        // the count.
        int n = 0;
        for (const QString& line : text.split(u'\n'))
            if (line.trimmed().startsWith(start) && line.contains(what))
                ++n;
        return n;
    }

    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    WindowServicesSet set;
    // Removes itself and the files written into it when the test ends.
    QTemporaryDir dir;
};

TEST_F(InvLehed, CountSheetPrintsShownRowsWithTheChosenColumns) {
    const int id = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK")});
    reopen(id);
    // The act's rows decide which form comes back: these two articles give the portrait sheet,
    // while an act with T_JOGURT gives the landscape one.
    auto leht = zq::stocktaking::teeLugemisleht(set.services, *akt);
    EXPECT_EQ(leht->QuickRep1.pageSetup().orientation(), zq::report::Orientation::Portrait);
    // These switches are off on a new sheet, as the second sheet below shows, so each optional
    // column has to be asked for.
    leht->NaitaArvutatudKogus = true;
    leht->NaitaVahe = true;
    leht->NaitaLoetudKogus = true;
    leht->NaitaEan = true;
    leht->Tingimused = QStringLiteral("Kõik tooted");
    const QString text = pdf(*leht);
    for (const char* s : {"Inventuuri lugemisleht", "Kuupäev: 31.01.2026", "Ladu: Põhiladu",
                          "Nimi: Jaanuari inventuur", "Tingimused: Kõik tooted", "Arvut.kogus", "Loet.kogus",
                          "Vahe", "T_PLIIATS", "Testpliiats, EAN:4749999000011", "Testvihik",
                          "Luges:", "Allkiri", "Kuupäev: ............................."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // 120 is a calculated quantity: it is printed here and must be absent from the sheet made
    // without that column.
    EXPECT_TRUE(text.contains(QStringLiteral("120"))) << text.toStdString();
    // Nothing counted yet: every counted cell is the dotted line.
    EXPECT_EQ(
        linesWith(text, QStringLiteral("T_"), QStringLiteral(".......................................")), 2)
        << text.toStdString();

    // Same act, no switches set. This proves that the optional headings, the EAN text and the
    // calculated figure come from the switches and not from the data.
    auto ilma = zq::stocktaking::teeLugemisleht(set.services, *akt);
    const QString ilmaText = pdf(*ilma);
    EXPECT_FALSE(ilmaText.contains(QStringLiteral("Arvut.kogus")));
    EXPECT_FALSE(ilmaText.contains(QStringLiteral("Vahe")));
    EXPECT_FALSE(ilmaText.contains(QStringLiteral("EAN:")));
    EXPECT_FALSE(ilmaText.contains(QStringLiteral("120"))) << ilmaText.toStdString();
}

// A sheet sent to a printer that is not there offers the preview instead
// of failing; declined, nothing more happens.
TEST_F(InvLehed, ASheetWithoutItsPrinterOffersThePreview) {
    const int id = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_PLIIATS")});
    reopen(id);
    auto leht = zq::stocktaking::teeLugemisleht(set.services, *akt);
    leht->QuickRep1.setPrinterName(QStringLiteral("zq-printer-that-is-gone"));
    // No comes first and Yes second on the same sheet object, so a declined offer must also leave
    // the sheet fit for another attempt.
    for (const zq::util::DialogAnswer answer : {zq::util::DialogAnswer::No, zq::util::DialogAnswer::Yes}) {
        // Queued before printing starts, since the question comes up inside the print call.
        dialogs.Answer(answer, QStringLiteral("Printerit ei leitud"));
        int previews = 0;
        {
            // The driver lives only as long as the print call. It closes each modal window it is
            // handed, without which the call would not return, and counts just the report
            // previews.
            ModalDriver driver([&previews](QWidget* shown) {
                if (qobject_cast<zq::report::ReportPreview*>(shown))
                    ++previews;
                shown->close();
            });
            zq::stocktaking::trykiInvLeht(*leht, InvTrykiSiht::Printer);
        }
        // Accepting the offer opens exactly one preview; declining opens none.
        EXPECT_EQ(previews, answer == zq::util::DialogAnswer::Yes ? 1 : 0);
    }
    // The answered question does not count as a message, so empty lists mean that no further box
    // came up in either round.
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(InvLehed, AllRowsRemovedPrintsOnlyTheRequestedEmptyRows) {
    const int id = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK")});
    // Rows are removed by a deletion time, not by DELETE. The update goes past the act, so the act
    // is reopened only afterwards to load the changed state.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_READ SET DELETED = CURRENT_TIMESTAMP WHERE INV_PAIS_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    reopen(id);
    struct Case {
        const char* text;
        int rows;
    };
    // "3" gives three rows; "x" is no number and gives 0; "-2" is kept as -2 in the sheet but
    // prints no rows, which is why the expected count below is cut off at zero.
    for (const Case c : {Case{"3", 3}, Case{"x", 0}, Case{"0", 0}, Case{"-2", -2}}) {
        auto leht = zq::stocktaking::teeLugemisleht(set.services, *akt);
        leht->TyhjeRidu = zq::stocktaking::tyhjeRiduTekstist(QString::fromLatin1(c.text));
        EXPECT_EQ(leht->TyhjeRidu, c.rows) << c.text;
        const QString text = pdf(*leht);
        EXPECT_FALSE(text.contains(QStringLiteral("Testpliiats"))) << c.text;
        EXPECT_FALSE(text.contains(QStringLiteral("T_VIHIK"))) << c.text;
        // The signature part has to be printed even when the sheet has no rows at all.
        EXPECT_TRUE(text.contains(QStringLiteral("Luges:"))) << c.text;
        // Each empty row: dotted code, name, unit and counted quantity.
        EXPECT_EQ(linesWith(text, QStringLiteral("................ "),
                            QStringLiteral("...................................")),
                  std::max(c.rows, 0))
            << c.text << "\n"
            << text.toStdString();
    }
}

TEST_F(InvLehed, BatchRowsTakeTheLandscapeSheetWithBatchColumns) {
    const int id =
        newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_JOGURT"), QStringLiteral("T_PLIIATS")});
    reopen(id);
    auto leht = zq::stocktaking::teeLugemisleht(set.services, *akt);
    // The factory returns the base type, so the cast is what shows that the landscape class was
    // made. T_PLIIATS alone gets a portrait sheet; one article with batches is enough to turn the
    // whole sheet.
    ASSERT_NE(dynamic_cast<zq::stocktaking::TfmInvLugemisLehtQRepLands*>(leht.get()), nullptr);
    EXPECT_EQ(leht->QuickRep1.pageSetup().orientation(), zq::report::Orientation::Landscape);
    const QString text = pdf(*leht);
    for (const char* s :
         {"Partii/seeria", "Kõlblikusaeg", "P1", "P2", "01.03.2026", "10.02.2026", "Testpliiats"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// Both count sheets with every text as long as its field holds and
// quantities below a thousand million: no text runs into another or out of
// its box, in the head, the column headings or the rows.
TEST_F(InvLehed, CountSheetsHoldTheLongestValuesOfEveryField) {
    // Both codes are 20 characters long but differ, as two articles need separate keys.
    const QString first = longText(20), second = QString(19, u'W') + u'V';
    // The articles start with short texts because the field lengths are known only once the act's
    // datasets are open. The long values are written afterwards by the updates below.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                "VALUES (:A, 'Pikk', 'tk', 1)"),
                 QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                "VALUES (:B, 'Pikk', 'tk', 1)")},
                {{QStringLiteral("A"), first}, {QStringLiteral("B"), second}});
    // Each article gets stock before the act is created, so that the act has a row for both.
    for (const QString& art : {first, second})
        stockRow(art, 1, 0, QStringLiteral("5"), QStringLiteral("10"), {2026, 1, 5});
    const int id = newAct(InvArtikliTingimus::Koik, {first, second});
    reopen(id);
    // Takes the length from the dataset field itself, so a field made longer in the database is
    // tested at its new length without a change here.
    const auto size = [this](zq::db::DataSet& ds, const char* field) {
        return longText(ds.fieldByName(QLatin1String(field)).size());
    };
    zq::db::DataSet& rows = akt->quInvRead();
    // One parameter list serves all six statements. The full negative quantity stands in the
    // calculated column for one article and in the counted column for the other, with 0 opposite.
    // Whichever way the difference is taken, it therefore reaches full length once positive and
    // once negative. The barcodes use different digits, so the two articles do not share one.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE ARTIKKEL SET NIMI = :N, YHIK = :Y, JOON_KOOD = :E WHERE ART_ID = :A"),
         QStringLiteral("UPDATE ARTIKKEL SET NIMI = :N, YHIK = :Y, JOON_KOOD = :E2 WHERE ART_ID = :B"),
         QStringLiteral("UPDATE INV_READ SET SN_NUM = :S, PARTII_EAN = :P, KOLBLIK_KUNI = '2026-12-31', "
                        "ARV_KOGUS = -999999999.999, LOET_KOGUS = 0 WHERE ART_ID = :A"),
         QStringLiteral("UPDATE INV_READ SET SN_NUM = :S, PARTII_EAN = :P, KOLBLIK_KUNI = '2026-12-31', "
                        "ARV_KOGUS = 0, LOET_KOGUS = -999999999.999 WHERE ART_ID = :B"),
         QStringLiteral("UPDATE INV_PAIS SET INV_NIMI = :I WHERE INV_PAIS_ID = :ID"),
         QStringLiteral("UPDATE OMA_LADU SET LADU_NIMI = :L WHERE LADU_ID = 1")},
        {{QStringLiteral("A"), first},
         {QStringLiteral("B"), second},
         {QStringLiteral("N"), size(rows, "ART_NIMI")},
         {QStringLiteral("Y"), size(rows, "YHIK")},
         {QStringLiteral("E"), QString(rows.fieldByName(QStringLiteral("JOON_KOOD")).size(), u'9')},
         {QStringLiteral("E2"), QString(rows.fieldByName(QStringLiteral("JOON_KOOD")).size(), u'8')},
         {QStringLiteral("S"), size(rows, "SN_NUM")},
         {QStringLiteral("P"), QString(rows.fieldByName(QStringLiteral("PARTII_EAN")).size(), u'9')},
         {QStringLiteral("I"), size(akt->quInvPais(), "INV_NIMI")},
         {QStringLiteral("L"), size(akt->quInvPais(), "OMA_LADU_NIMI")},
         {QStringLiteral("ID"), id}});
    // The updates went straight to the database, so the act has to be loaded again before the
    // sheets are bound to it.
    reopen(id);
    ASSERT_EQ(akt->quInvRead().recordCount(), 2);
    struct Case {
        const char* name;
        bool landscape;
    };
    for (const Case c : {Case{"portrait", false}, Case{"landscape", true}}) {
        SCOPED_TRACE(c.name);
        // The forms are built directly because teeLugemisleht would pick just one of them for this
        // act. Both have to hold the same long values, so the test also binds the datasets itself.
        std::unique_ptr<TfmInvLugemisLehtQRep> leht =
            c.landscape ? std::make_unique<zq::stocktaking::TfmInvLugemisLehtQRepLands>(set.services)
                        : std::make_unique<TfmInvLugemisLehtQRep>(set.services);
        leht->BindDataSets(akt.get());
        leht->NaitaArvutatudKogus = true;
        leht->NaitaLoetudKogus = true;
        leht->NaitaVahe = true;
        leht->NaitaEan = true;
        // Two empty rows bring the dotted cells into the layout check too.
        leht->TyhjeRidu = 2;
        leht->Tingimused = longText(250);
        // The layout check works on prepared pages, so no PDF is written here.
        auto pages = leht->QuickRep1.prepare();
        ASSERT_GE(pages->pageCount(), 1);
        const QStringList faults = reportLayoutFaults(*pages);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // The rows are there with their names, EAN codes and quantities.
        QStringList all;
        // A row may fall on any page, so the texts of all pages are gathered before searching.
        for (int p = 0; p < pages->pageCount(); ++p)
            all << pages->page(p)->texts(pages->totalPages());
        const QString text = all.join(u'|');
        // An empty sheet would pass the layout check as well; these two lines make sure that the
        // long rows were really on it.
        EXPECT_TRUE(text.contains(QStringLiteral("EAN:"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("999"))) << text.toStdString();
    }
}

TEST_F(InvLehed, PrintSetupFillsTheSheetAndRemembersTheChoices) {
    zq::stocktaking::TfmInvLehtPrintSetup first(nullptr, &set.services);
    // Nothing saved yet: every box off and no row count.
    showActive(first);
    EXPECT_FALSE(zq::test::child<QCheckBox>(first, QStringLiteral("cbArvKogus"))->isChecked());
    EXPECT_TRUE(zq::test::child<QLineEdit>(first, QStringLiteral("edTyhjeRidu"))->text().isEmpty());
    // isVisible() is false for every child of a window that is not shown, so this check means
    // something only because the dialog is already open.
    EXPECT_FALSE(zq::test::child<QCheckBox>(first, QStringLiteral("cbArhiiviRtykk"))->isVisible());
    // On the box itself: a stretched check box takes clicks only on its box
    // and text.
    for (QCheckBox* box : {zq::test::child<QCheckBox>(first, QStringLiteral("cbArvKogus")),
                           zq::test::child<QCheckBox>(first, QStringLiteral("cbEan"))})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Stops the test if the click missed the box, since everything after this depends on the saved
    // choice.
    ASSERT_TRUE(zq::test::child<QCheckBox>(first, QStringLiteral("cbArvKogus"))->isChecked());
    zq::test::child<QLineEdit>(first, QStringLiteral("edTyhjeRidu"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(first, QStringLiteral("edTyhjeRidu")), QStringLiteral("3"));
    QTest::mouseClick(zq::test::child<QPushButton>(first, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(first.result(), QDialog::Accepted);

    // A second dialog object shares nothing with the first but the services, so whatever it shows
    // must have been saved by the OK click.
    zq::stocktaking::TfmInvLehtPrintSetup again(nullptr, &set.services);
    showActive(again);
    EXPECT_TRUE(zq::test::child<QCheckBox>(again, QStringLiteral("cbArvKogus"))->isChecked());
    // A box left alone must come back unticked, so this guards against all boxes being restored
    // alike.
    EXPECT_FALSE(zq::test::child<QCheckBox>(again, QStringLiteral("cbLoetKogus"))->isChecked());
    EXPECT_TRUE(zq::test::child<QCheckBox>(again, QStringLiteral("cbEan"))->isChecked());
    EXPECT_EQ(zq::test::child<QLineEdit>(again, QStringLiteral("edTyhjeRidu"))->text(), QStringLiteral("3"));
    // The sheet is new, with its switches off, so the values checked below can only come from
    // TaidaLeht. The typed text 3 arrives as the number 3.
    TfmInvLugemisLehtQRep leht(set.services);
    again.TaidaLeht(leht, QStringLiteral("Tingimus"));
    EXPECT_TRUE(leht.NaitaArvutatudKogus);
    EXPECT_FALSE(leht.NaitaLoetudKogus);
    EXPECT_TRUE(leht.NaitaEan);
    EXPECT_EQ(leht.TyhjeRidu, 3);
    EXPECT_EQ(leht.Tingimused, QStringLiteral("Tingimus"));
}

// The scanner setup sheet: the user's role decides.
class InvApiLeht : public InvAktTest {
protected:
    bool scannerInterface() const override { return true; }
    void SetUp() override {
        InvAktTest::SetUp();
        // Both document kinds must exist as rows, because the test with long kinds changes them
        // with an UPDATE and would otherwise change nothing.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                              "('INV_API_KAUBA_VALJASTUSE_TEH_LIIK', 'MYYK')"),
                               QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                              "('INV_API_KAUBA_VASTUVOTU_TEH_LIIK', 'OST')")});
    }
    // Replaces the data module by one logged in as a new user. SetUp here leaves
    // services.dmMainData alone, so a test calls this before it builds or prints a setup sheet.
    void loginAs(int isAdmin) {
        // The other arguments are the same in every call, so isAdmin is the only thing that
        // differs between the allowed and the refused user.
        addUser(QStringLiteral("LAOTOOTAJA"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 0,
                isAdmin);
        // The act goes first, because the assignment to dm destroys the module it was opened with.
        akt.reset();
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        // A failed assertion returns from loginAs only, not from the test that called it.
        ASSERT_EQ(dm->Login(QStringLiteral("LAOTOOTAJA"), QString(), QString()),
                  zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The services must be given the new module, as the old one no longer exists.
        set.services.dmMainData = dm.get();
    }
    // The QR codes of the PDF's page, decoded from a rendered image.
    QStringList decoded(const QString& pdfFile) {
        // With -singlefile pdftoppm renders one page and adds just .png to this prefix, without a
        // page number. That is the name zbarimg is given below.
        const QString prefix = dir.filePath(QStringLiteral("leht"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdfFile, prefix});
        // The image has to be complete before zbarimg opens it, so the first process is waited
        // for, up to 60 seconds.
        EXPECT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0)
            << render.readAllStandardError().toStdString();
        QProcess zbar;
        // --raw leaves out the symbol type before each value and --quiet the summary, so every
        // output line is the content of one code.
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--quiet"), QStringLiteral("--raw"), prefix + QStringLiteral(".png")});
        EXPECT_TRUE(zbar.waitForFinished(60000)) << "zbarimg";
        QStringList codes = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The order in which codes are found need not follow the page, so both this list and the
        // expected one are sorted.
        codes.sort();
        return codes;
    }
    WindowServicesSet set;
    QTemporaryDir dir;
};

TEST_F(InvApiLeht, AdministratorPrintsTheKeyAndAddressAsQrCodes) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES "
                                          "('INV_API_URL', 'https://inv.example.test/api')")});
    loginAs(1);
    const QString file = dir.filePath(QStringLiteral("api.pdf"));
    zq::stocktaking::trykiInvApiSeadistusleht(set.services, InvTrykiSiht::Pdf, nullptr, file);
    // Comparing whole lists also catches a surplus or repeated code, not just a missing one.
    QStringList expected{QStringLiteral("https://inv.example.test/api"), QStringLiteral("test-key"),
                         QStringLiteral("MYYK"), QStringLiteral("OST")};
    expected.sort();
    EXPECT_EQ(decoded(file), expected);
    const QString text = pdfText(file);
    // The document kinds must also be readable beside their codes, with a name in front of the
    // short code, as in "Ostu dokument (OST)".
    for (const char* s : {"API URL", "API KEY", "Müügi dokument (MYYK)", "Ostu dokument (OST)", "Trükitud:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// Document kinds as long as their setting holds wrap under their codes and
// push nothing into another text.
TEST_F(InvApiLeht, LongDocumentKindsWrapUnderTheirCodes) {
    // A single UPDATE gives both kinds the same 120 characters, so the two texts are at full
    // length on the page together.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_STR_VALUE = :V WHERE PARAM_NAME IN "
                                "('INV_API_KAUBA_VALJASTUSE_TEH_LIIK', 'INV_API_KAUBA_VASTUVOTU_TEH_LIIK')")},
                {{QStringLiteral("V"), longText(120)}});
    loginAs(1);
    zq::stocktaking::TfmInvApiKeyQR sheet(set.services);
    auto pages = sheet.QuickRep1.prepare();
    // Wrapping may make the texts taller but must not push anything onto a second page.
    ASSERT_EQ(pages->pageCount(), 1);
    const QStringList faults = reportLayoutFaults(*pages);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(InvPrintForms, EveryFormIsRenderedWithTheLongestValues) {
    // Each entry pairs a form class with the suite and name of the test that lays it out at full
    // length. The names are plain strings, so renaming one of those tests means changing it here
    // too.
    expectEveryFormRendered(
        {{"TfmInvApiKeyQR", "InvApiLeht.LongDocumentKindsWrapUnderTheirCodes"},
         {"TfmInvLugemisLehtQRep", "InvLehed.CountSheetsHoldTheLongestValuesOfEveryField"},
         {"TfmInvLugemisLehtQRepLands", "InvLehed.CountSheetsHoldTheLongestValuesOfEveryField"}},
        {QStringLiteral("warehouse/stocktaking_ui")});
}

TEST_F(InvApiLeht, WithoutOwnAddressTheChartOfAccountsAddressIsUsed) {
    // The login comes first because the insert below needs the chart of accounts id of the opened
    // company.
    loginAs(1);
    // The address is stored in the central database under the company's chart of accounts. No
    // INV_API_URL is added to the company's own SETUP_PARAMS here, so loeSeaded has to fall back
    // to this one.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO YLD_PARAMS (YLD_PARAM_ID, PARAM_NAME, KPLAAN_ID, "
                                "PARAM_STR_VALUE) VALUES (GEN_ID(GEN_YLD_PARAMS_ID, 1), 'INV_API_URL', "
                                ":K, 'https://yld.example.test')")},
                {{QStringLiteral("K"), dm->KPLAAN_ID()}});
    EXPECT_EQ(zq::stocktaking::TfmInvApiKeyQR::loeSeaded(*dm).url,
              QStringLiteral("https://yld.example.test"));
}

TEST_F(InvApiLeht, OthersAreRefusedOnThePrintSide) {
    loginAs(0);
    EXPECT_FALSE(zq::stocktaking::TfmInvApiKeyQR::lubatud(dm.get()));
    const QString file = dir.filePath(QStringLiteral("api.pdf"));
    try {
        // Printing is attempted although lubatud has already said no: the print function must
        // refuse by itself and not rely on its caller having asked.
        zq::stocktaking::trykiInvApiSeadistusleht(set.services, InvTrykiSiht::Pdf, nullptr, file);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "a non-administrator printed the setup sheet";
    } catch (const zq::util::EZQError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("administraator")));
    }
    // The refusal has to come before any output, so not even an empty file may be left behind.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace zq::test
