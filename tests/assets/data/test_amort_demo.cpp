// The depreciation run on the demo company as it ships: its assets'
// acquisition acts leave amounts to depreciate, its transaction type AMORT
// posts each act as it is written, its 2025, locked since the year was
// closed, and its 2026 are depreciated already, so a run starts in January
// 2027; the trial balance of that January shows what the run posted.

#include "assets/data/demo/pvamort_demo_konteering.h"
#include "finance/statements/dmkaibmik.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/finance/statements/open_trial_balance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zq::test {
namespace {

class AmortDemoTest : public AmortTest {
protected:
    // The demo's own finance lock, which the fixture moves back for the
    // cases that depreciate 2025 themselves.
    void SetUp() override {
        AmortTest::SetUp();
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' "
                                                "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    }
    // The demo company opened without replacing its posting description.
    void openDemo() {
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::FixedAssets);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        pv = std::make_unique<zq::assets::TdmPohiVarad>(*dm);
        kanne = std::make_unique<zq::assets::TPvAktKanne>(zq());
        run = std::make_unique<zq::assets::TPvAmordiArvutus>(*pv, kanne.get());
    }
    // The components the run computes as computed only to the end of 2025,
    // so that a run computes 2026 again.
    void uncompute2026() {
        exec({QStringLiteral("UPDATE POHIVARA_KOMPONENT SET ARVUTATUD_KUNI = '2025-12-31', ARVUTAM_AEG = "
                             "CURRENT_TIMESTAMP WHERE PV_KOMP_ID IN (1, 2, 4530)")});
    }
    // "Arvuta amortisatsioon" of all assets on the demo opened afresh; the
    // run's warnings and errors.
    QString runDemo(const QDate& kuni, bool recalcAll = false) {
        openDemo();
        zq::assets::TAmordiArvutParams p;
        p.kuniKuup = kuni;
        p.arvutaKoikYle = recalcAll;
        QString messages;
        EXPECT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
        return messages;
    }
    // The entry rows of the asset's act of the date as "account D|K amount".
    QStringList entryRows(int pvId, const QDate& date) {
        QStringList out;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT R.KONTO_NR, R.D_SUM, R.K_SUM FROM PV_AKT_HEAD H JOIN KANDE_HEAD "
                               "K ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 AND K.PARITOLU = 71 "
                               "JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID WHERE H.PV_ID = :P AND "
                               "H.DOK_KUUP = :D AND H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL ORDER "
                               "BY R.D_SUM DESC"));
        q.setParam(QStringLiteral("P"), pvId);
        q.setParam(QStringLiteral("D"), date);
        q.open();
        while (q.next()) {
            const auto d = zq::Decimal::fromVariant(q.value(1));
            const auto k = zq::Decimal::fromVariant(q.value(2));
            out << q.value(0).toString().trimmed() +
                       (d && !d->isZero() ? QStringLiteral(" D ") + d->rescaled(2).toString()
                                          : QStringLiteral(" K ") + k->rescaled(2).toString());
        }
        tr.commit();
        return out;
    }
    // Every valid depreciation act with its valid rows' amounts and its
    // posted entry, as "asset date amount | account D|K amount ..." lines
    // by asset and date.
    QStringList actsAndEntries() {
        std::vector<std::pair<int, QDate>> acts;
        QStringList amounts;
        {
            zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            zq::db::Query q(tr,
                            QStringLiteral("SELECT H.PV_ID, H.DOK_KUUP, (SELECT LIST(R.AMORT, ' ') FROM "
                                           "PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID AND "
                                           "R.DELETED IS NULL) FROM PV_AKT_HEAD H WHERE H.PV_AKTI_LIIK = 4 "
                                           "AND H.DELETED IS NULL ORDER BY H.PV_ID, H.DOK_KUUP"));
            q.open();
            while (q.next()) {
                acts.emplace_back(q.value(0).toInt(), q.value(1).toDate());
                amounts << q.value(2).toString();
            }
            tr.commit();
        }
        QStringList out;
        for (size_t i = 0; i < acts.size(); ++i)
            out << QStringLiteral("%1 %2 %3 | ")
                           .arg(acts[i].first)
                           .arg(acts[i].second.toString(Qt::ISODate), amounts[int(i)]) +
                       entryRows(acts[i].first, acts[i].second).join(u' ');
        return out;
    }
    // Every valid depreciation act row's amount as "asset date amount".
    QStringList actAmounts() {
        return lines(
            QStringLiteral("SELECT H.PV_ID, H.DOK_KUUP, R.AMORT FROM PV_AKT_HEAD H JOIN PV_AKT_READ R "
                           "ON R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID AND R.DELETED IS NULL WHERE "
                           "H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL AND R.AMORT <> 0 ORDER BY "
                           "H.PV_ID, H.DOK_KUUP"),
            {}, [](zq::db::Query& q) -> QString {
                return QStringLiteral("%1 %2 %3")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString());
            });
    }
    // Every depreciation act written since 2026 posts, on each side, its
    // amount rounded half up to the cent: "date debit credit" of the entry
    // against the same line worked out from the act.
    void expectEachEntryEqualsItsActToTheCent() {
        QStringList fromActs;
        const QStringList posted =
            lines(QStringLiteral(
                      "SELECT H.DOK_KUUP, (SELECT SUM(R.AMORT) FROM PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = "
                      "H.PV_AKT_HEAD_ID AND R.DELETED IS NULL), (SELECT SUM(KR.D_SUM) FROM KANDE_READ KR "
                      "WHERE KR.HEAD_ID = H.KANDE_HEAD_ID AND KR.STATE = 0 AND KR.KONTO_NR = '5300'), "
                      "(SELECT SUM(KR.K_SUM) FROM KANDE_READ KR WHERE KR.HEAD_ID = H.KANDE_HEAD_ID AND "
                      "KR.STATE = 0 AND KR.KONTO_NR = '1790') FROM PV_AKT_HEAD H WHERE H.PV_AKTI_LIIK = "
                      "4 AND H.DELETED IS NULL AND H.DOK_KUUP >= '2026-01-01' ORDER BY H.DOK_KUUP"),
                  {}, [&fromActs](zq::db::Query& q) -> QString {
                      const QString date = q.value(0).toDate().toString(Qt::ISODate);
                      const QString act = halfUpCents(zq::Decimal::fromVariant(q.value(1)).value());
                      fromActs << date + u' ' + act + u' ' + act;
                      auto cents = [&q](int i) {
                          return zq::Decimal::fromVariant(q.value(i))
                              .value_or(zq::Decimal())
                              .rescaled(2)
                              .toString();
                      };
                      return date + u' ' + cents(2) + u' ' + cents(3);
                  });
        EXPECT_GE(posted.size(), 12);
        EXPECT_EQ(posted.join(u'\n').toStdString(), fromActs.join(u'\n').toStdString());
    }
    // The sum of the posted depreciation of the asset's acts in the year.
    QString postedInYear(int pvId, int year) {
        return zq::Decimal::fromVariant(
                   value(
                       QStringLiteral("SELECT SUM(R.D_SUM) FROM KANDE_READ R JOIN PV_AKT_HEAD H ON "
                                      "H.KANDE_HEAD_ID = R.HEAD_ID WHERE H.PV_ID = :P AND H.PV_AKTI_LIIK = 4 "
                                      "AND H.DELETED IS NULL AND R.STATE = 0 AND EXTRACT(YEAR FROM "
                                      "R.KANDE_KUUP) = :Y"),
                       {{QStringLiteral("P"), pvId}, {QStringLiteral("Y"), year}}))
            ->rescaled(2)
            .toString();
    }
};

// The stream stamps the time it was written: the stored description and the
// code's may differ only in those eight bytes.
TEST_F(AmortDemoTest, TheDemoScriptHoldsTheDescriptionTheCodeBuilds) {
    const QByteArray stored =
        selectAsOwner(sysFirma, QStringLiteral("SELECT KONT_SISU FROM KONTEERINGUD WHERE KONT_ID = :K"),
                      {{QStringLiteral("K"), zq::assets::demo::kAmordiKontId}})
            .toByteArray();
    const QByteArray built = zq::assets::demo::amordiKonteeringBytes();
    ASSERT_EQ(stored.size(), built.size())
        << "run pvamort_demo_gen --sql schema/demo/company/data/demo_2071_depreciation_posting.sql";
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < built.size(); ++i)
        if (stored[i] != built[i]) {
            if (first < 0)
                first = i;
            last = i;
        }
    EXPECT_TRUE(first < 0 || last - first < 8)
        << "run pvamort_demo_gen --sql schema/demo/company/data/demo_2071_depreciation_posting.sql";
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'AMORT' AND KONT_ID = 2071 "
                             "AND KONTEERI_KOHE = 1")),
        1);
}

// The year the demo closed holds the run's acts of 2025, each posted in
// 2025, and 2026 the laptop's act a month; every component the run computes
// is computed to the end of 2026.
TEST_F(AmortDemoTest, TheDemosYears2025And2026AreDepreciatedAndPosted) {
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID IN (1, 2, 4530) "
                                   "AND ARVUTATUD_KUNI = '2026-12-31'")),
              3);
    const QStringList demo = actsAndEntries();
    ASSERT_EQ(demo.size(), 27) << demo.join(u'\n').toStdString();
    EXPECT_EQ(demo.front(), QStringLiteral("1 2025-01-31 27.9452 | 5300 D 27.95 1790 K 27.95"));
    EXPECT_EQ(demo[11], QStringLiteral("1 2025-12-31 50.9589 | 5300 D 50.96 1790 K 50.96"));
    EXPECT_EQ(demo[12], QStringLiteral("1 2026-01-31 50.9589 | 5300 D 50.96 1790 K 50.96"));
    EXPECT_EQ(demo[13], QStringLiteral("1 2026-02-28 46.0274 | 5300 D 46.03 1790 K 46.03"));
    EXPECT_EQ(demo[23], QStringLiteral("1 2026-12-31 50.9589 | 5300 D 50.96 1790 K 50.96"));
    EXPECT_EQ(demo.back(), QStringLiteral("2 2025-11-30 251.6400 | 5300 D 251.64 1790 K 251.64"));
    // The laptop's year of straight line from 15 January: 1800 at 33.3333 %
    // for 351 of 365 days; the van's 7160 km of 200000 of 21600. In 2026 the
    // laptop's months post seven times 50.96, four times 49.32 and 46.03.
    EXPECT_EQ(postedInYear(1, 2025), QStringLiteral("576.99"));
    EXPECT_EQ(postedInYear(2, 2025), QStringLiteral("773.28"));
    EXPECT_EQ(postedInYear(1, 2026), QStringLiteral("600.03"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_ID <> 1 AND PV_AKTI_LIIK = 4 AND "
                             "DOK_KUUP > '2025-12-31'")),
        0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 AND K.STATE = 0 AND K.PARITOLU = "
                             "71 AND K.TEH_LIIK = 'AMORT' AND K.KANDE_KUUP = H.DOK_KUUP AND "
                             "EXTRACT(YEAR FROM K.KANDE_KUUP) IN (2025, 2026)")),
        27);
    // Their entry numbers are their own, above the demo's other entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD K JOIN KANDE_HEAD O ON O.KANDE_NR = "
                                   "K.KANDE_NR AND O.HEAD_ID <> K.HEAD_ID WHERE K.PARITOLU = 71")),
              0);
}

// The demo's 2026 is what the run itself writes: computed again from
// January 2026 to the year's end, the run comes to the same acts and
// entries (it revives the acts of each date and posts new versions of their
// entries), and the van and the forklift have nothing to write.
TEST_F(AmortDemoTest, TheDemos2026IsWhatTheRunWrites) {
    const QStringList demo = actsAndEntries();
    uncompute2026();
    const QString messages = runDemo(QDate(2026, 12, 31));
    EXPECT_FALSE(messages.contains(QStringLiteral("Viga"))) << messages.toStdString();
    EXPECT_EQ(actsAndEntries().join(u'\n').toStdString(), demo.join(u'\n').toStdString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID IN (1, 2, 4530) "
                                   "AND ARVUTATUD_KUNI = '2026-12-31'")),
              3);
}

// The demo's 2025 acts are what the run computes: over the whole life again,
// with the year opened, each act keeps its amount, and each entry the run
// posts equals its act to the cent.
TEST_F(AmortDemoTest, TheDemosActsAreWhatTheRunComputes) {
    const QStringList before = actAmounts();
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2024-12-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    runDemo(QDate(2026, 12, 31), true);
    EXPECT_EQ(actAmounts().join(u'\n').toStdString(), before.join(u'\n').toStdString());
    expectEachEntryEqualsItsActToTheCent();
}

// "Arvuta amortisatsioon" to a day of January 2027 on the demo as it ships:
// the run goes on from each component's computed date, so it writes the act
// of January 2027 only (the laptop's 50.9589, posted 50.96; the van has no
// reading of January and the forklift's frame no rate), posts it into the
// open month and leaves every act of 2025 and 2026 as it was.
TEST_F(AmortDemoTest, TheJanuaryRunWritesAndPostsJanuaryOnly) {
    const QStringList before = actsAndEntries();
    const QString messages = runDemo(QDate(2027, 1, 20));
    EXPECT_FALSE(messages.contains(QStringLiteral("Viga"))) << messages.toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Ressursiühikud sisestamata 01.01.2027-31.01.2027")))
        << messages.toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral(".2026"))) << messages.toStdString();

    QStringList now = actsAndEntries();
    const QStringList january{QStringLiteral("1 2027-01-31 50.9589 | 5300 D 50.96 1790 K 50.96")};
    QStringList added;
    for (const QString& line : now)
        if (!before.contains(line))
            added << line;
    EXPECT_EQ(added.join(u'\n').toStdString(), january.join(u'\n').toStdString());
    EXPECT_EQ(now.size(), before.size() + 1) << now.join(u'\n').toStdString();
    // One act per asset and month: no asset has two acts of one date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT PV_ID, DOK_KUUP FROM PV_AKT_HEAD WHERE "
                                   "PV_AKTI_LIIK = 4 AND DELETED IS NULL GROUP BY PV_ID, DOK_KUUP HAVING "
                                   "COUNT(*) > 1)")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 71 AND STATE = 0 AND "
                                   "KANDE_KUUP >= '2027-01-01'")),
              1);
    expectEachEntryEqualsItsActToTheCent();
    EXPECT_EQ(
        value(QStringLiteral("SELECT ARVUTATUD_KUNI FROM POHIVARA_KOMPONENT WHERE PV_KOMP_ID = 1")).toDate(),
        QDate(2027, 1, 31));
}

// After a run that posted 2026 and January 2027 itself, the trial balance
// of January 2027 shows, for the depreciation's accounts, one opening
// balance in its grid, in its detail pane's opening row and in the
// account's totals, each the journal's own sum of the valid rows before the
// month; the pane's balances run on from it row by row to the grid's
// closing balance, and the month's turnover is the act.
TEST_F(AmortDemoTest, TheTrialBalanceOfJanuaryAgreesWithTheJournal) {
    uncompute2026();
    runDemo(QDate(2027, 1, 31));
    run.reset();
    kanne.reset();

    zq::statements::TdmKaibmik tb(dm->dbFirma);
    openTrialBalance(tb, QDate(2027, 1, 1), QDate(2027, 1, 31));
    // The account's row made current, as a click in the grid makes it.
    auto goTo = [&tb](const char* konto) {
        zq::db::QueryDataSet& g = *tb.quKaibmikPais;
        for (g.first(); !g.eof(); g.next())
            if (g.value(QStringLiteral("KONTO_NR")).toString().trimmed() == QLatin1String(konto))
                return true;
        return false;
    };
    for (const char* konto : {"5300", "1790"}) {
        SCOPED_TRACE(konto);
        const QVariantMap k{{QStringLiteral("K"), QString::fromLatin1(konto)}};
        // The journal's own sum of the account's valid rows in a range.
        auto journal = [&](const char* range) {
            return zq::Decimal::fromVariant(
                       value(
                           QStringLiteral("SELECT COALESCE(SUM(COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)), 0) "
                                          "FROM KANDE_READ WHERE STATE = 0 AND KONTO_NR = :K AND ") +
                               QLatin1String(range),
                           {{QStringLiteral("K"), QString::fromLatin1(konto)}}))
                .value();
        };
        const zq::Decimal journalOpening = journal("KANDE_KUUP < '2027-01-01'");
        const zq::Decimal journalMonth = journal("KANDE_KUUP BETWEEN '2027-01-01' AND '2027-01-31'");
        ASSERT_TRUE(goTo(konto));
        const zq::Decimal grid = tb.quKaibmikPais->fieldByName(QStringLiteral("ALGSALDO")).asDecimal();
        const zq::Decimal gridPeriod = tb.quKaibmikPais->fieldByName(QStringLiteral("PER_SALDO")).asDecimal();
        ASSERT_TRUE(tb.quKaibmikRead->isActive());
        tb.quKaibmikRead->first();
        ASSERT_FALSE(tb.quKaibmikRead->eof());
        EXPECT_EQ(tb.quKaibmikRead->value(QStringLiteral("REA_TYYP")).toInt(), 0) << "the opening row first";
        const zq::Decimal pane = tb.quKaibmikRead->fieldByName(QStringLiteral("SALDO")).asDecimal();
        EXPECT_EQ(tb.quKaibmikRead->fieldByName(QStringLiteral("D_SUM")).asDecimal() -
                      tb.quKaibmikRead->fieldByName(QStringLiteral("K_SUM")).asDecimal(),
                  pane)
            << "the opening row shows its balance on its side";
        zq::Decimal paneClosing = pane;
        int rows = 0;
        for (tb.quKaibmikRead->next(); !tb.quKaibmikRead->eof(); tb.quKaibmikRead->next()) {
            ++rows;
            paneClosing = paneClosing + tb.quKaibmikRead->fieldByName(QStringLiteral("D_SUM")).asDecimal() -
                          tb.quKaibmikRead->fieldByName(QStringLiteral("K_SUM")).asDecimal();
            EXPECT_EQ(
                tb.quKaibmikRead->fieldByName(QStringLiteral("SALDO")).asDecimal().toString().toStdString(),
                paneClosing.rescaled(4).toString().toStdString())
                << "row " << rows;
        }
        EXPECT_EQ(rows, 1) << "January's act";
        EXPECT_EQ(
            paneClosing.rescaled(4).toString().toStdString(),
            tb.quKaibmikPais->fieldByName(QStringLiteral("LOPPSALDO")).asDecimal().toString().toStdString());
        tb.quKoondKaibmikule->close();
        tb.quKoondKaibmikule->open();
        const zq::Decimal totals = tb.quKoondKaibmikule->fieldByName(QStringLiteral("ALGSALDO")).asDecimal();
        EXPECT_EQ(grid.toString().toStdString(), journalOpening.rescaled(4).toString().toStdString());
        EXPECT_EQ(pane.toString().toStdString(), journalOpening.rescaled(4).toString().toStdString());
        EXPECT_EQ(totals.toString().toStdString(), journalOpening.rescaled(4).toString().toStdString());
        EXPECT_EQ(gridPeriod.toString().toStdString(), journalMonth.rescaled(4).toString().toStdString());
        EXPECT_EQ(paneClosing.toString().toStdString(),
                  (journalOpening + journalMonth).rescaled(4).toString().toStdString());
    }
    // Computed apart: 2025's posted 576.99 and 773.28, 2026's 600.03, and
    // January's act 50.9589 rounded half up.
    ASSERT_TRUE(goTo("5300"));
    EXPECT_EQ(tb.quKaibmikPais->fieldByName(QStringLiteral("ALGSALDO")).asDecimal().rescaled(2).toString(),
              QStringLiteral("1950.30"));
    EXPECT_EQ(tb.quKaibmikPais->fieldByName(QStringLiteral("D_SUM")).asDecimal().rescaled(2).toString(),
              QStringLiteral("50.96"));
    tb.EndReading();
}

// A run over the whole life again would rewrite the closed year: the lock
// refuses each asset and nothing of 2025 changes.
TEST_F(AmortDemoTest, RecomputingTheClosedYearIsRefusedAndChangesNothing) {
    const QStringList year2025 = actsAndEntries();
    openDemo();
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 1, 31);
    p.arvutaKoikYle = true;
    QString messages;
    EXPECT_FALSE(run->ArvutaMenust(p, messages));
    for (const char* asset : {"1: Sülearvuti ThinkPad: Viga: ", "2: Pakiauto: Viga: "})
        EXPECT_TRUE(messages.contains(QString::fromUtf8(asset) + QStringLiteral("Periood kuni 31.12.2025 on "
                                                                                "lukustatud!")))
            << messages.toStdString();
    EXPECT_EQ(actsAndEntries().join(u'\n').toStdString(), year2025.join(u'\n').toStdString());
}

} // namespace
} // namespace zq::test
