// The price-list windows over the demo company: the order of rules as the
// design window keeps it, a rule whose filter cannot be read, the
// recalculation and its question, prices typed by hand and the contents of
// a list with its manual rows given back to the recalculation.
#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/fmhinnakirisisu.h"
#include "registers/fmhkkujunduslist.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;

// Two items of the company's own in use (T1 at 10, T2 at 20) and the list
// "Hind" (HK_ID 50) the tests give rules and rows.
class HinnakiriWindows : public RegisterTest {
protected:
    // Existing items are switched off, so a recalculation yields rows for T1, T2 and T7 alone and
    // the tests can compare whole lists. T7, at 7, is the third active item.
    void SetUp() override {
        RegisterTest::SetUp();
        own({QStringLiteral("UPDATE ARTIKKEL SET ON_AKTIIVNE = 0"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, BAASHIND, VAL_KOOD, ON_AKTIIVNE, "
                            "ART_KASUTUS, ART_AVALIK) VALUES ('T1', 'Üks', 'tk', 10, 'EUR', 1, 0, 1)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, BAASHIND, VAL_KOOD, ON_AKTIIVNE, "
                            "ART_KASUTUS, ART_AVALIK) VALUES ('T2', 'Kaks', 'tk', 20, 'EUR', 1, 0, 1)"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, BAASHIND, VAL_KOOD, ON_AKTIIVNE, "
                            "ART_KASUTUS, ART_AVALIK) VALUES ('T7', 'Seitse', 'tk', 7, 'EUR', 1, 0, 1)"),
             QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, ART_AVALIK_FILT, "
                            "BAASHIND_ALLIKAS, YMARDA) VALUES (50, 'Hind', 'EUR', 0, 1, 0, 0)")});
        // Each module takes the ones before it by reference, so the order is partners, ladu, hk,
        // and TearDown releases them the other way round.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        hk = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(zq(), *partners, *ladu);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        set.services.dmHinnakirjad = hk.get();
    }
    void TearDown() override {
        hk.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }

    // The null check matters: SetUp calls own() before ladu exists, and tr() would then
    // dereference an empty pointer. commitRetaining makes the work visible to other transactions
    // while tr() stays usable for the open windows.
    void commit() {
        if (ladu && tr().isActive())
            tr().commitRetaining();
    }
    // Work pending in tr() is committed first, so the statements start from what the windows have
    // written so far.
    void own(const QStringList& sql, const QVariantMap& params = {}) {
        commit();
        execAsOwner(sysFirma, sql, params);
    }
    QVariant stored(const QString& sql, const QVariantMap& params = {}) {
        commit();
        return selectAsOwner(sysFirma, sql, params);
    }
    zq::db::Transaction& tr() { return ladu->trBaasAndmed(); }

    // The heads open on list 50, as the settings list leaves them.
    zq::db::QueryDataSet& pais() {
        zq::db::QueryDataSet& ds = hk->quHKPais();
        // An earlier design() leaves the head in edit. That edit is dropped, not posted, and the
        // requery then picks up what own() has changed in the table since.
        if (ds.isEditing())
            ds.cancel();
        if (!ds.isActive())
            ds.open();
        else
            ds.requery();
        // A missing list 50 is reported here, but the test goes on with the cursor wherever it is.
        EXPECT_TRUE(ds.locate(QStringLiteral("HK_ID"), 50));
        return ds;
    }
    // jarjekord is a double because a rule can stand between two others, as 1.5 does between 1 and
    // 2. Without koef the column is stored as NULL.
    void rule(int id, double jarjekord, const char* sona, const char* koef = nullptr) {
        own({QStringLiteral("INSERT INTO HK_KIR (HK_KIR_ID, HK_ID, JARJEKORD, TUNNUS_SONA, KOEF) VALUES "
                            "(:I, 50, :J, :S, :K)")},
            {{QStringLiteral("I"), id},
             {QStringLiteral("J"), jarjekord},
             {QStringLiteral("S"), QString::fromLatin1(sona)},
             {QStringLiteral("K"), koef ? QVariant(QString::fromLatin1(koef)) : QVariant()}});
    }
    // A null hind stores a row with no price, which rows() prints as "-". That is different from a
    // price of zero, printed as 0.00.
    void row(const char* art, const char* hind, bool manual) {
        own({QStringLiteral("INSERT INTO HK_RIDA (HK_ID, ART_ID, HIND, HK_KIR_ID, KASITSI_KIRJUTATUD) "
                            "VALUES (50, :A, :P, 0, :M)")},
            {{QStringLiteral("A"), QString::fromLatin1(art)},
             {QStringLiteral("P"), hind ? QVariant(QString::fromLatin1(hind)) : QVariant()},
             {QStringLiteral("M"), manual ? 1 : 0}});
    }
    // "TUNNUS_SONA=JARJEKORD" of the list's rules in their order.
    QString rules() {
        // The query below runs in a transaction of its own at read committed, so it sees a
        // window's changes only after this commit. The result is thus what was stored, not what
        // the window shows.
        commit();
        QStringList out;
        zq::db::Transaction t(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(t, QStringLiteral("SELECT TUNNUS_SONA, JARJEKORD FROM HK_KIR WHERE HK_ID = 50 "
                                          "ORDER BY JARJEKORD"));
        q.open();
        // Going through a double drops trailing zeros: a key of 1 prints as "1" and one of 1.5 as
        // "1.5", whatever scale the column has.
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
        return out.join(QLatin1Char(' '));
    }
    // "ART=price" ("-" for none, "*" after a manual one) in code order.
    QString rows() {
        commit();
        QStringList out;
        zq::db::Transaction t(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(t,
                        QStringLiteral("SELECT ART_ID, HIND, KASITSI_KIRJUTATUD FROM HK_RIDA WHERE HK_ID = "
                                       "50 ORDER BY ART_ID"));
        q.open();
        while (q.next()) {
            const auto p = zq::Decimal::fromVariant(q.value(1));
            // Prices are brought to two decimals, so a stored 10.015 reads as 10.02 here. Digits
            // past the cent can't be told apart by this text.
            out << q.value(0).toString() + QLatin1Char('=') +
                       (p ? p->rescaled(2).toString() : QStringLiteral("-")) +
                       (q.value(2).toInt() == 1 ? QStringLiteral("*") : QString());
        }
        return out.join(QLatin1Char(' '));
    }

    // The design window over list 50, as the settings list opens it: with
    // the head in edit.
    std::unique_ptr<TfmHKKujundusList> design() {
        // The head goes into edit before the window is built. pais() cancels an edit left by the
        // previous window, so design() can be called again within one test.
        pais().edit();
        auto w = std::make_unique<TfmHKKujundusList>(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(*w);
        return w;
    }
    // A rule through the editor, with the typed values by edit name; the
    // editor's OK. Answers whether the editor closed.
    bool addThroughEditor(TfmHKKujundusList& w, const QList<std::pair<const char*, QString>>& typed) {
        // The value stays false if the callback doesn't run, so a missing editor counts as a rule
        // not added.
        bool closed = false;
        clickForDialog(child<QPushButton>(w, QStringLiteral("btLias")), [&](QDialog& d) {
            for (const auto& [name, text] : typed) {
                auto* e = child<QLineEdit>(d, QString::fromLatin1(name));
                // Text goes in as key presses on the focused edit, so it passes through the same
                // input handling as a user's typing.
                e->setFocus();
                QTest::keyClicks(e, text);
            }
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            // Pending events are handled before visibility is read, so that a close set off by the
            // click has taken effect.
            QApplication::processEvents();
            closed = !d.isVisible();
        });
        return closed;
    }

    // A click on the box itself (a wide check box takes clicks on its box
    // and caption only).
    static void tick(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // Declared in the order of dependence: members are destroyed in reverse, so hk goes before
    // ladu and ladu before partners even when TearDown has not reset them.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> hk;
};

// The order key is a number with room between neighbours, so an insert or a move writes one new
// key and leaves the other rules as they are.
TEST_F(HinnakiriWindows, NewRulesLandAfterTheCurrentOneAndMovesPassANeighbour) {
    auto w = design();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hinnakirja kujundus"));
    zq::db::DataSet& ds = *w->GetDataSet();
    ASSERT_TRUE(addThroughEditor(*w, {{"dbedTunnusSona", QStringLiteral("A")}}));
    EXPECT_EQ(rules(), QStringLiteral("A=1"));
    ASSERT_TRUE(addThroughEditor(*w, {{"dbedTunnusSona", QStringLiteral("B")}}));
    EXPECT_EQ(rules(), QStringLiteral("A=1 B=2"));
    // With the cursor on A, the new rule has to fit between keys 1 and 2 and gets their middle, (1
    // + 2) / 2 = 1.5. The two inserts before it had no rule after the cursor and took the next
    // whole number.
    ds.first();
    ASSERT_TRUE(addThroughEditor(*w, {{"dbedTunnusSona", QStringLiteral("C")}}));
    EXPECT_EQ(rules(), QStringLiteral("A=1 C=1.5 B=2"));
    EXPECT_EQ(ds.value(QStringLiteral("TUNNUS_SONA")).toString(), QStringLiteral("C"));
    w.reset();

    // Going up past the first rule halves its key: Y gets 1 / 2 = 0.5. Going down past the last
    // adds one: X gets 2 + 1 = 3. A move beyond either end leaves both keys alone.
    const struct {
        const char* name;
        const char* start; // the rule the cursor is on
        const char* button;
        const char* after;
    } moves[] = {
        {"second up", "Y", "btYlesse", "Y=0.5 X=1"},
        {"first down", "X", "btAlla", "Y=2 X=3"},
        {"first up", "X", "btYlesse", "X=1 Y=2"},
        {"last down", "Y", "btAlla", "X=1 Y=2"},
    };
    for (const auto& m : moves) {
        // Each case starts again from keys 1 and 2, since the one before may have changed them.
        own({QStringLiteral("DELETE FROM HK_KIR")});
        rule(9001, 1.0, "X");
        rule(9002, 2.0, "Y");
        auto list = design();
        zq::db::DataSet& rows = *list->GetDataSet();
        ASSERT_TRUE(rows.locate(QStringLiteral("TUNNUS_SONA"), QString::fromLatin1(m.start))) << m.name;
        QTest::mouseClick(child<QPushButton>(*list, QString::fromLatin1(m.button)), Qt::LeftButton);
        EXPECT_EQ(rules(), QString::fromLatin1(m.after)) << m.name;
        // The cursor must follow the moved rule, so that a second click would move the same rule
        // on and not its neighbour.
        EXPECT_EQ(rows.value(QStringLiteral("TUNNUS_SONA")).toString(), QString::fromLatin1(m.start))
            << m.name;
    }
}

// A filter the recalculation could not read is never stored: the editor
// says so and keeps the rule in edit, to be mended or cancelled.
TEST_F(HinnakiriWindows, AnUnreadableFilterKeepsTheRuleInEdit) {
    // The first four carry brackets and OR, which would change the meaning of a condition they
    // were pasted into. "1^" has nothing after its sign, unlike the accepted "1;3^5" at the end.
    const struct {
        const char* edit;
        const char* text;
    } cases[] = {
        {"dbedGrupFilt", "1)OR(1=1"},    {"dbedAlamgFilt", "0)OR(0=0"}, {"dbedHankjaFilter", "1)OR(1"},
        {"dbedHinnaFilter", "1)OR(1=1"}, {"dbedGrupFilt", "1^"},
    };
    auto w = design();
    for (const auto& c : cases) {
        // Both start at the values the checks below refuse, so a case whose editor never opens
        // fails and does not pass unnoticed.
        bool closed = true;
        zq::db::DataSetState state = zq::db::DataSetState::Browse;
        // The message count is taken before the click, so a message left by the previous case
        // can't satisfy this one.
        const int before = dialogs.Messages().size();
        clickForDialog(child<QPushButton>(*w, QStringLiteral("btLias")), [&](QDialog& d) {
            auto* e = child<QLineEdit>(d, QString::fromLatin1(c.edit));
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(c.text));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            QApplication::processEvents();
            closed = !d.isVisible();
            // The state has to be read before Cancel, which ends the insert.
            state = w->GetDataSet()->state();
            // Cancel ends the editor that the refused OK left open; the next case needs to press
            // btLias in the list again.
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btCancel")), Qt::LeftButton);
        });
        EXPECT_FALSE(closed) << c.text;
        EXPECT_EQ(state, zq::db::DataSetState::Insert) << c.text;
        ASSERT_GT(dialogs.Messages().size(), before) << c.text;
        EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("vigane avaldis")))
            << c.text << ": " << dialogs.Messages().last().toStdString();
        // The table must still be empty after Cancel, which shows that the refused rule was not
        // posted on the way.
        EXPECT_EQ(rules(), QString()) << c.text;
    }
    // A readable filter goes through.
    ASSERT_TRUE(addThroughEditor(
        *w, {{"dbedTunnusSona", QStringLiteral("G")}, {"dbedGrupFilt", QStringLiteral("1;3^5")}}));
    EXPECT_EQ(rules(), QStringLiteral("G=1"));
}

// "&Arvuta" asks only about manual prices: keeping them, overwriting them
// or cancelling the run.
TEST_F(HinnakiriWindows, RecalculationAsksAboutManualPricesOnly) {
    // The single rule has the coefficient 2, so computed prices are twice the base: T1 10 to 20,
    // T2 20 to 40, T7 7 to 14. Keeping leaves T1 at its manual 5 with the star, while overwriting
    // also removes the star. Cancelling stops the whole run, so T2 and T7 get no row.
    const struct {
        const char* name;
        bool manual;
        const char* choose; // the radio chosen, nullptr: Cancel
        bool asked;
        const char* after;
    } cases[] = {
        {"no manual rows", false, nullptr, false, "T1=20.00 T2=40.00 T7=14.00"},
        {"keep", true, "rbValik0", true, "T1=5.00* T2=40.00 T7=14.00"},
        {"overwrite", true, "rbValik1", true, "T1=20.00 T2=40.00 T7=14.00"},
        {"cancel", true, nullptr, true, "T1=5.00*"},
    };
    for (const auto& c : cases) {
        // Rows of the previous run must go, or the first-time inserts for T2 and T7 would not be
        // tested and the cancel case would find old prices.
        own({QStringLiteral("DELETE FROM HK_RIDA"), QStringLiteral("DELETE FROM HK_KIR")});
        rule(9001, 1.0, "K", "2");
        if (c.manual)
            row("T1", "5", true);
        auto w = design();
        // With no manual row no question is expected. The callback then leaves asked empty, and
        // that emptiness is what the check below compares.
        QString asked;
        bool choiceOffered = false;
        clickForDialog(child<QPushButton>(*w, QStringLiteral("btArvuta")), [&](QDialog& d) {
            asked = d.windowTitle();
            choiceOffered = child<QRadioButton>(d, QStringLiteral("rbValik0"))->isChecked();
            if (c.choose) {
                // The radio is set directly and OK then acts on it. The preselected choice was
                // read just before, since this line would change it.
                child<QRadioButton>(d, QString::fromLatin1(c.choose))->setChecked(true);
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            } else {
                QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btCancel")), Qt::LeftButton);
            }
        });
        EXPECT_EQ(!asked.isEmpty(), c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(asked, QStringLiteral("Hind")) << c.name;
            EXPECT_TRUE(choiceOffered) << c.name << ": keeping is preselected";
        }
        EXPECT_EQ(rows(), QString::fromLatin1(c.after)) << c.name;
        // The design window shows the run's stamp; a cancelled run has none.
        EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedArvutatud"))->text().isEmpty(),
                  QLatin1String(c.name) == QLatin1String("cancel"))
            << c.name;
        // The stamp is wiped for the next case. Left in place, the one from "overwrite" would
        // still show in the window of "cancel", where an empty field is expected.
        own({QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = NULL WHERE HK_ID = 50")});
    }
}

// A rule needs a list to belong to, so with no current head the button answers with a message
// instead of an editor.
TEST_F(HinnakiriWindows, AddingARuleWithoutAHeadIsRefused) {
    own({QStringLiteral("DELETE FROM HK_PAIS WHERE HK_ID = 50")});
    zq::db::QueryDataSet& p = hk->quHKPais();
    // The head query is opened once and closed again, so the window meets a closed dataset. pais()
    // and design() can't be used here, since they expect to find list 50.
    p.open();
    p.close();
    TfmHKKujundusList w(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(w);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btLias")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Hinnakiri määramata"));
}

TEST_F(HinnakiriWindows, TheHeadPanelFollowsItsFlagsAndTheReplacement) {
    // List 51 exists only to be named later as the replacement of list 50.
    own({QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, ART_AVALIK_FILT, "
                        "BAASHIND_ALLIKAS, YMARDA) VALUES (51, 'Uus', 'EUR', 0, 1, 0, 0)")});
    {
        // The block destroys the first window before the head is changed in the database. The
        // second design() then builds its panel from the new values.
        auto w = design();
        EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedNimi"))->text(), QStringLiteral("Hind"));
        EXPECT_FALSE(child<QLineEdit>(*w, QStringLiteral("dbedKuni"))->isReadOnly());
        auto* fix = child<QCheckBox>(*w, QStringLiteral("cbFixHind"));
        auto* naita = child<QCheckBox>(*w, QStringLiteral("cbNaitaAllahindlust"));
        EXPECT_FALSE(fix->isHidden());
        EXPECT_FALSE(naita->isHidden());
        // The two flags hide different boxes: cbSoodus hides cbFixHind, cbVaikimisi hides
        // cbNaitaAllahindlust. cbSoodus is ticked off again before the other is tried, so each
        // effect is seen alone.
        tick(child<QCheckBox>(*w, QStringLiteral("cbSoodus")));
        EXPECT_TRUE(fix->isHidden());
        EXPECT_FALSE(naita->isHidden());
        tick(child<QCheckBox>(*w, QStringLiteral("cbSoodus")));
        tick(child<QCheckBox>(*w, QStringLiteral("cbVaikimisi")));
        EXPECT_FALSE(fix->isHidden());
        EXPECT_TRUE(naita->isHidden());
        // The tick must be in the head's field as soon as the box is clicked; nothing has been
        // posted yet.
        EXPECT_EQ(hk->quHKPais().value(QStringLiteral("KASUTA_VAIKIMISI")).toInt(), 1);
    }
    own({QStringLiteral(
        "UPDATE HK_PAIS SET ASENDUS_HK_ID = 51, ASENDUS_HK_ALATES = '2026-03-01' WHERE HK_ID = "
        "50")});
    auto w = design();
    // A list with a replacement no longer takes its end date by hand, so the edit that was
    // writable above is read-only now. The replacement itself is shown by name, not by its number.
    EXPECT_TRUE(child<QLineEdit>(*w, QStringLiteral("dbedKuni"))->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedAsendus"))->text(), QStringLiteral("Uus"));
}

// The search narrows what the window shows, never what a recalculation
// applies: the later rule still decides.
TEST_F(HinnakiriWindows, ASearchDoesNotNarrowTheRecalculation) {
    // Neither rule has a filter, so both match each item and the one with the higher key wins. Y
    // gives three times the base price.
    rule(9001, 1.0, "X", "1");
    rule(9002, 2.0, "Y", "3");
    auto w = design();
    // The typed letter is lower case and the rule is "X", so the search must ignore case.
    child<QLineEdit>(*w, QStringLiteral("edOtsi"))->setText(QStringLiteral("x"));
    w->DoSearch();
    EXPECT_EQ(column(*w, QStringLiteral("TUNNUS_SONA")), QStringList{QStringLiteral("X")});
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btArvuta")), Qt::LeftButton);
    // T1 is 10 x 3 = 30. Had the run used only the rule on show, X with 1, T1 would have come out
    // as 10.00.
    EXPECT_EQ(rows(), QStringLiteral("T1=30.00 T2=60.00 T7=21.00"));
}

// The heads' list the way the settings list uses the design window: as the
// edit form of the head it inserts, saving the head after OK.
class HeadsList : public zq::ui::TfmListTransBaas {
public:
    HeadsList(zq::ui::TWindowServices& services, zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad)
        : TfmListTransBaas(services, nullptr, &hinnakirjad.trBaasAndmed(), true, kModeEditable) {
        DataSource1->setDataSet(&hinnakirjad.quHKPais());
    }
    // The head query belongs to the data module and outlives this list, so it is detached before
    // the base class is torn down.
    ~HeadsList() override { DataSource1->setDataSet(nullptr); }
    void BuildSelectSQL(QStringList& lines) override { lines << InitialSQL; }
    // The returned function keeps this and asks for Services() when it is called, so it may be
    // used only while the list exists.
    zq::ui::TFormClass GetEditFormClass() override {
        return [this](QWidget* owner) -> QDialog* { return new TfmHKKujundusList(Services(), owner); };
    }
};

// A new list: the name has the focus, the first rule saves the head so
// that the rule has its list, and the head is kept after OK.
TEST_F(HinnakiriWindows, TheFirstRuleOfANewListSavesItsHead) {
    // The heads are opened without a search for list 50, because the test works on a head that
    // btLias is about to insert.
    hk->quHKPais().open();
    HeadsList heads(set.services, *hk);
    showWindow(heads);
    bool nameFocused = false;
    bool ruleEditorClosed = false;
    clickForDialog(child<QPushButton>(heads, QStringLiteral("btLias")), [&](QDialog& d) {
        auto* nimi = child<QLineEdit>(d, QStringLiteral("dbedNimi"));
        // Focus given while the dialog opens may still be waiting in the event queue, so it is
        // handled before the check.
        QApplication::processEvents();
        nameFocused = QApplication::focusWidget() == nimi;
        nimi->setFocus();
        QTest::keyClicks(nimi, QStringLiteral("Suvehinnad"));
        // The handler for the rule editor is set up before btLias is clicked. The click does not
        // return while the modal editor is open, so nothing placed after it could fill the editor
        // in.
        whenModal(
            [&](QWidget* editor) {
                auto* e = child<QLineEdit>(editor, QStringLiteral("dbedTunnusSona"));
                e->setFocus();
                QTest::keyClicks(e, QStringLiteral("Esimene"));
                QTest::mouseClick(child<QPushButton>(editor, QStringLiteral("btOk")), Qt::LeftButton);
                QApplication::processEvents();
                ruleEditorClosed = !editor->isVisible();
            },
            &d);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btLias")), Qt::LeftButton);
        QApplication::processEvents();
        // This OK belongs to the head's window. By now the rule is stored, and the head with it.
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
    });
    EXPECT_TRUE(nameFocused);
    EXPECT_TRUE(ruleEditorClosed);
    // The join counts the rule only if it carries the number of the head named "Suvehinnad". One
    // left without a list, or tied to another, would give 0. As the first rule of its list it has
    // the key 1.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT COUNT(*) FROM HK_KIR K JOIN HK_PAIS P ON P.HK_ID = K.HK_ID WHERE "
                              "P.NIMI = 'Suvehinnad' AND K.TUNNUS_SONA = 'Esimene' AND K.JARJEKORD = 1"))
            .toInt(),
        1);
    // Browse means that the head was posted after OK and is not left in insert.
    EXPECT_EQ(hk->quHKPais().state(), zq::db::DataSetState::Browse);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// Adds the contents window to the fixture above. Rows are written with row(), changed through the
// window and read back from the table with rows(), so the checks cover what is stored and not just
// what the grid shows.
class HinnakiriSisuWindow : public HinnakiriWindows {
protected:
    std::unique_ptr<TfmHinnakiriSisu> contents(bool fromSettings) {
        // The call is made for its effect: it puts the shared head query on list 50, whose
        // contents the window is to show. Unlike in design(), the head is not put in edit.
        pais();
        auto w = std::make_unique<TfmHinnakiriSisu>(set.services, nullptr, &tr(), false, kModeEditable);
        // Where the window was opened from decides which buttons it offers, so this is set before
        // the window is shown.
        w->SetFromSettingsList(fromSettings);
        w->BrowseMode = true;
        showWindow(*w);
        w->RunQuery(true);
        return w;
    }
    // Types the price into the dialog "&Muuda" opens and presses OK; answers
    // whether the dialog closed as OK.
    bool typePrice(TfmHinnakiriSisu& w, const QString& edit, const QString& text) {
        // -1 is neither Accepted nor Rejected, so a dialog that never opened answers false.
        int result = -1;
        clickForDialog(child<QPushButton>(w, QStringLiteral("btMuuda")), [&](QDialog& d) {
            auto* e = child<QLineEdit>(d, edit);
            e->setFocus();
            // The old price is selected and deleted first. Typing alone would not do for the
            // "cleared" case, whose empty text presses no key at all.
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClicks(e, text);
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
            result = d.result();
        });
        return result == QDialog::Accepted;
    }
};

// Half to even on the cent when the list rounds; the stored price typed
// again changes nothing and closes as Cancel.
TEST_F(HinnakiriSisuWindow, PricesTypedByHand) {
    // 10.005 lies halfway between 10.00 and 10.01 and goes to the even cent, 10.00. 10.015 goes to
    // 10.02, since 1 is odd. Ordinary rounding half up would give 10.01 for the first, so that
    // case tells the two apart. A cleared price is stored as 0 and counts as a manual one.
    const struct {
        const char* name;
        bool ymarda;
        const char* typed;
        bool accepted;
        const char* after;
    } cases[] = {
        {"10.005 rounded", true, "10.005", true, "T1=10.00* T2=20.00"},
        {"10.015 rounded", true, "10.015", true, "T1=10.02* T2=20.00"},
        {"not rounded", false, "10.015", true, "T1=10.02* T2=20.00"}, // shown to cents
        {"the same again", true, "1", false, "T1=1.00 T2=20.00"},
        {"cleared", true, "", true, "T1=0.00* T2=20.00"},
    };
    for (const auto& c : cases) {
        // The rows are laid anew for each case, because an accepted price leaves T1 marked as
        // manual.
        own({QStringLiteral("DELETE FROM HK_RIDA"),
             QStringLiteral("UPDATE HK_PAIS SET YMARDA = :Y WHERE HK_ID = 50")},
            {{QStringLiteral("Y"), c.ymarda ? 1 : 0}});
        row("T1", "1", false);
        row("T2", "20", false);
        auto w = contents(true);
        // btMuuda works on the current row, so the cursor must be on T1. T2 stays in the expected
        // text to show that it was not touched.
        ASSERT_TRUE(w->GetDataSet()->locate(QStringLiteral("ART_ID"), QStringLiteral("T1"))) << c.name;
        EXPECT_EQ(typePrice(*w, QStringLiteral("dbedHind"), QString::fromLatin1(c.typed)), c.accepted)
            << c.name;
        EXPECT_EQ(rows(), QString::fromLatin1(c.after)) << c.name;
    }
    own({QStringLiteral("UPDATE HK_PAIS SET YMARDA = 0 WHERE HK_ID = 50")});
    auto w = contents(true);
    ASSERT_TRUE(w->GetDataSet()->locate(QStringLiteral("ART_ID"), QStringLiteral("T2")));
    // "20.0000" and the stored 20 differ as text but are the same number, so the dialog closes as
    // Cancel and the row does not become manual. This holds for a list without rounding too.
    EXPECT_FALSE(typePrice(*w, QStringLiteral("dbedHind"), QStringLiteral("20.0000")));
    EXPECT_EQ(stored(QStringLiteral("SELECT KASITSI_KIRJUTATUD FROM HK_RIDA WHERE ART_ID = 'T2'")).toInt(),
              0);
}

// The price with VAT is divided back by the item's rate; sorting by the
// subgroup sorts by the group's name first.
TEST_F(HinnakiriSisuWindow, PriceWithVatAndTheSubgroupSort) {
    // The names are chosen so that the two sort orders differ. By subgroup name alone T1, with
    // 'a', would lead; by group first, 'A grupp' brings T7 ('x') and T2 ('y') ahead of T1 in 'B
    // grupp'.
    own({QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (901, 'B grupp')"),
         QStringLiteral("INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (902, 'A grupp')"),
         QStringLiteral("INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (9011, 901, 'a')"),
         QStringLiteral("INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (9021, 902, 'y')"),
         QStringLiteral("INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (9022, 902, 'x')"),
         QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = 901, ART_SUB_ID = 9011 WHERE ART_ID = 'T1'"),
         QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = 902, ART_SUB_ID = 9021 WHERE ART_ID = 'T2'"),
         QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = 902, ART_SUB_ID = 9022 WHERE ART_ID = 'T7'"),
         QStringLiteral("UPDATE HK_PAIS SET YMARDA = 1 WHERE HK_ID = 50")});
    row("T1", "1", false);
    row("T2", "2", false);
    row("T7", "7", false);
    auto w = contents(true);
    w->SortByField(QStringLiteral("ALAMGRUPP_NIMI"));
    EXPECT_EQ(column(*w, QStringLiteral("ART_ID")),
              (QStringList{QStringLiteral("T7"), QStringLiteral("T2"), QStringLiteral("T1")}));
    // Sorting by the same field a second time turns the order round, groups and subgroups alike.
    w->SortByField(QStringLiteral("ALAMGRUPP_NIMI"));
    EXPECT_EQ(column(*w, QStringLiteral("ART_ID")),
              (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T7")}));

    zq::db::DataSet& ds = *w->GetDataSet();
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("T1")));
    // The rate is read from the row, so the test holds for whatever rate the item has. At 20
    // percent, for example, 12.00 is typed and 12.00 / 1.20 gives back 10.00.
    const double maar = ds.value(QStringLiteral("KM_MAAR")).toDouble();
    const QString withVat = QString::number(10.0 * (1.0 + maar / 100.0), 'f', 2);
    EXPECT_TRUE(typePrice(*w, QStringLiteral("dbedHindKm"), withVat)) << maar;
    // The price without VAT is what gets stored, and typing it from the VAT side marks the row as
    // manual just the same.
    EXPECT_EQ(rows(), QStringLiteral("T1=10.00* T2=2.00 T7=7.00")) << maar;
}

// T2 has no price, so that the price choice has something to separate. T1 is manual and counts as
// priced like T7.
TEST_F(HinnakiriSisuWindow, ContentsSearchAndTheReadOnlyList) {
    row("T1", "5", true);
    row("T2", nullptr, false);
    row("T7", "7", false);
    auto w = contents(true);
    // For hind, 0 shows all rows, 1 those with a price and 2 those without. Code and name match
    // regardless of case, and part of the text is enough: "t" finds all three codes, "seit" finds
    // 'Seitse'.
    const struct {
        const char* kood;
        const char* nimi;
        int hind;
        QStringList arts;
        const char* current;
    } searches[] = {
        {"", "", 0, {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T7")}, "T1"},
        {"", "", 1, {QStringLiteral("T1"), QStringLiteral("T7")}, "T1"},
        {"", "", 2, {QStringLiteral("T2")}, "T2"},
        {"t7", "", 0, {QStringLiteral("T7")}, "T7"},
        {"t", "", 0, {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T7")}, "T1"},
        {"", "seit", 0, {QStringLiteral("T7")}, "T7"},
        {"", "'", 0, {}, nullptr}, // a quote is a plain character
    };
    for (const auto& s : searches) {
        // All three fields are set for each search, so nothing carries over from the one before.
        child<QLineEdit>(*w, QStringLiteral("edKood"))->setText(QString::fromLatin1(s.kood));
        child<QLineEdit>(*w, QStringLiteral("edNimi"))->setText(QString::fromLatin1(s.nimi));
        child<QComboBox>(*w, QStringLiteral("cbHind"))->setCurrentIndex(s.hind);
        w->DoSearch();
        EXPECT_EQ(column(*w, QStringLiteral("ART_ID")), s.arts) << s.kood << s.nimi << s.hind;
        // An empty result has no current row to compare, which the null marks.
        if (s.current) {
            EXPECT_EQ(w->GetDataSet()->value(QStringLiteral("ART_ID")).toString(),
                      QString::fromLatin1(s.current));
        }
    }
    // The price choice stays for the next such window of the run.
    child<QComboBox>(*w, QStringLiteral("cbHind"))->setCurrentIndex(2);
    // The window is closed without another DoSearch: setting the choice is enough for it to be
    // remembered.
    w.reset();
    auto readOnly = contents(false);
    EXPECT_EQ(child<QComboBox>(*readOnly, QStringLiteral("cbHind"))->currentIndex(), 2);
    for (const char* b : {"btMuuda", "btTaasta", "btTaastaKoik", "btHinnad", "btLias", "btKustuta"})
        EXPECT_TRUE(child<QPushButton>(*readOnly, QString::fromLatin1(b))->isHidden()) << b;
    // Hiding the button is not the only barrier: EditRecord called directly must also refuse and
    // answer 0.
    EXPECT_EQ(readOnly->EditRecord(), 0);
    auto fromSettings = contents(true);
    for (const char* b : {"btMuuda", "btTaasta", "btTaastaKoik", "btHinnad"})
        EXPECT_FALSE(child<QPushButton>(*fromSettings, QString::fromLatin1(b))->isHidden()) << b;
    // Adding and deleting rows stay hidden even here. Opening from the settings list brings back
    // just the price editing and the ways to undo it.
    for (const char* b : {"btLias", "btKustuta"})
        EXPECT_TRUE(child<QPushButton>(*fromSettings, QString::fromLatin1(b))->isHidden()) << b;
}

// btTaasta gives back the current row, btTaastaKoik the manual rows among those shown. Giving a
// row back removes its manual mark and keeps its price until the next recalculation, so T1 goes
// from 5.00* to 5.00.
TEST_F(HinnakiriSisuWindow, ManualRowsGoBackToTheRecalculation) {
    row("T1", "5", true);
    row("T2", "6", true);
    row("T7", "7", false);
    auto w = contents(true);
    zq::db::DataSet& ds = *w->GetDataSet();
    auto* taasta = child<QPushButton>(*w, QStringLiteral("btTaasta"));
    auto* koik = child<QPushButton>(*w, QStringLiteral("btTaastaKoik"));

    // T7 is already automatic, so the button has nothing to change and only says so.
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("T7")));
    QTest::mouseClick(taasta, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Rida on juba märgitud kui automaatselt ülearvutatav"));
    EXPECT_EQ(rows(), QStringLiteral("T1=5.00* T2=6.00* T7=7.00"));

    // Cancel changes nothing; OK every shown manual row, not the others.
    dialogs.Answer(zq::util::DialogAnswer::Cancel, QStringLiteral("Kokku on 2 sellist rida."));
    QTest::mouseClick(koik, Qt::LeftButton);
    EXPECT_EQ(rows(), QStringLiteral("T1=5.00* T2=6.00* T7=7.00"));
    // With the search on T1 the count falls to 1. T2 is manual as well but not shown, so it must
    // keep its star.
    child<QLineEdit>(*w, QStringLiteral("edKood"))->setText(QStringLiteral("T1"));
    w->DoSearch();
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Kokku on 1 sellist rida."));
    QTest::mouseClick(koik, Qt::LeftButton);
    EXPECT_EQ(rows(), QStringLiteral("T1=5.00 T2=6.00* T7=7.00"));
    // No answer is lined up this time: the only row shown is automatic now, so a message comes in
    // place of the question, although T2 is still manual outside the search.
    QTest::mouseClick(koik, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Kõik filtrile vastavad read on juba märgitud kui automaatselt ülearvutatavad"));

    // The search has to be cleared first, or T2 would not be among the rows for locate to find.
    child<QLineEdit>(*w, QStringLiteral("edKood"))->clear();
    w->DoSearch();
    ASSERT_TRUE(ds.locate(QStringLiteral("ART_ID"), QStringLiteral("T2")));
    QTest::mouseClick(taasta, Qt::LeftButton);
    EXPECT_EQ(rows(), QStringLiteral("T1=5.00 T2=6.00 T7=7.00"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
} // namespace zq::test
