// The sick-leave certificates list offscreen against the demo company, with
// real keys: the person, class and date filters (the date filter on the
// release periods), the filter kept for the list opened again, the benefit
// button following the current certificate, and "Arvuta hüvitis" on the
// current row making the card, offering it the second time and refusing a
// certificate without release periods.

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/palgalistifilter.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmhaiguslehed.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/mysqldatasetfilter.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmHaigusLehed;

// Checks the sick-leave list on three levels: the filter conditions as SQL text, the window driven
// by key and mouse events, and the rows stored in the database. avaList opens the window over the
// payroll module, whose dataset quHaigusLehed outlives it. The window, rows and naviga share that
// dataset's cursor, so a command acts on the certificate the cursor was last moved to. Answers to
// questions are laid down in dialogs before the click that asks them, and its list of problems is
// expected to stay empty.
TEST(HaigusLehedFilter, PersonAndReleaseDays) {
    // People are typed as card numbers (I_K_ID), but a certificate knows only ISIK_ID, so the
    // condition goes through ISIKUTE_POHI. "1..2" becomes BETWEEN 1 AND 2. With klass set, "7" is
    // a class number and a second EXISTS looks it up among the card's classes. A blank text gives
    // no condition at all.
    struct Case {
        const char* text;
        bool klass;
        const char* condition;
    } cases[] = {
        {" ", false, ""},
        {"1..2", false,
         "EXISTS (SELECT 1 FROM ISIKUTE_POHI HLIP WHERE HLIP.ISIK_ID = HAIGUSLEHED.ISIK_ID AND "
         "(HLIP.I_K_ID BETWEEN 1 AND 2))"},
        {"7", true,
         "EXISTS (SELECT 1 FROM ISIKUTE_POHI HLIP WHERE HLIP.ISIK_ID = HAIGUSLEHED.ISIK_ID AND EXISTS "
         "(SELECT "
         "I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE ISIKU_K_KLASS.I_K_ID = HLIP.I_K_ID AND "
         "(ISIKU_K_KLASS.I_K_KLASS_ID = 7)))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zq::payroll::haigusLehedIsikKlassFilter(QStringLiteral("HAIGUSLEHED"),
                                                          QString::fromLatin1(c.text), c.klass, {})
                      .condition,
                  QString::fromLatin1(c.condition))
            << c.text;
    // Two null dates mean no limit, and the condition is empty.
    EXPECT_TRUE(zq::payroll::haigusLehedPerioodiFilter(QStringLiteral("HAIGUSLEHED"), {}, {}).isEmpty());
    const QString span =
        zq::payroll::haigusLehedPerioodiFilter(QStringLiteral("HAIGUSLEHED"), QDate(2026, 10, 15), {});
    // Only the parts that matter are compared, not the whole text. The HL_ID link ties the periods
    // to their own certificate; without it, a matching period of one certificate would let all of
    // them through.
    EXPECT_TRUE(span.startsWith(QStringLiteral("EXISTS (SELECT HL_ID FROM HAIGUSLEHE_READ WHERE "
                                               "HAIGUSLEHE_READ.HL_ID = HAIGUSLEHED.HL_ID AND ")))
        << span.toStdString();
    // A period without an end is still running, so it has to pass a filter that gives only the
    // first day.
    EXPECT_TRUE(span.contains(QStringLiteral("HAIGUSLEHE_READ.HL_RIDA_LOPP IS NULL OR")))
        << span.toStdString();
}

// The demo's two certificates of Mari Maasikas (card 1) in October 2026,
// and a care certificate of Jüri (card 2) in December, in class "Tislerid".
class HaigusLehedTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // Parent rows go in first: the certificate before its release period, the class before its
        // membership. ISIK_ID is looked up through card 2, and an INSERT ... SELECT adds nothing,
        // without an error, if that card is absent.
        exec(
            {QStringLiteral("INSERT INTO HAIGUSLEHED (HL_ID, ISIK_ID, HL_LIIK, HL_NR, ESMANE_JARG, "
                            "HL_TA_ESITATUD, HL_TA_ESITATUD_KUUP, HL_MAKSTA_HAIGUSHYV) SELECT 901, ISIK_ID, "
                            "'HOOLDUS', 'HL-JYRI', 0, 1, '2026-12-20', 1 FROM ISIKUTE_POHI WHERE I_K_ID = 2"),
             QStringLiteral("INSERT INTO HAIGUSLEHE_READ (HL_RIDA_ID, HL_ID, HL_RIDA_ALGUS, HL_RIDA_LOPP) "
                            "VALUES (GEN_ID(GEN_HAIGUSLEHE_READ_ID, 1), 901, '2026-12-10', '2026-12-14')"),
             QStringLiteral(
                 "INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (901, 'Tislerid')"),
             QStringLiteral("INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID) VALUES (2, 901)")});
    }
    void TearDown() override {
        // The window was built over palk and the services, so it goes before the base fixture is
        // taken down.
        list.reset();
        TooPalkFirmaTest::TearDown();
    }
    TfmHaigusLehed& avaList(zq::payroll::THaigusHyvitiseMaksmine* maksmine = nullptr) {
        // A second call in the same test reuses the open module, and with it the dataset and its
        // rows.
        if (!palk)
            openPalk();
        set.services.dmMainData = &zq();
        set.services.DataSetFilters = &filters;
        // The new window is built before the assignment destroys an old one, so a test that
        // reopens the list resets it first. The returned reference is valid until list is reset or
        // replaced.
        list = std::make_unique<TfmHaigusLehed>(set.services, *palk, nullptr, maksmine);
        list->show();
        // Waits until the window is on screen, as the tests go on to send it keys and clicks.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Return ends the typing and makes the list apply its filter. An empty text just clears the
    // field and presses Return.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The character travels as the event's text, so letters such as the Ü of "JÜRI" need no
        // key code of their own.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Returns the numbers in the dataset's order and leaves the cursor at the end, so a test that
    // needs a certain row calls naviga afterwards.
    QStringList rows() {
        QStringList out;
        zq::db::DataSet& ds = palk->quHaigusLehed();
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("HL_NR")).toString().trimmed();
        return out;
    }
    // Moves the grid to the certificate with the number by the arrow keys.
    void naviga(TfmHaigusLehed& l, const QString& nr) {
        zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->setFocus();
        // Ctrl+Home starts from the first row, wherever the cursor was left.
        QTest::keyClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")), Qt::Key_Home,
                        Qt::ControlModifier);
        // At most ten steps, so a number that is not in the list ends in the failed assertion
        // below instead of an endless loop. HL-2026-1010 is second in the list of three and takes
        // one step.
        for (int i = 0;
             i < 10 && palk->quHaigusLehed().value(QStringLiteral("HL_NR")).toString().trimmed() != nr; ++i)
            QTest::keyClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")), Qt::Key_Down);
        ASSERT_EQ(palk->quHaigusLehed().value(QStringLiteral("HL_NR")).toString().trimmed(), nr);
    }
    WindowServicesSet set;
    zq::ui::TMySQLDataSetFilters filters;
    // Declared last, so it is destroyed before the filters and services that the window was given.
    std::unique_ptr<TfmHaigusLehed> list;
};

TEST_F(HaigusLehedTest, PersonClassAndReleaseDayFilters) {
    TfmHaigusLehed& l = avaList();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Töövõimetuslehed"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("HL-2026-1005"), QStringLiteral("HL-2026-1010"),
                                   QStringLiteral("HL-JYRI")}));
    // A certificate is kept when a release period touches the chosen days. HL-JYRI runs from 10 to
    // 14 December, so it passes both "from 15.10.2026" and the December span, but not "to
    // 09.10.2026". "o'brien" finds nobody, and its apostrophe must not cause a database problem.
    struct Case {
        const char* person;
        const char* from;
        const char* to;
        QStringList expected;
    } cases[] = {
        {"1", "", "", {QStringLiteral("HL-2026-1005"), QStringLiteral("HL-2026-1010")}},
        {"JÜRI", "", "", {QStringLiteral("HL-JYRI")}},
        {"o'brien", "", "", {}},
        {"", "15.10.2026", "", {QStringLiteral("HL-2026-1010"), QStringLiteral("HL-JYRI")}},
        {"", "", "09.10.2026", {QStringLiteral("HL-2026-1005")}},
        {"1;2", "01.12.2026", "31.12.2026", {QStringLiteral("HL-JYRI")}},
    };
    for (const Case& c : cases) {
        // The dates go in first, because the Return at the end of typeAndEnter has to apply all
        // three fields together.
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QString::fromLatin1(c.from));
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->setText(QString::fromLatin1(c.to));
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")),
                     QString::fromUtf8(c.person));
        EXPECT_EQ(rows(), c.expected) << c.person << " " << c.from << " " << c.to;
    }
    // Removes the December span left by the last case, so that the class search below stands
    // alone.
    child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->clear();
    child<zq::db::TEditBtn>(l, QStringLiteral("edKuupL"))->clear();
    child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt"))->setFocus();
    // Switches the field from persons to classes. The text "1;2" left by the last case named cards
    // and would now name classes, so the field must be emptied.
    QTest::keyClick(child<QComboBox>(l, QStringLiteral("cbIsikKlassTyypFilt")), Qt::Key_Down);
    EXPECT_TRUE(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))->text().isEmpty());
    EXPECT_EQ(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt"))->property("tag").toInt(), 57);
    // Part of "Tislerid", the class SetUp gave to card 2, whose only certificate is HL-JYRI.
    typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")), QStringLiteral("tisler"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("HL-JYRI")});
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(HaigusLehedTest, TheListOpenedAgainShowsAndAppliesTheLastFilter) {
    {
        TfmHaigusLehed& l = avaList();
        // The name "maasik" fits both of Mari's certificates; the date drops HL-2026-1005, which
        // ended on 09.10.2026.
        child<zq::db::TEditBtn>(l, QStringLiteral("edKuupA"))->setText(QStringLiteral("10.10.2026"));
        typeAndEnter(child<zq::db::TEditBtn>(l, QStringLiteral("edIsikKlassifFilt")),
                     QStringLiteral("maasik"));
        EXPECT_EQ(rows(), QStringList{QStringLiteral("HL-2026-1010")});
        l.close();
        // From here l refers to a destroyed window; the inner block keeps it from being used
        // further down.
        list.reset();
    }
    // The dataset belongs to palk and would still hold the filtered rows. Once it is closed, the
    // single row found below shows that the new window applied the filter itself.
    palk->quHaigusLehed().close();
    TfmHaigusLehed& again = avaList();
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("maasik"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edKuupA"))->text(),
              QStringLiteral("10.10.2026"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("HL-2026-1010")});
}

// The button follows the current certificate: a sick leave handed over and
// to be compensated allows it, a care certificate does not.
TEST_F(HaigusLehedTest, TheBenefitButtonFollowsTheCurrentCertificate) {
    TfmHaigusLehed& l = avaList();
    naviga(l, QStringLiteral("HL-2026-1010"));
    EXPECT_TRUE(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit"))->isEnabled());
    naviga(l, QStringLiteral("HL-JYRI"));
    EXPECT_FALSE(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit"))->isEnabled());
    // Clicked anyway (as the menu's shortcut would): the reason is shown.
    l.btArvutaHaigusHyvitClick();
    // Stops here on an empty list, on which last() must not be called.
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(
        dialogs.Messages().last().startsWith(QStringLiteral("Hüvitist saab arvutada ainult haiguslehele")))
        << dialogs.Messages().last().toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The command on the current row: the date asked, the dialog confirmed, the
// card's number stored in the certificate; the second press offers the card.
TEST_F(HaigusLehedTest, TheBenefitCommandMakesTheCardOnceAndThenOffersIt) {
    // The payment dialog confirms, keeping what it was told.
    struct KinnitavMaksmine : zq::payroll::THaigusHyvitiseMaksmine {
        // Stays empty until the dialog is asked, which is how the second press is shown not to
        // reach it.
        QString jutt;
        bool kinnitaMaksmine(const QString& tekst) override {
            jutt = tekst;
            // Returning true lets the command go on and make the card.
            return true;
        }
    } maksmine;
    TfmHaigusLehed& l = avaList(&maksmine);
    // Holds the id passed to the callback below when a card is to be opened; 0 means that none
    // was.
    int avatud = 0;
    const TTestKaardiAknad kaardiAknad(*palk, [&](int id) { avatud = id; });
    QString& jutt = maksmine.jutt;
    naviga(l, QStringLiteral("HL-2026-1010"));
    // The answer must be in place before the click, since the whole command, with its question
    // about the date, runs inside it.
    dialogs.answerInput(QStringLiteral("01.12.2026"), QStringLiteral("Mis kuupäeva seisuga arvutada?"));
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit")), Qt::LeftButton);
    // The text put to the dialog also takes in the earlier certificate, HL-2026-1005, with its own
    // days.
    EXPECT_TRUE(jutt.contains(QStringLiteral("eelmine haigusleht 05.10.2026 - 09.10.2026")))
        << jutt.toStdString();
    const int nr = palk->quHaigusLehed().value(QStringLiteral("HL_PALGA_AK_NR")).toInt();
    ASSERT_GT(nr, 0) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_GT(avatud, 0);
    // Reads the number back from the database, so it is known to be saved and not just set in the
    // list's row.
    EXPECT_EQ(
        value(QStringLiteral("SELECT HL_PALGA_AK_NR FROM HAIGUSLEHED WHERE HL_NR = 'HL-2026-1010'")).toInt(),
        nr);
    EXPECT_EQ(palk->haigusHyvitiseMaksmine(), nullptr) << "the window's dialog is for its command only";

    // A double click on the card number opens the card; elsewhere nothing.
    const int kaardiId =
        value(QStringLiteral("SELECT MAX(PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = :N"),
              {{QStringLiteral("N"), nr}})
            .toInt();
    zq::db::DataSet& lehed = palk->quHaigusLehed();
    EXPECT_EQ(lehed.fieldByName(QStringLiteral("HL_PALGA_AK_NR")).displayText(), QString::number(nr))
        << "the number shows while its card exists";
    for (const char* veerg : {"HL_NR", "HL_PALGA_AK_NR"}) {
        // Cleared for each cell, so that an id from an earlier opening cannot pass for this double
        // click.
        avatud = 0;
        // Stays on the grid's current row and finds the column by its field, so the test does not
        // depend on the order of the columns.
        const QModelIndex cell = l.GridModel()->index(
            zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->currentIndex().row(),
            l.GridModel()->columnOf(lehed.findField(QLatin1String(veerg))));
        ASSERT_TRUE(cell.isValid()) << veerg;
        // Scrolled into view first: visualRect gives viewport coordinates, and a click at a point
        // outside the viewport would miss the cell.
        zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->scrollTo(cell);
        zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->setCurrentIndex(cell);
        const QPoint at =
            zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->visualRect(cell).center();
        ASSERT_TRUE(
            zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->viewport()->rect().contains(at))
            << veerg;
        // A real double click: a click, then the second press.
        QTest::mouseClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->viewport(),
                          Qt::LeftButton, {}, at);
        QTest::mouseDClick(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->viewport(),
                           Qt::LeftButton, {}, at);
        // The callback is given the card's id, not its number, so the value expected is kaardiId
        // and not nr.
        EXPECT_EQ(avatud, std::string(veerg) == "HL_PALGA_AK_NR" ? kaardiId : 0) << veerg;
        // The number's cell is not typed into; the other cell's editor is
        // given up again.
        if (QWidget* editor = QApplication::focusWidget();
            editor && editor != zq::test::child<QTableView>(l, QStringLiteral("DBGrid1")))
            QTest::keyClick(editor, Qt::Key_Escape);
        // Escape closes only the cell's editor, while the row itself may still be in edit.
        // Cancelling ends that, so the next double click starts from an unedited row.
        if (lehed.isEditing())
            QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btCancel")), Qt::LeftButton);
        EXPECT_FALSE(lehed.isEditing());
    }

    avatud = 0;
    jutt.clear();
    // Ok to this question opens the card already made, so the same id must arrive again while the
    // payment dialog is not asked.
    dialogs.Answer(zq::util::DialogAnswer::Ok,
                   QStringLiteral("Haigushüvitise tasuarvestuskaart on juba koostatud."));
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit")), Qt::LeftButton);
    EXPECT_TRUE(jutt.isEmpty()) << "nothing is computed again";
    EXPECT_EQ(avatud,
              value(QStringLiteral("SELECT MAX(PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .toInt());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A certificate typed in the grid: the person picked (as the look-up writes
// the card), the place in a chain from its pick list, saved with its person;
// its first release period then gives it its days.
TEST_F(HaigusLehedTest, ACertificateTypedInTheGrid) {
    TfmHaigusLehed& l = avaList();
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btLisa")), Qt::LeftButton);
    zq::db::QueryDataSet& ds = palk->quHaigusLehed();
    ASSERT_TRUE(ds.isEditing());
    // Only the card number is set. The person behind it, ISIK_ID, has to be filled in by the
    // program, which the joined query after saving confirms.
    ds.setValue(QStringLiteral("I_K_ID"), 2);
    ds.setValue(QStringLiteral("HL_LIIK"), QStringLiteral("HAIGUS"));
    ds.setValue(QStringLiteral("HL_NR"), QStringLiteral("HL-UUS"));
    // The grid column is found by its field; the next assertion stops the test if the grid does
    // not show it.
    const int veerg = l.GridModel()->columnOf(ds.findField(QStringLiteral("ESMANE_JARG")));
    ASSERT_GE(veerg, 0);
    zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->setFocus();
    zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(l.GridModel()->index(
            zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->currentIndex().row(), veerg));
    // F2 is the list's "edit the row"; the cell's editor opens as a click
    // into the cell opens it.
    zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))
        ->edit(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->currentIndex());
    // indexWidget returns the editor just opened on the cell, and the cast confirms that this
    // column offers a pick list.
    auto* combo = qobject_cast<QComboBox*>(
        zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))
            ->indexWidget(zq::test::child<QTableView>(l, QStringLiteral("DBGrid1"))->currentIndex()));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Esmane"));
    // One step down from "Esmane" chooses the next entry, which is stored as 1.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    // Pending events are handled first, because the editor may pass its value on through the event
    // loop after Return.
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.value(QStringLiteral("ESMANE_JARG")).toInt(), 1);
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btSalvesta")), Qt::LeftButton);
    EXPECT_FALSE(ds.isEditing()) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(
        value(QStringLiteral("SELECT H.ESMANE_JARG FROM HAIGUSLEHED H JOIN ISIKUTE_POHI P ON P.ISIK_ID = "
                             "H.ISIK_ID WHERE H.HL_NR = 'HL-UUS' AND P.I_K_ID = 2"))
            .toInt(),
        1);
    // Its release period below: the certificate's days follow it.
    zq::db::QueryDataSet& read = palk->quHLRead();
    // No HL_ID is set here: the period belongs to the current certificate, so HL-UUS has to be the
    // current row when it is added.
    read.append();
    read.setValue(QStringLiteral("HL_RIDA_ALGUS"), QDate(2026, 12, 14));
    read.setValue(QStringLiteral("HL_RIDA_LOPP"), QDate(2026, 12, 18));
    EXPECT_TRUE(zq::test::child<QPushButton>(l, QStringLiteral("btSalvesta"))->isEnabled())
        << "the save button follows the release periods' edit";
    QTest::mouseClick(zq::test::child<QPushButton>(l, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // Saving the period must leave the cursor on HL-UUS, or the next two values would be read from
    // another certificate.
    EXPECT_EQ(ds.value(QStringLiteral("HL_NR")).toString().trimmed(), QStringLiteral("HL-UUS"));
    // Both end days count: 14 to 18 December is 18 - 14 + 1 = 5 days.
    EXPECT_EQ(ds.value(QStringLiteral("HL_PAEVADE_ARV")).toInt(), 5);
    EXPECT_EQ(ds.value(QStringLiteral("HL_ALGUS")).toDate(), QDate(2026, 12, 14));
    // The suspension is reached through the period's HL_RIDA_ID, so one that merely starts on the
    // same day does not count.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED P JOIN HAIGUSLEHE_READ R ON R.HL_RIDA_ID = "
                             "P.HL_RIDA_ID JOIN HAIGUSLEHED H ON H.HL_ID = R.HL_ID WHERE H.HL_NR = 'HL-UUS' "
                             "AND P.TL_PEAT_ALGUS = '2026-12-14'")),
        1)
        << "the release period suspends the contract";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A certificate typed without release periods has no days: it is refused
// with the day-count message and nothing is asked.
TEST_F(HaigusLehedTest, ACertificateWithoutReleasePeriodsIsRefused) {
    // In kind and flags this is a certificate that allows the benefit; it just has no rows in
    // HAIGUSLEHE_READ. It is inserted before the list opens, so the first query finds it.
    exec({QStringLiteral(
        "INSERT INTO HAIGUSLEHED (HL_ID, ISIK_ID, HL_LIIK, HL_NR, ESMANE_JARG, HL_TA_ESITATUD, "
        "HL_TA_ESITATUD_KUUP, HL_MAKSTA_HAIGUSHYV) SELECT 902, ISIK_ID, 'HAIGUS', 'HL-TYHI', 0, "
        "1, '2026-11-20', 1 FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    TfmHaigusLehed& l = avaList();
    naviga(l, QStringLiteral("HL-TYHI"));
    // The button does not look at the release periods, so it is enabled, and the refusal comes
    // from the command itself.
    EXPECT_TRUE(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit"))->isEnabled());
    QTest::mouseClick(child<QPushButton>(l, QStringLiteral("btArvutaHaigusHyvit")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Sobimatu töölt vabastuse päevade arv"));
    // The day count is checked before the date is asked, so no question may have appeared.
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
