/*
 * Drives the payment-file window through its real widgets and checks the outcome in the window's
 * datasets, in the database and in a written file. A shared fixture logs in to the demo company,
 * installs scripted answers for message boxes and opens the window; tests that need look-ups
 * replace that window with one given a broker. Widgets are reached by object name and clicked, or
 * have their signals emitted by hand. Modal dialogs block the call that opens them, so their
 * answer or driver has to be prepared before the click. Fake report and picker classes log how
 * they were called, so the tests can compare both arguments and order.
 */
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/date_text.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/payments_ui/fmmaksefailikoostamineuus.h"
#include "finance/statements/dmdebkreddrag.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TfmMakseFailiKoostamineUus;
using zq::util::DialogAnswer;

// A payables report as the window sees it: what it was asked to refresh.
class Aruanne : public zq::finance::DebtsPaymentRefresh {
public:
    // Both refresh methods append to the same list, so a test sees their order as well as their
    // arguments. The flag is logged as 1 or 0, which makes a call for all rows without a partner
    // read "arved 1 0". The third argument is not logged, so no test here can notice a change in
    // it.
    void UuendaArveteMaksmisel(bool allRows, int partId, const QString&) override {
        kutsed << QStringLiteral("arved %1 %2").arg(allRows).arg(partId);
    }
    void UuendaPartneriMaksmisel(bool allRows, int partId, const QString&) override {
        kutsed << QStringLiteral("partner %1 %2").arg(allRows).arg(partId);
    }
    QStringList kutsed;
};

// The window over the demo company's payment orders (one group in every
// state), every state shown.
class MakseFailiAken : public MainDataTest {
protected:
    // The order matters: the dialog scope comes before the login and the window, so scripted
    // dialogs are in place for both, and the window needs the logged-in data module with its
    // company open. If the login assertion fails, SetUp stops, w stays null and the test body is
    // not run, while TearDown still copes because deleting null does nothing.
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        w = new TfmMakseFailiKoostamineUus(zq());
        // click() toggles, so this shows the two hidden states because both boxes start unchecked.
        // A test that builds its own window has to repeat these clicks when it needs groups in
        // those states.
        for (const char* name : {"cbNaitaTehtud", "cbNaitaTyhistatud"})
            nupp<QCheckBox>(name)->click();
    }
    void TearDown() override {
        // Things go in the reverse order of SetUp: the window holds a reference to the data
        // module, so it must be deleted before the module is reset. w is a raw pointer because
        // some tests delete the window and put another in its place; whatever it points to at the
        // end is deleted here.
        delete w;
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // The cast is unchecked and holds because SetUp fills dm with exactly this type. It can be
    // used once SetUp has created the module.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    // Finds a widget of the current window by its object name, as a push button unless another
    // type is given. Renaming a widget in the form breaks these look-ups at run time, not at
    // compile time.
    template <class W = QPushButton> W* nupp(const char* name) {
        return child<W>(w, QString::fromLatin1(name));
    }
    zq::db::QueryDataSet& grupid() { return w->moodul().quMaksedPais(); }
    // Moves the window's cursor to a group in this state, and the payments and buttons the tests
    // look at next follow that cursor. It gives false when no shown group has the state, which
    // also happens when its check box hides it.
    bool leiaGrupp(int seisund) { return grupid().locate(QStringLiteral("MAKSE_SEISUND"), seisund); }
    // Queries the company database directly, so a test can check what was stored and not just what
    // the window's datasets hold.
    QVariant db(const QString& sql) { return selectAsOwner(sysFirma, sql); }

    zq::util::ScriptedUserDialogs dialogs;
    TfmMakseFailiKoostamineUus* w = nullptr;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

// Finds the column by the dataset's field name, not by caption or a fixed position, so reordering
// or retitling columns does not disturb the tests. For an unknown field it returns -1, from which
// the model makes an invalid index.
int veerg(QTableView* grid, const char* field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
            QLatin1String(field))
            return c;
    return -1;
}

// The payments grid edits only its own columns: a coded column from its
// pick list, the others not at all and painted with the button face unless
// they are looked up; the partner filter picks through the broker, the
// default value date from the calendar.
TEST_F(MakseFailiAken, PaymentCellsAndFiltersPickTheirValues) {
    // Two pickers are registered with separate logs because the partner filter and the name cell
    // may ask for different kinds of look-up. Each returns the key "3" as its result and passes
    // the name back through the request, so the test can tell which of the two ends up where.
    zq::lookup::TdmOtsija otsija(zq());
    QStringList asked;
    otsija.setPicker(QStringLiteral("PickPartnerFin"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked << r.searchText;
        r.name = QStringLiteral("Saare Kala OÜ");
        return QStringLiteral("3");
    });
    QStringList askedCells;
    otsija.setPicker(QStringLiteral("PickPartner"), [&](zq::ui::LookupRequest& r, const QString&) {
        askedCells << r.searchText;
        r.name = QStringLiteral("Saare Kala OÜ");
        return QStringLiteral("3");
    });
    // The fixture's window was built without a broker, so it is replaced by one that has it. The
    // new window starts with the two state boxes off again.
    delete w;
    w = new TfmMakseFailiKoostamineUus(zq(), nullptr, &otsija);
    for (const char* name : {"cbNaitaTehtud", "cbNaitaTyhistatud"})
        nupp<QCheckBox>(name)->click();
    ASSERT_TRUE(leiaGrupp(-1));
    auto* grid = nupp<QTableView>("MaksedDBGrid");
    ASSERT_GT(grid->model()->rowCount(), 0);
    zq::db::QueryDataSet& maksed = w->moodul().quMaksed();
    // The rest of the test counts on the first payment having this payee type, so a change in the
    // demo data stops it here with a clear message.
    ASSERT_EQ(maksed.value(QStringLiteral("SAAJA_ISIKU_TYYP")).toInt(), 1);

    const QModelIndex tyyp = grid->model()->index(0, veerg(grid, "MAKSETYYP"));
    grid->setCurrentIndex(tyyp);
    grid->edit(tyyp);
    auto* combo = grid->findChild<QComboBox*>(QStringLiteral("cbCellMAKSETYYP"));
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Tavaline"), QStringLiteral("Kiir"), QStringLiteral("Ekspress")}));
    // Emitting the two signals stands in for the user leaving the cell: commitData carries the
    // editor's value to the model and closeEditor ends the editing. The list position is not the
    // stored code: "Kiir" is at index 1 and is stored as 2.
    combo->setCurrentIndex(1);
    Q_EMIT grid->itemDelegate()->commitData(combo);
    Q_EMIT grid->itemDelegate()->closeEditor(combo);
    EXPECT_EQ(maksed.value(QStringLiteral("MAKSETYYP")).toInt(), 2);
    EXPECT_EQ(TfmMakseFailiKoostamineUus::MaksedPickList(QStringLiteral("MAKSE_PANGAKULUD")),
              (QStringList{QStringLiteral("Kahasse"), QStringLiteral("Maksja"), QStringLiteral("Saaja")}));

    auto* model = static_cast<zq::db::DataSetModel*>(grid->model());
    // For each field, whether edit() opens an editor and whether the cell is painted grey. The two
    // are checked separately because painting and editing are decided in different places, though
    // in these rows a cell is grey exactly when it has no editor.
    struct Lahter {
        const char* field;
        bool editor, hall;
    } lahtrid[] = {
        {"SUMMA", false, true},       // computed from the documents
        {"VM_DOK_NR", false, true},   // given by the file
        {"PART_NIMI", true, false},   // a partner's name is looked up: the cell button
        {"VIITENUMBER", true, false}, // typed here
        {"MAKSE_SELGITUS", true, false},
    };
    for (const Lahter& l : lahtrid) {
        SCOPED_TRACE(l.field);
        const QModelIndex cell = model->index(0, veerg(grid, l.field));
        ASSERT_TRUE(cell.isValid());
        EXPECT_EQ(TfmMakseFailiKoostamineUus::MaksedLahterHall(w->moodul(), *model, cell), l.hall);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // indexWidget also returns an open delegate editor, so null here means that edit() was
        // refused. An editor that did open is closed before the next cell is tried.
        QWidget* editor = grid->indexWidget(cell);
        EXPECT_EQ(editor != nullptr, l.editor);
        if (editor)
            Q_EMIT grid->itemDelegate()->closeEditor(editor);
    }

    auto* partner = nupp<zq::db::TEditBtn>("edPartnerFilt");
    // The typed text is what the look-up searches for; afterwards the edit holds the partner's key
    // and the tooltip holds the name.
    partner->setText(QStringLiteral("Saare"));
    Q_EMIT partner->btnClick();
    EXPECT_EQ(partner->text(), QStringLiteral("3"));
    EXPECT_EQ(partner->toolTip(), QStringLiteral("Saare Kala OÜ"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Saare")});

    // The looked-up name's cell button picks through the broker.
    asked.clear();
    const QModelIndex nimi = model->index(0, veerg(grid, "PART_NIMI"));
    grid->setCurrentIndex(nimi);
    grid->edit(nimi);
    auto* cellButton = grid->findChild<zq::db::TEditBtn*>(QStringLiteral("edCellPART_NIMI"));
    ASSERT_NE(cellButton, nullptr);
    // The cell shows the name, but the choice has to reach the row's PART_ID. The check adds up
    // both logs, so it accepts either picker as long as exactly one look-up was made.
    Q_EMIT cellButton->btnClick();
    EXPECT_EQ(asked.size() + askedCells.size(), 1) << "one look-up of the partner kind";
    EXPECT_EQ(maksed.value(QStringLiteral("PART_ID")).toInt(), 3);

    auto* paev = nupp<zq::db::TEditBtn>("edMakseVaartusPaev");
    // With the date cleared, the calendar opens on today; Right moves one day on and Return
    // accepts, which gives tomorrow. The driver must exist before btnClick, because that call does
    // not return until the dialog closes.
    paev->clear();
    {
        ModalDriver driver([](QWidget* d) {
            if (auto* calendar = qobject_cast<zq::ui::TdlgCalendar*>(d)) {
                QTest::keyClick(calendar, Qt::Key_Right);
                QTest::keyClick(calendar, Qt::Key_Return);
            }
        });
        Q_EMIT paev->btnClick();
    }
    EXPECT_EQ(paev->text(), zq::util::DateText(QDate::currentDate().addDays(1)));
    // Discards the edits still pending on the payment row, such as the partner picked above.
    maksed.cancel();
}

// What the invoice picker was shown with, and what it answers.
class ViitedAken : public zq::lookup::TViitedListWindow {
public:
    explicit ViitedAken(QStringList& log)
        : m_log(log) {}
    // Logs the typed text and the debt-buttons flag, then answers at once that the list of open
    // items is wanted. That answer leads on to the second fake window, so one pick leaves two log
    // lines.
    int Show(const zq::lookup::TViitedListArgs& args, QString&) override {
        m_log << QStringLiteral("viited '%1' %2").arg(args.typed).arg(args.debtButtons);
        return zq::lookup::kViideListKrVolg;
    }

private:
    QStringList& m_log;
};
class VolgadeAken : public zq::lookup::TAutoRefListWindow {
public:
    VolgadeAken(QStringList& log, QString arveId)
        : m_log(log)
        , m_arveId(std::move(arveId)) {}
    // The account number is logged merely as present or not, so the expected text does not depend
    // on the demo company's chart of accounts. An empty id stands for closing the window: it
    // returns 0 and leaves choice untouched.
    int Show(const zq::lookup::TAutoRefListArgs& args, zq::lookup::TAutoRefChoice& choice) override {
        m_log << QStringLiteral("võlad %1 %2 %3")
                     .arg(args.allkontoNr)
                     .arg(args.reaVal)
                     .arg(!args.kontoNr.isEmpty());
        if (m_arveId.isEmpty())
            return 0; // closed without a choice
        choice.arveId = m_arveId;
        return zq::lookup::kViideListOk;
    }

private:
    QStringList& m_log;
    QString m_arveId;
};

// The documents grid's invoice cell offers the open items of the payee's
// sub-account of the partners' group; the chosen reference is the row's and
// a cancel leaves it.
TEST_F(MakseFailiAken, TheInvoiceCellPicksFromThePayeesOpenItems) {
    zq::lookup::TdmOtsija otsija(zq());
    QStringList log;
    // Captured by reference and read each time a list window is made, so changing it between cases
    // is enough to change the next choice without building a new broker or window.
    QString answer;
    otsija.ViitedList = [&log](zq::db::Transaction&) { return std::make_unique<ViitedAken>(log); };
    otsija.AutoRefList = [&log, &answer](zq::db::Transaction&) {
        return std::make_unique<VolgadeAken>(log, answer);
    };
    delete w;
    w = new TfmMakseFailiKoostamineUus(zq(), nullptr, &otsija);
    for (const char* name : {"cbNaitaTehtud", "cbNaitaTyhistatud"})
        nupp<QCheckBox>(name)->click();
    ASSERT_TRUE(leiaGrupp(0));
    zq::db::QueryDataSet& maksed = w->moodul().quMaksed();
    ASSERT_TRUE(maksed.locate(QStringLiteral("MAKSED_EXP_ID"), 2));
    zq::db::QueryDataSet& detailid = w->moodul().quMakseDetailid();
    ASSERT_FALSE(detailid.isEmpty());
    auto* grid = nupp<QTableView>("MakseDetailidDBGrid");
    // Opens the invoice cell of the first document and presses its button. A missing button is
    // reported as false because a fatal gtest assertion cannot be used in a lambda that returns a
    // value; the caller asserts instead.
    const auto pick = [&] {
        const QModelIndex cell = grid->model()->index(0, veerg(grid, "ARVE_ID"));
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* button = grid->findChild<zq::db::TEditBtn*>(QStringLiteral("edCellARVE_ID"));
        if (!button)
            return false;
        Q_EMIT button->btnClick();
        return true;
    };
    // The order counts, since both cases use the same row: the cancel runs while the row has no
    // invoice, which reads as 0, and the pick then sets it to 1. In the opposite order the cancel
    // would leave 1.
    struct Case {
        const char* name;
        QString answer;
        int arveId; // the row's afterwards
    } cases[] = {
        {"cancelled", QString(), 0},
        {"an open item taken", QStringLiteral("1"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        answer = c.answer;
        ASSERT_TRUE(pick());
        // Põhjala Puit OÜ has sub-account 1 of the partners' group; the
        // payment is in euros.
        EXPECT_EQ(log, (QStringList{QStringLiteral("viited '' 1"), QStringLiteral("võlad 1 EUR 1")}));
        EXPECT_EQ(detailid.value(QStringLiteral("ARVE_ID")).toInt(), c.arveId);
        // The row must not be left in edit mode, neither after a cancel nor after a choice.
        EXPECT_FALSE(detailid.isEditing());
    }
}

// One row per group state: the confirm button's caption followed by the enabled state of the other
// five group buttons, in the order of the checks below. An empty caption means that the button is
// disabled and its text is not compared.
struct NupudCase {
    int seisund;
    const char* kinnita; // caption; "" disabled
    bool maha, koosta, maksame, eiMaksa, ootele;
};

TEST_F(MakseFailiAken, TheGroupButtonsFollowTheGroupsState) {
    const NupudCase cases[] = {
        {2, "Märgi töös", true, false, false, false, false},
        {1, "Märgi tehtuks", true, false, false, false, false},
        {0, "", false, true, false, true, true},
        {-1, "", false, false, true, true, false},
        {-2, "", false, false, true, false, true},
    };
    // For state 0, for example, confirming and unconfirming are off, writing the file is on,
    // "maksame" is off, and "eiMaksa" and "ootele" are on. The same flags serve for the
    // single-payment buttons, which works because the payment the cursor lands on shares its
    // group's state.
    for (const NupudCase& c : cases) {
        SCOPED_TRACE(c.seisund);
        ASSERT_TRUE(leiaGrupp(c.seisund));
        EXPECT_EQ(nupp("btKinnita")->isEnabled(), *c.kinnita != 0);
        if (*c.kinnita) {
            EXPECT_EQ(nupp("btKinnita")->text(), QString::fromUtf8(c.kinnita));
        }
        EXPECT_EQ(nupp("btKinnitusMaha")->isEnabled(), c.maha);
        EXPECT_EQ(nupp("btKoostaMakseFail")->isEnabled(), c.koosta);
        EXPECT_EQ(nupp("btSetMaksameKoik")->isEnabled(), c.maksame);
        EXPECT_EQ(nupp("btSetEiMaksaKoik")->isEnabled(), c.eiMaksa);
        EXPECT_EQ(nupp("btSetOtsustamataKoik")->isEnabled(), c.ootele);
        // The payment buttons follow the payment, here of the same state.
        EXPECT_EQ(nupp("btKoostaMakseFailYksRida")->isEnabled(), c.koosta);
        EXPECT_EQ(nupp("btRidaSetMaksame")->isEnabled(), c.maksame);
        EXPECT_EQ(nupp("btRidaSetEiMaksa")->isEnabled(), c.eiMaksa);
        EXPECT_EQ(nupp("btRidaSetOtsustamata")->isEnabled(), c.ootele);
    }
    // With no groups shown every group button is off.
    for (const char* name : {"cbNaitaTehtud", "cbNaitaTyhistatud", "cbNaitaMakseToos", "cbNaitaOtsusTegemata",
                             "cbNaitaMaksmata"})
        nupp<QCheckBox>(name)->click();
    // Each of the five boxes is clicked once. SetUp had turned the first two on and the other
    // three start on, so all end up off and the list is empty.
    EXPECT_TRUE(grupid().isEmpty());
    for (const char* name : {"btKinnita", "btKinnitusMaha", "btKoostaMakseFail", "btSetMaksameKoik",
                             "btSetEiMaksaKoik", "btSetOtsustamataKoik", "btKoostaMakseFailYksRida"})
        EXPECT_FALSE(nupp(name)->isEnabled()) << name;
}

TEST_F(MakseFailiAken, APaidGroupGoesBackToWorkWithoutAQuestionAndAWrittenOneIsAskedFirst) {
    ASSERT_TRUE(leiaGrupp(2));
    // The key is kept because the state will not identify the group later: after the click it is
    // in state 1, where the demo already has another group.
    const QVariant sess = grupid().value(QStringLiteral("MAKSED_EXP_SESS_ID"));
    nupp("btKinnita")->click();
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP_SESS WHERE MAKSED_EXP_SESS_ID = %1")
                     .arg(sess.toInt()))
                  .toInt(),
              1);
    // Now in work: marking it done asks, and Cancel leaves it.
    ASSERT_TRUE(grupid().locate(QStringLiteral("MAKSED_EXP_SESS_ID"), sess));
    EXPECT_EQ(nupp("btKinnita")->text(), QStringLiteral("Märgi tehtuks"));
    // The answer is registered before the click because the question is asked and answered inside
    // it. The text is the part of the question that this answer belongs to.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas soovite sellegipoolest käsitsi märkida?"));
    nupp("btKinnita")->click();
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP_SESS WHERE MAKSED_EXP_SESS_ID = %1")
                     .arg(sess.toInt()))
                  .toInt(),
              1);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("NB! Tehtuks märgitud makseid"));
    nupp("btKinnita")->click();
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP_SESS WHERE MAKSED_EXP_SESS_ID = %1")
                     .arg(sess.toInt()))
                  .toInt(),
              2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The steps form a chain, each starting from what the last one left. Separate invoices and
// separate value dates exclude each other, and separate value dates need the derived date. So
// turning "eraldi" on clears "arved" and turns "tuleta" on, while turning "tuleta" off takes
// "eraldi" with it. The module's TuletaVaartusPaev has to follow its check box even when another
// box changed it.
TEST_F(MakseFailiAken, TheOptionsKeepEachOtherConsistent) {
    auto* arved = nupp<QCheckBox>("cbArvedEraldi");
    auto* eraldi = nupp<QCheckBox>("cbMakseVaartusPaevadEraldi");
    auto* tuleta = nupp<QCheckBox>("cbMakseKuupVaartusPaevaks");
    EXPECT_TRUE(eraldi->isChecked());
    EXPECT_TRUE(tuleta->isChecked());
    arved->click();
    EXPECT_FALSE(eraldi->isChecked());
    tuleta->click();
    EXPECT_FALSE(w->moodul().TuletaVaartusPaev);
    eraldi->click();
    EXPECT_FALSE(arved->isChecked());
    EXPECT_TRUE(tuleta->isChecked());
    EXPECT_TRUE(w->moodul().TuletaVaartusPaev);
    tuleta->click();
    EXPECT_FALSE(eraldi->isChecked());
    // An empty value date is 0 for the file and today for adding payments.
    EXPECT_FALSE(w->GetMakseKuupaev(false).isValid());
    EXPECT_EQ(w->GetMakseKuupaev(true), QDate::currentDate());
}

// The three check boxes come back as they were left; a filter edit of text
// that is no whole number refuses the filter and keeps the groups shown.
TEST_F(MakseFailiAken, TheOptionsAreSavedAndABadFilterIsRefused) {
    // This click also clears the separate value dates box, so the third box is expected off below
    // though it was never clicked itself. The old window is closed and deleted before the new one
    // is built, so the new one can take its options from what was saved.
    nupp<QCheckBox>("cbArvedEraldi")->click();
    nupp<QCheckBox>("cbMakseKuupVaartusPaevaks")->click();
    w->close();
    delete w;
    w = new TfmMakseFailiKoostamineUus(zq());
    EXPECT_TRUE(nupp<QCheckBox>("cbArvedEraldi")->isChecked());
    EXPECT_FALSE(nupp<QCheckBox>("cbMakseKuupVaartusPaevaks")->isChecked());
    EXPECT_FALSE(nupp<QCheckBox>("cbMakseVaartusPaevadEraldi")->isChecked());
    EXPECT_FALSE(w->moodul().TuletaVaartusPaev);
    const int grupe = grupid().recordCount();
    // "x1" is refused with one message and the list stays as it was. "999999" is a proper number
    // that matches no partner, so the filter is applied and empties the list. Together they tell a
    // refused filter from one that finds nothing.
    child<QLineEdit>(w, QStringLiteral("edPartnerFilt"))->setText(QStringLiteral("x1"));
    nupp("btOtsi")->click();
    EXPECT_EQ(grupid().recordCount(), grupe);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    child<QLineEdit>(w, QStringLiteral("edPartnerFilt"))->setText(QStringLiteral("999999"));
    nupp("btOtsi")->click();
    EXPECT_TRUE(grupid().isEmpty());
    // The options were saved in this file; removing it keeps them from outliving the test, since
    // other tests count on the defaults.
    QFile::remove(zq().GetFirmaIniFileName());
}

// Builds a drop of documents for partner 1 in euros, due in five days, from pairs of number and
// debt. Invoice ids start at 8000 on each call, so {"T1", "120"}, {"T2", "30.50"} get 8000 and
// 8001. A second call reuses the same ids, which lets a test drop the same document again with
// another debt.
zq::finance::DebtsDragData veod(std::initializer_list<std::pair<const char*, const char*>> rows) {
    zq::finance::DebtsDragData d;
    int arve = 8000;
    for (const auto& [nr, volg] : rows) {
        zq::finance::DebtsDragRow r;
        r.partId = 1;
        r.valKood = QStringLiteral("EUR");
        r.arveId = arve++;
        r.dokTegNr = QString::fromLatin1(nr);
        r.resKuup = QDate::currentDate().addDays(5);
        r.dokVolg = Decimal::fromString(QString::fromLatin1(volg));
        r.selgitus = QStringLiteral("Arve ") + r.dokTegNr;
        d.rows << r;
    }
    return d;
}

TEST_F(MakseFailiAken, DroppedPayablesBecomeAPaymentAndTheReportIsRefreshed) {
    // Emptying the table lets the checks below add up all payments without a filter. The window is
    // then refreshed so that it does not go on showing the deleted ones.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
    nupp("btVarskenda")->click();
    Aruanne aruanne;
    // The negative row is a prepayment, which is added after a question naming its description,
    // "Arve KR". With it accepted, the single payment is 120 + 30.50 - 20 = 130.50.
    zq::finance::DebtsDragData d = veod({{"T1", "120"}, {"T2", "30.50"}, {"KR", "-20"}});
    d.wholePartners = true;
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Lisame ettemaksudokumendi 'Arve KR' ?"));
    EXPECT_TRUE(w->LisaAruandest(d, &aruanne));
    EXPECT_EQ(db(QStringLiteral("SELECT SUM(SUMMA) || ' ' || COUNT(*) FROM MAKSED_EXP")).toString(),
              QStringLiteral("130.50 1"));
    EXPECT_EQ(aruanne.kutsed, (QStringList{QStringLiteral("arved 1 0"), QStringLiteral("partner 1 0")}));
    // The grid stands on the new payment, which can be written.
    EXPECT_EQ(grupid().value(QStringLiteral("MAKSE_SEISUND")).toInt(), 0);
    EXPECT_TRUE(nupp("btKoostaMakseFail")->isEnabled());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A drop from a report grouped by contract splits the payments by contract;
// from one that is not, the partner's documents go in one payment.
TEST_F(MakseFailiAken, ADropGroupedByContractSplitsThePaymentsByContract) {
    // The smallest and largest ids give two different contracts without fixing their values. A is
    // the lower one, which the ordering by LEPING_ID below relies on.
    const int lepingA = db(QStringLiteral("SELECT MIN(LEPING_ID) FROM LEPING")).toInt();
    const int lepingB = db(QStringLiteral("SELECT MAX(LEPING_ID) FROM LEPING")).toInt();
    ASSERT_NE(lepingA, lepingB) << "the demo has two contracts";
    struct Case {
        bool lepingudEraldi;
        const char* maksed; // payments by contract: sum and count
    };
    // The two texts have different shapes. Without splitting it is the sum and the count, 100 + 20
    // + 50 = 170 in 1 payment; with splitting it is the sums themselves, 100 + 20 = 120 for
    // contract A and 50 for B.
    const Case cases[] = {{false, "170.00 1"}, {true, "120.00 50.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lepingudEraldi);
        // Each case starts with no payments, because veod gives the same invoice ids again and
        // documents already in orders would bring up a question.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
        nupp("btVarskenda")->click();
        Aruanne aruanne;
        zq::finance::DebtsDragData d = veod({{"L1", "100"}, {"L2", "20"}, {"L3", "50"}});
        d.rows[0].lepingId = lepingA;
        d.rows[1].lepingId = lepingA;
        d.rows[2].lepingId = lepingB;
        d.wholePartners = true;
        d.lepingudEraldi = c.lepingudEraldi;
        EXPECT_TRUE(w->LisaAruandest(d, &aruanne));
        const QString maksed =
            c.lepingudEraldi
                ? db(QStringLiteral("SELECT LIST(SUMMA, ' ') FROM (SELECT SUMMA FROM MAKSED_EXP "
                                    "ORDER BY LEPING_ID)"))
                      .toString()
                : db(QStringLiteral("SELECT SUM(SUMMA) || ' ' || COUNT(*) FROM MAKSED_EXP")).toString();
        EXPECT_EQ(maksed, QString::fromLatin1(c.maksed));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A document dropped with its debt by account (the unpaid-invoices report's
// breakdown) is paid by those accounts.
TEST_F(MakseFailiAken, ADroppedBreakdownIsPaidByItsAccounts) {
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
    nupp("btVarskenda")->click();
    Aruanne aruanne;
    zq::finance::DebtsDragData d = veod({{"J1", "100"}});
    // The two parts, 60 and 40, add up to the document's debt of 100.
    for (const auto& [konto, summa] : {std::pair{"4000", "60"}, std::pair{"4010", "40"}}) {
        zq::finance::DebtsDragKonto k;
        k.kontoNr = QString::fromLatin1(konto);
        k.dokVolg = Decimal::fromString(QString::fromLatin1(summa));
        d.rows[0].kontod << k;
    }
    EXPECT_TRUE(w->LisaAruandest(d, &aruanne));
    // The split is checked in two places: one detail row per account with its own amount, and the
    // joined account list on the document row.
    EXPECT_EQ(
        db(QStringLiteral("SELECT LIST(TRIM(KONTO_NR) || '=' || DOK_TASUDA, ' ') FROM (SELECT KONTO_NR, "
                          "DOK_TASUDA FROM MAKSED_EXP_DET_DET ORDER BY KONTO_NR)"))
            .toString(),
        QStringLiteral("4000=60.00 4010=40.00"));
    EXPECT_EQ(db(QStringLiteral("SELECT KONTO_NR_LIST FROM MAKSED_EXP_DET")).toString(),
              QStringLiteral("4000;4010"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A document already in orders for more than its debt: our dialog offers
// the missing amount or the whole debt; No leaves it out.
TEST_F(MakseFailiAken, ADocumentAlreadyInOrdersIsAskedAbout) {
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
    nupp("btVarskenda")->click();
    Aruanne aruanne;
    // Puts document 8000 in orders for 100; the drops in the loop bring the same id with a debt of
    // 80.
    ASSERT_TRUE(w->LisaAruandest(veod({{"T1", "100"}}), &aruanne));
    struct Case {
        QDialogButtonBox::StandardButton nupp;
        bool puuduv;
        const char* summad;
    };
    // The cases build on each other, as the table is not emptied between them: No leaves the
    // single 100, then Yes with the whole debt chosen adds 80 beside it.
    const Case cases[] = {{QDialogButtonBox::No, true, "100.00"},
                          {QDialogButtonBox::Yes, false, "100.00 80.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.nupp));
        QString tekst;
        // LisaAruandest blocks in the dialog, so the zero timer is set first and fires in the
        // dialog's own event loop. There it reads the text, picks the radio button and closes the
        // dialog. Captures by reference are fine because the call below runs within the lifetime
        // of these locals.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            tekst = child<QLabel>(dlg, QStringLiteral("lbTekst"))->text();
            child<QRadioButton>(dlg, c.puuduv ? QStringLiteral("rbPuuduv") : QStringLiteral("rbKogu"))
                ->setChecked(true);
            child<QDialogButtonBox>(dlg, QStringLiteral("nupud"))->button(c.nupp)->click();
        });
        // The debt fell to 80 while 100 is in orders.
        w->LisaAruandest(veod({{"T1", "80"}}), &aruanne);
        EXPECT_TRUE(tekst.startsWith(QStringLiteral("Vastav makse oleks juba nagu olemas (summas 100,00)")))
            << tekst.toStdString();
        // Ordering by the row id puts the document added last at the end of the list.
        const QString summad =
            db(QStringLiteral("SELECT LIST(DOK_TASUDA, ' ') FROM (SELECT DOK_TASUDA FROM MAKSED_EXP_DET "
                              "ORDER BY MAKSED_EXP_DET_ID)"))
                .toString();
        EXPECT_EQ(summad, QString::fromLatin1(c.summad));
    }
}

// A warning of the check answered No writes nothing and takes no pay-out
// number; answered Yes the group is written into a pain.001 file.
TEST_F(MakseFailiAken, AWarningAnsweredNoWritesNoFile) {
    // Partner 1, whom veod uses, gets an account number but no IBAN, which is what sets off the
    // warning. The generator is set to a known 41, so an unchanged value later proves that no
    // number was taken.
    execAsOwner(sysFirma,
                {QStringLiteral("DELETE FROM MAKSED_EXP"), QStringLiteral("DELETE FROM MAKSED_EXP_SESS"),
                 QStringLiteral("SET GENERATOR MK_EXP_VM_DOK_NR_GEN TO 41"),
                 QStringLiteral("UPDATE PART_PANGAKONTOD SET PKONTO_NR = IBAN, IBAN = NULL "
                                "WHERE PART_ID = 1")});
    // A domestic account without IBAN where IBAN is used but SEPA is not.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE RIIGID SET ON_SEPA = 0, ON_IBAN = 1 WHERE RIIGI_KOOD = 'EE'")});
    const QString dokKaust = folder.file(QStringLiteral("dokumendid"));
    // Points the company's documents folder into the test's own folder, so the payment file is
    // written there. The folder is not there yet, hence the question about creating it that is
    // answered further down.
    zq::util::TUTF8IniFile(zq().GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), dokKaust);
    nupp("btVarskenda")->click();
    Aruanne aruanne;
    ASSERT_TRUE(w->LisaAruandest(veod({{"T1", "64.20"}}), &aruanne));
    ASSERT_TRUE(nupp("btKoostaMakseFail")->isEnabled());
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Hoiatus:\r\nSaaja pangakonto IBAN määramata!"));
    nupp("btKoostaMakseFail")->click();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP_SESS")).toInt(), 0);
    // GEN_ID with a step of 0 reads the generator without advancing it, so the check does not use
    // up a number itself.
    EXPECT_EQ(db(QStringLiteral("SELECT GEN_ID(MK_EXP_VM_DOK_NR_GEN, 0) FROM RDB$DATABASE")).toInt(), 41);
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP")).toInt(), 0);
    // The warning must have No as its default, so that pressing Enter by habit writes nothing.
    EXPECT_EQ(dialogs.Recorded().last().defaultAnswer, DialogAnswer::No);
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // The second attempt needs three answers: Yes to the warning, the first document number, 42 as
    // the one after 41, and Ok to creating the folder.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Hoiatus:"));
    dialogs.answerInput(QStringLiteral("42"), QStringLiteral("esimese väljamaksedokumendi number"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kas soovite selle luua?"));
    nupp("btKoostaMakseFail")->click();
    // value() gives an empty string when there are no messages, so the match below then fails with
    // a report instead of reading outside the list. The part in quotes is the path of the file to
    // open.
    const QString teade = dialogs.Messages().value(dialogs.Messages().size() - 1);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Maksekorraldused \\(1 tk\\) salvestatud faili '([^']+)'"))
            .match(teade);
    ASSERT_TRUE(m.hasMatch()) << teade.toStdString();
    QFile f(m.captured(1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(painSchemaErrors(f.readAll()), QStringList());
    // Writing the file moves the payment from state 0 to 1, and the confirm button now offers to
    // mark it done.
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP")).toInt(), 1);
    EXPECT_EQ(nupp("btKinnita")->text(), QStringLiteral("Märgi tehtuks"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    QFile::remove(zq().GetFirmaIniFileName());
}

} // namespace
} // namespace zq::test
