/*
 * Drives the partner register window, its partner card and its pickers with simulated mouse and
 * key events, then checks the outcome in the grid and in the database. The fixture builds the
 * lookup module over the demo data and hands the windows one shared services set; the list, the
 * card and the checks all work on the dataset partners->quPartner(). A modal window holds up the
 * call that opens it, so its handler or dialog answer has to be queued before the click. Handlers
 * press OK or Cancel themselves, which lets the opening call return and the checks after it run.
 */
#include "core/db/dataset_hooks.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmpartnervana.h"
#include "registers/fmpartnlistfin.h"
#include "registers/register_list.h"
#include "registers/register_pickers_finance.h"
#include "registers/register_pickers_partner.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace zq::test {
namespace {

using zq::registers::TfmPartneridList;
using zq::registers::TfmPartnerVana;

// The finance program's modules over the demo company with the pickers the
// start-up installs. Demo partners: 1 PPUIT (customer, sub-account 1200/1),
// 2 LLOG (supplier, 2015/5), 3 SKALA (both, 1200/2), 4 KABI (supplier,
// 2015/6), 5 PEHIT (customer, 1200/3).
class PartneridListTest : public LaduMainDataTest {
protected:
    // The order matters: the base opens the database, then openLadu and openTingimused create the
    // modules whose raw pointers go into set.services. The installers come last, when every
    // pointer they are handed has been filled in. The services own nothing; the unique_ptrs keep
    // the modules alive.
    void SetUp() override {
        LaduMainDataTest::SetUp();
        openLadu();
        openTingimused();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        otsija->setPartnerData(partners.get());
        set.services.dmMainData = &zq();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        set.services.dmTingimused = tingimused.get();
        zq::registers::installFinanceRegisterPickers(*otsija, set.services);
        zq::registers::installPartnerPickers(*otsija, set.services);
    }
    // Pending steps go first, so that none of them can fire while the modules are being taken
    // down. otsija was built on zq() and holds a pointer to partners, so it is released before the
    // base cleans up; left to the member destructors it would outlive them.
    void TearDown() override {
        // A QPointer turns null once its timer has been destroyed elsewhere, and deleting null
        // does nothing, so steps that have run and steps that never ran are handled alike.
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        otsija.reset();
        LaduMainDataTest::TearDown();
    }
    // Queues a step for the next modal window and keeps its timer for TearDown. The call inside
    // must be qualified, because this member hides the free function of the same name. A window
    // passed as except is the one the step must not take, which is needed when a modal window is
    // already open and a second one is awaited.
    void whenModal(std::function<void(QWidget*)> step, QWidget* except = nullptr) {
        timers.push_back(zq::test::whenModal(std::move(step), except));
    }
    // Replaces the content of an edit as a user would: click for focus, select all, Delete, then
    // one key event per character. An empty text therefore just clears the edit.
    static void typeInto(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // The character travels as the event's text with Key_unknown, since letters such as õ or ä
        // cannot go through the plain char form of keyClick.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // Collects one field over all rows in dataset order, so comparing the result also checks the
    // sorting. A closed dataset gives the same empty list as a search without hits.
    static QStringList column(zq::ui::TfmListBaas& list, const QString& field = QStringLiteral("PART_ID")) {
        QStringList out;
        zq::db::DataSet* ds = list.GetDataSet();
        if (!ds || !ds->isActive())
            return out;
        // The walk moves the real cursor of the list under test. The position is noted here and
        // restored below by a relative move from wherever the loop ended; otherwise later checks
        // of the current row, or Down keys, would start from the wrong record.
        const int at = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(field).toString().trimmed();
        ds->moveBy(at - ds->recNo());
        return out;
    }
    // Opens the register without a modal loop, so the test goes on while it is shown.
    // AfterConstruction is a separate step that has to come between the constructor and show().
    // The list works in trBaasAndmed, and the caller owns it: dropping the pointer closes the
    // register.
    std::unique_ptr<TfmPartneridList> showList(int mode = zq::registers::kModeEditable) {
        auto list =
            std::make_unique<TfmPartneridList>(set.services, nullptr, &zq().trBaasAndmed(), false, mode);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return list;
    }
    // Reads the sub-account number a partner is linked to within one group. The tests below use
    // group 1, the default, for the partners' own link and group 2 for the supplier link, so one
    // partner can have a different number in each.
    int linked(int partId, int group = 1) {
        return value(
                   QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = :P AND AKG_ID = :G"),
                   {{QStringLiteral("P"), partId}, {QStringLiteral("G"), group}})
            .toInt();
    }
    // The card shown by the list: the steps, then OK.
    void whenCard(std::function<void(TfmPartnerVana&)> steps) {
        // The steps are captured by value because they run later, when whenCard has long returned.
        whenModal([this, steps](QWidget* w) {
            auto* card = qobject_cast<TfmPartnerVana*>(w);
            // A fatal assertion leaves only this lambda, not the test that queued it. The class
            // name in the message tells which window came up instead of the card.
            ASSERT_NE(card, nullptr) << (w ? w->metaObject()->className() : "none");
            steps(*card);
            QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
            // A card that refuses OK would keep its modal loop running and hang the test. The
            // failure is recorded together with the dialog messages, then Cancel lets the waiting
            // call return.
            if (card->isVisible()) {
                ADD_FAILURE() << "the card stayed open: " << dialogs.Messages().join(u'|').toStdString();
                QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
            }
        });
    }
    // Searches the sub-account picker for the number and chooses it.
    static void chooseAllkonto(QWidget* w, int nr) {
        auto* ak = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(ak, nullptr);
        // A name already standing in the picker would narrow the search as well, so it is removed
        // and the number alone decides.
        ak->findChild<QLineEdit*>(QStringLiteral("edNimi"))->clear();
        typeInto(ak->findChild<QLineEdit*>(QStringLiteral("edNr")), QString::number(nr));
        QTest::mouseClick(zq::test::child<QPushButton>(*ak, QStringLiteral("btOtsi")), Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*ak, QStringLiteral("btOk")), Qt::LeftButton);
        // As with the card, a picker that stays open is reported and cancelled so that the call
        // waiting for it can end.
        if (ak->isVisible()) {
            ADD_FAILURE() << "the sub-account picker stayed open";
            QTest::mouseClick(zq::test::child<QPushButton>(*ak, QStringLiteral("btCancel")), Qt::LeftButton);
        }
    }
    // Gives a field of the current record in the dataset the card edits. Setting a value through
    // it bypasses the widgets, and reading it shows what the card has been given.
    zq::db::Field& partnerField(const char* name) {
        return partners->quPartner().fieldByName(QString::fromLatin1(name));
    }

    WindowServicesSet set;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    // The pointers are weak, as a timer may be gone before TearDown reaches it.
    std::vector<QPointer<QTimer>> timers;
};

// Preferences under which saving a partner without a linked sub-account opens the sub-account
// picker instead of taking the next free number. InteraktPartAK is the switch for that and the
// only yes/no override here that returns true.
class InteractiveAllkonto : public zq::ledger::TZQPreferences {
public:
    QString DateSeparators() const override { return QStringLiteral(".:/-,"); }
    bool AadrJupitamineKohustuslik() const override { return false; }
    bool AadrAnalyysiJupitaKohe() const override { return false; }
    bool AadrAnalyysiJupitaKoheEE() const override { return false; }
    bool InteraktPartAK() const override { return true; }
};

TEST_F(PartneridListTest, TheSearchFindsByEachControlAndTypedTextStaysText) {
    // Gives each search control something to find. Partner 40 has a quote in both name and code
    // (doubled here as SQL requires), a manager and a personal code. Partner 41 has type 2 and
    // becomes the agent of partner 4; it is not expected among the customers or the suppliers.
    exec({QStringLiteral(
              "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD, ISIKUKOOD, "
              "JUHT_NIMI, JUHT_PERE) VALUES (40, 1, 1, 'O''Brien', 'OB''1', 'EE', '38001010001', 'Mari', "
              "'Tamm')"),
          QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                         "VALUES (41, 2, 1, 'Agent Ants', 'EE')"),
          QStringLiteral("UPDATE PARTNER SET AGENT_ID = 41 WHERE PART_ID = 4"),
          // A location of partner 5 with a VAT number of its own, and a
          // contact person of partner 2 (ISIK 3 is partner 3's) with a
          // personal code.
          QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, KMREGNR) "
                         "VALUES (900, 5, 'Ladu', 'EE555000111')"),
          QStringLiteral("UPDATE ISIK SET ISIKUKOOD = '49001010002' WHERE ISIK_ID = 3")});
    // One search: the text for each edit, the two check boxes and the ids expected in the grid. A
    // control left at its default must not filter.
    struct Case {
        const char* what;
        const char* kood = "";
        const char* nimi = "";
        const char* isik = "";
        const char* aadress = "";
        const char* reg = "";
        bool klient = false, hankija = false;
        // Compared as a list, so the order of the ids counts too.
        QStringList rows;
    };
    const auto ids = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* id : list)
            out << QString::fromLatin1(id);
        return out;
    };
    // Partner 3 is both customer and supplier and so closes both of those lists. "mari tamm" has
    // to match across JUHT_NIMI and JUHT_PERE, which hold the two words separately. The injection
    // rows expect no hits: taken as plain text they match no partner, while text spliced into the
    // SQL could make the condition true for every row, as "' OR 1=1 --" would.
    const Case cases[] = {
        {"an id", "3", "", "", "", "", false, false, ids({"3"})},
        {"a code in another case", "skala", "", "", "", "", false, false, ids({"3"})},
        {"a name part", "", "puit", "", "", "", false, false, ids({"1"})},
        {"a name with a quote", "", "O'Brien", "", "", "", false, false, ids({"40"})},
        {"a code with a quote", "ob'1", "", "", "", "", false, false, ids({"40"})},
        {"a manager's name", "", "", "mari tamm", "", "", false, false, ids({"40"})},
        {"an address or e-mail", "", "", "", "tartu", "", false, false, ids({"2", "21"})},
        {"an e-mail", "", "", "", "kontoriabi.example", "", false, false, ids({"4"})},
        {"a VAT number typed in lower case", "", "", "", "", "ee100823459", false, false, ids({"1"})},
        {"a registry code", "", "", "", "", "11872648", false, false, ids({"2"})},
        {"a personal code", "", "", "", "", "38001010001", false, false, ids({"40"})},
        {"a location's VAT number", "", "", "", "", "EE555000111", false, false, ids({"5"})},
        {"a contact person's personal code", "", "", "", "", "49001010002", false, false, ids({"3"})},
        {"customers", "", "", "", "", "", true, false, ids({"104", "105", "21", "5", "1", "3"})},
        {"suppliers", "", "", "", "", "", false, true,
         ids({"106", "4", "2", "3"})}, // 106: the Intrastat demo's supplier
        {"an injection in the name", "", "x') OR (1=1", "", "", "", false, false, {}},
        {"an injection in the code", "x' OR '1'='1", "", "", "", "", false, false, {}},
        {"an injection in the registry code", "", "", "", "", "' OR 1=1 --", false, false, {}},
        {"an injection in the person", "", "", "') OR 1=1 OR ('", "", "", false, false, {}},
    };
    // Counted before the first search and compared after the last, to show that no typed text
    // reached the database as a statement.
    const int partnerRows = count(QStringLiteral("SELECT COUNT(*) FROM PARTNER"));
    std::unique_ptr<TfmPartneridList> list = showList();
    for (const Case& c : cases) {
        // The same window serves all cases, so each one starts from a cleared search. The edits
        // and check boxes are then all set, also to empty and false, so that nothing from the
        // previous case takes part.
        list->ClearSearch();
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QString::fromUtf8(c.kood));
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edIsikuNimi")), QString::fromUtf8(c.isik));
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edAadress")),
                 QString::fromUtf8(c.aadress));
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edRegKmRegNr")), QString::fromUtf8(c.reg));
        zq::test::child<QCheckBox>(*list, QStringLiteral("cbKlient"))->setChecked(c.klient);
        zq::test::child<QCheckBox>(*list, QStringLiteral("cbHankija"))->setChecked(c.hankija);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
        EXPECT_EQ(column(*list), c.rows) << c.what;
    }
    // The agent of the partner or of one of its locations.
    list->ClearSearch();
    zq::test::child<QCheckBox>(*list, QStringLiteral("cbKlient"))->setChecked(false);
    zq::test::child<QCheckBox>(*list, QStringLiteral("cbHankija"))->setChecked(false);
    // The combo is set by the visible name. findText gives -1 for a name that is not there, which
    // setCurrentIndex takes as no selection. Only partner 4 was given agent 41 above, hence the
    // single row expected.
    zq::test::child<QComboBox>(*list, QStringLiteral("dblcbAgent"))
        ->setCurrentIndex(zq::test::child<QComboBox>(*list, QStringLiteral("dblcbAgent"))
                              ->findText(QStringLiteral("Agent Ants")));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_EQ(column(*list), QStringList{QStringLiteral("4")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER")), partnerRows)
        << "nothing typed changed the data";
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

TEST_F(PartneridListTest, AnIdMatchIsCurrentBeforeACodeMatchAndTheGridShowsTheRegisterColumns) {
    // Typing 3 now matches twice: partner 60 by its code and partner 3 by its id. "Aadu Ait" sorts
    // first by name, so an id match that merely stayed where the sorting put it would not be the
    // current row.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD, RIIGI_KOOD) "
                         "VALUES (60, 1, 'Aadu Ait', '3', 'EE')")});
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("3"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), Qt::Key_Return);
    EXPECT_EQ(column(*list), (QStringList{QStringLiteral("60"), QStringLiteral("3")})) << "ordered by name";
    // Row 60 is first in the grid, yet the cursor must stand on 3, the id match. The check works
    // because column() has put the cursor back where the search left it.
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("PART_ID")).toInt(), 3);
    QStringList titles;
    for (int c = 0; c < zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->columnCount();
         ++c)
        titles << zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                      ->model()
                      ->headerData(c, Qt::Horizontal)
                      .toString();
    EXPECT_TRUE(titles.contains(QStringLiteral("ID")) && titles.contains(QStringLiteral("Hinnakiri")) &&
                titles.contains(QStringLiteral("Nimi")))
        << titles.join(',').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("KOMMENT")));

    // The title click on the name sorts by NIMI and searches again.
    list->SortByField(QStringLiteral("FULL_NAME"));
    // FULL_NAME is the field the grid shows; the SQL has to be rebuilt around the table's own
    // column P1.NIMI.
    EXPECT_TRUE(partners->quPartner().sql().contains(QStringLiteral("P1.NIMI")))
        << partners->quPartner().sql().toStdString();
}

TEST_F(PartneridListTest, TheKeysSearchAndChooseAndThePickerPlacesTheTypedText) {
    // A text handed to the picker, the edit it must land in with the others left empty, and the
    // name of the edit that must have the focus.
    struct Case {
        const char* text;
        bool byRegNr;
        const char* kood;
        const char* nimi;
        const char* reg;
        const char* focus;
    };
    // The choice depends on what the text looks like and on what the database holds. "SKALA" and
    // "Saare" both have five letters, but only the first is an existing code. "Väga pika nimega
    // partner" has 24 characters, above the limit of 20, and goes to the name. With byRegNr set,
    // digits go to the registry number and not to the code.
    const Case cases[] = {
        {"12345", false, "12345", "", "", "edKood"}, // digits stay in the code edit, found or not
        {"SKALA", false, "SKALA", "", "", "edKood"}, // a short word that is a code
        {"Saare", false, "", "Saare", "", "edNimi"}, // a short word that is no code: the name
        {"Väga pika nimega partner", false, "", "Väga pika nimega partner", "", "edNimi"}, // over 20
        {"10345125", true, "", "", "10345125", "edRegKmRegNr"},
    };
    for (const Case& c : cases) {
        // Filled inside the step while the picker is open and checked after PickPartner has
        // returned, when the window can no longer be asked.
        QString kood, nimi, reg, focus;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmPartneridList*>(w);
            ASSERT_NE(list, nullptr);
            kood = zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text();
            nimi = zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text();
            reg = zq::test::child<QLineEdit>(*list, QStringLiteral("edRegKmRegNr"))->text();
            // focusWidget() of the window remembers the child that would get the focus, so the
            // answer does not depend on the window being the active one.
            focus = list->focusWidget() ? list->focusWidget()->objectName() : QString();
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        zq::lookup::TdmOtsija::TPartnerPickArgs args;
        args.text = QString::fromUtf8(c.text);
        args.byRegNr = c.byRegNr;
        // The step cancelled the picker, and a cancelled pick comes back as an empty partId.
        EXPECT_TRUE(otsija->PickPartner(args).partId.isEmpty()) << c.text;
        EXPECT_EQ(kood, QString::fromUtf8(c.kood)) << c.text;
        EXPECT_EQ(nimi, QString::fromUtf8(c.nimi)) << c.text;
        EXPECT_EQ(reg, QString::fromUtf8(c.reg)) << c.text;
        EXPECT_EQ(focus, QString::fromUtf8(c.focus)) << c.text;
    }

    // Typing a name, Enter searches, Down moves, Enter chooses.
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmPartneridList*>(w);
        ASSERT_NE(list, nullptr);
        typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("o"));
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
        // 106 is the Intrastat demo's "Helsingin Tukku Oy".
        EXPECT_EQ(column(*list), (QStringList{QStringLiteral("105"), QStringLiteral("106"),
                                              QStringLiteral("4"), QStringLiteral("2")}));
        // The keys go to the name edit, yet move the row in the grid. From 105, three Downs pass
        // 106 and 4 and stop at 2, the partner expected below. This relies on column() having
        // restored the cursor after reading the rows.
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Down);
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Down);
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Down);
        // Enter has two meanings in this edit: straight after typing it searched, and now, with
        // the text unchanged since that search, it chooses the current row.
        QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
        if (list->isVisible()) {
            ADD_FAILURE() << "Enter did not choose";
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    zq::lookup::TdmOtsija::TPartnerPickArgs args;
    const zq::lookup::TdmOtsija::TPartnerPickResult picked = otsija->PickPartner(args);
    EXPECT_EQ(picked.partId, QStringLiteral("2")) << "the third row";
    EXPECT_EQ(picked.nimi, QStringLiteral("Lõuna Logistika AS"));
    EXPECT_EQ(picked.isikuTyyp, 0);
}

// The agents are the register's own pick list: its searches reopen the
// partner dataset, not the agents, which are read once while it is open.
TEST_F(PartneridListTest, TheAgentsAreReadOncePerRegister) {
    int agentOpens = 0;
    // Hooked in before the register exists, so that the opening it causes itself is counted as
    // well.
    zq::db::chainAfterOpen(partners->quAgentLU(), [&agentOpens](zq::db::DataSet&) { ++agentOpens; });
    {
        std::unique_ptr<TfmPartneridList> list = showList();
        EXPECT_EQ(zq::test::child<QComboBox>(*list, QStringLiteral("dblcbAgent"))->count(), 2)
            << "none and the demo agent";
        // Each of the three searches reopens the partner dataset. Were the agents tied to it, the
        // counter would reach more than 1.
        for (const char* kood : {"1", "2", "SKALA"}) {
            typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QString::fromLatin1(kood));
            QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), Qt::Key_Return);
            EXPECT_EQ(column(*list).size(), 1) << kood;
        }
        EXPECT_EQ(agentOpens, 1);
        EXPECT_TRUE(partners->quAgentLU().isActive());
        // The combo box still shows the agents, so closing the partner dataset must not take them
        // along. Only the end of the register, at the end of this block, closes them.
        partners->quPartner().close();
        EXPECT_TRUE(partners->quAgentLU().isActive()) << "the register still shows them";
    }
    EXPECT_FALSE(partners->quAgentLU().isActive()) << "closed with the register";
}

TEST_F(PartneridListTest, ASecondPartnerRegisterIsTheFinancePartnerList) {
    // Must stay open to the end of the test: with no register open the same pick brings up
    // TfmPartneridList, as the test of the keys shows.
    std::unique_ptr<TfmPartneridList> open = showList();
    QString seen;
    whenModal([&](QWidget* w) {
        // className() includes the namespaces, hence the full name in the comparison. It is read
        // before Cancel, while the window is certain to exist.
        seen = w->metaObject()->className();
        QTest::mouseClick(
            zq::test::child<QPushButton>(*qobject_cast<zq::ui::TfmListBaas*>(w), QStringLiteral("btCancel")),
            Qt::LeftButton);
    });
    zq::lookup::TdmOtsija::TPartnerPickArgs args;
    args.text = QStringLiteral("Saare");
    EXPECT_TRUE(otsija->PickPartner(args).partId.isEmpty());
    EXPECT_EQ(seen, QStringLiteral("zq::registers::TfmPartnListFin"));
}

TEST_F(PartneridListTest, AddingAPartnerMakesItsSubAccountAndReferenceAlsoWhenTheNameIsTaken) {
    std::unique_ptr<TfmPartneridList> list = showList();
    // The name is typed but not searched for. btLias has to carry it over into the new record, and
    // it is already the name of partner 3.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("Saare Kala"));
    whenCard([this](TfmPartnerVana& card) {
        EXPECT_EQ(partnerField("NIMI").asString(), QStringLiteral("Saare Kala")) << "the searched name";
        partnerField("OMVORM").setAsString(QStringLiteral("OÜ"));
        typeInto(zq::test::child<zq::db::TDBEditBtn>(card, QStringLiteral("dbedRIIGI_KOOD")),
                 QStringLiteral("EE"));
        partnerField("KLIENT").setAsInteger(1);
        partnerField("VIITENUMBER").setAsString(QStringLiteral("7000001"));
        QRadioButton* company = zq::test::child<QRadioButton>(card, QStringLiteral("partnTyypItems0"));
        // A radio button reacts only on its indicator and label, while the widget may be wider
        // than both. The click is therefore placed near the left edge, at half height, and not at
        // the centre.
        QTest::mouseClick(company, Qt::LeftButton, {}, QPoint(6, company->height() / 2));
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // The list was opened on this transaction, so the new partner is committed there before the
    // queries below look for it.
    zq().trBaasAndmed().commit();
    // Two partners now bear this name, and the highest id is the new one. Had the adding failed,
    // the query would give 3, and the check against 5, the last of the basic demo partners, would
    // stop the test with the dialog messages.
    const int partId =
        value(QStringLiteral("SELECT MAX(PART_ID) FROM PARTNER WHERE NIMI = 'Saare Kala'")).toInt();
    ASSERT_GT(partId, 5) << dialogs.Messages().join('|').toStdString();
    // The customers' counter is at 7 (5 and 6 the suppliers' own on 2015, 7
    // Baltic Trade SIA's).
    const int nr = linked(partId);
    EXPECT_EQ(nr, 8) << "a new sub-account, not the other partner's of the same name";
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 8), QStringLiteral("Saare Kala OÜ"));
    EXPECT_EQ(linked(3), 2) << "the namesake keeps its own";
    // The reference number must be registered exactly once, in a row that carries both the new
    // partner and its new sub-account 8.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE KLIENDI_VIIDE = '7000001' AND ALLKONTO_NR = 8 "
                             "AND PART_ID = :P"),
              {{QStringLiteral("P"), partId}}),
        1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

TEST_F(PartneridListTest, ChangingAPartnerRenamesItsOwnSubAccountAndRegistersANewReferenceOnce) {
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("1"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    whenCard([this](TfmPartnerVana& card) {
        typeInto(zq::test::child<QLineEdit>(card, QStringLiteral("dbedNIMI")),
                 QStringLiteral("Põhjala Mets"));
        partnerField("VIITENUMBER").setAsString(QStringLiteral("7000014"));
    });
    EXPECT_EQ(list->EditRecord(), 1);
    // Only NIMI was typed. The sub-account name is put together from the name and the legal form,
    // so "Põhjala Mets" and the unchanged "OÜ" give "Põhjala Mets OÜ". The number stays 1: the
    // partner's own sub-account is renamed, not replaced.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 1), QStringLiteral("Põhjala Mets OÜ"));
    EXPECT_EQ(linked(1), 1);
    const QString viide =
        QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE KLIENDI_VIIDE = '7000014' AND PART_ID = 1");
    EXPECT_EQ(count(viide), 1);

    // Saving again without a new number registers nothing.
    whenCard([](TfmPartnerVana&) {});
    // The card opens with 7000014 already in place. A save that registered the number whenever it
    // is filled in, and not only when it has changed, would raise the count to 2.
    EXPECT_EQ(list->EditRecord(), 1);
    EXPECT_EQ(count(viide), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

TEST_F(PartneridListTest, APartnerLinkedOnlyAsSupplierGetsACustomerSubAccountAndRenamesNobodyElses) {
    // Lõuna Logistika AS without the sub-account of the partners' group the
    // demo gives it on 2015: linked as a supplier only.
    exec({QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 2 AND AKG_ID = 1")});
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("LLOG"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(column(*list), QStringList{QStringLiteral("2")});
    // Pressing OK with nothing changed is enough: the missing link is noticed on saving, not
    // through an edit.
    whenCard([](TfmPartnerVana&) {});
    EXPECT_EQ(list->EditRecord(), 1);
    // The supplier link has the number 1, and 1200/1 belongs to partner 1. A rename that took the
    // number without regard to its group would write "Lõuna Logistika AS" over "Põhjala Puit OÜ";
    // the last check of this test guards against that.
    EXPECT_EQ(linked(2, 2), 1) << "the supplier link stays";
    EXPECT_EQ(linked(2), 8)
        << "the customers' next number (5 and 6 are the suppliers' own on 2015, 7 Baltic Trade SIA's)";
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 8), QStringLiteral("Lõuna Logistika AS"));
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 1), QStringLiteral("Põhjala Puit OÜ"))
        << "1200/1 is not its";
}

TEST_F(PartneridListTest, WithTheInteractivePreferenceThePickerComesBackAfterACancel) {
    // Has to be in force before the card is saved, since it decides whether a sub-account is
    // picked or numbered automatically.
    zq().setPreferences(std::make_shared<InteractiveAllkonto>());
    // Kontoriabi OÜ without the sub-account of the partners' group the demo
    // gives it on 2015, so that saving it asks for one.
    exec({QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 9, 'Vaba')"),
          QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 4 AND AKG_ID = 1")});
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("KABI"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    int pickers = 0;
    QString searched;
    // A std::function and not an auto lambda, because the step refers to itself in order to be
    // queued again. It is captured by reference, which holds because EditRecord returns only after
    // both pickers are closed.
    std::function<void(QWidget*)> picker = [&](QWidget* w) {
        auto* ak = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(ak, nullptr);
        ++pickers;
        // The first picker is cancelled and the second one chooses 9, so the count of 2 below
        // shows both that the picker returned and that it stopped asking after a choice.
        if (pickers == 1) {
            searched = w->findChild<QLineEdit*>(QStringLiteral("edNimi"))
                           ? w->findChild<QLineEdit*>(QStringLiteral("edNimi"))->text()
                           : QString();
            // The next picker may take this one's place in memory: it is
            // told apart by being shown after this one is hidden.
            whenModal(picker);
            QTest::mouseClick(zq::test::child<QPushButton>(*ak, QStringLiteral("btCancel")), Qt::LeftButton);
            return;
        }
        chooseAllkonto(w, 9);
    };
    whenModal([&](QWidget* w) {
        auto* card = qobject_cast<TfmPartnerVana*>(w);
        ASSERT_NE(card, nullptr);
        // The card itself is modal and still open, so it is passed as the exception; otherwise the
        // step could be given the card instead of the picker. It is queued before OK because that
        // click opens the picker and does not return until the saving is over.
        whenModal(picker, card);
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_EQ(list->EditRecord(), 1);
    EXPECT_EQ(pickers, 2) << "a cancel brings the picker back";
    EXPECT_EQ(linked(4), 9);
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 9), QStringLiteral("Vaba"))
        << "a picked one is not renamed";
}

TEST_F(PartneridListTest, RelinkingAsksFirstAndLinksThePickedSubAccount) {
    exec({QStringLiteral(
        "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 9, 'Vaba')")});
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("PPUIT"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    // Round one answers No: the question must name the present link, number 1 with its owner, and
    // the link must stay. No picker step is queued, since none may open after a No.
    dialogs.Answer(zq::util::DialogAnswer::No,
                   QStringLiteral("Valitud partner on seotud allkontoga 1 : Põhjala Puit OÜ"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btAllkonto")), Qt::LeftButton);
    EXPECT_EQ(linked(1), 1);
    // Round two uses the same button but answers Yes, and only then does the picker appear. Both
    // the answer and the picker step have to be waiting before the click.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovid seda muuta?"));
    whenModal([](QWidget* w) { chooseAllkonto(w, 9); });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btAllkonto")), Qt::LeftButton);
    EXPECT_EQ(linked(1), 9);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
}

TEST_F(PartneridListTest, DeletingWithAReplacementMovesTheSubAccountUseAndShowsTheReplacement) {
    // 1200/3 is the sub-account of partner 5. One entry on it gives the deletion something to
    // move.
    addEntryRow(QStringLiteral("1200"), 3);
    std::unique_ptr<TfmPartneridList> list = showList();
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("5"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(column(*list), QStringList{QStringLiteral("5")});
    // The answers follow the order of the dialogs: confirm the deletion, agree to name a
    // replacement, and acknowledge the message that names the replacement, partner 1.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("kustutada?"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("asendava partneri"))
        .Answer(zq::util::DialogAnswer::Ok, QStringLiteral("partneriga 'Põhjala Puit OÜ'"));
    // The replacement is picked while the register is open, so the picker is TfmPartnListFin here
    // too.
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<zq::registers::TfmPartnListFin*>(w);
        ASSERT_NE(picker, nullptr);
        typeInto(zq::test::child<QLineEdit>(*picker, QStringLiteral("edKood")), QStringLiteral("1"));
        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOtsi")), Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOk")), Qt::LeftButton);
        if (picker->isVisible()) {
            ADD_FAILURE() << "the replacement picker stayed open";
            QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    // Ctrl+Delete in the grid starts the deletion, and this one call runs through the dialogs and
    // the picker, so everything they need has been queued above.
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE PART_ID = 5")), 0);
    // The search edit now holds the replacement's id in place of the typed 5, and the grid shows
    // that one partner, so the user is not left with an empty list.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(), QStringLiteral("1"));
    EXPECT_EQ(column(*list), QStringList{QStringLiteral("1")});
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE KONTO_NR = '1200' AND ALLKONTO_NR = 3")),
        0)
        << "the deleted partner's sub-account is replaced by the replacement's";
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
}

TEST_F(PartneridListTest, ReadOnlyAndLimitedAccessModes) {
    const int partnerRows = count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE TYYP_KOOD = 1"));
    // The changing buttons are hidden, while btAllkonto stays in view but disabled. isHidden()
    // asks about the button itself, whatever the state of the windows around it.
    std::unique_ptr<TfmPartneridList> readOnly = showList(zq::registers::kModeReadOnly);
    EXPECT_TRUE(zq::test::child<QPushButton>(*readOnly, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*readOnly, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*readOnly, QStringLiteral("btKustuta"))->isHidden());
    EXPECT_FALSE(zq::test::child<QPushButton>(*readOnly, QStringLiteral("btAllkonto"))->isEnabled());
    // Loads the rows first: without a current partner Ctrl+Delete would have nothing to delete,
    // and the unchanged count would prove nothing.
    readOnly->RunQuery(false);
    QTest::keyClick(zq::test::child<QTableView>(*readOnly, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE TYYP_KOOD = 1")), partnerRows);
    // The register goes before the modules it works with are released below.
    readOnly.reset();

    // A reader of the company: read-only from the menu, editable under the
    // limited access of a customer manager.
    otsija.reset();
    tingimused.reset();
    ladu.reset();
    partners.reset();
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    zqLogin(QStringLiteral("lugeja1"));
    zq().OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
    ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
    openTingimused();
    otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    otsija->setPartnerData(partners.get());
    // The resets left the pointers in set.services pointing at destroyed modules, so they are set
    // anew before the services are used again. The picker installers are not repeated, as
    // showPartnerid is given the services directly.
    set.services.dmMainData = &zq();
    set.services.dmOtsija = otsija.get();
    set.services.dmPartnerData = partners.get();
    set.services.dmLaduMainData = ladu.get();
    set.services.dmTingimused = tingimused.get();
    // The same user opens the register twice, and only the limited flag differs, so a change of
    // mode can come from nothing else. Whether btLias is hidden serves as the sign of the mode, as
    // in the first half of this test.
    for (const bool limited : {false, true}) {
        QString mode;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmPartneridList*>(w);
            ASSERT_NE(list, nullptr);
            mode = zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isHidden()
                       ? QStringLiteral("read-only")
                       : QStringLiteral("editable");
            EXPECT_FALSE(column(*list).isEmpty()) << "the query ran at once";
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        // Returns only once the step has cancelled the window, so mode is filled in by the time it
        // is compared.
        zq::registers::showPartnerid(set.services, zq(), limited);
        EXPECT_EQ(mode, limited ? QStringLiteral("editable") : QStringLiteral("read-only")) << limited;
    }
}

} // namespace
} // namespace zq::test
