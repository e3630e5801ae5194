// The item report windows and their dialogs in the demo company, offscreen:
// the history's popup commands and batch choice, the dialogs' refusals and
// saved values, the windows opened from a row, and a failed run leaving no
// window.
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "warehouse/itemhistory_ui/fmartajalaruparams.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"
#include "warehouse/itemhistory_ui/fmartseerialisakoodajalugu.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaru.h"
#include "warehouse/itemhistory_ui/fmhinnahalbedaruparams.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaru.h"
#include "warehouse/itemhistory_ui/fmsoetarvutveadaruparams.h"

#include <QAction>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::warehouse;

// Lets the report windows run without the main window: the fixture is itself their host. Windows
// reach the main data through hooks.services and hand new windows and document requests to
// ShowWindow and OpenLDokAtRow, which only record them. The checks therefore compare shown and
// opened with what a command should have asked for. The data is one item with three movements,
// small enough to work out each balance by hand.
class ItemHistoryWindows : public MainDataTest, public TItemReportHost {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The scripted dialogs are put in place before login, so that a message from any later
        // step lands in the script instead of opening a real dialog.
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
        // The hooks hold plain pointers to the fixture's own services and to the fixture, so both
        // have to outlive the windows built from them.
        hooks.services = &set.services;
        hooks.host = this;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (99911, 'H1')"),
             QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (99912, 'H2')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASHIND, VAL_KOOD) "
                            "VALUES ('AJALUGU1', 'Ajaloo artikkel', 'tk', 1, 5, 'EUR')")});
        // 10 pieces come into warehouse 99911 at a unit cost of 2, as batch PX1 with serial number
        // SER-9.
        doc(99911, "OAR", "2026-02-02", "10", 0, 99911, "2", "0", "PX1", "SER-9");
        // 4 pieces of the batch move from 99911 to 99912. The outgoing cost is for the whole row,
        // 4 * 2 = 8.
        doc(99912, "LSI", "2026-02-03", "4", 99911, 99912, "2", "8", "PX1", nullptr);
        // 3 pieces are sold from 99912 without a batch. The stored cost is 5 where 3 * 2 gives 6,
        // the one deviation the cost report has to find. Stock ends at 6 in 99911 and 1 in 99912.
        doc(99913, "MYA", "2026-02-04", "3", 99912, 0, "0", "5", nullptr, nullptr);
    }
    void TearDown() override {
        // The windows go first, since they reach the main data through the hooks. The main data
        // goes next, while the scripted dialogs are still in place to take a message from closing
        // it.
        shown.clear();
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }
    // Writes one document with a single row. The id serves as head id, row id and document number
    // at once, which is why the opened pairs below have two equal halves. A warehouse of 0 and a
    // null text become SQL NULL.
    void doc(int id, const char* type, const char* date, const char* kogus, int lahte, int siht,
             const char* sisse, const char* valja, const char* sn, const char* serial) {
        // One map of parameters serves all three statements, though each of them names only some
        // of the keys.
        const QVariantMap p{{"ID", id},
                            {"T", QString::fromLatin1(type)},
                            {"D", QDate::fromString(QLatin1String(date), Qt::ISODate)},
                            {"L", lahte ? QVariant(lahte) : QVariant()},
                            {"S", siht ? QVariant(siht) : QVariant()},
                            {"K", QString::fromLatin1(kogus).toInt()},
                            {"SS", QString::fromLatin1(sisse).toInt()},
                            {"SV", QString::fromLatin1(valja).toInt()},
                            {"SN", sn ? QVariant(QString::fromLatin1(sn)) : QVariant()},
                            {"SER", serial ? QVariant(QString::fromLatin1(serial)) : QVariant()}};
        // The head goes in with STATE 5 and is set to 0 only after its row exists, so the order of
        // the three statements matters.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                 "STATE, DOK_KUUP, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU) VALUES (:ID, :ID, :T, :T, 1, 5, :D, "
                 "'EUR', 'EUR', 1)"),
             QStringLiteral(
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, SOETUS_SISSE, "
                 "SOETUS_VALJA, STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU, SN_NUM, "
                 "SERIAL_NUMBER) VALUES (:ID, :ID, 'AJALUGU1', :K, :SS, :SV, 0, 1, :D, :S, :L, :SN, :SER)"),
             QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :ID")},
            p);
    }
    // Opens the history of the test item with everything shown by default: an empty warehouse
    // means all of them, valik 0 means all batches, and an invalid start date gives a list without
    // an opening row.
    TfmArtikliAjaluguAru* history(const QString& ladu = {}, int valik = 0, const QString& partii = {},
                                  QDate from = {}) {
        return ShowArtikliAjalugu(hooks, QStringLiteral("AJALUGU1"), ladu, valik, QStringLiteral("EUR"),
                                  QDate(), partii, QDate(), from);
    }
    // Reduces each row to its document type and running balance, such as "LSI 14". The walk leaves
    // the cursor past the last row, so commands that act on a row need a new position after it.
    static QStringList types(TfmArtikliAjaluguAru& w) {
        QStringList r;
        zq::db::MemDataSet& t = w.table().tamAruanne();
        for (t.first(); !t.eof(); t.next())
            r << t.value(QStringLiteral("DOK_TYYP")).toString() + QLatin1Char(' ') +
                     QString::number(t.value(QStringLiteral("KOGUS_SALDO")).toDouble());
        return r;
    }

    // Takes ownership and keeps the order of opening, so shown.back() is the latest window.
    void ShowWindow(QWidget* w) override { shown.emplace_back(w); }
    void OpenLDokAtRow(int head, int row) override { opened << std::pair{head, row}; }

    zq::util::ScriptedUserDialogs dialogs;
    // Declared after dialogs and so destroyed before it, which keeps the scope from outliving the
    // object it refers to.
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
    WindowServicesSet set;
    TItemReportHooks hooks;
    std::vector<std::unique_ptr<QWidget>> shown;
    // Head and row id of each document a window asked to open.
    QList<std::pair<int, int>> opened;
};

TEST_F(ItemHistoryWindows, HistoryPopupCommands) {
    // The start date falls after the receipt of 2 February, which therefore shows up only inside
    // the opening balance.
    TfmArtikliAjaluguAru* w = history({}, 0, {}, QDate(2026, 2, 3));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(w->windowTitle().left(36), QStringLiteral("Artikli ajalugu: artikkel 'AJALUGU1'"));
    // The transfer appears as two rows, in and out: 10 + 4 = 14, then 14 - 4 = 10. The sale brings
    // it to 7. Over all warehouses a transfer changes nothing in the end.
    EXPECT_EQ(types(*w), (QStringList{QStringLiteral("ALG 10"), QStringLiteral("LSI 14"),
                                      QStringLiteral("LSI 10"), QStringLiteral("MYA 7")}));
    EXPECT_EQ(child<QTableView>(w, "DBGrid1")->model()->rowCount(), 4);
    EXPECT_FALSE(child<QListWidget>(w, "lbAruParams")
                     ->findItems(QStringLiteral("Kõik laod"), Qt::MatchExactly)
                     .isEmpty());

    // The opening row: no document, and "Näita valitud ladu" there is all warehouses.
    w->table().tamAruanne().first();
    // The popup handler sets the state of the actions from the current row and parameters, so it
    // has to run before they are checked.
    w->popAruVaadePartiidPopup();
    EXPECT_FALSE(child<QAction>(w, "Avalaodokument1")->isEnabled());
    // All batches are already shown, so the command for showing them has nothing to do.
    EXPECT_FALSE(child<QAction>(w, "mnuKoikPartiid")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "mnuValitudPartii")->isEnabled());
    w->mnuValitudLaduClick();
    EXPECT_TRUE(w->Params.OmaLadu.isEmpty());

    // A movement row: its document, then its warehouse alone.
    zq::db::MemDataSet& t = w->table().tamAruanne();
    // The warehouse command has run the report again, so the cursor is placed anew: past the
    // opening row to the incoming half of the transfer.
    t.first();
    t.next();
    w->Avalaodokument1Click();
    // The transfer's head and row share the id 99912, which here is also the number of the
    // receiving warehouse.
    EXPECT_EQ(opened, (QList<std::pair<int, int>>{{99912, 99912}}));
    w->mnuValitudLaduClick();
    EXPECT_EQ(w->Params.OmaLadu, QStringLiteral("99912"));
    // Seen from 99912 alone, stock begins at 0, the transfer brings 4 and the sale leaves 1. The
    // outgoing half belongs to 99911 and is gone.
    EXPECT_EQ(types(*w),
              (QStringList{QStringLiteral("ALG 0"), QStringLiteral("LSI 4"), QStringLiteral("MYA 1")}));
    // With a single warehouse chosen the column would repeat one value in each row, and it is
    // hidden.
    EXPECT_FALSE(w->table().tamAruanne().fieldByName(QStringLiteral("LADU_ID")).isVisible());
    w->mnuKoikLaodClick();
    EXPECT_EQ(types(*w).size(), 4);
}

TEST_F(ItemHistoryWindows, BatchChoice) {
    // No start date this time, so the list begins with the receipt itself and has no opening row.
    TfmArtikliAjaluguAru* w = history();
    QStringList offered;
    // The chooser below captures answer and cancel by reference, so changing them between the
    // commands steers the same chooser.
    QString answer = QStringLiteral("PX1");
    bool cancel = false;
    // Records which batches are offered and with what remainder. The return value has three
    // meanings: no value is a cancelled choice, an empty string means the rows without a batch,
    // and other text names a batch.
    w->ChoosePartii = [&](zq::db::DataSet& f) -> std::optional<QString> {
        offered.clear();
        for (f.first(); !f.eof(); f.next())
            offered << f.value(QStringLiteral("SN_NUM")).toString().trimmed() + QLatin1Char('=') +
                           QString::number(
                               zq::Decimal::fromVariant(f.value(QStringLiteral("JAAK")))->toDouble());
        if (cancel)
            return std::nullopt;
        return answer;
    };
    // The current row is the sale without a batch.
    zq::db::MemDataSet& t = w->table().tamAruanne();
    t.last();
    w->mnuValitudPartiiClick();
    // PX1 keeps 10, since the transfer adds and takes 4. The sale carries no batch and so stands
    // alone at -3. Together they make the 7 of the full history.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PX1=10"), QStringLiteral("=-3")}));
    // PartiiValik is 0 for all batches, 2 for one named batch and 3 for the rows without one.
    EXPECT_EQ(w->Params.PartiiValik, 2);
    EXPECT_EQ(types(*w),
              (QStringList{QStringLiteral("OAR 10"), QStringLiteral("LSI 14"), QStringLiteral("LSI 10")}));

    // An empty batch chosen: the rows without a batch.
    answer.clear();
    // The cleared string is still a given answer, because the optional holds a value, and so it is
    // not taken for a cancel.
    w->mnuValitudPartiiClick();
    EXPECT_EQ(w->Params.PartiiValik, 3);
    // The balance counts only the rows shown: without the receipt the sale starts from 0 and ends
    // at -3.
    EXPECT_EQ(types(*w), QStringList{QStringLiteral("MYA -3")});

    // Cancelled: nothing changes.
    cancel = true;
    // Last time the same chooser led to 3, and after the cancel the parameter must still be 3.
    w->mnuValitudPartiiClick();
    EXPECT_EQ(w->Params.PartiiValik, 3);

    // In a window of its own, which starts from all rows again.
    cancel = false;
    answer = QStringLiteral("PX1");
    w->mnuValitudPartiiEraldiClick();
    ASSERT_EQ(shown.size(), 2u);
    // shown holds plain widgets. The cast relies on the command opening a history window and
    // nothing else.
    auto* other = static_cast<TfmArtikliAjaluguAru*>(shown.back().get());
    EXPECT_EQ(other->Params.PartiiValik, 2);
    EXPECT_EQ(other->Params.Partii, QStringLiteral("PX1"));
    // The "Eraldi" commands open a further window, while the plain command below changes w itself.
    w->mnuKoikPartiidEraldiClick();
    EXPECT_EQ(static_cast<TfmArtikliAjaluguAru*>(shown.back().get())->Params.PartiiValik, 0);
    w->mnuKoikPartiidClick();
    EXPECT_EQ(w->Params.PartiiValik, 0);
}

// The history reads once into its own rows and then holds no transaction
// open: after the first run, a run for a warehouse, a refresh and the batch
// finder, with its rows still shown.
TEST_F(ItemHistoryWindows, TheReadingEndsOnceTheRowsAreCopied) {
    TfmArtikliAjaluguAru* w = history({}, 0, {}, QDate(2026, 2, 3));
    // Cancels each choice, so the batch finder step reads its own data but leaves the three shown
    // rows as they are.
    w->ChoosePartii = [](zq::db::DataSet&) -> std::optional<QString> { return std::nullopt; };
    // Fetched once and used after every step, so the test expects the window to keep the same
    // query object from run to run.
    auto* query = qobject_cast<zq::db::QueryDataSet*>(w->GetReportQuery());
    ASSERT_NE(query, nullptr);
    ASSERT_NE(query->transaction(), nullptr);
    // The steps build on each other: each starts from the parameters the one before left, so the
    // order and the expected row counts belong together.
    const struct {
        const char* step;
        std::function<void()> run;
        int rows;
    } steps[] = {{"opened", [] {}, 4},
                 {"one warehouse",
                  [w] {
                      // Row two is the transfer into 99912. Choosing that warehouse leaves the
                      // opening row, the transfer and the sale, three in all.
                      w->table().tamAruanne().first();
                      w->table().tamAruanne().next();
                      w->mnuValitudLaduClick();
                  },
                  3},
                 {"refreshed", [w] { w->RefreshData(); }, 3},
                 {"batch finder", [w] { w->mnuValitudPartiiClick(); }, 3},
                 {"all warehouses", [w] { w->mnuKoikLaodClick(); }, 4}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        // Query and transaction must both have ended, while the grid still counts its rows. That
        // is possible only because the rows live in the memory table.
        EXPECT_FALSE(query->transaction()->isActive());
        EXPECT_FALSE(query->isActive());
        EXPECT_EQ(child<QTableView>(w, "DBGrid1")->model()->rowCount(), s.rows);
    }
}

TEST_F(ItemHistoryWindows, AFailedRunShowsNoWindow) {
    // A warehouse text that is not a number ends the run in an exception. The window must not
    // reach the host before its run has succeeded, so shown stays empty.
    EXPECT_THROW(history(QStringLiteral("1)OR(1=1")), zq::util::EZQError);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ItemHistoryWindows, HistoryDialogChecks) {
    // Each refused case breaks one rule: an item is required, a warehouse is required unless all
    // are chosen, a batch is required when valik is 2, and the warehouse must be a whole number.
    // The last case has to be an accepted one, because its values are what the dialog after the
    // loop reads back.
    const struct {
        const char* art;
        const char* ladu;
        bool all;
        int valik;
        const char* partii;
        bool accepted;
        const char* message;
    } cases[] = {
        {"AJALUGU1", "", true, 0, "", true, nullptr},
        {"", "", true, 0, "", false, "Määrake artikkel!"},
        {"AJALUGU1", "", false, 0, "", false, "Lao valik määramata!"},
        {"AJALUGU1", "", true, 2, "", false, "Määrake partii!"},
        {"AJALUGU1", "1)OR(1=1", false, 0, "", false, "ei ole korrektne täisarv"},
        {"AJALUGU1", "99911", false, 2, "PX1", true, nullptr},
    };
    // All the dialogs of this test get the same settings file, which is how values travel from one
    // to the next.
    const QString ini = folder.file(QStringLiteral("params.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.art + std::string(" ") + c.ladu);
        // A new dialog starts with the values last accepted, so each case sets every field it
        // depends on. Otherwise the case with no item would open with AJALUGU1 from the case
        // before it.
        TfmArtAjalAruParams d(nullptr, dm.get(), nullptr, [ini] { return ini; });
        EXPECT_EQ(d.ParamSetName, QStringLiteral("ART_AJALUGU_ARU"));
        child<QLineEdit>(&d, "edArtKood")->setText(QString::fromUtf8(c.art));
        child<QCheckBox>(&d, "cbKoikLaod")->setChecked(c.all);
        child<QLineEdit>(&d, "edOmaLadu")->setText(QString::fromUtf8(c.ladu));
        // The buttons' names end in their valik number, for example rbPartii2. The temporary byte
        // array lives until the end of the full statement, long enough for the lookup.
        child<QRadioButton>(&d, QStringLiteral("rbPartii%1").arg(c.valik).toLatin1().constData())
            ->setChecked(true);
        // The batch field can be filled in only when a single batch is chosen.
        EXPECT_EQ(child<QLineEdit>(&d, "edPartii")->isEnabled(), c.valik == 2);
        child<QLineEdit>(&d, "edPartii")->setText(QString::fromUtf8(c.partii));
        // The message list is shared by all cases, so a refusal must add to it. Otherwise last()
        // could be a message from an earlier case.
        const qsizetype before = dialogs.Messages().size();
        child<QPushButton>(&d, "btOk")->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        if (c.message) {
            EXPECT_TRUE(dialogs.Messages().size() > before &&
                        dialogs.Messages().last().contains(QString::fromUtf8(c.message)))
                << dialogs.Messages().join(u'|').toStdString();
        }
    }
    // The last accepted values come back in the next dialog.
    TfmArtAjalAruParams again(nullptr, dm.get(), nullptr, [ini] { return ini; });
    EXPECT_EQ(child<QLineEdit>(&again, "edOmaLadu")->text(), QStringLiteral("99911"));
    EXPECT_FALSE(child<QCheckBox>(&again, "cbKoikLaod")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&again, "rbPartii2")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&again, "edPartii")->text(), QStringLiteral("PX1"));
    // Accepting without touching a field shows that the values read back reach Params too, and not
    // just the controls.
    child<QPushButton>(&again, "btOk")->click();
    EXPECT_EQ(again.Params.OmaLadu, QStringLiteral("99911"));
    EXPECT_EQ(again.Params.PartiiValik, 2);
}

TEST_F(ItemHistoryWindows, PriceDeviationsOpenTheHistoryOfARow) {
    // This window lives on the stack and never goes through the host, so shown counts only the
    // histories opened from it.
    TfmHinnaHalbedAru w(hooks);
    w.Params.ArtId = QStringLiteral("AJALUGU1");
    w.Params.EsitusValuuta = QStringLiteral("EUR");
    // Batches are kept apart, so the item gives two rows, PX1 and the sale without a batch.
    w.Params.PartiidEraldi = true;
    w.Params.Kuupaev = QDate(2026, 2, 28);
    w.RunReport();
    EXPECT_TRUE(w.CanSortBy(nullptr, nullptr));
    zq::db::DataSet* q = w.GetReportQuery();
    ASSERT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("LAOJAAK")).displayLabel(), QStringLiteral("ArvutKogus"));
    q->first();
    const QString sn = q->value(QStringLiteral("SN_NUM")).toString().trimmed();
    w.Artikliliikumisteajalugu1Click();
    ASSERT_EQ(shown.size(), 1u);
    auto* h = static_cast<TfmArtikliAjaluguAru*>(shown.back().get());
    // The order of the two rows is not assumed: a row without a batch must open the history with
    // valik 3, a named one with 2.
    EXPECT_EQ(h->Params.PartiiValik, sn.isEmpty() ? 3 : 2);
    EXPECT_EQ(h->Params.Partii, sn);
    // The report's day becomes the end of the history, and the start stays open so that every
    // movement behind the figure is listed.
    EXPECT_EQ(h->Params.KuupKuni, QDate(2026, 2, 28));
    EXPECT_FALSE(h->Params.KuupAlates.isValid());

    // The window's menu and F3 in the grid open the same history; the menu's
    // "Ava laodokument" is there but not shown.
    auto* hidden = child<QAction>(&w, "mnuAvaAlusDok");
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->text(), QStringLiteral("Ava laodokument"));
    auto* menuHistory = child<QAction>(&w, "mnuArtikliliikumisteajalugu");
    EXPECT_TRUE(menuHistory->isVisible());
    EXPECT_EQ(menuHistory->text(), QStringLiteral("Artikli liikumiste ajalugu"));
    // The other of the two rows, so the menu command is seen to use the current row and not the
    // one opened before.
    q->last();
    menuHistory->trigger();
    ASSERT_EQ(shown.size(), 2u);
    const QString lastSn = q->value(QStringLiteral("SN_NUM")).toString().trimmed();
    EXPECT_EQ(static_cast<TfmArtikliAjaluguAru*>(shown.back().get())->Params.Partii, lastSn);
    w.show();
    // A key press needs a window that is really shown and a grid with the focus, so the test waits
    // for exposure before it sends F3.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = child<QTableView>(&w, "DBGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F3);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(static_cast<TfmArtikliAjaluguAru*>(shown.back().get())->Params.ArtId,
              QStringLiteral("AJALUGU1"));

    TfmHinnaHalbedAruParams d(nullptr, dm.get(), nullptr, {});
    EXPECT_EQ(d.ParamSetName, QStringLiteral("HINNAHALBED_ARU"));
    EXPECT_TRUE(child<QCheckBox>(&d, "cbKoikLaod")->isChecked());
    // A supplier that is not a number must keep the dialog from being accepted.
    child<QLineEdit>(&d, "edHankija")->setText(QStringLiteral("1)OR(1=1"));
    child<QPushButton>(&d, "btOk")->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST_F(ItemHistoryWindows, CostErrorKindsAndTheirColumns) {
    // Both kinds share one window class. A new window for each keeps columns hidden for the first
    // from affecting the second.
    for (const SoetVeadLiik kind : {SoetVeadLiik::MiinusesseMyyk, SoetVeadLiik::SoetusErineb}) {
        TfmSoetArvutVeadAru w(hooks);
        w.Params.AruLiik = kind;
        w.Params.ArtId = QStringLiteral("AJALUGU1");
        w.RunReport();
        EXPECT_EQ(w.windowTitle(), soetArvutVeadCaption(kind));
        zq::db::DataSet* q = w.GetReportQuery();
        // The computed cost means something only where it is compared with the stored one, so the
        // other kind hides it.
        EXPECT_EQ(q->fieldByName(QStringLiteral("SOETUS_VALJA_KONTROLL")).isVisible(),
                  kind == SoetVeadLiik::SoetusErineb);
        EXPECT_FALSE(q->fieldByName(QStringLiteral("SN_NUM")).isVisible());
        if (kind == SoetVeadLiik::SoetusErineb) {
            // The sale's stored 5 against the computed 3 * 2.
            ASSERT_EQ(q->recordCount(), 1);
            EXPECT_EQ(zq::Decimal::fromVariant(q->value(QStringLiteral("SOETUS_VALJA_KONTROLL")))->toDouble(),
                      6.0);
            // After the run the first row is current, here the sale, and the command opens the
            // document behind it.
            w.mnuAvaAlusDokClick();
            EXPECT_EQ(opened.back(), (std::pair{99913, 99913}));
            w.Artikliliikumisteajalugu1Click();
            auto* h = static_cast<TfmArtikliAjaluguAru*>(shown.back().get());
            // The history is narrowed to the warehouse the sale went out of. The currency arrives
            // as EUR although this test never set it on the report.
            EXPECT_EQ(h->Params.OmaLadu, QStringLiteral("99912"));
            EXPECT_EQ(h->Params.EsitusValuuta, QStringLiteral("EUR"));
        } else {
            // 99912 held 4 before the sale of 3, so it never went below zero. By batch the sale
            // alone would stand at -3, so this also shows that batches are not counted apart here.
            EXPECT_EQ(q->recordCount(), 0);
        }
    }
    TfmSoetArvutVeadAruParams d(nullptr, dm.get(), nullptr, {});
    EXPECT_EQ(d.ParamSetName, QStringLiteral("SOET_ARVUT_VEAD_ARU"));
    // All warehouses switched off and none named is a refusal, as in the history dialog.
    child<QCheckBox>(&d, "cbKoikLaod")->setChecked(false);
    child<QLineEdit>(&d, "edOmaLadu")->clear();
    child<QPushButton>(&d, "btOk")->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Lao valik määramata!"));
}

TEST_F(ItemHistoryWindows, CodeHistoryPromptAndGrid) {
    dialogs.cancelInput(QStringLiteral("Sisestage artikli partii"));
    // Each prompt uses up one scripted reply. A cancel and an answer of nothing but blanks both
    // come back as no value, so a caller has one case to handle.
    EXPECT_EQ(TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst(), std::nullopt);
    dialogs.answerInput(QStringLiteral("   "));
    EXPECT_EQ(TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst(), std::nullopt);
    dialogs.answerInput(QStringLiteral(" SER-9 "));
    const std::optional<QString> text = TfmArtSeeriaLisaKoodAjalugu::AskOtsinguTekst();
    ASSERT_TRUE(text);

    TfmArtSeeriaLisaKoodAjalugu w(hooks);
    w.Params.OtsinguTekst = *text;
    w.Params.EsitusValuuta = QStringLiteral("EUR");
    w.RunReport();
    // The blanks around the typed text are kept in the title, yet the search still finds SER-9.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Artikli liikumised: partii/seeria/lisakood ' SER-9 '"));
    auto* grid = child<QTableView>(&w, "DBGrid1");
    // Only the receipt carries the serial number, so the transfer and the sale are not listed.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    auto* model = static_cast<zq::db::DataSetModel*>(grid->model());
    // The column is looked up by field, since its place in the grid may differ from its place in
    // the query.
    const int col = model->columnOf(&w.GetReportQuery()->fieldByName(QStringLiteral("DOK_TEG_NR")));
    // No own number: the document number.
    EXPECT_EQ(model->index(0, col).data().toString(), QStringLiteral("99911"));
    // The double click acts on the current row, so one has to be chosen first.
    grid->setCurrentIndex(model->index(0, 0));
    w.DBGrid1DblClick();
    EXPECT_EQ(opened.back(), (std::pair{99911, 99911}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
