// The consistency finders of the journal desktop: the six faulty-entry
// searches, the faulty entry opened from the finder, the sub-account
// numbers with two names and the unlinked customer sub-accounts.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "core/util/error.h"
#include "finance/desktop_ui/fmhaigedallkontod.h"
#include "finance/desktop_ui/fmhaigedkanded.h"
#include "finance/desktop_ui/fmseostamata.h"
#include "posting/desktop/haigedkanded_query.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/fmbaaskuupvahe.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;

namespace {

// Entries are inserted with plain SQL, past the posting engine, so that unbalanced, doubled and
// half-made ones can exist side by side. The finders then run over them together with the demo
// company's data.
class Haiged : public zq::test::KanneWindowTest {
protected:
    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        zq::test::execAsOwner(sysFirma, statements, params);
    }
    // A version of an entry, dated and with its rows ("account:debit:credit:
    // cash-flow code", ";" between rows).
    void head(int headId, int kandeNr, int versioon, int state, const QString& rows = {},
              const QString& dokTeg = {}, const QString& dokKuup = QStringLiteral("2026-04-01")) {
        // One date fills both KANDE_KUUP and DOK_KUUP. Document type, transaction kind and number
        // are set together or are all NULL; entries without a document share those NULLs and still
        // must not count as one document posted twice.
        exec({QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "DOK_TYYP, TEH_LIIK, DOK_TEG_NR, DOK_TEG_NIMI) VALUES (:H, :N, :V, :S, :K, :K, "
                 ":T, :L, :G, 'Arve')")},
             {{QStringLiteral("H"), headId},
              {QStringLiteral("N"), kandeNr},
              {QStringLiteral("V"), versioon},
              {QStringLiteral("S"), state},
              {QStringLiteral("K"), dokKuup},
              {QStringLiteral("T"), dokTeg.isEmpty() ? QVariant() : QVariant(QStringLiteral("AR"))},
              {QStringLiteral("L"), dokTeg.isEmpty() ? QVariant() : QVariant(QStringLiteral("MYYK"))},
              {QStringLiteral("G"), dokTeg.isEmpty() ? QVariant() : QVariant(dokTeg)}});
        // Row ids follow from the head id: 970011 gives 9700111, 9700112 and so on. This leaves
        // room for nine rows; a tenth would run into the ids of head 970012.
        int rea = headId * 10;
        for (const QString& row : rows.split(u';', Qt::SkipEmptyParts)) {
            // The fourth part is optional. value(3) gives an empty string when it is absent, so
            // "1000:5:0" stores a NULL code, and f[3] is read only when it exists. The rows take
            // the state of their head.
            const QStringList f = row.split(u':');
            exec({QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, STATE, "
                                 "R_RAHAVOO_KOOD) VALUES (:R, :H, :K, :D, :C, :S, :V)")},
                 {{QStringLiteral("R"), ++rea},
                  {QStringLiteral("H"), headId},
                  {QStringLiteral("K"), f[0]},
                  {QStringLiteral("D"), f[1].toInt()},
                  {QStringLiteral("C"), f[2].toInt()},
                  {QStringLiteral("S"), state},
                  {QStringLiteral("V"), f.value(3).isEmpty() ? QVariant() : QVariant(f[3])}});
        }
    }
    // The stock document points at one version of an entry by its head id, not by the entry
    // number.
    void stockDoc(int id, int dokNr, int kandeHeadId) {
        exec({QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                             "TEH_LIIK_KOOD, KANDE_HEAD_ID) VALUES (:I, :N, 'LV', 1, 0, 'VALJ', :H)")},
             {{QStringLiteral("I"), id}, {QStringLiteral("N"), dokNr}, {QStringLiteral("H"), kandeHeadId}});
    }
    // The entry numbers of this test (97000 on) the window of the kind lists.
    QStringList listed(int kind, const QDate& algus = {}) {
        // The whole search as the window does it: set the kind, construct, run, then read the
        // result from the data module's dataset. Besides the numbers it leaves the offered start
        // date and the visibility of two columns in the members below.
        TfmHaigedKanded list(set.services, zq(), nullptr, false, &zq().trBaasAndmed());
        list.SetKind(kind);
        // The date dialog is left with Cancel: the search runs with its dates.
        zq::test::ModalDriver driver([&](QWidget* w) {
            auto* d = qobject_cast<zq::ui::TfmBaasKuupVahe*>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            // Read before the date is changed, so it is the date the dialog offered by itself.
            shownStart = d->GetAlgusKuupaev();
            // Without a date the offered one stays. A date set here counts even though the dialog
            // is then rejected; the empty result of kind 3 from 1 May 2026 depends on it.
            if (algus.isValid())
                d->SetAlgusKuupaev(algus);
            d->reject();
        });
        list.AfterConstruction();
        list.RunQuery(true);
        zq::db::QueryDataSet& ds = zq().quHaigedKanded();
        QStringList out;
        // Numbers below 97000 belong to the demo company and are skipped. An entry can come up in
        // more than one row, as 97002 has two versions, so repeats are dropped. Sorting as text is
        // enough while the numbers all have five digits.
        for (ds.first(); !ds.eof(); ds.next())
            if (const int nr = ds.value(QStringLiteral("KANDE_NR")).toInt(); nr >= 97000)
                out << QString::number(nr);
        out.removeDuplicates();
        out.sort();
        // The columns are shown or hidden according to the kind, so they are read while this
        // kind's window still exists.
        visibleDokKuup = ds.fieldByName(QStringLiteral("DOK_KUUP")).isVisible();
        visibleState = ds.fieldByName(QStringLiteral("STATE")).isVisible();
        return out;
    }
    // Filled anew by each call of listed(), so they have to be read before the next one.
    QDate shownStart;
    bool visibleDokKuup = false, visibleState = false;
};

// The kinds with a date preference remember the dates confirmed with OK
// while the program's preference is checked; without it nothing is kept.
TEST_F(Haiged, TheDatesAreRememberedOnlyUnderTheKindsPreference) {
    // Answers true for one key and gives the caller's default for the others, so a case switches
    // on exactly one preference.
    struct Preferences : zq::ledger::TZQIniPreferences {
        QString on;
        bool CheckedPreference(const QString& key, bool def) const override { return key == on ? true : def; }
    };
    const QDate typed(2026, 3, 15);
    // Kind 2 runs with its preference and right after without it: the date confirmed in the first
    // case must not be offered in the second. The last case switches on the preference of kind 2
    // and searches with kind 6, which must not react to it.
    const struct {
        int kind;
        const char* preference;
        bool remembered;
    } cases[] = {{2, "cbKandeTasakaal", true},
                 {2, "", false},
                 {5, "cbRVTasakaal", true},
                 {6, "cbRVKassifikaatoriteKasutus", true},
                 {6, "cbKandeTasakaal", false}};
    for (const auto& c : cases) {
        auto prefs = std::make_shared<Preferences>();
        prefs->on = QString::fromLatin1(c.preference);
        zq().setPreferences(prefs);
        // Returns the start date the dialog opens with. Each search builds a new window, so a date
        // that comes back was kept outside the window.
        const auto search = [&](bool confirm) {
            QDate shown;
            TfmHaigedKanded list(set.services, zq(), nullptr, false, &zq().trBaasAndmed());
            list.SetKind(c.kind);
            zq::test::ModalDriver driver([&](QWidget* w) {
                auto* d = qobject_cast<zq::ui::TfmBaasKuupVahe*>(w);
                ASSERT_NE(d, nullptr) << w->metaObject()->className();
                shown = d->GetAlgusKuupaev();
                if (confirm) {
                    d->SetAlgusKuupaev(typed);
                    // A real click on the OK button, since confirming and leaving with reject()
                    // have to differ here.
                    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("BitBtn1")),
                                      Qt::LeftButton);
                }
                // Closes the dialog when it was not confirmed, or when the click left it open;
                // otherwise RunQuery would stay inside it.
                if (d->isVisible())
                    d->reject();
            });
            list.AfterConstruction();
            list.RunQuery(true);
            return shown;
        };
        // The first search confirms 15.03.2026 and its own offered date is of no interest. The
        // second one cancels, and the date it was offered shows whether the first was remembered.
        search(true);
        const QDate again = search(false);
        EXPECT_EQ(again == typed, c.remembered) << c.kind << ' ' << c.preference;
    }
    zq().setPreferences(nullptr);
}

// All entries are inserted before the first search, so each kind must find its own and also leave
// out those made for the other kinds.
TEST_F(Haiged, EachKindListsItsFaultyEntries) {
    // 1: only versions being edited; two valid versions; one valid beside a
    // corrected one (fine).
    head(970011, 97001, 1, 3, QStringLiteral("1000:5:0;1400:0:5"));
    head(970021, 97002, 1, 0, QStringLiteral("1400:5:0;1200:0:5"));
    head(970022, 97002, 2, 0, QStringLiteral("1400:5:0;1200:0:5"));
    head(970031, 97003, 1, 1, QStringLiteral("1400:5:0;1200:0:5"));
    head(970032, 97003, 2, 0, QStringLiteral("1400:5:0;1200:0:5"));
    // 2: out of balance.
    head(970041, 97004, 1, 0, QStringLiteral("1400:5:0;1200:0:4"));
    // 3: one document posted by two entries.
    head(970051, 97005, 1, 0, QStringLiteral("1400:5:0;1200:0:5"), QStringLiteral("A-1"));
    // Same document number, type, kind and date as 97005, so both entries are expected in the list
    // and not just the later one.
    head(970061, 97006, 1, 0, QStringLiteral("1400:5:0;1200:0:5"), QStringLiteral("A-1"));
    // 4: one stock document number posted by two entries, another once.
    head(970071, 97007, 1, 0, QStringLiteral("1400:5:0;2000:0:5"));
    head(970081, 97008, 1, 0, QStringLiteral("1400:5:0;2000:0:5"));
    head(970091, 97009, 1, 0, QStringLiteral("1400:5:0;2000:0:5"));
    // Document number 555 leads to entries 97007 and 97008. Number 556 leads to 97009 alone, which
    // therefore stays out of kind 4.
    stockDoc(97071, 555, 970071);
    stockDoc(97081, 555, 970081);
    stockDoc(97091, 556, 970091);
    // 5: a cash movement without a cash-flow code; 6: a code the list lacks.
    head(970101, 97010, 1, 0, QStringLiteral("1000:5:0;1400:0:5"));
    // The code ZZ9 stands on the row of account 1200 and not on the cash row. That is enough to
    // keep 97011 out of kind 5, so it comes up under kind 6 only.
    head(970111, 97011, 1, 0, QStringLiteral("1000:5:0;1200:0:5:ZZ9"));
    const struct {
        int kind;
        QStringList entries;
        bool dokKuup, state;
    } cases[] = {
        {1, {"97001", "97002"}, false, false}, {2, {"97004"}, false, false},
        {3, {"97005", "97006"}, true, false},  {4, {"97007", "97008"}, true, true},
        {5, {"97010"}, false, false},          {6, {"97011"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Has to come first: the two visibility checks read what this call leaves behind.
        EXPECT_EQ(listed(c.kind), c.entries);
        EXPECT_EQ(visibleDokKuup, c.dokKuup);
        EXPECT_EQ(visibleState, c.state);
    }
    // The demo company's half-made entry is among the unfinished ones.
    const int demoNr = value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE KANDE_SELGITUS = "
                                            "'Kontoritarbed (pooleli)'"))
                           .toInt();
    ASSERT_GT(demoNr, 0);
    {
        // No driver is set up here, unlike in listed(): the search of kind 1 has to finish without
        // a date dialog to answer.
        TfmHaigedKanded list(set.services, zq(), nullptr, false, &zq().trBaasAndmed());
        list.SetKind(1);
        list.AfterConstruction();
        list.RunQuery(true);
        EXPECT_TRUE(zq().quHaigedKanded().locate(QStringLiteral("KANDE_NR"), demoNr));
    }
    // A start date after the documents leaves kind 3 without rows; kind 5
    // offers its own start date.
    EXPECT_TRUE(listed(3, QDate(2026, 5, 1)).isEmpty());
    // Called only for shownStart; the list it returns is not needed.
    listed(5);
    EXPECT_EQ(shownStart, QDate(2005, 1, 1));
    // The kinds run from 1 to 6. The upper bound is tried on the query builder and the lower one
    // on the window.
    EXPECT_THROW(haigedKandedQuery(7, {}, {}), zq::util::EZQError);
    TfmHaigedKanded list(set.services, zq(), nullptr, false, &zq().trBaasAndmed());
    EXPECT_THROW(list.SetKind(0), zq::util::EZQError);
}

// The finder's chosen entry opens: the version the history gives, or
// without a history the newest one.
TEST_F(Haiged, TheChosenFaultyEntryOpens) {
    // Version 2 is in state 3 and no version is in state 0, so kind 1 lists the entry. Having two
    // versions is what lets the test see which of them opens.
    head(970211, 97021, 1, 1, QStringLiteral("1400:5:0;1200:0:5"));
    head(970212, 97021, 2, 3, QStringLiteral("1400:5:0;1200:0:5"));
    // OpenHaigeKanne gets its finder from the broker, so the picker has to be installed before the
    // first call.
    installHaigedKandedPicker(*broker, set.services);
    // Goes to entry 97021 by its number, wherever it stands in the list, and accepts it; this also
    // ends the finder.
    const auto chooseFirst = [](QWidget* w) {
        auto* list = qobject_cast<TfmHaigedKanded*>(w);
        ASSERT_NE(list, nullptr);
        zq::db::DataSet* ds = list->GetDataSet();
        ASSERT_TRUE(ds->locate(QStringLiteral("KANDE_NR"), 97021));
        list->AcceptChoice();
    };
    // Prepared before the call, because OpenHaigeKanne blocks while the finder is open. Each
    // opening below prepares its own answer again.
    zq::test::whenModal(chooseFirst);
    windows->OpenHaigeKanne(1);
    ASSERT_EQ(windows->Windows().size(), 1);
    // No history window is set in the broker yet, so the choice falls on version 2, head 970212.
    EXPECT_EQ(windows->Windows().first()->Kanne()->HeadId(), 970212);

    // The history window as the program installs it in the broker, its
    // choice answered: the first version.
    struct History final : zq::lookup::TKandeAjaluguAken {
        // Records the entry number it was asked for, then answers twice: the head id as the result
        // and the version through the pointer, which may be null.
        int asked = 0;
        int KandeAjaluguWindow(int kandeNr, zq::db::Transaction&, int* versioon) override {
            asked = kandeNr;
            if (versioon)
                *versioon = 1;
            return 970211;
        }
    } history;
    const int& asked = history.asked;
    broker->setKandeAjaluguWindow(&history);
    zq::test::whenModal(chooseFirst);
    windows->OpenHaigeKanne(1);
    EXPECT_EQ(asked, 97021);
    // The first window is still open. Another version of the same entry gets a window of its own
    // and does not take over the one already there.
    EXPECT_EQ(windows->Windows().size(), 2);
    EXPECT_NE(windows->FindKanneWindow(970211, 1), nullptr);

    // Cancelled: nothing opens.
    zq::test::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // A rejected finder must neither open a window nor close one, so the count stays at 2.
    windows->OpenHaigeKanne(1);
    EXPECT_EQ(windows->Windows().size(), 2);
}

TEST_F(Haiged, SubAccountNumbersWithTwoNamesAndUnlinkedBalances) {
    // Number 101 has two names on accounts of AKG_ID 2 and is a problem. Number 102 has one name
    // on both accounts and is fine. Number 103 has two names as well, but its accounts have AKG_ID
    // 0 and it is not expected. At the end the partner with the lowest id loses its links under
    // AKG_ID 1 before it is linked to sub-account 53.
    exec(
        {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2310', 'A', "
                        "'PAS', 2)"),
         QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2320', 'B', "
                        "'PAS', 2)"),
         QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2330', 'C', "
                        "'PAS', 0)"),
         QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('2340', 'D', "
                        "'PAS', 0)"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2310', 101, 'Uus')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2320', 101, 'Vana')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2310', 102, 'Sama')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2320', 102, 'Sama')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2330', 103, 'X')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2340', 103, 'Y')"),
         // Customers: 51 debit only, 52 balanced, 53 linked to a partner.
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 51, 'Üks')"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 52, 'Kaks')"),
         QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 53, "
                        "'Kolm')"),
         QStringLiteral("DELETE FROM PART_AK_VAST WHERE AKG_ID = 1 AND PART_ID = (SELECT MIN(PART_ID) FROM "
                        "PARTNER)"),
         QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, ALLKONTO_NR, AKG_ID) SELECT MIN(PART_ID), 53, 1 "
                        "FROM PARTNER")});
    // head() knows no sub-accounts, so it makes one empty row on 1200, which the update below
    // turns into the row of sub-account 51.
    head(970301, 97030, 1, 0, QStringLiteral("1200:0:0"));
    // The update must run before the inserts, as it changes every row of the head. Afterwards 51
    // has 8 in debit and NULL in credit, 52 has 4 - 4 = 0, and 53 has 6 but is linked. Only 51 is
    // left for the list, which also shows that a NULL side does not hide a balance.
    exec({QStringLiteral("UPDATE KANDE_READ SET ALLKONTO_NR = 51, D_SUM = 8, K_SUM = NULL WHERE HEAD_ID = "
                         "970301"),
          QStringLiteral(
              "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, STATE) "
              "VALUES (9703015, 970301, '1200', 52, 4, 4, 0)"),
          QStringLiteral(
              "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, STATE) "
              "VALUES (9703016, 970301, '1200', 53, 6, 0, 0)")});

    TfmHaigedAllkontod problems(set.services, zq(), *broker, nullptr, 0, true, &zq().trBaasAndmed());
    problems.AfterConstruction();
    problems.RunQuery(true);
    zq::db::QueryDataSet& ak = zq().quHaigedAllkontod();
    QStringList rows;
    // The demo company has a problem of its own under number 2; the limit of 100 keeps it out of
    // this comparison.
    for (ak.first(); !ak.eof(); ak.next())
        if (ak.value(QStringLiteral("ALLKONTO_NR")).toInt() > 100)
            rows << ak.value(QStringLiteral("KONTO_NR")).toString().trimmed() + u':' +
                        ak.value(QStringLiteral("ALLKONTO_NIMI")).toString();
    // The order counts too: the two names of one number have to stand next to each other.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("2310:Uus"), QStringLiteral("2320:Vana")}));
    auto* paranda = problems.findChild<QPushButton*>(QStringLiteral("btMuuda"));
    ASSERT_NE(paranda, nullptr);
    EXPECT_EQ(paranda->text(), QStringLiteral("&Paranda"));

    // This window has no separate run step: its list is read straight after construction.
    TfmSeostamataPartnerid unlinked(zq(), nullptr, false);
    zq::db::QueryDataSet& names = zq().quSeostamataNimed();
    QStringList shown;
    // Numbers 51 to 59 only, which leaves out the demo company's own unlinked sub-account 4.
    for (names.first(); !names.eof(); names.next())
        if (names.value(QStringLiteral("ALLKONTO_NR")).toInt() > 50 &&
            names.value(QStringLiteral("ALLKONTO_NR")).toInt() < 60)
            shown << names.value(QStringLiteral("ALLKONTO_NIMI")).toString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Üks")});
    EXPECT_EQ(names.transaction(), &zq().trNameLookup());
    // Without a company plug-in nothing can be linked: the list stays.
    zq::test::child<QPushButton>(unlinked, QStringLiteral("BitBtn2"))->click();
    EXPECT_TRUE(names.isActive());
}

// What the demo company shows in the two finders: sub-account 2 of the
// customers under two names (each with its own name, next to each other),
// and the one customer sub-account with a balance that no partner is linked
// to; the linked customers with balances are not listed.
TEST_F(Haiged, TheDemoCompanysProblemAndUnlinkedSubAccounts) {
    // Nothing is inserted in this test and no row is filtered out, so both lists have to match the
    // demo data exactly. A change in that data changes the expected rows here.
    TfmHaigedAllkontod problems(set.services, zq(), *broker, nullptr, 0, true, &zq().trBaasAndmed());
    problems.AfterConstruction();
    problems.RunQuery(true);
    zq::db::QueryDataSet& ak = zq().quHaigedAllkontod();
    QStringList rows;
    // One text for each row, AKG_ID:KONTO_NR:ALLKONTO_NR:ALLKONTO_NIMI. In the expected order 1290
    // stands before 1200, because the AS name comes before the OÜ name: within a number the names
    // lead, not the accounts.
    for (ak.first(); !ak.eof(); ak.next())
        rows << QStringList{ak.value(QStringLiteral("AKG_ID")).toString(),
                            ak.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                            ak.value(QStringLiteral("ALLKONTO_NR")).toString(),
                            ak.value(QStringLiteral("ALLKONTO_NIMI")).toString()}
                    .join(u':');
    // Number 2 is also Saare Kala OÜ's own on the suppliers' 2015.
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("1:1290:2:Saare Kala AS"), QStringLiteral("1:1200:2:Saare Kala OÜ"),
                           QStringLiteral("1:2015:2:Saare Kala OÜ")}));

    TfmSeostamataPartnerid unlinked(zq(), nullptr, false);
    zq::db::QueryDataSet& names = zq().quSeostamataNimed();
    QStringList shown;
    // The sum is brought to two decimals before it becomes text, so 80 reads as 80.00 whatever
    // scale the query returns.
    for (names.first(); !names.eof(); names.next())
        shown << names.value(QStringLiteral("ALLKONTO_NR")).toString() + u':' +
                     names.value(QStringLiteral("ALLKONTO_NIMI")).toString() + u':' +
                     names.fieldByName(QStringLiteral("D_SUM")).asDecimal().rescaled(2).toString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("4:Tartu Mööbel OÜ:80.00")});
}

} // namespace
