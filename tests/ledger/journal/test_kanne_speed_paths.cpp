// The paths that keep large entries fast: the running totals that follow
// one saved, changed, deleted or cancelled row instead of a walk over all
// rows, and rows written by one statement that returns what the database
// sets in them. Each must give what the full count and a fresh read give.

#include "core/db/querydataset.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne_sums.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/konteeri_vars.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <vector>

using zq::Decimal;
using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::ContVariableDesc;
using zq::autopost::TRowDesc;
using zq::db::QueryDataSet;
using zq::util::VarData;

namespace zq::test {
namespace {

// Every total the module keeps, to compare the running ones with a count.
struct Totals {
    QString d, k, vahe, valVahe, raha, rvk;
    bool several = false;
    bool operator==(const Totals&) const = default;
};

Totals totalsOf(zq::journal::TdmKanne& k) {
    auto t = [](const Decimal& d) { return d.rescaled(4).toString(); };
    return {t(k.Sums().SumDeebet()),     t(k.Sums().SumKreedit()),       t(k.Sums().Vahe()),
            t(k.Sums().ValVahe()),       t(k.Sums().RahaKontodeSumma()), t(k.Sums().RahavooKlassideSumma()),
            k.Sums().SeveralCurrencies()};
}

std::ostream& operator<<(std::ostream& os, const Totals& t) {
    return os << qPrintable(QStringLiteral("D %1 K %2 vahe %3 val %4 raha %5 rvk %6 several %7")
                                .arg(t.d, t.k, t.vahe, t.valVahe, t.raha, t.rvk)
                                .arg(t.several));
}

class KanneSpeedPaths : public KanneTest {
public:
    // The case table's steps reach the module through the fixture.
    using KanneTest::kanne;
    QueryDataSet& rows() { return kanne->quKandeRead(); }
    // Moves to the row of the account (the first one).
    void gotoKonto(const QString& konto) {
        for (rows().first(); !rows().eof(); rows().next())
            if (rows().value(QStringLiteral("KONTO_NR")).toString().trimmed() == konto)
                return;
        FAIL() << "no row of " << qPrintable(konto);
    }
    void setAmount(const QString& field, const QString& amount) {
        rows().setValue(field, QVariant::fromValue(Decimal::fromString(amount)));
    }
    QString rvk() {
        return value(QStringLiteral("SELECT FIRST 1 RVK_ID FROM RV_KLASS ORDER BY RVK_ID")).toString();
    }
};

struct RowChange {
    const char* name;
    std::function<void(KanneSpeedPaths&)> change;
};

// The changes of rows the running totals follow, in order, on an entry
// that starts with a cash row (1000), a credit (4000), a debit (1200) and a
// row on another account (2260).
std::vector<RowChange> rowChanges() {
    return {
        {"a debit amount changed",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("1200"));
             t.rows().edit();
             t.setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("12345.67"));
             t.rows().post();
         }},
        {"a credit turned into a debit",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("4000"));
             t.rows().edit();
             t.setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("3.335"));
             t.rows().post();
         }},
        {"a row added",
         [](KanneSpeedPaths& t) {
             t.rows().append();
             t.rows().setValue(QStringLiteral("HEAD_ID"), t.kanne->HeadId());
             t.rows().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("2260"));
             t.rows().setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
             t.setAmount(QStringLiteral("K_SUM_VAL"), QStringLiteral("19.99"));
             t.rows().post();
         }},
        {"an edit cancelled",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("1200"));
             t.rows().edit();
             t.setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("999"));
             t.rows().cancel();
         }},
        {"a new row cancelled",
         [](KanneSpeedPaths& t) {
             t.rows().append();
             t.rows().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("2260"));
             t.rows().setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
             t.setAmount(QStringLiteral("K_SUM_VAL"), QStringLiteral("5"));
             t.rows().cancel();
         }},
        {"a cash row gets a cash-flow class",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("1000"));
             t.rows().edit();
             t.rows().setValue(QStringLiteral("RVK_ID"), t.rvk());
             t.rows().post();
         }},
        {"a row moved to the cash account",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("2260"));
             t.rows().edit();
             t.rows().setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1020"));
             t.rows().post();
         }},
        {"a row deleted",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("4000"));
             t.kanne->DeleteCurrentRow();
         }},
        {"a row in another currency",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("1200"));
             t.rows().edit();
             t.rows().setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("USD"));
             t.rows().setValue(QStringLiteral("D_SUM"), QVariant::fromValue(Decimal::fromString(u"10")));
             t.rows().post();
         }},
        {"back to one currency",
         [](KanneSpeedPaths& t) {
             t.gotoKonto(QStringLiteral("1200"));
             t.rows().edit();
             t.rows().setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
             t.setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("7.5"));
             t.rows().post();
         }},
        {"the last rows deleted",
         [](KanneSpeedPaths& t) {
             while (!t.rows().isEmpty()) {
                 t.rows().first();
                 t.kanne->DeleteCurrentRow();
             }
         }},
    };
}

TEST_F(KanneSpeedPaths, RunningTotalsAfterEachRowChangeEqualAFullCount) {
    kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 5, 4));
    addRow(QStringLiteral("1000"), QStringLiteral("80"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("50.25"));
    addRow(QStringLiteral("1200"), QStringLiteral("20.5"), {});
    addRow(QStringLiteral("2260"), {}, QStringLiteral("0.25"));
    for (const RowChange& c : rowChanges()) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        kanne->Sums().CalcSumsAfterRowChange();
        const Totals running = totalsOf(*kanne);
        kanne->Sums().CalcSums();
        EXPECT_EQ(running, totalsOf(*kanne));
    }
    EXPECT_EQ(totalsOf(*kanne).d, QStringLiteral("0.0000"));
}

// The count on opening a large entry (the stored rows summed by the
// database, more rows than one fetch reads) and the walk over rows read one
// by one agree, also for a posted entry.
TEST_F(KanneSpeedPaths, TheTotalsOfAnOpenedEntryEqualAWalkOverItsRows) {
    const int id = kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 5, 4));
    for (int i = 0; i < 60; ++i) {
        addRow(QStringLiteral("1200"), QStringLiteral("1.25"), {});
        addRow(QStringLiteral("4000"), {}, QStringLiteral("1.25"));
    }
    addRow(QStringLiteral("1000"), QStringLiteral("80"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("80"), {{QStringLiteral("RVK_ID"), rvk()}});
    addRow(QStringLiteral("2260"), QStringLiteral("1.01"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("2.02"));
    const Totals walked = totalsOf(*kanne);
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    EXPECT_TRUE(rows().canFetchMore());
    EXPECT_EQ(totalsOf(*kanne), walked);
    // A row being edited is counted with its typed values by the walk.
    gotoKonto(QStringLiteral("2260"));
    rows().edit();
    setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("2.02"));
    kanne->Sums().CalcSums();
    EXPECT_EQ(totalsOf(*kanne).d, QStringLiteral("157.0200"));
    EXPECT_EQ(kanne->PostKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    kanne->Sums().CalcSums();
    EXPECT_EQ(totalsOf(*kanne).d, QStringLiteral("157.0200"));
    EXPECT_EQ(totalsOf(*kanne).k, QStringLiteral("157.0200"));
}

// The totals of a large entry (more rows than one fetch reads) counted by
// the database at its opening, its currencies and cash accounts' part when
// first asked, then following each row change: after every change they are
// what the entry's stored rows add up to, read apart in the entry's
// transaction with the chart's cash accounts, whether those parts were
// first asked before the changes, midway or before the last.
TEST_F(KanneSpeedPaths, ALargeEntrysTotalsFollowEachRowChangeAsItsStoredRowsAddUp) {
    const std::vector<RowChange> changes = rowChanges();
    auto stored = [this] {
        zq::db::Query q(
            kanne->trKanne(),
            QStringLiteral(
                "SELECT SUM(R.D_SUM), SUM(R.K_SUM), SUM(R.D_SUM) - SUM(R.K_SUM), "
                "SUM(R.D_SUM_VAL) - SUM(R.K_SUM_VAL), "
                "SUM(IIF(COALESCE(TRIM(R.RVK_ID), '') = '' AND K.ON_RAHA_KONTO = 1, "
                "COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0), 0)), "
                "SUM(IIF(COALESCE(TRIM(R.RVK_ID), '') <> '', COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0), "
                "0)), "
                "COUNT(DISTINCT COALESCE(TRIM(R.VAL_KOOD), '')) "
                "FROM KANDE_READ R JOIN KONTOPLAAN K ON K.KONTO_NR = R.KONTO_NR WHERE R.HEAD_ID = :H"));
        q.setParam(QStringLiteral("H"), kanne->HeadId());
        q.open();
        EXPECT_TRUE(q.next());
        auto t = [&q](int i) {
            return Decimal::fromVariant(q.value(i)).value_or(Decimal()).rescaled(4).toString();
        };
        const bool several = q.value(6).toInt() > 1;
        const Totals out{t(0), t(1), t(2), several ? QStringLiteral("0.0000") : t(3), t(4), t(5), several};
        q.close();
        return out;
    };
    // The changes' rows first, then a cash row with a cash-flow class (its
    // part counted with the class, not with the cash accounts), a row in
    // another currency where asked, and enough rows that one fetch does not
    // read them all.
    auto openLargeEntry = [this](bool foreign) {
        const int id = kanne->NewKanne(0);
        setKandeKuup(QDate(2026, 5, 4));
        addRow(QStringLiteral("1000"), QStringLiteral("80"), {});
        addRow(QStringLiteral("4000"), {}, QStringLiteral("50.25"));
        addRow(QStringLiteral("1200"), QStringLiteral("20.5"), {});
        addRow(QStringLiteral("2260"), {}, QStringLiteral("0.25"));
        addRow(QStringLiteral("1020"), {}, QStringLiteral("3"), {{QStringLiteral("RVK_ID"), rvk()}});
        if (foreign)
            addRow(QStringLiteral("1200"), QStringLiteral("4.5"), {},
                   {{QStringLiteral("VAL_KOOD"), QStringLiteral("USD")}});
        for (int i = 0; i < 60; ++i) {
            addRow(QStringLiteral("1200"), QStringLiteral("1.25"), {});
            addRow(QStringLiteral("4000"), {}, QStringLiteral("1.25"));
        }
        ASSERT_EQ(kanne->CloseKanne(true), 0);
        ASSERT_EQ(kanne->OpenKanne(id), 0);
        ASSERT_TRUE(rows().canFetchMore());
    };
    for (const auto& [askFirst, foreign] : {std::pair{0, false}, {5, false}, {10, false}, {0, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "asked first at " << askFirst << (foreign ? ", two currencies" : ""));
        openLargeEntry(foreign);
        for (int i = 0; i < int(changes.size()); ++i) {
            SCOPED_TRACE(changes[i].name);
            if (i == askFirst) {
                EXPECT_EQ(totalsOf(*kanne), stored());
            }
            changes[i].change(*this);
            kanne->Sums().CalcSumsAfterRowChange();
            if (i >= askFirst) {
                EXPECT_EQ(totalsOf(*kanne), stored());
            }
        }
        kanne->CancelKanne(false);
    }
}

// A large entry whose totals are not counted at its opening (a posted one,
// with no window) after another large entry left its parts to be counted:
// the parts then asked for are the open entry's own.
TEST_F(KanneSpeedPaths, ThePartsLeftToCountAreTheOpenEntrysOwn) {
    auto large = [this](bool twoCurrencies) {
        const int id = kanne->NewKanne(0);
        setKandeKuup(QDate(2026, 5, 4));
        if (twoCurrencies) {
            addRow(QStringLiteral("1200"), QStringLiteral("4.5"), {},
                   {{QStringLiteral("VAL_KOOD"), QStringLiteral("USD")}});
            addRow(QStringLiteral("4000"), {}, QStringLiteral("4.5"),
                   {{QStringLiteral("VAL_KOOD"), QStringLiteral("USD")}});
        }
        for (int i = 0; i < 60; ++i) {
            addRow(QStringLiteral("1200"), QStringLiteral("1.25"), {});
            addRow(QStringLiteral("4000"), {}, QStringLiteral("1.25"));
        }
        return id;
    };
    const int posted = large(true);
    ASSERT_EQ(kanne->PostKanne(true), 0);
    const int draft = large(false);
    addRow(QStringLiteral("2260"), QStringLiteral("1.01"), {});
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(draft), 0);
    ASSERT_TRUE(rows().canFetchMore());
    ASSERT_EQ(kanne->OpenKanne(posted), 0);
    ASSERT_TRUE(rows().canFetchMore());
    EXPECT_TRUE(kanne->Sums().SeveralCurrencies());
    EXPECT_EQ(kanne->Sums().ValVahe(), Decimal());
    EXPECT_EQ(totalsOf(*kanne).d, QStringLiteral("79.5000"));
}

// A quantity as text, none as empty.
QString quantityText(const QVariant& v) {
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->rescaled(0).toString() : QString();
}

// An entry's rows are fetched without the columns the window never shows;
// read row by row, by a walk, or after an edit, they are the stored ones,
// and an edited row keeps them in the database.
TEST_F(KanneSpeedPaths, TheRowColumnsAnOpenedEntryReadsLaterAreTheStoredOnes) {
    exec({QStringLiteral(
        "INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('F1', 'Müük')")});
    const int id = kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 5, 4));
    for (int i = 0; i < 130; ++i) {
        QVariantMap more;
        if (i % 2 == 0)
            more.insert(QStringLiteral("D_KOGUS"), QVariant::fromValue(Decimal(i + 1, 0)));
        if (i % 10 == 3)
            more.insert(QStringLiteral("DIM_FUNCTION_CODE"), QStringLiteral("F1"));
        addRow(i % 2 == 0 ? QStringLiteral("1200") : QStringLiteral("4000"),
               i % 2 == 0 ? QStringLiteral("2") : QString(), i % 2 == 0 ? QString() : QStringLiteral("2"),
               more);
    }
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    // What the rows hold, by their id, as the database has them.
    auto storedRows = [this, id] {
        QMap<int, QString> out;
        zq::db::Query q(kanne->trKanne(),
                        QStringLiteral("SELECT R.REA_ID, R.D_KOGUS, R.DIM_FUNCTION_CODE, D.DIM_FUNCTION_NAME "
                                       "FROM KANDE_READ R LEFT JOIN DIM_FUNCTION D ON "
                                       "D.DIM_FUNCTION_CODE = R.DIM_FUNCTION_CODE WHERE R.HEAD_ID = :H"));
        q.setParam(QStringLiteral("H"), id);
        q.open();
        while (q.next())
            out.insert(q.value(0).toInt(), QStringLiteral("%1/%2/%3")
                                               .arg(quantityText(q.value(1)), q.value(2).toString().trimmed(),
                                                    q.value(3).toString()));
        q.close();
        return out;
    };
    auto held = [this] {
        return QStringLiteral("%1/%2/%3")
            .arg(quantityText(rows().value(QStringLiteral("D_KOGUS"))),
                 rows().value(QStringLiteral("DIM_FUNCTION_CODE")).toString().trimmed(),
                 rows().value(QStringLiteral("DIM_FUNCTION_NAME")).toString());
    };
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    ASSERT_TRUE(rows().canFetchMore());
    const QMap<int, QString> before = storedRows();
    ASSERT_EQ(before.size(), 130);
    EXPECT_EQ(before.first(), QStringLiteral("1//"));
    EXPECT_EQ(before.value(before.firstKey() + 3), QStringLiteral("/F1/Müük"));
    // An edited row in the first fetch and one past it: the amount is
    // written, the rest stays as stored.
    for (int row : {3, 123}) {
        rows().first();
        rows().moveBy(row);
        const int reaId = rows().value(QStringLiteral("REA_ID")).toInt();
        rows().edit();
        setAmount(QStringLiteral("K_SUM_VAL"), QStringLiteral("7"));
        rows().post();
        EXPECT_EQ(held(), before.value(reaId)) << row;
    }
    const QMap<int, QString> after = storedRows();
    EXPECT_EQ(after, before);
    // Every row walked reads what is stored.
    int walked = 0;
    for (rows().first(); !rows().eof(); rows().next(), ++walked)
        EXPECT_EQ(held(), before.value(rows().value(QStringLiteral("REA_ID")).toInt())) << walked;
    EXPECT_EQ(walked, 130);
    kanne->CancelKanne(false);
}

// A row written back carries what the database gave it (its id, the state of
// its version, the name of its function code) without being read again, and
// a change of a row that is gone fails instead of passing for saved.
TEST_F(KanneSpeedPaths, AWrittenRowCarriesWhatTheDatabaseSetsInIt) {
    exec({QStringLiteral(
        "INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('F1', 'Müük')")});
    const int id = kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("5"), {},
           {{QStringLiteral("DIM_FUNCTION_CODE"), QStringLiteral("F1")}});
    const int reaId = rows().value(QStringLiteral("REA_ID")).toInt();
    EXPECT_GT(reaId, 0);
    EXPECT_EQ(rows().value(QStringLiteral("STATE")).toInt(), 5);
    EXPECT_EQ(rows().value(QStringLiteral("DIM_FUNCTION_NAME")).toString(), QStringLiteral("Müük"));
    addRow(QStringLiteral("4000"), {}, QStringLiteral("5"));
    EXPECT_EQ(rows().value(QStringLiteral("REA_ID")).toInt(), reaId + 1);
    EXPECT_TRUE(rows().value(QStringLiteral("DIM_FUNCTION_NAME")).isNull());
    gotoKonto(QStringLiteral("1200"));
    rows().edit();
    rows().setValue(QStringLiteral("DIM_FUNCTION_CODE"), QVariant());
    rows().post();
    EXPECT_TRUE(rows().value(QStringLiteral("DIM_FUNCTION_NAME")).isNull());
    // The header's stamps come back with its update.
    kanne->quKandeHead().edit();
    kanne->quKandeHead().setValue(QStringLiteral("KANDE_SELGITUS"), QStringLiteral("Kontroll"));
    kanne->quKandeHead().post();
    EXPECT_FALSE(kanne->quKandeHead().value(QStringLiteral("MADE")).isNull());
    EXPECT_EQ(kanne->quKandeHead().value(QStringLiteral("HEAD_ID")).toInt(), id);
    // Another writer deletes the row: saving it again changes nothing.
    zq::db::Transaction& tr = kanne->trKanne();
    zq::db::Query del(tr, QStringLiteral("DELETE FROM KANDE_READ WHERE REA_ID = :R"));
    del.setParam(QStringLiteral("R"), reaId);
    del.execute();
    gotoKonto(QStringLiteral("1200"));
    rows().edit();
    setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("6"));
    EXPECT_THROW(rows().post(), zq::util::EZQError);
    EXPECT_TRUE(rows().isEditing());
    rows().cancel();
}

// Entries of one batch whose headers change different columns and whose
// rows fill different columns each store what they were given: a statement
// made for one set of columns serves the next entry with the same set, and
// only it.
TEST_F(KanneSpeedPaths, EntriesOfABatchWithDifferentColumnsStoreWhatTheyWereGiven) {
    exec({QStringLiteral(
        "INSERT INTO DIM_FUNCTION (DIM_FUNCTION_CODE, DIM_FUNCTION_NAME) VALUES ('F1', 'Müük')")});
    struct Entry {
        const char* column;
        const char* text;
        const char* amount;
        bool function;
        const char* rowText;
    };
    const Entry entries[] = {{"KANDE_SELGITUS", "Esimene", "10", true, nullptr},
                             {"DOK_TEG_NR", "D2", "20", false, "Teine"},
                             {"KANDE_SELGITUS", "Kolmas", "30", true, nullptr},
                             {"DOK_TEG_NR", "D4", "40", false, "Neljas"},
                             {"KANDE_SELGITUS", "Viies", "50", false, nullptr}};
    std::vector<int> ids;
    kanne->BeginBatch();
    for (const Entry& e : entries) {
        ids.push_back(kanne->NewKanne(0));
        ASSERT_GT(ids.back(), 0);
        kanne->quKandeHead().edit();
        kanne->quKandeHead().setValue(QLatin1String(e.column), QLatin1String(e.text));
        kanne->quKandeHead().post();
        QVariantMap debit, credit;
        if (e.function)
            debit.insert(QStringLiteral("DIM_FUNCTION_CODE"), QStringLiteral("F1"));
        if (e.rowText)
            credit.insert(QStringLiteral("REA_SELGITUS"), QLatin1String(e.rowText));
        addRow(QStringLiteral("1200"), QLatin1String(e.amount), {}, debit);
        addRow(QStringLiteral("4000"), {}, QLatin1String(e.amount), credit);
        ASSERT_EQ(kanne->PostKanne(true), 0);
    }
    ASSERT_EQ(kanne->EndBatch(true), 0);
    const auto stored = [this](int id) {
        const QString head =
            value(QStringLiteral("SELECT STATE || ';' || COALESCE(KANDE_SELGITUS, '-') || ';' || "
                                 "COALESCE(DOK_TEG_NR, '-') FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                  {{QStringLiteral("H"), id}})
                .toString();
        const QString rows =
            value(QStringLiteral("SELECT LIST(L, ' | ') FROM (SELECT TRIM(KONTO_NR) || ';' || "
                                 "COALESCE(D_SUM, 0) || ';' || COALESCE(K_SUM, 0) || ';' || "
                                 "COALESCE(DIM_FUNCTION_CODE, '-') || ';' || COALESCE(REA_SELGITUS, '-') "
                                 "AS L FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID)"),
                  {{QStringLiteral("H"), id}})
                .toString();
        return QString(head + QStringLiteral(" / ") + rows).toStdString();
    };
    EXPECT_EQ(stored(ids[0]), "0;Esimene;- / 1200;10.0000;0.0000;F1;- | 4000;0.0000;10.0000;-;-");
    EXPECT_EQ(stored(ids[1]), "0;-;D2 / 1200;20.0000;0.0000;-;- | 4000;0.0000;20.0000;-;Teine");
    EXPECT_EQ(stored(ids[2]), "0;Kolmas;- / 1200;30.0000;0.0000;F1;- | 4000;0.0000;30.0000;-;-");
    EXPECT_EQ(stored(ids[3]), "0;-;D4 / 1200;40.0000;0.0000;-;- | 4000;0.0000;40.0000;-;Neljas");
    EXPECT_EQ(stored(ids[4]), "0;Viies;- / 1200;50.0000;0.0000;-;- | 4000;0.0000;50.0000;-;-");
}

// Many generated rows posted in one run read back as they were written.
TEST_F(KanneSpeedPaths, ManyGeneratedRowsPostAndReadBackEqual) {
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    ContDesc& desc = *kanne->LoadedContDesc();
    desc.Clear();
    desc.Name = QStringLiteral("Palju ridu");
    desc.Name2 = QStringLiteral("MA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    auto addVar = [](ContVarGroup& g, const char* name, int type) {
        auto* v = new ContVariableDesc;
        v->VarName = QLatin1String(name);
        v->DataType = type;
        g.Variables.Add(v);
    };
    addVar(*head, "KUUP", VarData::Date);
    auto* items = new ContVarGroup(QStringLiteral("READ"));
    desc.Groups.Add(items);
    addVar(*items, "READ.NR", VarData::Double);
    TRowDesc& tulu = *items->Rows.Get(items->NewRow(-1));
    tulu.ReaNimi = QStringLiteral("TULU");
    tulu.Konto = QStringLiteral("4000");
    tulu.ReaString = QStringLiteral("Rida <#READ.NR#>");
    tulu.KSumma = QStringLiteral("READ.NR/8");
    auto* summary = new ContVarGroup(QStringLiteral("SUMMARY_GROUP"));
    desc.Groups.Add(summary);
    TRowDesc& noue = *summary->Rows.Get(summary->NewRow(-1));
    noue.ReaNimi = QStringLiteral("NOUE");
    noue.Konto = QStringLiteral("1200");
    noue.DSumma = QStringLiteral("$Y$_TOTAL_K-$Y$_TOTAL_D");
    desc.Header.KandeKuupVar = QStringLiteral("KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    const int count = 500;
    int current = 0;
    KonteeriVars vars(*kanne);
    vars.first = [&](ContVarGroup&) {
        current = 1;
        return true;
    };
    vars.next = [&](ContVarGroup&) { return ++current <= count; };
    vars.get = [&](ContInpVar& v) {
        if (v.name() == QLatin1String("KUUP"))
            v.SetAsDateTime(QDateTime(QDate(2026, 3, 5), QTime()));
        else
            v.SetAsDouble(current);
    };
    const int id = kanne->NewKanne(0);
    kanne->Konteeri(true);
    ASSERT_EQ(state(id), 0);
    // What the module holds, row by row, is what the database has.
    QStringList held;
    for (rows().first(); !rows().eof(); rows().next())
        held << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(rows().value(QStringLiteral("REA_ID")).toString(),
                         rows().value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                         rows().fieldByName(QStringLiteral("D_SUM")).asDecimal().rescaled(4).toString(),
                         rows().fieldByName(QStringLiteral("K_SUM")).asDecimal().rescaled(4).toString(),
                         rows().value(QStringLiteral("REA_SELGITUS")).toString(),
                         rows().value(QStringLiteral("STATE")).toString());
    ASSERT_EQ(kanne->CloseKanne(true), 0);
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    QStringList read;
    for (rows().first(); !rows().eof(); rows().next())
        read << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(rows().value(QStringLiteral("REA_ID")).toString(),
                         rows().value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                         rows().fieldByName(QStringLiteral("D_SUM")).asDecimal().rescaled(4).toString(),
                         rows().fieldByName(QStringLiteral("K_SUM")).asDecimal().rescaled(4).toString(),
                         rows().value(QStringLiteral("REA_SELGITUS")).toString(),
                         rows().value(QStringLiteral("STATE")).toString());
    EXPECT_EQ(read.size(), count + 1);
    // Held before the post in state 5, read after it in state 0.
    EXPECT_EQ(held.replaceInStrings(QRegularExpression(QStringLiteral(" 5$")), QStringLiteral(" 0")), read);
    // Amounts half to even: 1/8 = 0.125 gives 0.12, 3/8 = 0.375 gives 0.38.
    EXPECT_TRUE(read.at(0).contains(QStringLiteral(" 0.1200 Rida 1 ")));
    EXPECT_TRUE(read.at(2).contains(QStringLiteral(" 0.3800 Rida 3 ")));
    EXPECT_EQ(kanne->Sums().SumDeebet(), kanne->Sums().SumKreedit());
}

// The view a scope lends hears of every recomputation with the totals that
// already hold the row just saved; an inner scope's view hears instead of
// it, and once both scopes end nobody is told.
TEST_F(KanneSpeedPaths, TheViewOfTheTotalsHearsWhileItsScopeLives) {
    struct View : zq::journal::TKanneSumsView {
        void SumsChanged(zq::journal::TdmKanne& k) override {
            seen << k.Sums().SumDeebet().rescaled(2).toString();
        }
        QStringList seen;
    } outer, inner;
    kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 5, 4));
    {
        zq::journal::TKanneSumsViewScope outerScope(*kanne, outer);
        addRow(QStringLiteral("1200"), QStringLiteral("10"), {});
        {
            zq::journal::TKanneSumsViewScope innerScope(*kanne, inner);
            addRow(QStringLiteral("1200"), QStringLiteral("2.5"), {});
            gotoKonto(QStringLiteral("1200"));
            rows().edit();
            setAmount(QStringLiteral("D_SUM_VAL"), QStringLiteral("4"));
            rows().post();
            kanne->Sums().CalcSumsAfterRowChange();
        }
        addRow(QStringLiteral("4000"), {}, QStringLiteral("6.5"));
    }
    addRow(QStringLiteral("4000"), {}, QStringLiteral("10"));
    EXPECT_EQ(outer.seen, (QStringList{QStringLiteral("10.00"), QStringLiteral("6.50")}));
    EXPECT_EQ(inner.seen, (QStringList{QStringLiteral("12.50"), QStringLiteral("6.50")}));
    EXPECT_EQ(kanne->Sums().Vahe().rescaled(2).toString(), QStringLiteral("-10.00"));
}

} // namespace
} // namespace zq::test
