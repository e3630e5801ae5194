// The tax notice over real central and company databases: which tax kinds
// take part, the sums per tax kind, group and payee, the prepayment
// balance, the deadline, the texts and a refresh.
#include "tests/finance/tax/maksuteatis_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::MtIntressiValik;

const QString k2410 = QStringLiteral("2410");
const QString kMta = QStringLiteral("Maksu- ja Tolliamet");

class MaksuTeatis : public MaksuTeatisTest {
protected:
    // VAT owed before and in November 2026, part of it paid in December.
    void vatMonth() {
        // The notice is for November, so the period's sum is -250 and the balance at its end -100
        // - 250 = -350; credits count as negative. The December debits of 100 and 50 come after
        // the period and count only up to the tax balance date.
        post(9101, QDate(2026, 10, 20), k2410, {}, QStringLiteral("100"));
        post(9102, QDate(2026, 11, 15), k2410, {}, QStringLiteral("250"));
        post(9103, QDate(2026, 12, 5), k2410, QStringLiteral("100"), {});
        post(9104, QDate(2026, 12, 20), k2410, QStringLiteral("50"), {});
    }
};

// A notice that no tax kind contributes to is an ordinary outcome: the builder and the report
// return false and the tables stay empty, without an error.
TEST_F(MaksuTeatis, NoticeKindWithoutContributingTaxKindsIsNotDescribed) {
    struct Case {
        const char* name;
        MtArvutus arvutus;
        QString kplaan; // the chart of the computation row
    } cases[] = {
        {"only the lists after the period", {{}, {}, {}, k2410, k2410}, QStringLiteral("EE")},
        {"no row for the company's chart", {k2410, k2410, {}, {}, {}}, QStringLiteral("LV")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a group of its own. The first case's group is still there during the
        // second, where it must go on contributing nothing.
        const QString gr = QStringLiteral("G%1").arg(++n);
        addGroup(gr, kMta, QStringLiteral("10"));
        addKind(gr, gr + QStringLiteral("K"), c.arvutus);
        execAsOwner(
            sysCentral, {QStringLiteral("UPDATE MAKSU_LIIGI_ARVUTUS SET KPLAAN_ID = :P WHERE ML_KOOD = :L")},
            {{QStringLiteral("P"), c.kplaan}, {QStringLiteral("L"), QString(gr + QStringLiteral("K"))}});
        QStringList sql;
        // The statement list stays empty as well, so a caller cannot run half a query after a
        // false result.
        EXPECT_FALSE(mt->BuildTaxNoticeSQL(sql));
        EXPECT_TRUE(sql.isEmpty());
        EXPECT_FALSE(mt->RunReport());
        EXPECT_EQ(mt->tamAruPais().recordCount(), 0);
        EXPECT_EQ(mt->tamAruRead().recordCount(), 0);
    }
}

// The columns are the period's sum, the balance at the period's end, what was posted after it and
// the balance including that. Up to 10 December the payment of 100 counts, giving -350 + 100 =
// -250; up to the 31st both payments do, giving -350 + 150 = -200. Without a balance date nothing
// after the period is added.
TEST_F(MaksuTeatis, SumsPerTaxKindAndGroupWithTheListsAfterThePeriod) {
    vatMonth();
    addGroup(QStringLiteral("TKM"), kMta, QStringLiteral("20"));
    addKind(QStringLiteral("TKM"), QStringLiteral("KM1"), {k2410, k2410, {}, k2410, {}, 0, 1});
    // Only the lists ending in "_2": stays off the notice.
    addKind(QStringLiteral("TKM"), QStringLiteral("KM2"), {{}, {}, {}, k2410, k2410});
    struct Case {
        const char* name;
        QDate saldoKuup;
        QString riik;
        std::string read;
        QString fileName;
    } cases[] = {
        {"no tax balance date", {}, {}, "KM1|-250.00|-350.00|0.00|-350.00", "Mt-DEMO-T1-202611.pdf"},
        {"paid up to 10 December",
         QDate(2026, 12, 10),
         {},
         "KM1|-250.00|-350.00|100.00|-250.00",
         "Mt-DEMO-T1-202611-20261210.pdf"},
        // Rows without a country are rows of the company's country.
        {"own country", QDate(2026, 12, 31), QStringLiteral("EE"), "KM1|-250.00|-350.00|150.00|-200.00", {}},
        {"another country", QDate(2026, 12, 31), QStringLiteral("FI"), "KM1|0.00|0.00|0.00|0.00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same mt serves every case, so the date and the country are both set each time, empty
        // ones included. A country without postings still gives a row, with zero sums.
        mt->Params.MaksuSaldoKuup = c.saldoKuup;
        mt->Params.RiigiKood = c.riik;
        ASSERT_TRUE(mt->RunReport());
        EXPECT_EQ(rows(mt->tamAruRead(), "ML_KOOD"), c.read);
        // KM1 is the one contributing kind of its group, so the group row has the same sums.
        // substr(3) cuts off "KM1" and keeps the amounts from the first bar on.
        EXPECT_EQ(rows(mt->tamAruPais(), "ML_GR_KOOD"), "TKM" + c.read.substr(3));
        if (!c.fileName.isEmpty()) {
            EXPECT_EQ(mt->GetDefaultFileName(QStringLiteral(".pdf")), c.fileName);
        }
        // A refresh zeroes the sums before adding them again.
        mt->OpenReport();
        // Sums added on top of the old ones would show here as double, -500.00 for the period.
        EXPECT_EQ(rows(mt->tamAruRead(), "ML_KOOD"), c.read);
    }
    EXPECT_EQ(mt->Caption(), QStringLiteral("Testteatis 11/2026"));
}

// Kinds are summed per group and groups per collector. Group A brings -250 for the period and a
// -350 balance on 2410, group B -80 for both on 2420, so the payee's single row has -330 and -430.
TEST_F(MaksuTeatis, TwoGroupsOfOneCollectorAreOnePayee) {
    vatMonth();
    post(9105, QDate(2026, 11, 10), QStringLiteral("2420"), {}, QStringLiteral("80"));
    // The payee row shows a deadline only when its groups agree on it. With 20 and 10 both the
    // text and the date stay empty, which leaves just the bar.
    struct Case {
        const char* name;
        QString aeg2;
        std::string maksuaeg;
    } cases[] = {
        {"same deadline", QStringLiteral("20"), "20|2026-12-21"},
        {"different deadlines", QStringLiteral("10"), "|"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first initializer is complete before the second starts, so both codes get the same
        // number: A1 and B1, then A2 and B2.
        const QString a = QStringLiteral("A%1").arg(++n), b = QStringLiteral("B%1").arg(n);
        // The first case's groups would add to the second's sums, so they are cleared. The tax
        // kinds go first because they are found through the group rows.
        execAsOwner(sysCentral,
                    {QStringLiteral("DELETE FROM MAKSU_LIIGID WHERE ML_GR_KOOD IN (SELECT ML_GR_KOOD FROM "
                                    "MAKSU_LIIGI_GR WHERE MK_TEATE_GR_KOOD = 'T1')"),
                     QStringLiteral("DELETE FROM MAKSU_LIIGI_GR WHERE MK_TEATE_GR_KOOD = 'T1'")});
        addGroup(a, kMta, QStringLiteral("20"));
        addGroup(b, kMta, c.aeg2);
        addKind(a, a + QStringLiteral("K"), {k2410, k2410, {}, {}, {}});
        addKind(b, b + QStringLiteral("K"), {QStringLiteral("2420"), QStringLiteral("2420"), {}, {}, {}});
        ASSERT_TRUE(mt->RunReport());
        EXPECT_TRUE(mt->NaitaKokkuRead);
        zq::db::MemDataSet& k = mt->tamKokku();
        ASSERT_EQ(k.recordCount(), 1);
        k.first();
        EXPECT_EQ(k.value(QStringLiteral("KOGUJA_NIMI")).toString(), kMta);
        EXPECT_EQ(amount(k, "PER_SUMMA"), "-330.00");
        EXPECT_EQ(amount(k, "MAKSU_JAAK"), "-430.00");
        EXPECT_EQ(k.value(QStringLiteral("MAKSUAEG")).toString().toStdString() + "|" +
                      k.value(QStringLiteral("MAKSUAEG_KUUP")).toDate().toString(Qt::ISODate).toStdString(),
                  c.maksuaeg);
        // One collector account for both groups.
        EXPECT_EQ(mt->MAKSUKOGUJA_PANGAKONTOD().recordCount(), 1);
    }
}

// What is to pay is the debt of 350 as a positive amount, less a positive prepayment: 350 - 30 =
// 320. The second case's credit of 40 comes on top of the first case's debit, hence 30 - 40 = -10.
// The order of the cases matters.
TEST_F(MaksuTeatis, PrepaymentBalanceAndWhatIsLeftToPay) {
    vatMonth();
    addGroup(QStringLiteral("TKM"), kMta, QStringLiteral("20"));
    addKind(QStringLiteral("TKM"), QStringLiteral("KM1"), {k2410, k2410, {}, {}, {}});
    addPrepaymentAccount(kMta, QStringLiteral("1540"));
    struct Case {
        const char* name;
        QString debit, credit; // on the prepayment account in November
        std::string ettem, tasuda;
    } cases[] = {
        {"a positive prepayment lowers what is to pay", QStringLiteral("30"), {}, "30.00", "320.00"},
        // A negative balance is shown but leaves what is to pay unchanged.
        {"a negative prepayment", {}, QStringLiteral("40"), "-10.00", "350.00"},
    };
    int nr = 9200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        post(++nr, QDate(2026, 11, 3), QStringLiteral("1540"), c.debit, c.credit);
        mt->Params.EttemKontoJaak = true;
        mt->Params.EttemKontoJaagiKuup = QDate(2026, 11, 30);
        ASSERT_TRUE(mt->RunReport());
        // Stops here if no prepayment balance was computed, since the amounts below have a meaning
        // only then.
        ASSERT_TRUE(mt->EttemKontoJaakOn);
        zq::db::MemDataSet& p = mt->tamAruPais();
        p.first();
        EXPECT_EQ(amount(p, "ETTEM_KONTO_JAAK"), c.ettem);
        EXPECT_EQ(p.value(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD")).toInt(), 1);
        EXPECT_EQ(amount(p, "TASUDA"), c.tasuda);
        // The column for what is left to pay is shown when the prepayment balance is computed.
        EXPECT_TRUE(p.fieldByName(QStringLiteral("TASUDA")).isVisible());
        zq::db::MemDataSet& k = mt->tamKokku();
        k.first();
        EXPECT_EQ(amount(k, "TASUDA"), c.tasuda);
    }
    // A collector without a prepayment account: nothing computed, nothing
    // proposed.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM MAKSU_ETTEM_ARVUT")});
    ASSERT_TRUE(mt->RunReport());
    // Params still asks for the balance. This flag tells whether the run could compute one, and it
    // has to go back to false on an object that had it true before.
    EXPECT_FALSE(mt->EttemKontoJaakOn);
    mt->tamAruPais().first();
    // The amount is null and not zero: zero would read as nothing left to pay.
    EXPECT_EQ(amount(mt->tamAruPais(), "TASUDA"), "null");
}

// The deadline is a day of the month after the notice's, so month 12 leads into January 2027. A
// day that is a weekend or a holiday moves on to the next working day.
TEST_F(MaksuTeatis, PaymentDeadlineFollowsTheNoticeMonth) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO PYHAD VALUES ('EE', '2027-01-11', 'Proovipüha', 3)")});
    // There are three kinds of result: a date, an empty date for a tax without a deadline, and no
    // value for a text that is not a usable day number, such as "0" or "viis". The caller must
    // keep the last two apart.
    struct Case {
        int kuu;
        const char* maksuaeg;
        std::optional<QDate> expected;
    } cases[] = {
        // 10 January 2027 is a Sunday, the Monday a holiday.
        {12, "10", QDate(2027, 1, 12)},
        {11, " 10 ", QDate(2026, 12, 10)},
        // February has no 31st: its last day, a Saturday, then Monday.
        {1, "31", QDate(2026, 3, 2)},
        {3, "31", QDate(2026, 4, 30)},
        {5, "", QDate()},
        {5, "0", std::nullopt},
        {5, "viis", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maksuaeg) + " of month " + std::to_string(c.kuu));
        mt->Params.Kuu = c.kuu;
        EXPECT_EQ(mt->MaksuAegKuup(QString::fromUtf8(c.maksuaeg)), c.expected);
    }
}

// The lines depend on the parameters alone, so no report is run here.
TEST_F(MaksuTeatis, ParameterLinesNameWhatTheNoticeWasMadeWith) {
    mt->Params.MaksuSaldoKuup = QDate(2026, 12, 10);
    mt->Params.IntressiValik = MtIntressiValik::PerioodiLopp;
    mt->Params.RiigiKood = QStringLiteral("EE");
    const QStringList lines = mt->ParamLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Periood: 11/2026"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Maksusaldo kuup: ")));
    // Position 17 is where the text after "Maksusaldo kuup: " begins. With PerioodiLopp the
    // interest line must show the same date there, and comparing the two lines keeps the test free
    // of the date format.
    EXPECT_EQ(lines[2].mid(17), lines[1].mid(17));
    EXPECT_EQ(lines[3], QStringLiteral("Riik: EE"));
    EXPECT_EQ(lines[4], QStringLiteral("Esitusvaluuta: EUR"));
    mt->Params.KoikLiigid = true;
    // With all kinds chosen the notice code drops out of the name: "Mt-DEMO-T1-202611" becomes
    // "Mt-DEMO-202611", and the balance date still follows.
    EXPECT_EQ(mt->GetDefaultFileName(QStringLiteral(".pdf")), QStringLiteral("Mt-DEMO-202611-20261210.pdf"));
}

} // namespace
} // namespace zq::test
