/*
 * Exercises the lookup broker's classifier pickers by calling LookupByKind with a numeric kind and
 * typed text and comparing what comes back. The fixture builds the partner and warehouse modules
 * and the broker, publishes them through set.services and then installs the pickers that use them.
 * A table-driven test covers kinds that resolve at once, open a list or answer empty; a handler
 * armed before the call plays the user in the modal list. Two further tests look closer at the
 * attached-document type list, including adding a record, and at the filtering of transaction
 * types, which has to be switched off again after each call.
 */
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmattddoctypes.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_classifiers.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/lookup/otsija.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::lookup::TdmOtsija;
using zq::ui::LookupRequest;

// The finance program's broker with the pickers its start-up installs, the
// warehouse main data module beside it as in the program.
class ClassifierPickers : public RegisterTest {
protected:
    // The order follows the dependencies: the warehouse module is built on the partner module, and
    // both are entered in set.services before the broker is created and the pickers are installed
    // with those services. The services hold plain pointers; ownership stays with this fixture.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        broker = std::make_unique<TdmOtsija>(zq());
        set.services.dmOtsija = broker.get();
        zq::registers::installRegisterPickers(*broker, set.services);
        zq::registers::installClassifierPickers(*broker, set.services);
    }
    void TearDown() override {
        broker.reset();
        set.services.dmLaduMainData = nullptr;
        set.services.dmPartnerData = nullptr;
        // The warehouse module was constructed with a reference to the partner module, so it has
        // to go first.
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Members are destroyed in reverse order of declaration, so this order also puts the broker
    // first and the partner module last.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsija> broker;
};

// None means that no window is expected and no handler is armed; Ok chooses the current row with
// Enter; Cancel leaves the list with Escape.
enum class Answer { None, Ok, Cancel };

// One lookup: kind, text and the two context fields are the input, window and searchEdit say what
// has to appear, and the remaining texts are the expected results.
struct KindCase {
    const char* label;
    int kind;
    const char* text;
    // An empty string is not the same as nullptr: "" sets the request's context text to an empty
    // value, while nullptr leaves it unset.
    const char* contextText; // nullptr: none
    int contextId;
    const char* window;     // the list's class; nullptr: no window may open
    const char* searchEdit; // the edit that holds the text when the list shows
    Answer answer;
    // What LookupByKind has to return; empty both for a cancelled list and for a kind without one.
    const char* key;
    const char* name;
    const char* extra1;
    // The context text expected after the call; nullptr skips the check. For "TRANSP" searched
    // with an empty group, the chosen subgroup's own group HANKIJA is written back, while the
    // cancelled search leaves the context empty.
    const char* contextAfter;
};

// Every classifier, bank and transaction-type kind of the finance program:
// typed text resolved or the list opened with it, chosen with Enter or
// cancelled with Escape; the kinds without a list here answer empty at once.
TEST_F(ClassifierPickers, EachFinanceKindFindsItsRecordOrAnswersEmptyAtOnce) {
    // The expected edit shows how typed text is sorted. For kind 53, "689" lands in edKood and
    // finds bank 3, "Swed" lands in edNimi and finds bank 1, and a whole IBAN lands in edOtsiIBAN
    // and finds bank 1 too. For kind 58, "ee" and "SOOME" match without regard to case and open no
    // window, whereas "Atlantis" matches nothing and brings up the list.
    const KindCase cases[] = {
        {"country by code", 58, "ee", nullptr, 0, nullptr, nullptr, Answer::None, "EE", "Eesti", "", nullptr},
        {"country by name", 58, "SOOME", nullptr, 0, nullptr, nullptr, Answer::None, "FI", "Soome", "",
         nullptr},
        {"country not named", 58, "Atlantis", nullptr, 0, "zq::registers::TfmRiigid", "edNimi",
         Answer::Cancel, "", "", "", nullptr},
        {"bank by code", 53, "689", nullptr, 0, "zq::registers::TfmPangad", "edKood", Answer::Ok, "3",
         "LHV Pank", "EE", nullptr},
        {"bank by name", 53, "Swed", nullptr, 0, "zq::registers::TfmPangad", "edNimi", Answer::Ok, "1",
         "Swedbank", "EE", nullptr},
        {"bank by an account's IBAN", 53, "EE382200221020145685", nullptr, 0, "zq::registers::TfmPangad",
         "edOtsiIBAN", Answer::Ok, "1", "Swedbank", "EE", nullptr},
        {"bank cancelled", 53, "LHV", nullptr, 0, "zq::registers::TfmPangad", "edNimi", Answer::Cancel, "",
         "", "", nullptr},
        {"own bank account", 55, "2", nullptr, 0, "zq::registers::TfmFirPangaKontod", nullptr, Answer::Ok,
         "2", "770000123453", "LHV Pank", nullptr},
        {"transaction type", 56, "OST24", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok,
         "OST24", "Ost 24% käibemaksuga", "", nullptr},
        {"partner group by code", 68, "KLIENT", nullptr, 0, "zq::registers::TfmPartGrupList", "edKood",
         Answer::Ok, "KLIENT", "Kliendid", "", nullptr},
        {"partner group by name", 68, "Hank", nullptr, 0, "zq::registers::TfmPartGrupList", "edNimi",
         Answer::Ok, "HANKIJA", "Hankijad", "", nullptr},
        {"subgroup of any group", 69, "TRANSP", "", 0, "zq::registers::TfmPartAlamGrupList", "edKood",
         Answer::Ok, "TRANSP", "Veoteenus", "", "HANKIJA"},
        {"subgroup of the group", 69, "Toidu", "KLIENT", 0, "zq::registers::TfmPartAlamGrupList", "edNimi",
         Answer::Ok, "TOIT", "Toidutootjad", "", "KLIENT"},
        {"subgroup cancelled", 69, "", "", 0, "zq::registers::TfmPartAlamGrupList", "edNimi", Answer::Cancel,
         "", "", "", ""},
        {"Intrastat transaction type", 72, "12", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok,
         "12", "Otsekaubandus eraisikutega", "", nullptr},
        {"delivery clause", 73, "fob", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "FOB",
         "Free on Board", "", nullptr},
        {"delivery clause cancelled", 73, "fob", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr,
         Answer::Cancel, "", "", "", nullptr},
        {"transport kind", 74, "4", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "4",
         "Õhutransport", "", nullptr},
        {"CN unit", 75, "M2", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "m2", "m2", "",
         nullptr},
        {"relation kind", 77, "2", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "2",
         "Tütarettevõte", "", nullptr},
        {"sales tax kind", 85, "tln", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "TLN",
         "Tallinna müügimaks", "", nullptr},
        {"function dimension", 121, "myyk", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok,
         "MYYK", "Müük ja turundus", "", nullptr},
        {"attached-document type by id", 120, " 2 ", nullptr, 0, "zq::registers::TfmAttdDocTypes", nullptr,
         Answer::Ok, "2", "Kviitung", "", nullptr},
        {"attached-document type cancelled", 120, "2", nullptr, 0, "zq::registers::TfmAttdDocTypes", nullptr,
         Answer::Cancel, "", "", "", nullptr},
        {"legal form", 122, "oü", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "OÜ",
         "Osaühing", "", nullptr},
        {"item class by name", 96, "teen", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "2",
         "Teenused", "", nullptr},
        {"item class by id", 96, "1", nullptr, 0, "zq::ui::TfmLihtValikuList", nullptr, Answer::Ok, "1",
         "Kaubad", "", nullptr},
        // Kinds without a list in the finance program, or none at all.
        {"no kind", 3, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"outside the table", 30, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"depreciation principle", 64, "L", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"fixed-asset group", 65, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"resource unit", 66, "h", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"fixed asset", 67, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"stock location", 118, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"storage address", 119, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
        {"warehouse kind", 8, "1", nullptr, 0, nullptr, nullptr, Answer::None, "", "", "", nullptr},
    };
    // The warehouse and fixed-assets lists are not in this program: even a
    // picker installed under their names does not run.
    int strayPicks = 0;
    // If one of these pickers did run, it would be noticed twice: the key would be "X" instead of
    // empty, and the counter would leave zero. The lambda refers to a local variable while the
    // broker belongs to the fixture, so lookups that could reach it have to stay within this test
    // body.
    for (const char* op :
         {"PickAmordiPohim", "PickPohivaraGrupp", "PickPvResursiYhik", "PickPohivara", "PickLaoKoht"})
        broker->setPicker(QString::fromLatin1(op), [&strayPicks](LookupRequest&, const QString&) {
            ++strayPicks;
            return QStringLiteral("X");
        });
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        QString seenWindow;
        QString seenSearch;
        // The handler is armed only when a list is expected. It captures locals by reference,
        // which works because it runs inside the LookupByKind call further down, while they are
        // still alive.
        if (c.window) {
            whenModal([&](QWidget* w) {
                // The meta-object's class name includes the namespace, which is why the table
                // spells the names out in full.
                seenWindow = QString::fromLatin1(w->metaObject()->className());
                if (c.searchEdit) {
                    auto* edit = w->findChild<QLineEdit*>(QString::fromLatin1(c.searchEdit));
                    // A missing edit yields a marker text, so the comparison after the call fails
                    // with a readable value instead of the handler using a null pointer.
                    seenSearch = edit ? edit->text() : QStringLiteral("<no edit>");
                }
                // Escape goes to the window itself, so this branch needs neither the cast nor the
                // grid.
                if (c.answer == Answer::Cancel) {
                    QTest::keyClick(w, Qt::Key_Escape);
                    return;
                }
                auto* list = qobject_cast<zq::ui::TfmListBaas*>(w);
                ASSERT_NE(list, nullptr);
                // Enter has to reach the grid, where it chooses the current row, and not a search
                // edit that may hold the focus when the list opens.
                zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
                QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                                Qt::Key_Return);
                if (list->isVisible()) // a list whose shown rows are not yet the search's
                    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                                    Qt::Key_Return);
            });
        }
        // A new request for each case, so that a name or extra value left by the previous lookup
        // cannot pass for a result of this one.
        LookupRequest r;
        r.kind = c.kind;
        r.searchText = QString::fromUtf8(c.text);
        r.contextId = c.contextId;
        r.transaction = &dm->trBaasAndmed();
        if (c.contextText)
            r.contextText = QString::fromUtf8(c.contextText);
        EXPECT_EQ(broker->LookupByKind(r), QString::fromUtf8(c.key));
        if (c.window) {
            // If no list had opened, seenWindow would still be empty and fail here.
            EXPECT_EQ(seenWindow, QString::fromLatin1(c.window));
            if (c.searchEdit) {
                EXPECT_EQ(seenSearch, QString::fromUtf8(c.text).trimmed());
            }
        } else {
            // Without an armed handler nothing would have closed a window, so none may be modal at
            // this point.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        if (c.answer != Answer::Cancel) {
            EXPECT_EQ(r.name, QString::fromUtf8(c.name));
            EXPECT_EQ(r.extra1, QString::fromUtf8(c.extra1));
        } else {
            // Only extra1 is checked after a cancel; the name is not compared in this table.
            EXPECT_EQ(r.extra1, QString()); // a cancelled picker writes nothing
        }
        if (c.contextAfter) {
            EXPECT_EQ(r.contextText.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.contextAfter));
        }
    }
    EXPECT_EQ(strayPicks, 0);
}

// The attached-document types: every kind listed by id under its captions,
// the default shown as yes or no; a kind added in the editable list takes
// the generator's next id and is stored at once; the picker's read-only list
// offers no change.
TEST_F(ClassifierPickers, TheAttachedDocumentTypesListShowsAndAddsKinds) {
    zq::registers::TfmAttdDocTypes list(set.services, nullptr, nullptr, false, zq::registers::kModeEditable);
    showWindow(list);
    // The list is filled explicitly here, since this test opens it directly and not through a
    // picker with a search text.
    list.RunQuery(false);
    EXPECT_EQ(column(list, QStringLiteral("ATTD_DOC_TYPE_ID")), (QStringList{"1", "2"}));
    auto* grid = zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"));
    QStringList captions, defaults;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{"ID", "Nimetus", "Vaikimisi", "Kood"}));
    // Column 2 is "Vaikimisi" in the captions checked above. The model's display text is compared,
    // so the stored number has to arrive as a word.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        defaults << grid->model()->index(r, 2).data().toString();
    EXPECT_EQ(defaults, (QStringList{"Jah", "Ei"}));

    // Armed before AddRecord, which opens the edit window and returns once that window is closed.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Manusdokumendi tüüp"));
        EXPECT_TRUE(zq::test::child<QLineEdit>(*w, QStringLiteral("dbedATTD_DOC_TYPE_ID"))->isReadOnly());
        typeText(zq::test::child<QLineEdit>(*w, QStringLiteral("dbedATTD_DOC_TYPE_CODE")),
                 QStringLiteral("LEPING"));
        typeText(zq::test::child<QLineEdit>(*w, QStringLiteral("dbedATTD_DOC_TYPE_NAME")),
                 QStringLiteral("Lepingu koopia"));
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
        // If btOk was refused and the window stayed open, rejecting it lets AddRecord return, and
        // the checks below then report the missing record.
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    list.AddRecord();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // A separate read-committed transaction sees only what has been committed, so finding the row
    // proves that the list stored it without a further step by the user.
    zq::db::Transaction check(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(check, QStringLiteral("SELECT ATTD_DOC_TYPE_ID, ATTD_DOC_TYPE_NAME, IS_DEFAULT FROM "
                                          "ATTD_DOC_TYPES WHERE ATTD_DOC_TYPE_CODE = 'LEPING'"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3); // the demo's kinds end at 2
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Lepingu koopia"));
    // The edit window's default setting was left untouched, and the new kind must not become a
    // default by itself.
    EXPECT_EQ(q.value(2).toInt(), 0);
    // Exactly one row may carry the code, so saving it twice would fail here.
    EXPECT_FALSE(q.next());
    q.close();

    zq::registers::TfmAttdDocTypes readOnly(set.services, nullptr, nullptr, false,
                                            zq::registers::kModeReadOnly);
    showWindow(readOnly);
    for (const char* button : {"btLias", "btMuuda", "btKustuta"}) {
        auto* b = zq::test::child<QPushButton>(readOnly, QLatin1String(button));
        // Hidden or disabled is enough; a button fails only when it is both visible and enabled.
        EXPECT_FALSE(b->isVisible() && b->isEnabled()) << button;
    }
}

// The transaction types: the kinds filter by the context id, the
// attachment windows ask for the active types of class 2 made by hand.
TEST_F(ClassifierPickers, TheTransactionTypeListShowsOnlyTheFilteredTypes) {
    // The sample rows are written through the base-data transaction, and this test does not commit
    // them itself.
    zq::db::Transaction& tr = dm->trBaasAndmed();
    const QString insert = QStringLiteral(
        "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, TEH_LIIK_KASUTUS, AKTIIVNE, "
        "KASITSI_KOOSTATAV, PVK_KOOD) VALUES (:DT, :KOOD, :NIMI, :KASUTUS, :AKTIIVNE, :KASITSI, :PVK)");
    // One TEH_LIIK row; the fields go to the insert's parameters in the same order. A null pvk is
    // stored as NULL.
    struct Row {
        const char* dokTyyp;
        const char* kood;
        const char* nimi;
        int kasutus, aktiivne, kasitsi;
        const char* pvk;
    };
    // Three of the rows each miss a condition of the first call below: T_OST is not made by hand,
    // T_PASSIIV is inactive, and T_SOETUS belongs to a document type of class 1. Only T_MYYK meets
    // them together.
    const Row rows[] = {{"MA", "T_MYYK", "Müük", 4, 1, 1, nullptr},
                        {"OA", "T_OST", "Ost", 4, 1, 0, nullptr}, // not made by hand
                        {"MA", "T_PASSIIV", "Passiivne", 4, 0, 1, nullptr},
                        {"KO", "T_SOETUS", "Soetus", 1, 1, 1, "MASIN"}};
    // The classes are set here and not taken from the demo data, so the filter's result depends on
    // known values: 2 for MA and OA, 1 for KO.
    zq::db::Query(tr, QStringLiteral("UPDATE DOK_TYYP SET DOK_KLASS = 2 WHERE DOK_TYYP_KOOD IN ('MA', 'OA')"))
        .execute();
    zq::db::Query(tr, QStringLiteral("UPDATE DOK_TYYP SET DOK_KLASS = 1 WHERE DOK_TYYP_KOOD = 'KO'"))
        .execute();
    for (const Row& row : rows) {
        zq::db::Query q(tr, insert);
        q.setParam(QStringLiteral("DT"), QString::fromLatin1(row.dokTyyp));
        q.setParam(QStringLiteral("KOOD"), QString::fromLatin1(row.kood));
        q.setParam(QStringLiteral("NIMI"), QString::fromUtf8(row.nimi));
        q.setParam(QStringLiteral("KASUTUS"), row.kasutus);
        q.setParam(QStringLiteral("AKTIIVNE"), row.aktiivne);
        q.setParam(QStringLiteral("KASITSI"), row.kasitsi);
        q.setParam(QStringLiteral("PVK"), row.pvk ? QVariant(QString::fromLatin1(row.pvk)) : QVariant());
        q.execute();
    }
    QString caption;
    QStringList shown;
    // Arms the handler for one list and returns at once. Its parameter ok is gone by the time the
    // list opens, so it is captured by value; caption and shown live in the test body and can be
    // captured by reference.
    auto choose = [&](bool ok) {
        whenModal([&, ok](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w);
            ASSERT_NE(list, nullptr);
            caption = list->windowTitle();
            shown.clear();
            // Only codes starting with "T_" are kept, so other types already in the database do
            // not disturb the comparison.
            for (const QString& code : column(*list, QStringLiteral("TEH_LIIK_KOOD")))
                if (code.startsWith(QLatin1String("T_")))
                    shown << code;
            QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                            ok ? Qt::Key_Return : Qt::Key_Escape);
        });
    };

    choose(true);
    // The preset text makes it visible that the picker really writes the name.
    QString nimi = QStringLiteral("unchanged"), pvk;
    // The lower-case text still finds T_MYYK. Here -2 stands for document class 2, and the flag
    // true narrows that class to active types made by hand, which leaves one of its three sample
    // rows.
    EXPECT_EQ(zq::registers::PickTehLiik(set.services, *broker, QStringLiteral("t_myyk"), nullptr, true, -2,
                                         &nimi, &pvk),
              QStringLiteral("T_MYYK"));
    EXPECT_EQ(caption, QStringLiteral("Tehinguliigid"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("T_MYYK")});
    EXPECT_EQ(nimi, QStringLiteral("Müük"));
    // The broker keeps one shared query for these types, so a filter left on would narrow the next
    // lookup as well.
    EXPECT_FALSE(broker->quLUTehLiik().isFiltered()); // off between calls

    // Through the kind: the usage in the context id, active or not.
    choose(true);
    LookupRequest r;
    r.kind = 56;
    r.searchText = QStringLiteral("T_SOETUS");
    // A positive context id selects by TEH_LIIK_KASUTUS. Of the sample rows only T_SOETUS has 1,
    // the others have 4, and the window title gains a suffix for this usage.
    r.contextId = 1;
    EXPECT_EQ(broker->LookupByKind(r), QStringLiteral("T_SOETUS"));
    EXPECT_EQ(caption, QStringLiteral("Tehinguliigid: Pv.soetus"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("T_SOETUS")});
    EXPECT_EQ(r.name, QStringLiteral("Soetus"));
    // The row's PVK_KOOD comes back as the extra value.
    EXPECT_EQ(r.extra1, QStringLiteral("MASIN"));

    // This list is left with Escape, but the handler still records the rows it showed.
    choose(false);
    LookupRequest byClass;
    byClass.kind = 56;
    byClass.contextId = -2;
    EXPECT_EQ(broker->LookupByKind(byClass), QString());
    // The same class 2 asked for through the kind lists three rows instead of one: inactive types
    // and those not made by hand stay in, since this path does not apply the narrowing that
    // PickTehLiik was given above.
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("T_MYYK"), QStringLiteral("T_OST"), QStringLiteral("T_PASSIIV")}));
    EXPECT_EQ(byClass.name, QString());
    EXPECT_EQ(byClass.extra1, QString());
    // The filter has to come off after a cancelled list too, not only after a choice.
    EXPECT_FALSE(broker->quLUTehLiik().isFiltered());
}

} // namespace
} // namespace zq::test
