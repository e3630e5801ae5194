#include "assets/data/dmpvaktymberh.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/util/error.h"
#include "tests/assets/data/pohivarad_fixture.h"

#include <gtest/gtest.h>

using namespace zq::assets;
using namespace zq::test;

namespace {

QVariant dec(const QString& text) {
    return QVariant::fromValue(zq::Decimal::fromString(text));
}

zq::Decimal decOf(const QVariant& v) {
    return *zq::Decimal::fromVariant(v);
}

class PvAktYmberHTest : public PohiVaradTest {
protected:
    TdmPvAktYmberH& akt() {
        if (!m_akt)
            m_akt = std::make_unique<TdmPvAktYmberH>(openPv());
        return *m_akt;
    }
    void TearDown() override {
        m_akt.reset();
        PohiVaradTest::TearDown();
    }
    // A new revaluation act of the van with its one component.
    TPvAktRida& newAct() {
        TdmPvAktYmberH& a = akt();
        a.New(PvAktiLiik::Umberhindlus, 2);
        a.head().dokKuup = QDate(2026, 3, 1);
        a.head().tehLiikKood = QStringLiteral("PVSOET");
        return a.AddKomponent(2);
    }
    // The stored revalued values of the act's row that are not empty.
    QStringList storedColumns(int aktId) {
        QStringList set;
        for (const QString& c : TdmPvAktYmberH::revaluedColumns())
            if (count(
                    QStringLiteral("SELECT COUNT(*) FROM PV_AKT_READ WHERE PV_AKT_HEAD_ID = :A AND %1 IS NOT "
                                   "NULL")
                        .arg(c),
                    {{QStringLiteral("A"), aktId}}) > 0)
                set << c;
        return set;
    }

private:
    std::unique_ptr<TdmPvAktYmberH> m_akt;
};

// A new row carries the component's values in both the new and the current
// values, so an untouched row stores nothing and shows the current figures.
TEST_F(PvAktYmberHTest, AnUntouchedRowStoresNoValue) {
    TPvAktRida& row = newAct();
    const QVariantMap current = row.current;
    ASSERT_FALSE(current.value(QStringLiteral("JAAKVAARTUS")).isNull());
    for (const QString& c : TdmPvAktYmberH::revaluedColumns()) {
        EXPECT_EQ(TdmPvAktYmberH::Mark(row, c), QString()) << c.toStdString();
        if (!current.value(c).isNull()) {
            EXPECT_EQ(decOf(row.values.value(c)), decOf(current.value(c))) << c.toStdString();
        }
    }
    EXPECT_THROW(akt().AddKomponent(2), zq::util::EZQError);
    try {
        akt().AddKomponent(2);
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Komponent on juba aktil!"));
    }
    const int id = akt().Save();
    EXPECT_EQ(storedColumns(id), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_READ WHERE PV_AKT_HEAD_ID = :A"),
                    {{QStringLiteral("A"), id}}),
              1);
    akt().Open(id);
    ASSERT_EQ(akt().rows().size(), 1u);
    EXPECT_EQ(TdmPvAktYmberH::DisplayText(akt().rows().front(), QStringLiteral("JAAKVAARTUS")),
              zq::db::formatNumber(QStringLiteral("#,##0.00"),
                                   decOf(current.value(QStringLiteral("JAAKVAARTUS")))));
}

struct TypedCase {
    const char* name;
    const char* column;
    int delta;          // added to the current value; 0 types the current value itself
    bool clear;         // the value cleared instead
    QStringList stored; // the columns the act stores
};

class PvAktYmberHTyped : public PvAktYmberHTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PvAktYmberHTyped, OnlyARealChangeIsStoredAndMarked) {
    const TypedCase& c = GetParam();
    const QString column = QString::fromLatin1(c.column);
    TPvAktRida& row = newAct();
    // The van has no market value yet: typing one is a change.
    const std::optional<zq::Decimal> now = zq::Decimal::fromVariant(row.current.value(column));
    const zq::Decimal typed = now.value_or(zq::Decimal()) + zq::Decimal::fromInt(c.delta);
    const bool changed = !c.clear && (!now || c.delta != 0);
    if (c.clear) {
        row.values.remove(column);
    } else {
        // The same amount at another scale is still the same value.
        QString text = typed.toString();
        if (!text.contains(u'.'))
            text += u'.';
        row.values.insert(column, dec(text + QStringLiteral("00")));
    }
    EXPECT_EQ(TdmPvAktYmberH::Mark(row, column), changed ? QStringLiteral("!") : QString());
    const int id = akt().Save();
    EXPECT_EQ(storedColumns(id), c.stored);
    akt().Open(id);
    const TPvAktRida& saved = akt().rows().front();
    // The current value leaves this act out.
    EXPECT_EQ(zq::Decimal::fromVariant(saved.current.value(column)), now);
    EXPECT_EQ(TdmPvAktYmberH::Mark(saved, column), changed ? QStringLiteral("!") : QString());
    const std::optional<zq::Decimal> shown = changed ? std::optional(typed) : now;
    // Money in cents, the resource with two to four decimals; both with the
    // Estonian separators.
    const QString expected = !shown ? QString()
                             : column == QStringLiteral("KOGURESURSS")
                                 ? zq::db::formatNumber(QStringLiteral("#,##0.00##"), *shown)
                                 : zq::db::formatNumber(QStringLiteral("#,##0.00"), *shown);
    EXPECT_EQ(TdmPvAktYmberH::DisplayText(saved, column), expected);
    EXPECT_FALSE(TdmPvAktYmberH::DisplayText(saved, column).contains(u'.')) << "no English decimal point";
}

INSTANTIATE_TEST_SUITE_P(
    Values, PvAktYmberHTyped,
    ::testing::Values(
        TypedCase{"EqualJaakvaartus", "JAAKVAARTUS", 0, false, {}},
        TypedCase{"ChangedJaakvaartus", "JAAKVAARTUS", -300, false, {QStringLiteral("JAAKVAARTUS")}},
        TypedCase{"ChangedTuruvaartus", "TURUVAARTUS", 1500, false, {QStringLiteral("TURUVAARTUS")}},
        TypedCase{"ClearedTuruvaartus", "TURUVAARTUS", 0, true, {}},
        TypedCase{"ChangedKoguressurss", "KOGURESURSS", 1000, false, {QStringLiteral("KOGURESURSS")}}),
    [](const ::testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.name); });

// An act whose row lost its component is refused and nothing is written.
TEST_F(PvAktYmberHTest, ARowWithoutAComponentIsRefused) {
    TPvAktRida& row = newAct();
    row.pvKompId = 0;
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD"));
    EXPECT_THROW(akt().Save(), zq::util::EZQError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD")), before);
}

} // namespace
