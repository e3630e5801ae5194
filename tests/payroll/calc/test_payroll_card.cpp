// The calculation card as the payroll module uses it for extra and final
// settlement cards: rows added with their own dimensions and base pay type,
// the special end date, the totals per currency and per pay type, and the
// card's versions through the database procedures.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payroll::TdmPalgaArvestKaart;

class PayrollCardTest : public TooPalkFirmaTest {
protected:
    // A new extra card of the person in the open December period.
    std::unique_ptr<TdmPalgaArvestKaart> lisakaart(int iKId = 1) {
        openPalk();
        auto k = palk->LooPalgaArvestKaart(iKId, 2, QDate(2026, 12, 1), QDate(2026, 12, 31), {}, {},
                                           QDate(2027, 1, 10), 0, 1);
        EXPECT_TRUE(k);
        return k;
    }
    QStringList rows(const QString& sql, int headId) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.value(i);
                if (q.isNull(i))
                    cols << QStringLiteral("-");
                else if (v.metaType() == QMetaType::fromType<Decimal>())
                    cols << v.value<Decimal>().toString();
                else
                    cols << v.toString().trimmed();
            }
            out << cols.join(u'|');
        }
        return out;
    }
    QStringList read(int headId) {
        return rows(QStringLiteral("SELECT TOOTASU_LIIGID_KOOD, SUMMA, TOOTASU_LIIK_ALUS, MASINA_TEHTUD, "
                                   "KORDUB_PERIOODIDES, PALGA_VALEMID_ID, OBJKL_KOOD, PROJEKT_ID, LEPING_ID, "
                                   "SELGITUS FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H ORDER BY "
                                   "PALGA_AK_READ_ID"),
                    headId);
    }
    QStringList koond(int headId) {
        return rows(QStringLiteral("SELECT TOOTASU_LIIGID_KOOD, ARVESTATUD_VAL, TOOTASU_LIIK_ALUS FROM "
                                   "PALGA_AK_KOOND WHERE PALGA_AK_HEAD_ID = :H ORDER BY 1, 2"),
                    headId);
    }
    QStringList kokku(int headId) {
        return rows(QStringLiteral("SELECT VAL_KOOD, BRUTO, KINNI, NETO FROM PALGA_AK_KOKKU WHERE "
                                   "PALGA_AK_HEAD_ID = :H ORDER BY 1"),
                    headId);
    }
    QString head(int headId, const char* cols) {
        const QStringList r = rows(
            QStringLiteral("SELECT %1 FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H").arg(cols), headId);
        return r.isEmpty() ? QString() : r.first();
    }
};

TEST_F(PayrollCardTest, AnExtraCardKeepsTheAddedRowsAndItsTotals) {
    auto k = lisakaart();
    ASSERT_TRUE(k);
    // Vacation pay with its base given; a pay type naming no base keeps none;
    // the amounts are kept to cents, a half going to the even cent.
    EXPECT_TRUE(k->AddRida(QStringLiteral("PUHK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {},
                           QStringLiteral("OSAK1"), QStringLiteral("PALK"), QStringLiteral("Puhkusetasu"),
                           Decimal::fromString(u"240.125")));
    EXPECT_TRUE(k->AddRida(QStringLiteral("TM"), QStringLiteral("EUR"), true, 0, false, 0, 0, {}, {}, {}, {},
                           QStringLiteral("Tulumaks"), Decimal::fromString(u"-52.835")));
    k->Save();
    const int id = k->PalgaAkHeadId;
    EXPECT_EQ(head(id, "STATE, LISAKAART"), QStringLiteral("0|1"));
    EXPECT_EQ(read(id), (QStringList{QStringLiteral("PUHK|240.12|PALK|1|0|-|OSAK1|-|-|Puhkusetasu"),
                                     QStringLiteral("TM|-52.84|-|0|1|-|-|-|-|Tulumaks")}));
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|240.12|52.84|187.28")});
    EXPECT_EQ(koond(id), (QStringList{QStringLiteral("PUHK|240.12|PALK"), QStringLiteral("TM|-52.84|-")}));
    // The main card of the period is still to be made by the run.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "LISAKAART = 0")),
              0);
}

TEST_F(PayrollCardTest, TheBasePayTypeIsFoundOnlyWhenItIsUnique) {
    exec({QStringLiteral("INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI) VALUES "
                         "('LPUHK', 'Lisapuhkuse tasu')"),
          QStringLiteral("INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, "
                         "PUHKUSE_TASULIIK) VALUES ('LISATASU', 'Lisatasu', 'LPUHK')")});
    auto k = lisakaart();
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->AddRida(QStringLiteral("LPUHK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {},
                           {}, QStringLiteral("Lisapuhkus"), Decimal::fromString(u"10")));
    // Both the wage and the piecework name PUHK as their vacation pay.
    try {
        k->AddRida(QStringLiteral("PUHK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {}, {},
                   QStringLiteral("Puhkusetasu"), Decimal::fromString(u"5"));
        ADD_FAILURE() << "a row without its base was written";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Vajalik määrata alustasuliik!"));
    }
    k->Save();
    EXPECT_EQ(read(k->PalgaAkHeadId),
              QStringList{QStringLiteral("LPUHK|10.00|LISATASU|1|0|-|-|-|-|Lisapuhkus")});
}

TEST_F(PayrollCardTest, TheSpecialEndIsWrittenOnlyWhenItMovesTheEnd) {
    auto k = lisakaart();
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->SetLoppEri(QDate(2026, 12, 31)));
    EXPECT_TRUE(k->SetLoppEri(QDate(2026, 12, 15)));
    EXPECT_FALSE(k->SetLoppEri(QDate(2026, 12, 15)));
    k->Save();
    EXPECT_EQ(head(k->PalgaAkHeadId, "P_PER_LOPP_ERI"), QStringLiteral("2026-12-15"));
}

TEST_F(PayrollCardTest, TotalsOfASavedCardFollowItsRowsWhenAsked) {
    auto k = lisakaart();
    ASSERT_TRUE(k);
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, false, 0, 0, {}, {}, {}, {},
               QStringLiteral("Palk"), Decimal::fromString(u"100"));
    k->Save();
    const int id = k->PalgaAkHeadId;
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|100.00|0.00|100.00")});
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, false, 0, 0, {}, {}, {}, {},
               QStringLiteral("Palk"), Decimal::fromString(u"50.5"));
    k->ArvutaKokku();
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|150.50|0.00|150.50")});
    EXPECT_EQ(koond(id), QStringList{QStringLiteral("PALK|150.50|-")});
}

} // namespace
} // namespace zq::test
