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

#include <array>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payroll::TdmPalgaArvestKaart;

// Tests either build an extra card by hand with lisakaart() or let the period run compute one:
// pakett() sets the formulas, yhikud() the work units, and arvuta() runs December 2026 (period 2)
// and returns the card's id. What was stored is then read from the tables by SQL, each row as one
// text with its columns joined by "|", so that a whole table can be compared with a list. Head ids
// matter throughout, since a new version of a card gets a new one.
class PayrollCardTest : public TooPalkFirmaTest {
protected:
    // A new extra card of the person in the open December period.
    std::unique_ptr<TdmPalgaArvestKaart> lisakaart(int iKId = 1) {
        openPalk();
        // Head id 0 together with the last argument 1 asks for a new extra card. Opening an
        // existing main card passes its id and 0 instead.
        auto k = palk->LooPalgaArvestKaart(iKId, 2, QDate(2026, 12, 1), QDate(2026, 12, 31), {}, {},
                                           QDate(2027, 1, 10), 0, 1);
        EXPECT_TRUE(k);
        return k;
    }
    // The statement must take a single parameter named H. It is usually a head id, but some tests
    // pass a period or leave out a card with it.
    QStringList rows(const QString& sql, int headId) {
        // Each call reads in a transaction of its own at read committed, so changes that a card
        // has not yet committed do not show up in the result.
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
                // Tested before the type, so that a NULL prints as "-" and can be told from an
                // empty text and from a zero amount.
                if (q.isNull(i))
                    cols << QStringLiteral("-");
                else if (v.metaType() == QMetaType::fromType<Decimal>())
                    cols << v.value<Decimal>().toString();
                else
                    cols << v.toString().trimmed();
            }
            // Decimals keep the scale of their column, as in 240.12 or 14.0000, and expected texts
            // must spell it out. Other values are trimmed because fixed-length code columns are
            // padded with spaces.
            out << cols.join(u'|');
        }
        return out;
    }
    QStringList read(int headId) {
        // Ordered by row id, so an expected list also fixes the order in which the rows were
        // written.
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
        // One row per currency. KINNI holds the deductions as a positive sum although their rows
        // are negative, and NETO is BRUTO less KINNI.
        return rows(QStringLiteral("SELECT VAL_KOOD, BRUTO, KINNI, NETO FROM PALGA_AK_KOKKU WHERE "
                                   "PALGA_AK_HEAD_ID = :H ORDER BY 1"),
                    headId);
    }
    // The person's main card of December computed by the run (of everybody
    // for 0); its id.
    // A confirmed card's question whether to open it is answered no.
    int arvuta(int iKId, bool kinnitatud = false) {
        // Opened only when missing, so that repeated runs in a test can share one object; a test
        // may also have opened it beforehand.
        if (!palk)
            openPalk();
        // The answers have to be in place before the run starts, as it asks while computing. They
        // are given anew for every run.
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        if (kinnitatud)
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Avame kaardi?"));
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        // For 0 the person fields keep their defaults and the run covers everybody. The lookup at
        // the end then searches for person 0, so callers of such a run ignore the returned value.
        if (iKId != 0) {
            p.IsikuValik = 1;
            p.IsikId = iKId;
        }
        // A card that is given up does not make the run itself fail. A caller notices it by the
        // returned id, which is 0 when the person has no saved main card.
        EXPECT_TRUE(palk->ArvutaPerioodiKaardid(p));
        return value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = :I AND "
                                    "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"),
                     {{QStringLiteral("I"), iKId}})
            .toInt();
    }
    // The piecework person's package holds only the formulas given
    // (id, text, pay type, condition).
    void pakett(std::initializer_list<std::array<const char*, 4>> valemid) {
        // The old formulas go first, so the package holds exactly the ones listed and a test can
        // name its rows by formula id.
        exec({QStringLiteral("DELETE FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = 2")});
        // Formula 41 is named V41, and this name comes back as the explanation of its row.
        // Accepted work units are set only when the text uses TOOYHIKUTE_KOGUS, and a null
        // condition is stored as NULL, meaning the formula applies without one.
        for (const auto& v : valemid)
            exec({QStringLiteral("INSERT INTO PALGA_VALEMID (PALGA_VALEMID_ID, PALGA_PAKETID_ID, "
                                 "PALGA_VALEMID_NIMI, VALEM, TOOTASU_LIIGID_KOOD, VAL_KOOD, KEHTIV_ALATES, "
                                 "SOBIVAD_TOOYHIKUD, VALEMI_RAKEND_TING) VALUES (:ID, 2, :N, :V, :T, "
                                 "'EUR', '2025-01-01', :Y, :C)")},
                 {{QStringLiteral("ID"), QString::fromLatin1(v[0]).toInt()},
                  {QStringLiteral("N"), QString(QStringLiteral("V") + QString::fromLatin1(v[0]))},
                  {QStringLiteral("Y"), QString::fromLatin1(v[1]).contains(QLatin1String("TOOYHIKUTE_KOGUS"))
                                            ? QVariant(QStringLiteral("DETAIL;TUND"))
                                            : QVariant()},
                  {QStringLiteral("V"), QString::fromUtf8(v[1])},
                  {QStringLiteral("T"), QString::fromLatin1(v[2])},
                  {QStringLiteral("C"), v[3] ? QVariant(QString::fromUtf8(v[3])) : QVariant()}});
    }
    // Work units of the piecework person in December: the ones given, the
    // piece workers' own of the demo taken out first.
    void yhikud(std::initializer_list<std::array<const char*, 4>> read) {
        // A reference to the member, so ids keep counting over several calls in one test and do
        // not collide.
        int& id = m_yhikuId;
        // The id still at its start value marks the first call. Only then are the demo units
        // removed; a later call adds to the units already given, so 10 followed by 7 makes 17.
        if (id == kEsimeneYhikuId)
            ilmaDemoDetsembriDetailideta({3, 8, 14, 19});
        for (const auto& r : read)
            exec(
                {QStringLiteral("INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, P_PER_ID, ISIK_ID, TOO_YHIK_KOOD, "
                                "TTY_KOGUS, PROJEKT_ID, OBJKL_KOOD) SELECT CAST(:ID AS INTEGER), 2, ISIK_ID, "
                                "CAST(:Y AS CHAR(10)), CAST(:K AS INTEGER), CAST(:P AS INTEGER), CAST(:O AS "
                                "VARCHAR(20)) FROM ISIKUTE_POHI WHERE I_K_ID = 3")},
                {{QStringLiteral("ID"), id++},
                 {QStringLiteral("Y"), QString::fromLatin1(r[0])},
                 {QStringLiteral("K"), QString::fromLatin1(r[1]).toInt()},
                 {QStringLiteral("P"), r[2] ? QVariant(QString::fromLatin1(r[2]).toInt()) : QVariant()},
                 {QStringLiteral("O"), r[3] ? QVariant(QString::fromLatin1(r[3])) : QVariant()}});
    }
    QStringList computed(int headId) {
        // The formula id comes first, so that each expected row shows which formula made it; a
        // dash in the unit columns means the row carries no work unit.
        return rows(
            QStringLiteral("SELECT PALGA_VALEMID_ID, TOOTASU_LIIGID_KOOD, SUMMA, TOO_YHIK_KOOD, KOGUS, "
                           "PROJEKT_ID, OBJKL_KOOD FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H ORDER "
                           "BY PALGA_AK_READ_ID"),
            headId);
    }
    // Serves both as the first id and as the sign that no units have been added yet.
    static constexpr int kEsimeneYhikuId = 500;
    int m_yhikuId = kEsimeneYhikuId;
    QString head(int headId, const char* cols) {
        // The column list is put into the statement as it stands, so it may hold expressions such
        // as "KINNITATUD IS NULL", which print as true or false. An empty result means that the
        // head row no longer exists, unlike "-" for a NULL column.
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
    // -52.835 lies halfway between two cents and goes to the even one, -52.84. The third argument
    // ends up in KORDUB_PERIOODIDES and the fifth in MASINA_TEHTUD, which is why these two rows
    // show 1|0 and 0|1.
    EXPECT_TRUE(k->AddRida(QStringLiteral("TM"), QStringLiteral("EUR"), true, 0, false, 0, 0, {}, {}, {}, {},
                           QStringLiteral("Tulumaks"), Decimal::fromString(u"-52.835")));
    k->Save();
    const int id = k->PalgaAkHeadId;
    EXPECT_EQ(head(id, "STATE, LISAKAART"), QStringLiteral("0|1"));
    EXPECT_EQ(read(id), (QStringList{QStringLiteral("PUHK|240.12|PALK|1|0|-|OSAK1|-|-|Puhkusetasu"),
                                     QStringLiteral("TM|-52.84|-|0|1|-|-|-|-|Tulumaks")}));
    // 240.12 less the deduction 52.84 gives 187.28; the totals are made from the rounded rows.
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|240.12|52.84|187.28")});
    EXPECT_EQ(koond(id), (QStringList{QStringLiteral("PUHK|240.12|PALK"), QStringLiteral("TM|-52.84|-")}));
    // The main card of the period is still to be made by the run.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND P_PER_ID = 2 AND "
                                   "LISAKAART = 0")),
              0);
}

TEST_F(PayrollCardTest, TheBasePayTypeIsFoundOnlyWhenItIsUnique) {
    // The base is searched backwards: LISATASU names LPUHK as its vacation pay, so a row of LPUHK
    // given without a base gets LISATASU.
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
    // The refused row does not spoil the card: it can still be saved, with only the first row on
    // it.
    k->Save();
    EXPECT_EQ(read(k->PalgaAkHeadId),
              QStringList{QStringLiteral("LPUHK|10.00|LISATASU|1|0|-|-|-|-|Lisapuhkus")});
}

TEST_F(PayrollCardTest, TheSpecialEndIsWrittenOnlyWhenItMovesTheEnd) {
    auto k = lisakaart();
    ASSERT_TRUE(k);
    // December 31 is already the card's end, so nothing is changed and the answer is false. The
    // 15th moves it, and giving the 15th once more is again no change.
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
    // Added after the save without StartEdit: the row goes to the same head id, and no new version
    // is made.
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, false, 0, 0, {}, {}, {}, {},
               QStringLiteral("Palk"), Decimal::fromString(u"50.5"));
    // Brings both kinds of totals up to date: 100 + 50.5 = 150.50 per currency, and one PALK total
    // for the two rows.
    k->ArvutaKokku();
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|150.50|0.00|150.50")});
    EXPECT_EQ(koond(id), QStringList{QStringLiteral("PALK|150.50|-")});
}

TEST_F(PayrollCardTest, AmountsAreRoundedToCentsHalfToEvenAndZeroesLeaveNoRow) {
    // 0.004 and 0.005 both round to 0.00 and leave no row; 0.015 goes up to 0.02, -0.025 to -0.02
    // and 12.345 down to 12.34, each to the even cent. Formula 45 is skipped because its condition
    // is false, not because of its amount.
    pakett({{"41", "4 / 1000", "PALK", nullptr},
            {"42", "5 / 1000", "PALK", nullptr},
            {"43", "15 / 1000", "PALK", nullptr},
            {"44", "-25 / 1000", "PALK", nullptr},
            {"45", "1000", "PALK", "1 > 2"},
            {"46", "12345 / 1000", "PALK", "1 < 2"}});
    const int id = arvuta(3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(computed(id),
              (QStringList{QStringLiteral("43|PALK|0.02|-|-|-|-"), QStringLiteral("44|PALK|-0.02|-|-|-|-"),
                           QStringLiteral("46|PALK|12.34|-|-|-|-")}));
}

TEST_F(PayrollCardTest, AComputedRowWithoutItsBasePayTypeGivesUpTheCard) {
    // Both the wage and the piecework name PUHK as their vacation pay.
    pakett({{"41", "100", "PALK", nullptr}, {"42", "10", "PUHK", nullptr}});
    // The run finds no base for the PUHK row and drops the whole card, including the PALK row that
    // was fine. The count below covers every state, so no unfinished head may stay behind either.
    EXPECT_EQ(arvuta(3), 0);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("Vajalik määrata alustasuliik!")))
        << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE I_K_ID = 3 AND P_PER_ID = 2")),
              0);

    // With one pay type naming it, the row gets that one as its base.
    exec({QStringLiteral("UPDATE TOOTASU_LIIGID_SISE SET PUHKUSE_TASULIIK = NULL WHERE TOOTASU_LIIGID_KOOD = "
                         "'TKTASU'")});
    // Now only PALK names PUHK as its vacation pay, so the same formulas give a card and the PUHK
    // row has PALK as its base.
    const int id = arvuta(3);
    ASSERT_GT(id, 0);
    EXPECT_EQ(read(id), (QStringList{QStringLiteral("PALK|100.00|-|1|0|41|-|-|-|V41"),
                                     QStringLiteral("PUHK|10.00|PALK|1|0|42|-|-|-|V42")}));
}

TEST_F(PayrollCardTest, WorkUnitsSplitAFormulaIntoARowPerGroup) {
    pakett(
        {{"41", "TOOYHIKUTE_KOGUS * 2", "TKTASU", nullptr}, {"42", "TOOYHIKUTE_KOGUS + 1", "PALK", nullptr}});
    // Two projects, one of them also on a dimension, and hours: the hours
    // are a unit of their own on the row.
    yhikud({{"DETAIL", "10", "7", nullptr},
            {"DETAIL", "4", "7", nullptr},
            {"DETAIL", "5", "7", "OSAK1"},
            {"DETAIL", "2", "8", nullptr},
            {"TUND", "3", "8", nullptr}});
    const int id = arvuta(3);
    ASSERT_GT(id, 0);
    // The formula is evaluated once per group on the summed quantity. For project 7 without a
    // dimension, 10 + 4 = 14 gives 28 from the first formula and 15 from the second; evaluated
    // unit by unit, the second would have given 11 + 5 = 16.
    EXPECT_EQ(computed(id), (QStringList{QStringLiteral("41|TKTASU|28.00|DETAIL|14.0000|7|-"),
                                         QStringLiteral("41|TKTASU|10.00|DETAIL|5.0000|7|OSAK1"),
                                         QStringLiteral("41|TKTASU|4.00|DETAIL|2.0000|8|-"),
                                         QStringLiteral("41|TKTASU|6.00|TUND|3.0000|8|-"),
                                         QStringLiteral("42|PALK|15.00|DETAIL|14.0000|7|-"),
                                         QStringLiteral("42|PALK|6.00|DETAIL|5.0000|7|OSAK1"),
                                         QStringLiteral("42|PALK|3.00|DETAIL|2.0000|8|-"),
                                         QStringLiteral("42|PALK|4.00|TUND|3.0000|8|-")}));

    // Units kept off the row: one group per project and dimensions, the
    // units summed. A group on the card's own project leaves the row's
    // project empty.
    exec({QStringLiteral("UPDATE PALGA_VALEMID SET TOOYHIKUD_AK_REALE = 0 WHERE PALGA_VALEMID_ID = 41"),
          QStringLiteral("DELETE FROM PALGA_VALEMID WHERE PALGA_VALEMID_ID = 42"),
          QStringLiteral("UPDATE PALGA_AK_HEAD SET PROJEKT_ID = 8 WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    // The same id shows that the saved card is computed again in place, keeping the project just
    // set on its head.
    EXPECT_EQ(arvuta(3), id);
    // Without the unit on the row, 2 DETAIL and 3 TUND of project 8 fall into one group: 5 * 2 =
    // 10. Its project prints as "-" because it equals the head's.
    EXPECT_EQ(computed(id), (QStringList{QStringLiteral("41|TKTASU|28.00|-|-|7|-"),
                                         QStringLiteral("41|TKTASU|10.00|-|-|7|OSAK1"),
                                         QStringLiteral("41|TKTASU|10.00|-|-|-|-")}));
}

TEST_F(PayrollCardTest, AveragePayFormulasComeSecondAndSeeTheOtherRows) {
    // The average-pay formula comes first in the package but is evaluated
    // after the others; the base counts the pay types kept in the average
    // (the wage and piecework, not the income tax), including a saved
    // extra card's, and not the rows of average-pay formulas.
    pakett({{"41", "PER_KESKM_TASU_ALUSTASUD_KOKKU / 10", "TM", nullptr},
            {"42", "100", "PALK", nullptr},
            {"43", "200", "TM", nullptr},
            {"44", "PER_KESKM_TASU_ALUSTASUD_KOKKU / 4", "PALK", nullptr},
            {"45", "50,5", "TKTASU", nullptr}});
    // Made and saved before the run, so that its 49.5 is already there to be counted when the base
    // is taken.
    auto extra = lisakaart(3);
    ASSERT_TRUE(extra);
    extra->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {}, {},
                   QStringLiteral("Lisatasu"), Decimal::fromString(u"49.5"));
    extra->Save();
    const int id = arvuta(3);
    ASSERT_GT(id, 0) << dialogs.Messages().join(u'|').toStdString();
    // The base is 100 + 50.5 + 49.5 = 200, hence 20 for formula 41 and 50 for 44. The 200 of TM is
    // not in it, nor is anything from the average-pay formulas. The text "50,5" shows that a
    // decimal comma is read in a formula.
    EXPECT_EQ(computed(id),
              (QStringList{QStringLiteral("42|PALK|100.00|-|-|-|-"), QStringLiteral("43|TM|200.00|-|-|-|-"),
                           QStringLiteral("45|TKTASU|50.50|-|-|-|-"), QStringLiteral("41|TM|20.00|-|-|-|-"),
                           QStringLiteral("44|PALK|50.00|-|-|-|-")}));
    // Recomputed, the base is the same: the earlier rows of the average-pay
    // formulas are left out.
    EXPECT_EQ(arvuta(3), id);
    // Had the earlier 50 of formula 44 been counted, the base would be 250 and this row 62.50.
    EXPECT_EQ(computed(id).last(), QStringLiteral("44|PALK|50.00|-|-|-|-"));
}

TEST_F(PayrollCardTest, ARunOverManyKeepsTheSavedVersionOfACardThatFails) {
    pakett({{"41", "TOOYHIKUTE_KOGUS * 2", "TKTASU", nullptr}});
    yhikud({{"DETAIL", "10", nullptr, nullptr}});
    arvuta(0);
    // The run over everybody returns no usable id, so person 3 is computed once more to get it.
    const int id = arvuta(3);
    ASSERT_GT(id, 0);
    const QStringList saved = computed(id);
    EXPECT_EQ(saved, QStringList{QStringLiteral("41|TKTASU|20.00|DETAIL|10.0000|-|-")});
    const int cards =
        count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0"));
    // Counted before the failing run, so that exactly one further message can be expected from it.
    const int teateid = dialogs.Messages().size();

    // The formula has lost its currency: the row cannot be stored, the
    // card is given up and the others of the run are saved around it.
    exec({QStringLiteral("UPDATE PALGA_VALEMID SET VAL_KOOD = NULL WHERE PALGA_VALEMID_ID = 41")});
    // Adds to the 10 units from before. A successful computation would now give 17 * 2 = 34.00, so
    // an unchanged 20.00 proves that the saved rows were kept and not just computed to the same
    // result.
    yhikud({{"DETAIL", "7", nullptr, nullptr}});
    // The other cards' ids and row counts before the run. The same query afterwards must give the
    // same list, so none of them may be replaced by a new card or lose rows.
    const QStringList teised =
        rows(QStringLiteral("SELECT I_K_ID, PALGA_AK_HEAD_ID, (SELECT COUNT(*) FROM "
                            "PALGA_AK_READ R WHERE R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID) "
                            "FROM PALGA_AK_HEAD H WHERE P_PER_ID = 2 AND STATE = 0 AND "
                            "PALGA_AK_HEAD_ID <> :H ORDER BY 1"),
             id);
    arvuta(0);
    EXPECT_EQ(computed(id), saved);
    EXPECT_EQ(head(id, "STATE"), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0")),
              cards);
    EXPECT_EQ(dialogs.Messages().size(), teateid + 1);
    // The others were computed again in place, each with its rows.
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT I_K_ID, PALGA_AK_HEAD_ID, (SELECT COUNT(*) FROM PALGA_AK_READ R WHERE "
                       "R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD H WHERE P_PER_ID = 2 "
                       "AND STATE = 0 AND PALGA_AK_HEAD_ID <> :H ORDER BY 1"),
                   id),
              teised);
}

TEST_F(PayrollCardTest, ComputingAgainRewritesOnlyFromTheFirstChangedRow) {
    pakett({{"41", "100", "PALK", nullptr}, {"42", "200", "PALK", nullptr}, {"43", "-30", "TM", nullptr}});
    const int id = arvuta(3);
    ASSERT_GT(id, 0);
    // Reads the row ids afresh on each call; they tell a row that was kept from one deleted and
    // written again with the same content.
    const auto ids = [this, id] {
        return rows(QStringLiteral(
                        "SELECT PALGA_AK_READ_ID FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H ORDER BY 1"),
                    id);
    };
    const QStringList enne = ids();
    ASSERT_EQ(enne.size(), 3);
    // Nothing has changed since the first run, so every row keeps its id.
    EXPECT_EQ(arvuta(3), id);
    EXPECT_EQ(ids(), enne);

    // The second formula changes: the first row stays, the others follow it
    // anew.
    exec({QStringLiteral("UPDATE PALGA_VALEMID SET VALEM = '250' WHERE PALGA_VALEMID_ID = 42")});
    EXPECT_EQ(arvuta(3), id);
    const QStringList parast = ids();
    ASSERT_EQ(parast.size(), 3);
    EXPECT_EQ(parast[0], enne[0]);
    // New ids lie above all the old ones, so the second row was written anew. The third follows it
    // in id order and was rewritten too, although its formula is unchanged; this keeps the order
    // of ids equal to the order of the formulas.
    EXPECT_GT(parast[1].toInt(), enne[2].toInt());
    EXPECT_EQ(computed(id),
              (QStringList{QStringLiteral("41|PALK|100.00|-|-|-|-"), QStringLiteral("42|PALK|250.00|-|-|-|-"),
                           QStringLiteral("43|TM|-30.00|-|-|-|-")}));
    // The totals follow the rewritten rows: 100 + 250 = 350, with the -30 of TM shown as 30.00
    // among the deductions.
    EXPECT_EQ(koond(id), (QStringList{QStringLiteral("PALK|350.00|-"), QStringLiteral("TM|-30.00|-")}));
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|350.00|30.00|320.00")});

    // A formula gone takes its row and its total along.
    exec({QStringLiteral("DELETE FROM PALGA_VALEMID WHERE PALGA_VALEMID_ID = 43")});
    EXPECT_EQ(arvuta(3), id);
    EXPECT_EQ(computed(id).size(), 2);
    EXPECT_EQ(koond(id), QStringList{QStringLiteral("PALK|350.00|-")});
    EXPECT_EQ(kokku(id), QStringList{QStringLiteral("EUR|350.00|0.00|350.00")});
}

TEST_F(PayrollCardTest, EditingMakesAVersionThatIsSavedOrGivenUp) {
    auto k = lisakaart();
    ASSERT_TRUE(k);
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {}, {},
               QStringLiteral("Palk"), Decimal::fromString(u"100"));
    k->Save();
    const int v1 = k->PalgaAkHeadId;
    const int nr = k->Head().palgaAkNr;

    // From here k stands for an edited copy with an id of its own, in state 3, while the saved
    // version waits in state 4. Saving turns the copy into state 0 and the old version into 1;
    // giving up removes the copy and returns the old version to 0.
    ASSERT_TRUE(k->StartEdit());
    const int v2 = k->PalgaAkHeadId;
    EXPECT_NE(v2, v1);
    EXPECT_EQ(k->Head().state, 3);
    // The copy starts with the rows of the saved version, so the 20 added below comes on top of
    // the 100.
    EXPECT_EQ(k->Read().size(), 1u);
    EXPECT_EQ(head(v1, "STATE"), QStringLiteral("4"));
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {}, {},
               QStringLiteral("Lisa"), Decimal::fromString(u"20"));
    k->Save();
    EXPECT_EQ(head(v1, "STATE"), QStringLiteral("1"));
    // The version number goes up, but the card number stays, so whatever refers to the card by
    // number still finds it.
    EXPECT_EQ(head(v2, "STATE, VERSIOON, PALGA_AK_NR"), QStringLiteral("0|2|%1").arg(nr));
    EXPECT_EQ(kokku(v2), QStringList{QStringLiteral("EUR|120.00|0.00|120.00")});

    // An edit given up: the saved version is back, the copy gone.
    ASSERT_TRUE(k->StartEdit());
    const int v3 = k->PalgaAkHeadId;
    k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {}, {}, {},
               QStringLiteral("Veel"), Decimal::fromString(u"5"));
    EXPECT_TRUE(k->Cancel());
    EXPECT_EQ(k->PalgaAkHeadId, v2);
    EXPECT_EQ(k->Head().state, 0);
    // The rows are those of the saved version again, 100 and 20, without the 5 added to the
    // dropped copy.
    EXPECT_EQ(k->Read().size(), 2u);
    EXPECT_EQ(head(v3, "STATE"), QString());
    EXPECT_EQ(head(v2, "STATE"), QStringLiteral("0"));
}

TEST_F(PayrollCardTest, ADeletedCardIsRestoredUnlessAnotherMainCardTookItsPlace) {
    const int id = arvuta(1);
    ASSERT_GT(id, 0);
    openPalk();
    auto k = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->Delete());
    // Deleting only marks the head with state 2 and who did it; the row stays, which makes
    // restoring possible.
    EXPECT_EQ(head(id, "STATE, DELETED_BY IS NOT NULL"), QStringLiteral("2|true"));
    // A deleted card refuses by returning false, not by throwing. Passing true to Delete is what
    // restores it.
    EXPECT_FALSE(k->StartEdit());
    EXPECT_FALSE(k->Delete());
    EXPECT_TRUE(k->Delete(true));
    EXPECT_EQ(head(id, "STATE, DELETED IS NULL"), QStringLiteral("0|true"));

    // Deleted again, a new run makes a new main card; the old one cannot
    // come back beside it.
    EXPECT_TRUE(k->Delete());
    // The run does not take up the deleted card again but makes one with a new id.
    const int uus = arvuta(1);
    EXPECT_GT(uus, 0);
    EXPECT_NE(uus, id);
    // Restoring would give the person two main cards in state 0 for the same period, so it is
    // refused and the old card stays in state 2.
    EXPECT_FALSE(k->Delete(true));
    EXPECT_EQ(head(id, "STATE"), QStringLiteral("2"));
}

TEST_F(PayrollCardTest, ACardOfAConfirmedPeriodRefusesEveryChangeAndWritesNothing) {
    const int id = arvuta(1);
    ASSERT_GT(id, 0);
    openPalk();
    auto k = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
    ASSERT_TRUE(k);
    // Confirmed only after the card was opened, so the card object at hand must notice the change
    // for itself.
    kinnita(2, true);
    // A snapshot of the period's heads and rows. A new version, a changed highest state, or an
    // added, removed or altered amount would show in the counts, maxima or sum. The period is
    // bound to H here.
    const auto koik = [this] {
        return rows(QStringLiteral("SELECT COUNT(*), MAX(PALGA_AK_HEAD_ID), MAX(STATE) FROM PALGA_AK_HEAD "
                                   "WHERE P_PER_ID = :H"),
                    2) +
               rows(QStringLiteral("SELECT COUNT(*), SUM(SUMMA) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                   "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = :H"),
                    2);
    };
    const QStringList enne = koik();
    EXPECT_TRUE(k->IsPerioodLopetatud());
    try {
        // The closed period is reported by an exception, whereas a card's own state makes the same
        // call return false.
        k->Delete();
        ADD_FAILURE() << "deleted";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Viga: Kaardi perioodiga kattuv(ad) palgaperiood(id) on kinnitatud!"));
    }
    EXPECT_ANY_THROW(k->StartEdit());
    // Called after a refused change so that nothing begun by it stays open; the snapshot is
    // compared only after both attempts.
    k->Cancel();
    EXPECT_ANY_THROW(k->AddRida(QStringLiteral("PALK"), QStringLiteral("EUR"), false, 0, true, 0, 0, {}, {},
                                {}, {}, QStringLiteral("Palk"), Decimal::fromString(u"1")));
    k->Cancel();
    EXPECT_EQ(koik(), enne);
    // Nor does an extra card come into being there.
    EXPECT_FALSE(palk->LooPalgaArvestKaart(1, 2, QDate(2026, 12, 1), QDate(2026, 12, 31), {}, {},
                                           QDate(2027, 1, 10), 0, 1));
    EXPECT_EQ(koik(), enne);
}

TEST_F(PayrollCardTest, ConfirmingNeedsAPaymentDateAndFreezesTheCard) {
    const int id = arvuta(1);
    ASSERT_GT(id, 0);
    openPalk();
    // The date is cleared in the table before the card is opened, so the card reads it as missing.
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET MAKSTA_KUUP = NULL WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    auto k = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
    ASSERT_TRUE(k);
    try {
        k->SetKinnitatud(true);
        ADD_FAILURE() << "confirmed without a payment date";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Vajalik määrata eeldatav maksekuupäev"));
    }
    // The refusal comes before anything is stored: the head still has no confirmation.
    EXPECT_EQ(head(id, "KINNITATUD IS NULL"), QStringLiteral("true"));

    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET MAKSTA_KUUP = '2027-01-10' WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    // Opened again because the date was set directly in the table, behind the back of the card
    // object used so far.
    k = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
    k->SetKinnitatud(true);
    EXPECT_TRUE(k->IsKinnitatud());
    EXPECT_EQ(head(id, "KINNITAJA IS NOT NULL"), QStringLiteral("true"));
    // A confirmed card is neither edited, deleted nor computed by a run.
    EXPECT_FALSE(k->StartEdit());
    EXPECT_FALSE(k->Delete());
    // The run now also asks whether to open the confirmed card, hence the second argument. The
    // same id in state 0, still confirmed, shows that it was passed over.
    EXPECT_EQ(arvuta(1, true), id);
    EXPECT_EQ(head(id, "STATE, KINNITATUD IS NOT NULL"), QStringLiteral("0|true"));

    // Behind a confirmed period the confirmation stays.
    kinnita(2, true);
    EXPECT_ANY_THROW(k->SetKinnitatud(false));
    // Once the period is open again the confirmation can be taken back, and this clears both the
    // time and the person who confirmed.
    kinnita(2, false);
    k->SetKinnitatud(false);
    EXPECT_FALSE(k->IsKinnitatud());
    EXPECT_EQ(head(id, "KINNITATUD IS NULL, KINNITAJA IS NULL"), QStringLiteral("true|true"));
}

} // namespace
} // namespace zq::test
