// The demo company's balance sheet published to the automation hub: the
// hub reads the statement's name and values, walks its lines ("Aruanne") and
// the detail rows of a grouped line ("DrillDown"), each figure against the
// journal's own sums; the hub's release of a statement run without a dialog
// ends its value cache, and nothing else does.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/banking/esindajawrap.h"
#include "finance/banking/zt5com.h"
#include "finance/statements/kujuaru.h"
#include "tests/finance/banking/fake_hub.h"
#include "tests/finance/statements/demo_statements.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace zq::test {
namespace {

using namespace zq::statements;
using zq::banking::DmEvent;
using zq::banking::DsEvent;

QString code(int c) {
    return QStringLiteral("SetResultCode(%1)").arg(c);
}

QString text(const QString& t) {
    return QStringLiteral("SetResultAsString(%1)").arg(t);
}

QString integer(int i) {
    return QStringLiteral("SetResultAsInt(%1)").arg(i);
}

// The real answer among the calls, as a number; NaN without one.
double realOf(const QStringList& calls) {
    static const QString head = QStringLiteral("SetResultAsDouble(");
    for (const QString& c : calls)
        if (c.startsWith(head))
            return c.mid(head.size(), c.size() - head.size() - 1).toDouble();
    return std::nan("");
}

class KujuAruHub : public ::testing::Test {
protected:
    void SetUp() override {
        fake.regProperties.insert(QStringLiteral("NewActionID"), 3);
        fake.dmProperties.insert(QStringLiteral("DM_ID"), 5);
        db = databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")},
                                QStringLiteral("demo.fdb"));
        tr = std::make_unique<zq::db::Transaction>(db);
        host.setLauncher(makeKujuAruLauncher(host, *tr, nullptr));
    }
    void TearDown() override {
        host.LopetaKujuAruCache();
        tr.reset();
    }

    static QStringList year2026() {
        return {QStringLiteral("edPerAlg=01.01.2026"),   QStringLiteral("edPerLopp=31.12.2026"),
                QStringLiteral("edVPAlg=01.01.2025"),    QStringLiteral("edVPLopp=31.12.2025"),
                QStringLiteral("cbVordlusPeriood=true"), QStringLiteral("ESITUS_VAL=EUR")};
    }

    // The balance sheet as a run without a dialog leaves it: in the value
    // cache that the run's parameters started, published to the hub.
    TdmKujuAru* publishedOutsideRun() {
        auto* dm = new TdmKujuAru(host, *tr, nullptr);
        dm->params = year2026();
        dm->OutsideRun = true;
        dm->cacheOwned = true;
        host.AlustaKujuAruCache(dm->params);
        if (!dm->Run(kDemoBilanss, 1, calcParamsFromList(dm->params)))
            return nullptr; // freed by the cache
        dm->Publish(&hub);
        return dm;
    }

    // The journal's balance D - K of the accounts up to the day, posted rows.
    std::map<int, double> balances(int fromAccount, int toAccount, const QDate& upTo) {
        zq::db::TransactionScope scope(*tr);
        zq::db::Query q(*tr);
        q.setSql(QStringLiteral("SELECT KONTO_NR, SUM(D_SUM - K_SUM) FROM KANDE_READ WHERE STATE = 0 "
                                "AND KANDE_KUUP <= :KUUP AND KONTO_NR BETWEEN :A AND :B GROUP BY KONTO_NR"));
        q.setParam(QStringLiteral("KUUP"), upTo);
        q.setParam(QStringLiteral("A"), fromAccount);
        q.setParam(QStringLiteral("B"), toAccount);
        q.open();
        std::map<int, double> sums;
        while (q.next())
            sums[q.value(0).toInt()] =
                zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal()).toDouble();
        q.close();
        scope.commit();
        return sums;
    }
    double balance(int fromAccount, int toAccount, const QDate& upTo) {
        double total = 0.0;
        for (const auto& [account, sum] : balances(fromAccount, toAccount, upTo))
            total += sum;
        return total;
    }
    QString accountName(int account) {
        zq::db::TransactionScope scope(*tr);
        const QString name =
            zq::db::selectValue(*tr, QStringLiteral("SELECT KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = :K"),
                                {{QStringLiteral("K"), account}})
                .toString();
        scope.commit();
        return name;
    }

    FakeHubObject& aruanne() { return fake.Ds(0); }
    FakeHubObject& drillDown() { return fake.Ds(1); }

    FakeHub fake;
    zq::banking::TdmZT5Com hub;
    TempFolder folder;
    zq::db::Database db;
    std::unique_ptr<zq::db::Transaction> tr;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    KujuAruCacheHost host;
};

TEST_F(KujuAruHub, TheHubReadsTheLinesOfTheBalanceSheetAsTheJournalSumsThem) {
    TdmKujuAru* dm = publishedOutsideRun();
    ASSERT_TRUE(dm) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_EQ(fake.dss.size(), 2u);
    EXPECT_EQ(aruanne().calls,
              (QStringList{QStringLiteral("SetDmId(5)"), QStringLiteral("SetName(Aruanne)")}));
    EXPECT_EQ(drillDown().calls,
              (QStringList{QStringLiteral("SetDmId(5)"), QStringLiteral("SetName(DrillDown)")}));

    const double raha = balance(1000, 1099, QDate(2026, 12, 31));
    const double rahaVP = balance(1000, 1099, QDate(2025, 12, 31));
    ASSERT_NE(raha, 0.0);

    // The module: the statement's name, a value by reference.
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::GetFieldAsString), {QStringLiteral("AruNimi")}),
              (QStringList{text(QStringLiteral("Bilanss")), code(0)}));
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::GetFieldAsString), {QStringLiteral("aruNimi")}),
              QStringList{code(1)});
    EXPECT_NEAR(realOf(fake.Dm().Raise(int(DmEvent::GetFieldAsDouble), {QStringLiteral("R10:Sum1")})), raha,
                0.005);
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::GetFieldAsDouble), {QStringLiteral("R77:Sum1")}),
              QStringList{code(1)});

    // Thirteen lines, the line of column titles first.
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetRecordCount)), (QStringList{integer(13), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetIsEmpty)), (QStringList{integer(0), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::First)), QStringList{code(0)});
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("Sum1")}),
              (QStringList{text(QStringLiteral("'31.12.2026")), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Next)), QStringList{code(0)});
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
              (QStringList{text(QStringLiteral("VARAD")), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Last)), QStringList{code(8)});
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Prev)), QStringList{code(8)});
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
              (QStringList{text(QStringLiteral("VARAD")), code(0)}))
        << "last and prev do not move";

    // Locate by number, with and without the "R"; a number that is no line.
    for (const QString& nr : {QStringLiteral("R10"), QStringLiteral("r10"), QStringLiteral("10")}) {
        SCOPED_TRACE(nr.toStdString());
        EXPECT_EQ(aruanne().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), nr}), QStringList{code(0)});
        EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsInteger), {QStringLiteral("ReaNr")}),
                  (QStringList{integer(10), code(0)}));
    }
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
              (QStringList{text(QStringLiteral("Raha")), code(0)}));
    EXPECT_NEAR(realOf(aruanne().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum1")})), raha,
                0.005);
    EXPECT_NEAR(realOf(aruanne().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum2")})), rahaVP,
                0.005);
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsInteger), {QStringLiteral("_BoldText")}),
              (QStringList{integer(0), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Raha")}),
              QStringList{code(1)});
    // Column 16 is the last one; titles of the columns come from the title line.
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("Sum15")}),
              (QStringList{text(QString()), code(0)}));
    for (const char* name : {"Sum16", "Sum0", "Sum", "Sum01", "TitleString16", "Tundmatu"})
        EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QLatin1String(name)}),
                  QStringList{code(1)})
            << name;
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("TitleString2")}),
              (QStringList{text(QStringLiteral("31.12.2026")), code(0)}));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldIsNull), {QStringLiteral("Sum1")}),
              QStringList{integer(8)});

    EXPECT_EQ(aruanne().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QStringLiteral("R77")}),
              QStringList{code(1)});
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaNr")}),
              QStringList{code(1)})
        << "a locate that fails leaves no current line";
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QString()}),
              QStringList{code(1)});

    // Walked to the end: the lines come in the description's order.
    QStringList numbers;
    for (QStringList c = aruanne().Raise(int(DsEvent::First)); c == QStringList{code(0)};
         c = aruanne().Raise(int(DsEvent::Next)))
        numbers << aruanne().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaNr")}).value(0);
    EXPECT_EQ(numbers.size(), 13);
    EXPECT_EQ(numbers.value(12), text(QStringLiteral("39")));
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(KujuAruHub, TheDrillDownGivesTheAccountsOfAGroupedLineAsTheJournalSumsThem) {
    TdmKujuAru* dm = publishedOutsideRun();
    ASSERT_TRUE(dm) << dialogs.Messages().join(u'\n').toStdString();
    const std::map<int, double> closing = balances(2000, 2999, QDate(2026, 12, 31));
    const std::map<int, double> opening = balances(2000, 2999, QDate(2025, 12, 31));
    ASSERT_FALSE(closing.empty());

    // An ungrouped line has no detail rows.
    ASSERT_EQ(aruanne().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QStringLiteral("R10")}),
              QStringList{code(0)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetRecordCount)), (QStringList{integer(0), code(0)}));
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetIsEmpty)), (QStringList{integer(1), code(0)}));
    EXPECT_EQ(drillDown().Raise(int(DsEvent::First)), QStringList{code(1)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
              QStringList{code(1)});

    // The drill-down names the dataset of the details; a line that is not
    // there answers 1 and names none.
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Drilldown), {QStringLiteral("R78")}), QStringList{integer(1)});
    EXPECT_FALSE(aruanne().properties.contains(QStringLiteral("DDName")));
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Drilldown), {QStringLiteral("R20")}), QStringList{integer(0)});
    EXPECT_EQ(aruanne().properties.value(QStringLiteral("DDName")).toString(), QStringLiteral("DrillDown"));

    const int count = int(closing.size());
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetRecordCount)), (QStringList{integer(count), code(0)}));
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetIsEmpty)), (QStringList{integer(0), code(0)}));
    // The titles, too, want a current row.
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("TitleString1")}),
              QStringList{code(1)});

    std::map<int, double> seen;
    int row = 0;
    for (QStringList c = drillDown().Raise(int(DsEvent::First)); c == QStringList{code(0)};
         c = drillDown().Raise(int(DsEvent::Next)), ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsInteger), {QStringLiteral("ReaNr")}),
                  (QStringList{integer(row), code(0)}));
        const QStringList caption =
            drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")});
        ASSERT_EQ(caption.size(), 2);
        const QString shown = caption[0].mid(18, caption[0].size() - 19);
        const int account = shown.section(QStringLiteral(" : "), 0, 0).toInt();
        ASSERT_TRUE(closing.count(account)) << shown.toStdString();
        EXPECT_EQ(shown, QString::number(account) + QStringLiteral(" : ") + accountName(account));
        // Sum1..Sum3: opening balance, the year's change and closing balance.
        const double open = opening.count(account) ? opening.at(account) : 0.0;
        EXPECT_NEAR(realOf(drillDown().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum1")})), open,
                    0.005);
        EXPECT_NEAR(realOf(drillDown().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum2")})),
                    closing.at(account) - open, 0.005);
        seen[account] = realOf(drillDown().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum3")}));
        EXPECT_NEAR(seen[account], closing.at(account), 0.005);
    }
    EXPECT_EQ(row, count);
    EXPECT_EQ(seen.size(), closing.size());
    // The line is the accounts' total with its sign turned.
    double total = 0.0;
    for (const auto& [account, sum] : closing)
        total += sum;
    ASSERT_EQ(aruanne().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QStringLiteral("20")}),
              QStringList{code(0)});
    EXPECT_NEAR(realOf(aruanne().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum1")})), -total,
                0.005);

    // Past the last row there is none; field names beyond the detail layout.
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
              QStringList{code(1)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::First)), QStringList{code(0)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("TitleString1")}),
              (QStringList{text(QStringLiteral("Kohustised")), code(0)}));
    // Column k + 1 holds "Sum" k: the closing balance's title heads Sum3.
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("TitleString4")}),
              (QStringList{text(calcTokenDisplayName(3)), code(0)}));
    for (const char* name : {"Sum13", "TitleString15", "ReaNimi"})
        EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsString), {QLatin1String(name)}),
                  QStringList{code(1)})
            << name;
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("Sum12")}),
              QStringList{code(1)})
        << "no amount at that position of the layout";
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldAsDouble), {QStringLiteral("LoppsaldoBPK")}),
              QStringList{code(1)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::Last)), QStringList{code(8)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::GetFieldIsNull), {QStringLiteral("Sum1")}),
              QStringList{integer(8)});
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// What the statement does not serve (dates, field names, a search of the
// detail rows, the detail rows' own details) answers "no source" or nothing,
// and neither moves the walk.
TEST_F(KujuAruHub, RequestsTheStatementDoesNotServe) {
    TdmKujuAru* dm = publishedOutsideRun();
    ASSERT_TRUE(dm) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_EQ(aruanne().Raise(int(DsEvent::First)), QStringList{code(0)});
    const QStringList firstLine = aruanne().Raise(int(DsEvent::GetFieldAsInteger), {QStringLiteral("ReaNr")});
    ASSERT_EQ(firstLine.size(), 2);
    for (FakeHubObject* ds : {&aruanne(), &drillDown()}) {
        EXPECT_EQ(ds->Raise(int(DsEvent::GetFieldAsDate), {QStringLiteral("ReaNr")}), QStringList{code(4)});
        EXPECT_EQ(ds->Raise(int(DsEvent::GetFirstFieldName)), QStringList{code(4)});
        EXPECT_EQ(ds->Raise(int(DsEvent::GetNextFieldName)), QStringList{code(4)});
    }
    EXPECT_EQ(drillDown().Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QStringLiteral("1")}),
              QStringList{code(4)});
    EXPECT_EQ(drillDown().Raise(int(DsEvent::Drilldown), {QString()}), QStringList());
    EXPECT_EQ(aruanne().Raise(int(DsEvent::Vabasta)), QStringList());
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::GetFieldAsInteger), {QStringLiteral("AruNimi")}), QStringList());
    // The walk stays on the first line.
    EXPECT_EQ(aruanne().Raise(int(DsEvent::GetFieldAsInteger), {QStringLiteral("ReaNr")}), firstLine);
    EXPECT_TRUE(host.running());
}

// The hub's release of a run without a dialog ends the value cache it lives
// in, which frees it; the period's anchor stays with the host.
TEST_F(KujuAruHub, ReleasingAnOutsideRunEndsItsCache) {
    TdmKujuAru* dm = publishedOutsideRun();
    ASSERT_TRUE(dm) << dialogs.Messages().join(u'\n').toStdString();
    ASSERT_TRUE(host.running());
    ASSERT_TRUE(dm->InCache());
    TdmCachedAruBaas* anchor = host.anchor();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::Vabasta)), QStringList());
    EXPECT_TRUE(host.running()) << "the module goes after the notice";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(host.running());
    EXPECT_EQ(host.anchor(), anchor);
    // Freed with its representative, which let the hub go.
    EXPECT_FALSE(fake.Dm().Advised());
    EXPECT_FALSE(aruanne().Advised());
}

// An interactive run's module belongs to its window: the hub's release
// leaves it, and freeing it raises no release of its own.
TEST_F(KujuAruHub, AnInteractiveModuleStaysWhenReleased) {
    auto dm = std::make_unique<TdmKujuAru>(host, *tr, nullptr);
    dm->params = year2026();
    ASSERT_TRUE(dm->Run(kDemoBilanss, 1, calcParamsFromList(dm->params)))
        << dialogs.Messages().join(u'\n').toStdString();
    dm->Publish(&hub);
    dm->Publish(&hub);
    ASSERT_EQ(fake.dms.size(), 1u) << "published once";
    fake.Dm().Raise(int(DmEvent::Vabasta));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fake.Dm().Raise(int(DmEvent::GetFieldAsString), {QStringLiteral("AruNimi")}),
              (QStringList{text(QStringLiteral("Bilanss")), code(0)}));
    dm.reset();
    EXPECT_FALSE(fake.Dm().Advised());
}

// Without the hub (or without its client) the statement is not published.
TEST_F(KujuAruHub, WithoutTheHubNothingIsPublished) {
    TdmKujuAru dm(host, *tr, nullptr);
    dm.Publish(nullptr);
    EXPECT_FALSE(dm.Published());
    zq::util::TAutomationRegistry::Instance().Unregister(
        QString::fromLatin1(zq::banking::TDMEsindajaWrap::kProgId));
    dm.Publish(&hub);
    EXPECT_FALSE(dm.Published());
    EXPECT_TRUE(fake.dss.empty());
}

} // namespace
} // namespace zq::test
