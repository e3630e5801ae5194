// The reference pick of entry rows on the demo company: what the engine hands
// to the reference dialogs and how the row, and further rows, take the
// answer. The dialogs' answers are scripted here, as the user would give
// them; the dialogs themselves are tested with the look-up broker.

#include "core/db/querydataset.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne_reaviide.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::journal::TViideOtsing;
using zq::journal::TViideValikuRida;

// What the user does in the dialogs: the reference and open item taken (an
// empty arveId cancels), the items taken together and the whole-balance box.
struct Answer {
    QString arveId;
    QString volg = QStringLiteral("0");
    QString kontoNr = QStringLiteral("2000");
    std::vector<QString> items; // amounts of the items taken together
    bool whole = false;
    int pool = -2; // -2: the side stays as handed in
};

class KanneViideTest : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        kanne->broker.pickViideForEntry = [this](TViideOtsing& r) {
            asked.push_back(r);
            if (answer.arveId.isEmpty()) {
                r.pool = -1;
                return QString();
            }
            r.valitudMidagi = true;
            r.arveId = answer.arveId;
            r.volg = Decimal::fromString(answer.volg);
            r.volgVal = QStringLiteral("EUR");
            r.kontoNr = answer.kontoNr;
            r.dims.projektId = QStringLiteral("1");
            if (answer.pool != -2)
                r.pool = answer.pool;
            if (r.valitud)
                for (const QString& s : answer.items)
                    r.valitud->push_back({QStringLiteral("EUR"),
                                          1,
                                          2,
                                          answer.kontoNr,
                                          answer.arveId,
                                          Decimal::fromString(s),
                                          {}});
            r.koguVolaSaldo = answer.whole;
            return answer.arveId;
        };
    }
    // The rows of the entry as "account debit/credit reference", in order.
    QStringList rowsOf(int headId) {
        zq::db::Transaction& tr = kanne->trKanne();
        zq::db::Query q(tr, QStringLiteral("SELECT KONTO_NR, D_SUM_VAL, K_SUM_VAL, ARVE_ID, PROJEKT_ID "
                                           "FROM KANDE_READ WHERE HEAD_ID = :H ORDER BY REA_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        auto amount = [](const QVariant& v) {
            return v.isNull() ? QStringLiteral("-") : v.value<Decimal>().rescaled(2).toString();
        };
        while (q.next())
            out << QStringLiteral("%1 %2/%3 %4 %5")
                       .arg(q.value(0).toString().trimmed(), amount(q.value(1)), amount(q.value(2)),
                            q.value(3).toString(), q.value(4).toString())
                       .trimmed();
        return out;
    }
    // A new row on the sub-account 1 of the account, not saved yet.
    void newRow(const QString& konto = QStringLiteral("2000")) {
        zq::db::QueryDataSet& rows = kanne->quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("KONTO_NR"), konto);
        rows.setValue(QStringLiteral("ALLKONTO_NR"), 1);
        rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    }

    Answer answer;
    std::vector<TViideOtsing> asked;
};

TEST_F(KanneViideTest, TheRowTakesTheOpenItemLimitedToTheOpenDifference) {
    struct Case {
        const char* name;
        QString debit; // the entry's debit row before the pick; empty: none
        Answer answer;
        QStringList expectedNewRows; // "account debit/credit reference project"
    };
    const QString d100 = QStringLiteral("100");
    const std::vector<Case> cases = {
        {"an item of 150 settles the open 100",
         d100,
         {QStringLiteral("3"), QStringLiteral("150")},
         {QStringLiteral("2000 -/100.00 3 1")}},
        {"the whole balance takes all 150",
         d100,
         {QStringLiteral("3"), QStringLiteral("150"), QStringLiteral("2000"), {}, true},
         {QStringLiteral("2000 -/150.00 3 1")}},
        {"three items of 40 against 100: 40, 40 and 20",
         d100,
         {QStringLiteral("3"),
          QStringLiteral("40"),
          QStringLiteral("2000"),
          {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("40")}},
         {QStringLiteral("2000 -/40.00 3 1"), QStringLiteral("2000 -/40.00 3"),
          QStringLiteral("2000 -/20.00 3")}},
        {"without an open difference every item gets 40",
         {},
         {QStringLiteral("3"),
          QStringLiteral("40"),
          QStringLiteral("2000"),
          {QStringLiteral("40"), QStringLiteral("40"), QStringLiteral("40")}},
         {QStringLiteral("2000 -/40.00 3 1"), QStringLiteral("2000 -/40.00 3"),
          QStringLiteral("2000 -/40.00 3")}},
        {"a cancel changes nothing", d100, {}, {QStringLiteral("2000 -/-")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = kanne->NewKanne(0);
        ASSERT_GT(id, 0);
        if (!c.debit.isEmpty())
            addRow(QStringLiteral("1200"), c.debit, {});
        answer = c.answer;
        kanne->DokKind = 2;
        newRow();
        if (c.answer.arveId.isEmpty())
            kanne->quKandeRead().post(); // the row the user left before asking
        kanne->Viide().PickViideForRow({}, {}, true, true);
        QStringList rows = rowsOf(id);
        if (!c.debit.isEmpty())
            rows.removeFirst();
        EXPECT_EQ(rows, c.expectedNewRows);
        EXPECT_EQ(asked.back().pool, 2);
        kanne->CancelKanne(true);
    }
}

TEST_F(KanneViideTest, WhatTheDialogsAreGiven) {
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    zq::db::QueryDataSet& head = kanne->quKandeHead();
    head.edit();
    head.setValue(QStringLiteral("DOK_TEG_NIMI"), QStringLiteral("Arve"));
    head.setValue(QStringLiteral("DOK_TEG_NR"), QStringLiteral("15"));
    head.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Firma OÜ"));
    head.setValue(QStringLiteral("KANDE_SELGITUS"), QStringLiteral("Arve 15. Firma OÜ. tasumine"));
    head.post();
    EXPECT_EQ(kanne->Viide().GetSelgitusWithoutDocText(), QStringLiteral(" tasumine"));
    head.edit();
    head.setValue(QStringLiteral("KANDE_SELGITUS"),
                  QStringLiteral("ARVE 15. FIRMA OÜ. ja arve 15. firma oü."));
    head.post();
    EXPECT_EQ(kanne->Viide().GetSelgitusWithoutDocText(), QStringLiteral(" ja "));
    head.edit();
    head.setValue(QStringLiteral("DOK_TEG_NR"), QStringLiteral("55"));
    head.post();
    addRow(QStringLiteral("1200"), QStringLiteral("30"), {});

    // The search text: the sub-account, a hyphen and the document number;
    // the amount: the open difference without the current row.
    kanne->DokKind = 1;
    newRow();
    kanne->quKandeRead().setValue(QStringLiteral("ALLKONTO_NR"), 1001);
    kanne->Viide().PickViideForRow(QStringLiteral("algus"), {}, true, true);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].startText, QStringLiteral("algus"));
    EXPECT_EQ(asked[0].searchText, QStringLiteral("1001-55"));
    EXPECT_EQ(asked[0].summa, Decimal::fromString(u"30"));
    EXPECT_EQ(asked[0].pool, 1);
    EXPECT_TRUE(asked[0].valikLubatud);
    EXPECT_NE(asked[0].valitud, nullptr);
    EXPECT_EQ(asked[0].kontoNr, QStringLiteral("2000"));
    EXPECT_EQ(asked[0].allkontoNr, 1001);
    EXPECT_EQ(asked[0].headId, id);
    EXPECT_EQ(asked[0].selgitusFilter, QStringLiteral("ARVE 15. FIRMA OÜ. ja arve 15. firma oü."));
    kanne->quKandeRead().cancel();

    // Without a sub-account the number alone; without the side flag the
    // references list only, and no filter.
    newRow();
    kanne->quKandeRead().fieldByName(QStringLiteral("ALLKONTO_NR")).clear();
    kanne->Viide().PickViideForRow({}, {}, false, false);
    EXPECT_EQ(asked[1].searchText, QStringLiteral("55"));
    EXPECT_EQ(asked[1].pool, 0);
    EXPECT_TRUE(asked[1].selgitusFilter.isEmpty());
    kanne->quKandeRead().cancel();

    // A saved row shown: its own amount is not part of the open difference.
    kanne->quKandeRead().first();
    kanne->Viide().PickViideForRow({}, QStringLiteral("nimi"), true, false);
    EXPECT_EQ(asked[2].searchText, QStringLiteral("nimi"));
    EXPECT_EQ(asked[2].summa, Decimal());
    EXPECT_EQ(asked[2].reaId, kanne->quKandeRead().value(QStringLiteral("REA_ID")).toInt());
    kanne->CancelKanne(true);
}

TEST_F(KanneViideTest, AChosenReferenceChangesOnlyAnEntryBeingEdited) {
    const int id = postedEntry();
    ASSERT_EQ(kanne->OpenKanne(id), 0);
    answer = {QStringLiteral("3"), QStringLiteral("150")};
    kanne->quKandeRead().first();
    kanne->Viide().PickViideForRow({}, {}, false, false);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].valikLubatud);
    EXPECT_EQ(asked[0].valitud, nullptr);
    EXPECT_EQ(rowsOf(id), (QStringList{QStringLiteral("1200 25.50/-"), QStringLiteral("4000 -/25.50")}));

    // Typed text searches; empty text and program-set text are stored as such.
    ASSERT_GT(kanne->EditKanne(), 0);
    kanne->quKandeRead().first();
    kanne->Viide().PickRowViide(QStringLiteral("3"));
    EXPECT_EQ(asked.back().startText, QStringLiteral("3"));
    EXPECT_EQ(asked.back().searchText, QStringLiteral("3"));
    EXPECT_EQ(asked.back().pool, 0);
    EXPECT_EQ(kanne->quKandeRead().value(QStringLiteral("ARVE_ID")).toInt(), 3);
    EXPECT_EQ(kanne->quKandeRead().value(QStringLiteral("KONTO_NR")).toString().trimmed(),
              QStringLiteral("2000"));
    const size_t before = asked.size();
    kanne->Viide().PickRowViide(QString());
    EXPECT_TRUE(kanne->quKandeRead().value(QStringLiteral("ARVE_ID")).isNull());
    kanne->RowTextGuard = true;
    kanne->Viide().PickRowViide(QStringLiteral("5"));
    kanne->RowTextGuard = false;
    EXPECT_EQ(kanne->quKandeRead().value(QStringLiteral("ARVE_ID")).toInt(), 5);
    EXPECT_EQ(asked.size(), before);
    kanne->CancelKanne(true);
}

// The account of the open item may belong to another sub-account group; the
// account rules then clear the sub-account, and the pick puts it back.
TEST_F(KanneViideTest, ThePickKeepsTheSubAccountTheRowHad) {
    QObject form;
    form.setProperty("visible", true);
    kanne->AttachForm(&form);
    ASSERT_GT(kanne->NewKanne(0), 0);
    setKandeKuup(QDate(2025, 7, 1));
    newRow(QStringLiteral("1200"));
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    kanne->PrevKontoNr = QStringLiteral("1200");
    // Without the pick the account change takes the sub-account away.
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("5000"));
    ASSERT_TRUE(rows.value(QStringLiteral("ALLKONTO_NR")).isNull());
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
    rows.setValue(QStringLiteral("ALLKONTO_NR"), 1);
    answer = {QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("5000")};
    kanne->Viide().PickViideForRow({}, {}, false, false);
    EXPECT_EQ(rows.value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("5000"));
    EXPECT_EQ(rows.value(QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(rows.value(QStringLiteral("ARVE_ID")).toInt(), 3);
    EXPECT_EQ(rows.value(QStringLiteral("PROJEKT_ID")).toInt(), 1);
    rows.cancel();
    kanne->AttachForm(nullptr);
    kanne->CancelKanne(true);
}

// The posting run's reference modes: 1 free, 2 by debit balance, 3 by
// credit balance open the pick with the reference name and the side.
TEST_F(KanneViideTest, TheReferenceModesOfARunPickWithTheirSide) {
    struct Case {
        int mode;
        int side;
    };
    for (const Case c : {Case{1, -1}, Case{2, 2}, Case{3, 1}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
        zq::autopost::ContDesc& desc = *kanne->LoadedContDesc();
        desc.Clear();
        desc.Name = QStringLiteral("Viitega");
        auto* g = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
        desc.Groups.Add(g);
        zq::autopost::TRowDesc& row = *g->Rows.Get(g->NewRow(-1));
        row.ReaNimi = QStringLiteral("VIIDE");
        row.Konto = QStringLiteral("2000");
        row.Allkonto = QStringLiteral("1");
        row.ViideVar = QStringLiteral("MA-7");
        row.ViiteOtsing = c.mode;
        row.KSumma = QStringLiteral("12");
        answer = {QStringLiteral("3"), QStringLiteral("12")};
        const int id = kanne->NewKanne(0);
        ASSERT_GT(id, 0);
        asked.clear();
        kanne->Konteeri(false);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].searchText, QStringLiteral("MA-7"));
        EXPECT_TRUE(asked[0].startText.isEmpty());
        EXPECT_EQ(asked[0].pool, c.side);
        const QStringList rows = rowsOf(id);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("2000 "))) << rows[0].toStdString();
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" 3 1"))) << rows[0].toStdString();
        kanne->CancelKanne(true);
        kanne->ForgetContDesc();
    }
}

// A row the pick saved counts in the run's totals like any other.
TEST_F(KanneViideTest, ARowThePickSavedCountsInTheRunsTotals) {
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    zq::autopost::ContDesc& desc = *kanne->LoadedContDesc();
    desc.Clear();
    desc.Name = QStringLiteral("Tasumine");
    auto* g = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(g);
    zq::autopost::TRowDesc& viide = *g->Rows.Get(g->NewRow(-1));
    viide.ReaNimi = QStringLiteral("VIIDE");
    viide.Konto = QStringLiteral("2000");
    viide.Allkonto = QStringLiteral("1");
    viide.ViiteOtsing = 2; // by debit balance: the credit side settles it
    zq::autopost::TRowDesc& pank = *g->Rows.Get(g->NewRow(-1));
    pank.ReaNimi = QStringLiteral("PANK");
    pank.Konto = QStringLiteral("1200");
    pank.DSumma = QStringLiteral("$Y$_TOTAL_K");
    answer = {QStringLiteral("3"), QStringLiteral("12.50")};
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    kanne->Konteeri(false);
    EXPECT_EQ(rowsOf(id), (QStringList{QStringLiteral("2000 -/12.50 3 1"), QStringLiteral("1200 12.50/-")}));
    kanne->CancelKanne(true);
}

// Mode 4 finds or adds the reference of the name in the references' own
// transaction: the row takes it, and the reference stays (found again for
// the same name) when the entry is cancelled.
TEST_F(KanneViideTest, AReferenceARunAddsOutlivesTheCancelledEntry) {
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    zq::autopost::ContDesc& desc = *kanne->LoadedContDesc();
    desc.Clear();
    desc.Name = QStringLiteral("Uus viide");
    auto* g = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(g);
    zq::autopost::TRowDesc& row = *g->Rows.Get(g->NewRow(-1));
    row.ReaNimi = QStringLiteral("VIIDE");
    row.Konto = QStringLiteral("2000");
    row.Allkonto = QStringLiteral("1");
    row.ViideVar = QStringLiteral("Arve LL-9");
    row.ViiteOtsing = 4;
    row.KSumma = QStringLiteral("12");
    const int id = kanne->NewKanne(0);
    ASSERT_GT(id, 0);
    kanne->Konteeri(false);
    EXPECT_TRUE(asked.empty());
    const QStringList rows = rowsOf(id);
    ASSERT_EQ(rows.size(), 1);
    const QString arveId = rows[0].section(QLatin1Char(' '), 2, 2);
    ASSERT_GT(arveId.toInt(), 0) << rows[0].toStdString();
    EXPECT_FALSE(kanne->Viide().trUusViide().isActive());
    ASSERT_TRUE(zq::journal::cancelDone(kanne->CancelKanne(true)));

    zq::db::Query q(kanne->trKanne(), QStringLiteral("SELECT NIMI FROM ARVE WHERE ARVE_ID = :ID"));
    q.setParam(QStringLiteral("ID"), arveId.toInt());
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("Arve LL-9"));
    q.close();
    EXPECT_EQ(kanne->Viide().LeiaLisaViide(QStringLiteral(" Arve LL-9 ")), arveId.toInt());
    kanne->ForgetContDesc();
}

} // namespace
} // namespace zq::test
