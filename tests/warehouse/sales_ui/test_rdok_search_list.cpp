// The cash-document search with real keys on the demo company: typed
// criteria (an apostrophe in the explanation, alternatives of cash boxes),
// the found version opened through the main window's opening, the
// needs-posting filter, and "Konteeri kõik" through its options dialog with
// a document that cannot be posted listed as a problem.

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/inifile.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "registers/autopost_ui/fmkysikonteeringarvutus.h"
#include "tests/support/child_widget.h"
#include "tests/support/db_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace zq::test {
namespace {

using zq::sales::TfmOtsiRDokList;
using zq::util::DialogAnswer;

struct Opened {
    int id = 0, versioon = 0;
    QString tehLiik, dokTyyp;
};

// The main window as the list sees it: it notes the versions opened (and
// opens no window) and keeps the searches as the test says.
struct SearchHost : zq::sales::TOtsiRDokHost {
    QWidget* OpenRDokWindow(int id, int versioon, const QString& tehLiik, const QString& dokTyyp) override {
        opened.push_back({id, versioon, tehLiik, dokTyyp});
        return nullptr;
    }
    std::optional<bool> KeepSearches() override { return keep; }
    std::vector<Opened> opened;
    std::optional<bool> keep = false;
};

class RDokSearchList : public RDokEngine {
protected:
    void SetUp() override {
        RDokEngine::SetUp();
        sets->LoadDokTypes(false);
        set.services.dmMainData = dm.get();
        set.services.dmOtsija = otsija.get();
        services = std::make_unique<zq::sales::TOtsiRDokServices>(
            zq::sales::TOtsiRDokServices{set.services, zq(), *otsija, *sets});
        services->host = &host;
    }
    void TearDown() override {
        list.reset();
        services.reset();
        RDokEngine::TearDown();
    }
    TfmOtsiRDokList& showList() {
        list = std::make_unique<TfmOtsiRDokList>(*services, nullptr);
        list->AfterConstruction();
        list->resize(1000, 500);
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return *list;
    }
    // Types the text into the edit (cleared first) and searches with Enter.
    void search(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QList<int> foundIds() {
        QList<int> ids;
        zq::db::QueryDataSet& q = list->quOtsiRDok();
        if (!q.isActive())
            return ids;
        for (q.first(); !q.eof(); q.next())
            ids << q.value(QStringLiteral("R_DOK_HEAD_ID")).toInt();
        q.first();
        return ids;
    }
    int posted(const char* summa, const QString& selgitus = {}, int sihtKassa = 1) {
        const int id = newDok(summa);
        engine->quRDok().edit();
        engine->quRDok().setValue(QStringLiteral("SIHT_KASSA"), sihtKassa);
        if (!selgitus.isEmpty())
            engine->quRDok().setValue(QStringLiteral("SELGITUS"), selgitus);
        engine->quRDok().post();
        EXPECT_EQ(engine->PostDok(), 0);
        engine->CloseDok();
        return id;
    }

    WindowServicesSet set;
    std::unique_ptr<zq::sales::TOtsiRDokServices> services;
    std::unique_ptr<TfmOtsiRDokList> list;
    SearchHost host;
    std::vector<Opened>& opened = host.opened;
};

TEST_F(RDokSearchList, TypedCriteriaFindTheirDocumentsAndAvaOpensTheChosenVersion) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO OMA_KASSAD (KASSA_ID, KASSA_NIMI) VALUES (7, 'Seitse')")});
    selectType("KSO");
    const int brien = posted("10", QStringLiteral("O'Brien maksis"));
    const int shop = posted("20", QStringLiteral("Kaupluse tulu"), 2);
    const int seven = posted("30", QString(), 7);
    TfmOtsiRDokList& w = showList();

    // The apostrophe is part of the bound text, not of the statement.
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edSelgitus")), QStringLiteral("o'brien"));
    EXPECT_EQ(foundIds(), QList<int>{brien}) << dialogs.Messages().join(u'\n').toStdString();
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edSelgitus")), QString());
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edKassa")), QStringLiteral("2;7"));
    EXPECT_EQ(foundIds(), (QList<int>{seven, shop}));
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edKassa")), QStringLiteral("1..2"));
    EXPECT_EQ(foundIds(), (QList<int>{shop, brien}));
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edKassa")), QString());
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral(">15"));
    EXPECT_EQ(foundIds(), (QList<int>{seven, shop}));
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik"))->isEnabled());
    // A criterion the conversion cannot read runs nothing.
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edDokNr")), QStringLiteral("abc"));
    EXPECT_FALSE(w.quOtsiRDok().isActive());
    EXPECT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik"))->isEnabled());

    search(zq::test::child<QLineEdit>(w, QStringLiteral("edDokNr")), QString());
    ASSERT_EQ(foundIds(), (QList<int>{seven, shop}));
    w.quOtsiRDok().next();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].id, shop);
    EXPECT_EQ(opened[0].versioon, 1);
    EXPECT_EQ(opened[0].tehLiik, QStringLiteral("KSO"));
    EXPECT_EQ(opened[0].dokTyyp, QStringLiteral("KSO"));
    EXPECT_EQ(w.ResultId, shop);
}

TEST_F(RDokSearchList, NeedsPostingFilterFollowsTheStateFilter) {
    TfmOtsiRDokList& w = showList();
    EXPECT_TRUE(zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->isEnabled());
    zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->setChecked(true);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_TRUE(w.NeedsPosting());
    // Valid and pending documents: the box is locked but still counts.
    zq::test::child<QComboBox>(w, QStringLiteral("cbKehtivad"))->setCurrentIndex(2);
    EXPECT_FALSE(zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_TRUE(w.NeedsPosting());
    // All states: no condition.
    zq::test::child<QComboBox>(w, QStringLiteral("cbKehtivad"))->setCurrentIndex(0);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_FALSE(w.NeedsPosting());
}

TEST_F(RDokSearchList, KonteeriKoikPostsTheUnpostedAndListsTheProblem) {
    selectType("KSO");
    const int ok = posted("10");
    const int failing = newDok("11");
    engine->quRDok().edit();
    engine->quRDok().fieldByName(QStringLiteral("DOK_KUUP")).clear();
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();
    const int unposted = posted("12");
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE R_DOK SET KANDE_HEAD_ID = NULL WHERE R_DOK_HEAD_ID = %1").arg(unposted)});
    TfmOtsiRDokList& w = showList();
    zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->setChecked(true);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(foundIds(), (QList<int>{unposted, failing}));
    ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik"))->isEnabled());

    bool asked = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<zq::autopost::TfmKysiKonteeringArvutus*>(modal);
        ASSERT_NE(dialog, nullptr);
        asked = true;
        // The needs-posting search presets posting the unposted documents.
        EXPECT_TRUE(
            zq::test::child<QCheckBox>(dialog, QStringLiteral("cbKonteeriKonteerimata"))->isChecked());
        EXPECT_TRUE(zq::test::child<QCheckBox>(dialog, QStringLiteral("cbEsimesest"))->isChecked());
        QTest::mouseClick(zq::test::child<QPushButton>(dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik")), Qt::LeftButton);
    EXPECT_TRUE(asked);
    // One problem line: a message box titled "Vead ja hoiatused".
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Vead ja hoiatused"));
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("Viga")))
        << dialogs.Messages().last().toStdString();
    // The unposted one got a new version with its entry; the failing one a
    // new valid version still without one, which the search (run again)
    // finds waiting.
    EXPECT_EQ(state(unposted), 1);
    EXPECT_EQ(state(failing), 1);
    EXPECT_EQ(state(ok), 0);
    const QList<int> waiting = foundIds();
    ASSERT_EQ(waiting.size(), 1);
    const auto nr = [this](int id) {
        return value(QStringLiteral("SELECT DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    };
    EXPECT_EQ(nr(waiting[0]), nr(failing));
    EXPECT_GT(kanne(value(QStringLiteral("SELECT R_DOK_HEAD_ID FROM R_DOK WHERE DOK_NR = :NR AND "
                                         "DOK_TYYP_KOOD = 'KSO' AND STATE = 0"),
                          {{QStringLiteral("NR"), nr(unposted)}})
                        .toInt()),
              0);
}

// Title clicks: the number and date columns choose their radio sort
// (newest first), a second click on the date sorts it oldest first as the
// hidden field, a third goes back to newest first; another column sorts by
// itself and a second click on it turns the direction.
TEST_F(RDokSearchList, TitleClicksChooseTheOrder) {
    selectType("KSO");
    const int a = posted("5");
    const int b = posted("9");
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE R_DOK SET DOK_KUUP = '2026-03-01' WHERE R_DOK_HEAD_ID = %1").arg(b)});
    TfmOtsiRDokList& w = showList();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(foundIds(), (QList<int>{b, a}));
    QHeaderView* header = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->horizontalHeader();
    const auto clickTitle = [&](const char* field) {
        auto* model = qobject_cast<zq::db::DataSetModel*>(
            zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model());
        const int column = model->columnOf(&w.quOtsiRDok().fieldByName(QLatin1String(field)));
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    clickTitle("DOK_KUUP");
    EXPECT_TRUE(zq::test::child<QRadioButton>(w, QStringLiteral("rbKuupaev"))->isChecked());
    EXPECT_EQ(foundIds(), (QList<int>{a, b}));
    clickTitle("DOK_KUUP");
    EXPECT_FALSE(zq::test::child<QRadioButton>(w, QStringLiteral("rbKuupaev"))->isChecked());
    EXPECT_EQ(w.OrderBy, QStringLiteral("DOK_KUUP"));
    EXPECT_TRUE(w.OrderDesc.isEmpty());
    EXPECT_EQ(foundIds(), (QList<int>{b, a}));
    clickTitle("DOK_KUUP");
    EXPECT_TRUE(zq::test::child<QRadioButton>(w, QStringLiteral("rbKuupaev"))->isChecked());
    EXPECT_EQ(foundIds(), (QList<int>{a, b}));
    clickTitle("SUMMA");
    EXPECT_EQ(w.OrderBy, QStringLiteral("SUMMA"));
    EXPECT_FALSE(zq::test::child<QRadioButton>(w, QStringLiteral("rbKuupaev"))->isChecked());
    EXPECT_EQ(foundIds(), (QList<int>{a, b}));
    clickTitle("SUMMA");
    EXPECT_EQ(w.OrderDesc, QStringLiteral("1"));
    EXPECT_EQ(foundIds(), (QList<int>{b, a}));
    clickTitle("DOK_NR");
    EXPECT_TRUE(zq::test::child<QRadioButton>(w, QStringLiteral("rbNumber"))->isChecked());
    EXPECT_EQ(foundIds(), (QList<int>{b, a}));
}

// Recalculating all documents needs the oldest first: the list asks to
// re-sort, and refuses when the run would start from a later row.
TEST_F(RDokSearchList, RecalculationAsksForTheDateOrder) {
    selectType("KSO");
    posted("1");
    posted("2");
    posted("3");
    TfmOtsiRDokList& w = showList();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(foundIds().size(), 3);
    w.quOtsiRDok().next();
    w.quOtsiRDok().next();
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<zq::autopost::TfmKysiKonteeringArvutus*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(zq::test::child<QCheckBox>(dialog, QStringLiteral("cbArvutaYle")), Qt::LeftButton);
        zq::test::child<QCheckBox>(dialog, QStringLiteral("cbEsimesest"))->setChecked(false);
        QTest::mouseClick(zq::test::child<QPushButton>(dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik")), Qt::LeftButton);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Dokumentide ülearvutusel on vajalik sorteerimine "
                                                        "dokumendikuupäeva järgi, vanemad eespool !"));
    EXPECT_TRUE(zq::test::child<QRadioButton>(w, QStringLiteral("rbNumber"))->isChecked());

    // From the first document: asked, and OK sorts by date ascending.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Sorteerime vastavalt ?"));
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<zq::autopost::TfmKysiKonteeringArvutus*>(modal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(zq::test::child<QCheckBox>(dialog, QStringLiteral("cbArvutaYle")), Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik")), Qt::LeftButton);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_FALSE(zq::test::child<QRadioButton>(w, QStringLiteral("rbNumber"))->isChecked());
    EXPECT_FALSE(zq::test::child<QRadioButton>(w, QStringLiteral("rbKuupaev"))->isChecked());
    EXPECT_EQ(w.OrderBy, QStringLiteral("DOK_KUUP"));
    EXPECT_TRUE(w.OrderDesc.isEmpty());
}

// The two preferences of the cash-document search, as the preferences
// window stores them: on top, and whether the searches are kept. Without
// their keys the list is an ordinary window that keeps its searches; the
// keep-searches box is read whenever the values are saved or loaded.
TEST_F(RDokSearchList, ThePreferencesKeepItOnTopAndDecideWhetherSearchesAreKept) {
    host.keep = std::nullopt;
    TempFolder prefsFolder;
    const QString ini = prefsFolder.file(QStringLiteral("zqini.ini"));
    zq().setPreferences(std::make_shared<zq::ledger::TZQIniPreferences>(ini));
    selectType("KSO");
    const int id = posted("10");
    {
        TfmOtsiRDokList& w = showList();
        EXPECT_FALSE(w.StaysOnTop());
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w.GetSaveSection(), QStringLiteral("RDOK_OTSING"));
        search(zq::test::child<QLineEdit>(w, QStringLiteral("edDokNr")), QString());
        ASSERT_EQ(foundIds(), QList<int>{id});
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1u);
        // An ordinary list makes way for the opened document.
        EXPECT_FALSE(w.isVisible());
    }
    list.reset();
    opened.clear();

    zq::util::TUTF8IniFile file(ini);
    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbAvaRDokOnTop"), QStringLiteral("true"));
    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvRDokOtsing"),
                     QStringLiteral("false"));
    TfmOtsiRDokList& w = showList();
    EXPECT_TRUE(w.StaysOnTop());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.GetSaveSection().isEmpty());
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edDokNr")), QString());
    ASSERT_EQ(foundIds(), QList<int>{id});
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    // On top the list stays where it is beside the opened document.
    EXPECT_TRUE(w.isVisible());

    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvRDokOtsing"),
                     QStringLiteral("true"));
    EXPECT_EQ(w.GetSaveSection(), QStringLiteral("RDOK_OTSING"));
    zq().setPreferences(nullptr);
}

// The main window's own answer on keeping the searches goes before the
// preference; without a main window the preference alone decides, and a
// chosen version is not opened: the list only makes way.
TEST_F(RDokSearchList, AHostsAnswerGoesBeforeThePreferenceAndWithoutOneNothingOpens) {
    TempFolder prefsFolder;
    const QString ini = prefsFolder.file(QStringLiteral("zqini.ini"));
    zq().setPreferences(std::make_shared<zq::ledger::TZQIniPreferences>(ini));
    zq::util::TUTF8IniFile file(ini);
    file.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbSalvRDokOtsing"),
                     QStringLiteral("false"));
    selectType("KSO");
    const int id = posted("10");
    host.keep = true;
    EXPECT_EQ(showList().GetSaveSection(), QStringLiteral("RDOK_OTSING"));
    list.reset();

    services->host = nullptr;
    TfmOtsiRDokList& w = showList();
    EXPECT_TRUE(w.GetSaveSection().isEmpty());
    search(zq::test::child<QLineEdit>(w, QStringLiteral("edDokNr")), QString());
    ASSERT_EQ(foundIds(), QList<int>{id});
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(w.isVisible());
    zq().setPreferences(nullptr);
}

} // namespace
} // namespace zq::test
