#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmlepingudlist.h"
#include "registers/register_pickers_finance.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::ui::LookupRequest;
using zq::ui::TfmListTransBaas;

// One finance register kind as the broker looks it up: a text that names one
// record, a text that names several (or none), where each text must land in
// the list and what the unique one gives.
struct KindCase {
    const char* title;
    int kind;
    const char* context; // the context text handed in; empty: none
    const char* uniqueText;
    bool resolvesWithoutWindow;
    const char* uniqueEdit; // the list's edit that holds the unique text
    const char* keyField;
    const char* expectedKey;
    const char* expectedName;
    const char* ambiguousText;
    const char* ambiguousEdit;
    const char* clearedEdit; // emptied when the text goes to the other edit
    int ambiguousRows;       // the rows the list shows for it; -1: more than one
};

const KindCase kCases[] = {
    {"account by number", 1, "", "1200", false, "edID", "KONTO_NR", "1200", "Nõuded ostjate vastu", "võlad",
     "edNimi", "edID", -1},
    {"sub-account of 1200", 2, "1200", "2", false, "edNr", "ALLKONTO_NR", "2", "Saare Kala OÜ", "OÜ",
     "edNimi", "edNr", -1},
    // Põhjala Puit, Saare Kala, Kontoriabi (3 on 2000 and 6 on 2015) and the
    // demo's Tartu Mööbel (1290).
    {"sub-account across accounts", 2, "-1", "Pärnu", false, "edNimi", "ALLKONTO_NR", "3", "Pärnu Ehitus AS",
     "OÜ", "edNimi", "edNr", 5},
    {"currency by code", 4, "", " USD ", true, "", "VAL_KOOD", "USD", "USA dollar", "DEF", "edID", "edNimi",
     1},
    {"currency by name", 4, "", "Euro", true, "", "VAL_KOOD", "EUR", "Euro", "Krooni", "edID", "edNimi", 0},
    {"reference by name", 5, "", "MA-2026-003", false, "edNimi", "ARVE_ID", "4", "3-MA-2026-003", "MA-2026",
     "edNimi", "edID", 7},
    {"reference by id", 5, "", "6", false, "edID", "ARVE_ID", "6", "1-LL-4410", "-2026-", "edNimi", "edID",
     7},
    {"contract", 6, "", "3", false, "edID", "LEPING_ID", "3", "Kontoriruumi rendileping", "leping", "edNimi",
     "edID", 3},
    {"project", 7, "", "E-poe", false, "edNimi", "PROJEKT_ID", "2", "E-poe arendus", "us", "edNimi", "edID",
     2},
};

class FinancePickers : public RegisterTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A code that is also another currency's name.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('ABC', 'DEF')"),
                     QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('DEF', 'Def')")});
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        set.services.dmOtsija = broker.get();
        zq::registers::installFinanceRegisterPickers(*broker, set.services);
    }
    void TearDown() override {
        broker.reset();
        RegisterTest::TearDown();
    }

    LookupRequest request(const KindCase& c, const QString& text) {
        LookupRequest r;
        r.kind = c.kind;
        r.searchText = text;
        r.transaction = &zq().trBaasAndmed();
        if (*c.context)
            r.contextText = QString::fromUtf8(c.context);
        return r;
    }
    static QString editText(QWidget* list, const char* name) {
        auto* edit = list->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    }

    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

TEST_P(FinancePickers, UniqueTextAmbiguousTextAndCancel) {
    const KindCase& c = GetParam();
    const QString unique = QString::fromUtf8(c.uniqueText);

    // A text that names one record.
    bool listOpened = false;
    whenModal([&](QWidget* w) {
        listOpened = true;
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(editText(w, c.uniqueEdit), unique.trimmed());
        EXPECT_EQ(column(*list, QString::fromLatin1(c.keyField)),
                  QStringList{QString::fromUtf8(c.expectedKey)});
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    LookupRequest r = request(c, unique);
    EXPECT_EQ(broker->LookupByKind(r), QString::fromUtf8(c.expectedKey));
    EXPECT_EQ(r.name, QString::fromUtf8(c.expectedName));
    EXPECT_EQ(listOpened, !c.resolvesWithoutWindow);
    for (const QPointer<QTimer>& t : timers) // the step for a list that never came
        delete t.data();
    timers.clear();

    // A text that names several records or none opens the list with it;
    // cancelling writes nothing.
    const QString ambiguous = QString::fromUtf8(c.ambiguousText);
    bool ambiguousSeen = false;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        ambiguousSeen = true;
        EXPECT_EQ(editText(w, c.ambiguousEdit), ambiguous);
        EXPECT_EQ(editText(w, c.clearedEdit), QString());
        const qsizetype rows = column(*list, QString::fromLatin1(c.keyField)).size();
        if (c.ambiguousRows < 0)
            EXPECT_GT(rows, 1);
        else
            EXPECT_EQ(rows, c.ambiguousRows);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    LookupRequest cancelled = request(c, ambiguous);
    cancelled.name = QStringLiteral("before");
    EXPECT_EQ(broker->LookupByKind(cancelled), QString());
    EXPECT_TRUE(ambiguousSeen);
    EXPECT_EQ(cancelled.result, QString());
    EXPECT_EQ(cancelled.name, QStringLiteral("before"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FinancePickers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KindCase>& caseInfo) {
                             QString name = QString::fromLatin1(caseInfo.param.title);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             name.remove(QLatin1Char('-'));
                             return name.toStdString();
                         });

class FinancePickerRules : public FinancePickers {};

TEST_F(FinancePickerRules, AContractsListAlreadyShownRefusesASecondAndAPartnerLimitsTheContracts) {
    zq::registers::TfmLepingudList open(set.services, nullptr, &zq().trBaasAndmed(), false, 0);
    showWindow(open);
    LookupRequest r;
    r.kind = 6;
    r.searchText = QStringLiteral("leping");
    r.transaction = &zq().trBaasAndmed();
    EXPECT_EQ(broker->LookupByKind(r), QString());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Lepingute nimekiri on juba avatud!")});
    open.hide();

    // Partner 3's contract and the one open to everybody; the chosen one's
    // partner comes back as the context.
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(column(*list, QStringLiteral("LEPING_ID")),
                  (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    LookupRequest limited;
    limited.kind = 6;
    limited.searchText = QStringLiteral("leping");
    limited.transaction = &zq().trBaasAndmed();
    limited.contextText = QStringLiteral("3");
    EXPECT_EQ(broker->LookupByKind(limited), QStringLiteral("2"));
    EXPECT_EQ(limited.contextText, QStringLiteral("3"));
}

// The chart opened without a text shows its accounts at once (a list that
// opened empty until "Otsi" made the user search for what the list is for).
TEST_F(FinancePickerRules, TheChartShowsItsAccountsAtOnceAndQuotedTextNamesNoCurrency) {
    bool seen = false;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        seen = true;
        EXPECT_EQ(list->objectName(), QStringLiteral("fmKontoplaanList"));
        EXPECT_TRUE(list->GetDataSet()->isActive());
        EXPECT_GT(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount(), 5);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    LookupRequest empty;
    empty.kind = 1;
    empty.transaction = &zq().trBaasAndmed();
    EXPECT_EQ(broker->LookupByKind(empty), QString());
    EXPECT_TRUE(seen);

    // Text that would close a literal, or longer than any name, only fails
    // to name a currency.
    for (const QString& typed : {QStringLiteral("x' OR 'a'='a"), QString(300, QLatin1Char('E'))}) {
        seen = false;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmListTransBaas*>(w);
            ASSERT_NE(list, nullptr);
            seen = true;
            EXPECT_EQ(editText(w, "edID"), typed);
            EXPECT_TRUE(column(*list, QStringLiteral("VAL_KOOD")).isEmpty());
            QTest::keyClick(list, Qt::Key_Escape);
        });
        LookupRequest currency;
        currency.kind = 4;
        currency.searchText = typed;
        currency.transaction = &zq().trBaasAndmed();
        EXPECT_EQ(broker->LookupByKind(currency), QString());
        EXPECT_TRUE(seen);
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// The broker as a document window reaches an operation that no lookup kind
// routes to.
struct DirectBroker : zq::lookup::TdmOtsija {
    using zq::lookup::TdmOtsija::Pick;
    using zq::lookup::TdmOtsija::TdmOtsija;
};

TEST_F(FinancePickerRules, TheDocumentTypePickerOffersEveryTypeWhateverWasTyped) {
    broker.reset();
    auto direct = std::make_unique<DirectBroker>(zq());
    zq::registers::installFinanceRegisterPickers(*direct, set.services);
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        const QStringList codes = column(*list, QStringLiteral("DOK_TYYP_KOOD"));
        EXPECT_TRUE(codes.contains(QStringLiteral("MA")) && codes.contains(QStringLiteral("KO")))
            << codes.join(u' ').toStdString();
        ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("OA")));
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    LookupRequest r;
    r.searchText = QStringLiteral("MA");
    r.transaction = &zq().trBaasAndmed();
    EXPECT_EQ(direct->Pick(QStringLiteral("PickDokTyyp"), r), QStringLiteral("OA"));
    EXPECT_FALSE(zq().quDokTypes().isActive());
    direct.reset();
}

TEST_F(FinancePickerRules, TypedTextsFillTheLookupColumnsOfAnEntryHead) {
    zq::db::QueryDataSet head;
    head.setTransaction(&zq().trBaasAndmed());
    head.setSql(QStringLiteral("SELECT FIRST 1 HEAD_ID, VAL_KOOD, CAST(NULL AS VARCHAR(40)) AS VAL_NIMI, "
                               "PROJEKT_ID, CAST(NULL AS VARCHAR(100)) AS PROJEKT_NIMI FROM KANDE_HEAD"));
    zq::db::UpdateSql update;
    update.modifySql = QStringLiteral(
        "UPDATE KANDE_HEAD SET VAL_KOOD = :VAL_KOOD, PROJEKT_ID = :PROJEKT_ID WHERE HEAD_ID = :OLD_HEAD_ID");
    head.setUpdateSql(update);
    head.open();
    ASSERT_FALSE(head.isEmpty());
    head.edit();

    // A currency's name is resolved without a window into the code and name.
    broker->CheckFieldText(head.fieldByName(QStringLiteral("VAL_KOOD")), QStringLiteral("USA dollar"),
                           &zq().trBaasAndmed());
    EXPECT_EQ(head.fieldByName(QStringLiteral("VAL_KOOD")).asString(), QStringLiteral("USD"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("VAL_NIMI")).asString(), QStringLiteral("USA dollar"));

    // A project number opens the projects on it; the one chosen is written.
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(editText(w, "edID"), QStringLiteral("3"));
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    broker->CheckFieldText(head.fieldByName(QStringLiteral("PROJEKT_ID")), QStringLiteral("3"),
                           &zq().trBaasAndmed());
    EXPECT_EQ(head.fieldByName(QStringLiteral("PROJEKT_ID")).asInteger(), 3);
    EXPECT_EQ(head.fieldByName(QStringLiteral("PROJEKT_NIMI")).asString(), QStringLiteral("Kontori remont"));

    // A cancelled list leaves the column as it was.
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    broker->CheckFieldText(head.fieldByName(QStringLiteral("PROJEKT_ID")), QStringLiteral("remont ja"),
                           &zq().trBaasAndmed());
    EXPECT_EQ(head.fieldByName(QStringLiteral("PROJEKT_ID")).asInteger(), 3);
    head.cancel();
}

} // namespace
} // namespace zq::test
