// Vacations and sick-leave certificate rows with the contract suspensions
// they produce, the guard on those suspensions, the first/continuation code
// and the confirmed-period check of typed absence dates, on the demo
// company (November 2026 confirmed, December open).

#include "core/db/dataset.h"
#include "core/db/memdataset.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::DataSetState;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::db::QueryDataSet;

namespace {

// The personal code is turned into the person's key by isikId() at each use, so no key is written
// into the tests.
const char* kJyri = "48501010003";

// Adds a direct look at a stored suspension and a ready-made vacation to the common fixture.
class PeatumisedTest : public TooPalkFirmaTest {
protected:
    // Reads in a read-only transaction of its own, so it sees only what the module has committed.
    // The values come as kind, start, end, comment and contract. No match gives an empty list, so
    // check the size before using at(); of several matches only the first is returned. The
    // condition goes into the SQL as it stands.
    QVariantList peatumine(const QString& where) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr,
                        QStringLiteral("SELECT TL_PEAT_LIIK_KOOD, TL_PEAT_ALGUS, TL_PEAT_LOPP, TL_P_KOMMENT, "
                                       "I_K_ID FROM TL_PEATUMISED WHERE ") +
                            where);
        q.open();
        if (!q.next())
            return {};
        // The kind is trimmed so that padding after the code does not disturb the comparison.
        return {q.value(0).toString().trimmed(), q.value(1), q.value(2), q.value(3), q.value(4)};
    }
    // Saves a vacation with both a basis and a comment, returns the key it was given and leaves
    // the row current. The dates are set as values, not as typed text.
    int puhkus(const QDate& algus, const QDate& lopp) {
        QueryDataSet& p = opened("quTegelikPuhkus");
        p.append();
        field(p, "ISIK_ID").setValue(isikId(kJyri));
        field(p, "PUHKUSE_LIIK_KOOD").setAsString(QStringLiteral("POHI"));
        field(p, "TP_ALGUS").setValue(algus);
        field(p, "TP_LOPP").setValue(lopp);
        field(p, "T_P_ALUS").setAsString(QStringLiteral("Avaldus 12"));
        field(p, "T_P_KOMMENT").setAsString(QStringLiteral("jõulud"));
        p.post();
        return field(p, "TEG_PUHKUS_ID").asInteger();
    }
};

TEST_F(PeatumisedTest, AVacationCarriesItsSuspensionAndOnlyItChangesIt) {
    openPalk();
    const int id = puhkus(QDate(2026, 12, 21), QDate(2026, 12, 23));
    const QString where = QStringLiteral("TEGELIK_PUHKUS_ID = %1").arg(id);
    QVariantList p = peatumine(where);
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p.at(0).toString(), QStringLiteral("PUHKUS"));
    EXPECT_EQ(p.at(1).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(p.at(2).toDate(), QDate(2026, 12, 23));
    // The suspension's comment is the vacation's basis and comment joined by a blank. Once the
    // basis is cleared further down, "jõulud" stands alone with no blank before it.
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("Avaldus 12 jõulud"));
    EXPECT_GT(p.at(4).toInt(), 0);
    EXPECT_EQ(opened("quTegPuhTLPeat").recordCount(), 1);

    // A new end moves the suspension's end with it.
    QueryDataSet& puhkused = opened("quTegelikPuhkus");
    // Works on the row that puhkus() left current, so no locate is needed.
    puhkused.edit();
    field(puhkused, "TP_LOPP").setText(QStringLiteral("30.12.2026"));
    field(puhkused, "T_P_ALUS").clear();
    puhkused.post();
    p = peatumine(where);
    EXPECT_EQ(p.at(2).toDate(), QDate(2026, 12, 30));
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("jõulud"));

    // The suspension itself is changed only through the vacation.
    QueryDataSet& peat = opened("quTLPeatumised");
    ASSERT_TRUE(peat.locate(QStringLiteral("TEGELIK_PUHKUS_ID"), id));
    const QString teade =
        QStringLiteral(
            "Töölepingu peatumise aluseks on puhkuse rida id=%1. Muutmine käib tabelis 'Tegelikud puhkused'!")
            .arg(id);
    // Refused before the row enters edit, so its state is unchanged. Edit and delete show the same
    // message, which names the vacation's key and the table where the change belongs.
    EXPECT_THROW(peat.edit(), zq::db::SilentAbort);
    EXPECT_EQ(peat.state(), DataSetState::Browse);
    EXPECT_THROW(peat.deleteRecord(), zq::db::SilentAbort);
    EXPECT_EQ(dialogs.Messages(), (QStringList{teade, teade}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED WHERE ") + where), 1);

    // Deleting the vacation takes its suspension along.
    puhkused.deleteRecord();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED WHERE ") + where), 0);
}

// A vacation that reaches into the confirmed November is refused by the
// database together with its suspension: neither is written.
TEST_F(PeatumisedTest, AVacationRefusedByAConfirmedPeriodLeavesNoSuspension) {
    openPalk();
    // The counts are taken beforehand, so the test does not depend on which rows the demo company
    // already has.
    const int enne = count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED"));
    const int puhkusiEnne = count(QStringLiteral("SELECT COUNT(*) FROM TEGELIK_PUHKUS"));
    QueryDataSet& p = opened("quTegelikPuhkus");
    p.append();
    field(p, "ISIK_ID").setValue(isikId(kJyri));
    field(p, "PUHKUSE_LIIK_KOOD").setAsString(QStringLiteral("POHI"));
    // Only the first three days, 28 to 30 November, lie in the confirmed month, and that is
    // enough. The value is set directly, which passes by the check of typed dates, so the refusal
    // comes from the database at post().
    field(p, "TP_ALGUS").setValue(QDate(2026, 11, 28));
    field(p, "TP_LOPP").setValue(QDate(2026, 12, 3));
    EXPECT_THROW(p.post(), zq::db::SilentAbort);
    EXPECT_EQ(p.state(), DataSetState::Insert);
    p.cancel();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEGELIK_PUHKUS")), puhkusiEnne);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED")), enne);
}

TEST_F(PeatumisedTest, CertificateRowsMakeSuspensionsAndTheCertificateFollowsThem) {
    openPalk();
    QueryDataSet& hl = opened("quHaigusLehed");
    hl.append();
    field(hl, "ISIK_ID").setValue(isikId(kJyri));
    field(hl, "HL_LIIK").setAsString(QStringLiteral("HAIGUS"));
    field(hl, "HL_NR").setAsString(QStringLiteral("A-17"));
    field(hl, "HL_ALGUS").setValue(QDate(2026, 12, 2));
    field(hl, "HL_KOMMENT").setAsString(QStringLiteral("gripp"));
    // The certificate has to be saved first: its rows are a detail of it and become active through
    // it.
    hl.post();
    QueryDataSet& read = palk->quHLRead();
    ASSERT_TRUE(read.isActive());
    read.append();
    field(read, "HL_RIDA_ALGUS").setText(QStringLiteral("2.12.2026"));
    field(read, "HL_RIDA_LOPP").setText(QStringLiteral("4.12.2026"));
    field(read, "HL_RIDA_KOMMENT").setAsString(QStringLiteral("esimene"));
    read.post();
    // The key is read before the next append(), after which the field would belong to the new row.
    const int rida1 = field(read, "HL_RIDA_ID").asInteger();
    read.append();
    // This row gets no end date, which makes it the open one.
    field(read, "HL_RIDA_ALGUS").setText(QStringLiteral("5.12.2026"));
    read.post();
    const int rida2 = field(read, "HL_RIDA_ID").asInteger();

    QVariantList p = peatumine(QStringLiteral("HL_RIDA_ID = %1").arg(rida1));
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p.at(0).toString(), QStringLiteral("HAIGUS"));
    EXPECT_EQ(p.at(2).toDate(), QDate(2026, 12, 4));
    // Built like the vacation's comment: the certificate's own text first, then that of the row.
    EXPECT_EQ(p.at(3).toString(), QStringLiteral("gripp esimene"));
    p = peatumine(QStringLiteral("HL_RIDA_ID = %1").arg(rida2));
    ASSERT_EQ(p.size(), 5);
    EXPECT_TRUE(p.at(2).isNull()) << "an open row gives an open suspension";
    EXPECT_EQ(field(hl, "HL_ALGUS").asDate(), QDate(2026, 12, 2));
    // As long as one row is open the certificate has no end, and only the closed row counts
    // towards the days: 2 to 4 December is 3 days.
    EXPECT_TRUE(field(hl, "HL_LOPP").isNull());
    EXPECT_EQ(field(hl, "HL_PAEVADE_ARV").asInteger(), 3);

    // The row's own suspension is changed only through the row.
    QueryDataSet& reaPeat = palk->quHLRidaTLPeatum();
    ASSERT_EQ(reaPeat.recordCount(), 1);
    EXPECT_THROW(reaPeat.edit(), zq::db::SilentAbort);
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{
                  QStringLiteral("Töölepingu peatumise aluseks on töövõimetuslehe rida id=%1. Muutmine käib "
                                 "tabelis 'Töövõimetuslehed'!")
                      .arg(rida2)}));

    // Removing the open row takes its suspension along and leaves the first row as the last, so
    // the certificate now ends on 4 December.
    read.deleteRecord();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED WHERE HL_RIDA_ID = %1").arg(rida2)),
              0);
    EXPECT_EQ(field(hl, "HL_LOPP").asDate(), QDate(2026, 12, 4));
}

TEST_F(PeatumisedTest, WithoutTheSuspensionKindSettingTheRowIsSavedAlone) {
    // The setting is removed before the module is opened.
    exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'TL_PEAT_LIIK_HAIGUSLEHT'")});
    openPalk();
    QueryDataSet& hl = opened("quHaigusLehed");
    hl.append();
    field(hl, "ISIK_ID").setValue(isikId(kJyri));
    field(hl, "HL_ALGUS").setValue(QDate(2026, 12, 9));
    hl.post();
    QueryDataSet& read = palk->quHLRead();
    read.append();
    field(read, "HL_RIDA_ALGUS").setValue(QDate(2026, 12, 9));
    field(read, "HL_RIDA_LOPP").setValue(QDate(2026, 12, 10));
    read.post();
    // The missing setting is reported once, but it does not stop the row from being saved.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Parameeter 'TL_PEAT_LIIK_HAIGUSLEHT' väärtustamata!")}));
    const QVariantMap oma{{QStringLiteral("HL"), field(hl, "HL_ID").value()}};
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HAIGUSLEHE_READ WHERE HL_ID = :HL"), oma), 1);
    // The join goes through this certificate's own rows, so suspensions from elsewhere cannot
    // affect the result.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TL_PEATUMISED P JOIN HAIGUSLEHE_READ R ON "
                                   "R.HL_RIDA_ID = P.HL_RIDA_ID WHERE R.HL_ID = :HL"),
                    oma),
              0);
    // The days are counted without a suspension too: 9 and 10 December make 2.
    EXPECT_EQ(field(hl, "HL_PAEVADE_ARV").asInteger(), 2);
}

TEST_F(PeatumisedTest, FirstOrContinuationIsTypedByTheStartOfItsWord) {
    openPalk();
    MemDataSet ds;
    ds.addField(QStringLiteral("ESMANE_JARG"), FieldType::SmallInt);
    ds.open();
    ds.append();
    zq::db::Field& f = ds.fieldByName(QStringLiteral("ESMANE_JARG"));
    // Each case sets `before`, types `typed` and expects `after`. The start of either word is
    // enough, in any letter case, and the digits 0 and 1 work as well. Empty text clears the
    // field, while "x" fits neither word and leaves the old value, even a null one.
    struct Case {
        const char* typed;
        QVariant before;
        QVariant after;
        const char* shown;
    } cases[] = {
        {"j", 0, 1, "Järg"},        {"x", 1, 1, "Järg"},
        {"e", 1, 0, "Esmane"},      {"esm", 1, 0, "Esmane"},
        {"Esmane", 1, 0, "Esmane"}, {"JÄRG", 0, 1, "Järg"},
        {"1", 0, 1, "Järg"},        {"0", 1, 0, "Esmane"},
        {"", 1, QVariant(), ""},    {"x", QVariant(), QVariant(), ""},
    };
    for (const Case& c : cases) {
        f.setValue(c.before);
        palk->Peatumised().quHaigusLehedESMANE_JARGSetText(f, QString::fromUtf8(c.typed));
        // Null is compared separately, so that a cleared field is not mistaken for 0, which means
        // "Esmane".
        EXPECT_EQ(f.value().isNull(), c.after.isNull()) << c.typed;
        if (!c.after.isNull()) {
            EXPECT_EQ(f.asInteger(), c.after.toInt()) << c.typed;
        }
        QString shown;
        palk->Peatumised().quHaigusLehedESMANE_JARGGetText(f, shown, true);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.typed;
    }
    // A value other than 0 and 1 is shown as its number.
    f.setValue(7);
    QString shown;
    palk->Peatumised().quHaigusLehedESMANE_JARGGetText(f, shown, true);
    EXPECT_EQ(shown, QStringLiteral("7"));
}

// Typed start and end dates against the confirmed November: refused moves
// keep the old value and tell why.
TEST_F(PeatumisedTest, AbsenceDatesDoNotMoveAcrossConfirmedPeriods) {
    openPalk();
    // What counts is whether days of the confirmed November are gained or lost. Moving an end from
    // 5 November to 10 December would add 6 to 30 November and is refused; from 30 November the
    // same move adds only December days and is allowed. An end moved back from 10 December to 20
    // November would drop the last November days. Clearing is allowed in the cases here, even for
    // a start on 1 November.
    struct Case {
        bool start;
        QDate vana;
        const char* typed;
        bool allowed;
        QDate uus;
    } cases[] = {
        {true, {}, "15.11.2026", false, {}},
        {true, {}, "1.12.2026", true, QDate(2026, 12, 1)},
        {true, QDate(2026, 11, 1), "", true, {}},
        {true, QDate(2026, 11, 1), "2.11.2026", false, {}},
        {true, QDate(2026, 12, 3), "28.11.2026", false, {}},
        {true, QDate(2026, 12, 3), "1.12.2026", true, QDate(2026, 12, 1)},
        {false, QDate(2026, 11, 5), "10.12.2026", false, {}},
        {false, QDate(2026, 11, 30), "10.12.2026", true, QDate(2026, 12, 10)},
        {false, QDate(2026, 12, 10), "20.11.2026", false, {}},
        {false, QDate(2026, 12, 10), "", true, {}},
    };
    MemDataSet ds;
    ds.addField(QStringLiteral("KUUP"), FieldType::Date);
    ds.open();
    ds.append();
    zq::db::Field& f = ds.fieldByName(QStringLiteral("KUUP"));
    for (const Case& c : cases) {
        const qsizetype shownBefore = dialogs.Messages().size();
        // An invalid QDate in the table stands for an empty field, both for the old value here and
        // for the result read back below.
        c.vana.isValid() ? f.setValue(c.vana) : f.clear();
        if (c.start)
            palk->Peatumised().OnAlgusKuupCheckSetText(f, QString::fromLatin1(c.typed));
        else
            palk->Peatumised().OnLopuKuupCheckSetText(f, QString::fromLatin1(c.typed));
        const QDate now = f.isNull() ? QDate() : f.asDate();
        if (c.allowed) {
            EXPECT_EQ(now, c.uus) << c.typed;
            EXPECT_EQ(dialogs.Messages().size(), shownBefore) << c.typed;
        } else {
            EXPECT_EQ(now, c.vana) << c.typed;
            // Stops the test here if no message was added, since last() must not be called on an
            // empty list.
            ASSERT_EQ(dialogs.Messages().size(), shownBefore + 1) << c.typed;
            // The message shows the date in full form and not as typed: "2.11.2026" appears as
            // 02.11.2026.
            EXPECT_EQ(dialogs.Messages().last(),
                      QStringLiteral("Sobimatu kuupäev '%1': palgaperiood on lukustatud!")
                          .arg(QDate::fromString(QString::fromLatin1(c.typed), QStringLiteral("d.M.yyyy"))
                                   .toString(QStringLiteral("dd.MM.yyyy"))))
                << c.typed;
        }
    }

    // The same check on the vacation dataset's own field.
    QueryDataSet& p = opened("quTegelikPuhkus");
    p.append();
    const qsizetype shown = dialogs.Messages().size();
    // Goes through setText() of the real field, which shows that the check is connected there and
    // not only callable. The refused date leaves the new row's start null.
    field(p, "TP_ALGUS").setText(QStringLiteral("20.11.2026"));
    EXPECT_TRUE(field(p, "TP_ALGUS").isNull());
    EXPECT_EQ(dialogs.Messages().size(), shown + 1);
    p.cancel();
}

} // namespace
