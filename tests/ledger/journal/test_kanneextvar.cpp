// An outside document posted straight into its entry by the demo's cash
// receipt description: the header and rows as the description builds them,
// a regeneration that keeps the entry number, a missing entry date that
// discards the version, and the reference memory.

#include "core/db/decimal.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/desktop/dmkanneextvar.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <memory>
#include <optional>

namespace zq::test {
namespace {

using zq::autopost::ContInpVar;
using zq::finance::TdmKanneExtVar;

class KanneExtVar : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Warehouse);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
    }
    void TearDown() override {
        module.reset();
        otsija.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        return selectAsOwner(sysFirma, sql, params);
    }
    // The module as a caller sets it up for the demo's cash receipt type:
    // the document's date, number and amount as the header's variables.
    TdmKanneExtVar& make() {
        module = std::make_unique<TdmKanneExtVar>(zq(), *otsija);
        module->OnGetContVar = [this](ContInpVar& v) {
            if (v.name() == QLatin1String("DOK_KUUP")) {
                if (kuup)
                    v.SetAsDateTime(QDateTime(*kuup, QTime()));
                else
                    v.Assign(zq::util::VarData(zq::util::VarData::Date));
            } else if (v.name() == QLatin1String("DOK_NR")) {
                v.SetAsInt(dokNr);
            } else if (v.name() == QLatin1String("SUMMA")) {
                v.SetAsDouble(summa);
            }
        };
        module->OnAfterPost = [this](int headId, int kandeNr) {
            postedHead = headId;
            postedNr = kandeNr;
        };
        EXPECT_TRUE(module->LoadTehLiik(QStringLiteral("KSO")));
        module->ParitoluKood = 23;
        return *module;
    }
    QString rows(int headId) {
        return value(
                   QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || "
                                  "CAST(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0) AS NUMERIC(18,2)) || ':' || "
                                  "COALESCE(TRIM(RVK_ID), '-') || ':' || COALESCE(REA_SELGITUS, '') AS X "
                                  "FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID)"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
    QVariant head(int headId, const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM KANDE_HEAD WHERE HEAD_ID = :H").arg(QLatin1String(column)),
            {{QStringLiteral("H"), headId}});
    }

    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<TdmKanneExtVar> module;
    std::optional<QDate> kuup = QDate(2026, 3, 10);
    int dokNr = 77;
    double summa = 25.455;
    int postedHead = 0, postedNr = 0;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

TEST_F(KanneExtVar, ANewEntryIsWrittenAsTheDescriptionSaysAndPosted) {
    TdmKanneExtVar& m = make();
    EXPECT_EQ(m.ResultKandeNr, 0);
    ASSERT_TRUE(m.NewKanne()) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_GT(postedHead, 0);
    EXPECT_GT(m.ResultKandeNr, 0);
    EXPECT_EQ(postedNr, m.ResultKandeNr);
    EXPECT_EQ(head(postedHead, "KANDE_NR").toInt(), m.ResultKandeNr);
    EXPECT_EQ(head(postedHead, "STATE").toInt(), 0);
    EXPECT_EQ(head(postedHead, "KANDE_KUUP").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(head(postedHead, "DOK_KUUP").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(head(postedHead, "DOK_TYYP").toString().trimmed(), QStringLiteral("KSO"));
    EXPECT_EQ(head(postedHead, "TEH_LIIK").toString().trimmed(), QStringLiteral("KSO"));
    EXPECT_EQ(head(postedHead, "VAL_KOOD").toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head(postedHead, "PVAL_KOOD").toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head(postedHead, "DOK_TEG_NR").toString().trimmed(), QStringLiteral("77"));
    EXPECT_EQ(head(postedHead, "KANDE_SELGITUS").toString(), QStringLiteral("Kassa sissetulek 77"));
    EXPECT_EQ(head(postedHead, "PARITOLU").toInt(), 23);
    EXPECT_TRUE(head(postedHead, "PROJEKT_ID").isNull());
    // Cents half to even; the counter row carries the cash-flow class.
    EXPECT_EQ(rows(postedHead),
              QStringLiteral("1000:25.46:-:Kassa sissetulek 77 1200:-25.46:1:Kassa sissetulek 77"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(KanneExtVar, PostingAgainKeepsTheEntryNumberAndTheDocumentNumber) {
    TdmKanneExtVar& m = make();
    ASSERT_TRUE(m.NewKanne());
    const int first = postedHead;
    const int nr = m.ResultKandeNr;
    summa = 30;
    ASSERT_TRUE(m.EditKanne(first, QStringLiteral("KSO"), 555, nr))
        << dialogs.Messages().join(u'\n').toStdString();
    const int second = postedHead;
    EXPECT_NE(second, first);
    EXPECT_EQ(m.ResultKandeNr, nr);
    EXPECT_EQ(head(second, "KANDE_NR").toInt(), nr);
    EXPECT_EQ(head(second, "STATE").toInt(), 0);
    EXPECT_NE(head(first, "STATE").toInt(), 0);
    EXPECT_EQ(head(second, "DOK_NR").toInt(), 555);
    EXPECT_EQ(rows(second),
              QStringLiteral("1000:30.00:-:Kassa sissetulek 77 1200:-30.00:1:Kassa sissetulek 77"));
    // Another document type before: the document number is not carried over.
    summa = 31;
    ASSERT_TRUE(m.EditKanne(second, QStringLiteral("KVO"), 556, nr));
    EXPECT_TRUE(head(postedHead, "DOK_NR").isNull());
    // No version to make: false at once, nothing shown.
    EXPECT_FALSE(m.EditKanne(999999, QStringLiteral("KSO"), 1, nr));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(KanneExtVar, AMissingEntryDateDiscardsTheVersion) {
    TdmKanneExtVar& m = make();
    const int valid = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0")).toInt();
    const int all = value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt();
    kuup.reset();
    EXPECT_FALSE(m.NewKanne());
    EXPECT_EQ(m.ResultKandeNr, 0);
    EXPECT_EQ(postedHead, 0);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Viga: Kande kuupäev puudub!"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0")).toInt(), valid);
    // The discarded new entry is gone.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD")).toInt(), all);
}

TEST_F(KanneExtVar, TheSameReferenceRequestIsAnsweredFromMemory) {
    TdmKanneExtVar& m = make();
    EXPECT_EQ(m.LastViideId, 0);
    EXPECT_TRUE(m.LastViideNr.isEmpty());
    const int id = m.FindAddViide(QStringLiteral("EXT-1"), 0, QStringLiteral("Ext"), QString(), 1, true);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m.LastViideId, id);
    EXPECT_EQ(m.LastViideNr, QStringLiteral("EXT-1"));
    // Committed at once, in its own transaction.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE ARVE_ID = :ID"), {{QStringLiteral("ID"), id}})
            .toInt(),
        1);
    // Gone from the database, the remembered answer still comes back.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM ARVE WHERE ARVE_ID = %1").arg(id)});
    EXPECT_EQ(m.FindAddViide(QStringLiteral("EXT-1"), 0, QStringLiteral("Ext"), QString(), 1, true), id);
    // A request that finds nothing asks again and is not remembered.
    EXPECT_EQ(m.FindAddViide(QStringLiteral("EXT-2"), 0, QStringLiteral("Ext"), QString(), 1, false), 0);
    EXPECT_EQ(m.LastViideId, id);
    EXPECT_EQ(m.LastViideNr, QStringLiteral("EXT-1"));
}

} // namespace
} // namespace zq::test
