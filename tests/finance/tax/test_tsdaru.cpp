// The declaration computed from a real company journal by a stored report
// type and written as the tax board's XML, compared with golden files.
#include "core/util/user_dialogs.h"
#include "tests/finance/tax/tsd_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/xsd_check.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::tax::TdmTsdAru;
using zq::tax::TsdTable;

namespace {

// Records what was shown and answers every question with OK.
class RecordingDialogs : public zq::util::HeadlessUserDialogs {
public:
    void ShowMessage(zq::util::MessageKind, const QString& text, const QString&) override {
        messages << text;
    }
    zq::util::DialogAnswer Ask(const zq::util::DialogQuestion&) override {
        return zq::util::DialogAnswer::Yes;
    }
    QStringList messages;
};

QVariantMap f(std::initializer_list<std::pair<const char*, const char*>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list)
        m.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    return m;
}

} // namespace

class TsdXmlTest : public TsdTest {
protected:
    // The report type and the month's journal of the XML cases.
    int seed(int year, int month) {
        const int type = addType(1, QStringLiteral("TSD alates 2015"));
        addL1(type, QStringLiteral("10"),
              f({{"FORMULA_STRING", "2510"},
                 {"SOTSMAKS_ALUNE_FORMULA", "2510"},
                 {"SOTSMAKS_FORMULA", "2530"},
                 {"TULUMAKS_FORMULA", "2520"},
                 {"KOGUM_PENS_FORMULA", "2540"},
                 {"TOOTUS_K_ISIK_ALUNE_FORMULA", "2510"},
                 {"TOOTUS_K_ISIK_FORMULA", "2550"},
                 {"TULUMAKS_ALUNE_FORMULA", "2510"},
                 {"MVT_FORMULA", "2560"}}));
        addL1(type, QStringLiteral("21"),
              f({{"FORMULA_STRING", "2570"},
                 {"SOTSMAKS_ALUNE_FORMULA", "2571"},
                 {"TAIENDAV_MVT_FORMULA", "2572"}}),
              3);
        // A pay type of the payroll declares its liability account 2511 under
        // income type 10 too, with social tax, income tax and insurance.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, TOOTASU_LIIGID_TSD_NIMI, "
                 "RIIGI_KOOD, TSD_ARU_VALJAMAKSE_LIIK) VALUES ('TSDPT10', 'Palk', 'EE', '10')"),
             QStringLiteral("INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI, "
                            "TOOTASU_LIIGID_TSD_KOOD, TTLS_VOLAKONTO) VALUES ('TSDPALK', 'Palk', 'TSDPT10', "
                            "'2511')"),
             QStringLiteral("INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD, TTL_TSD_ML_KONTO) "
                            "VALUES ('TSDPT10', '0005', '2530')"),
             QStringLiteral("INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD, TTL_TSD_ML_KONTO) "
                            "VALUES ('TSDPT10', '0001', '2520')"),
             QStringLiteral("INSERT INTO TTL_TSD_ML (TOOTASU_LIIGID_TSD_KOOD, ML_KOOD, TTL_TSD_ML_KONTO) "
                            "VALUES ('TSDPT10', '0003', '2550')")});
        addRow(type, 4000, QStringLiteral("5990"));
        addRow(type, 4020, QStringLiteral("2699")); // no rows: no element
        addRow(type, 5000, QStringLiteral("5990"), 1);
        addRow(type, 7010, QStringLiteral("2650"));
        addRow(type, 7250, QStringLiteral("2660"));
        addRow(type, 7260, QStringLiteral("2650"), 1);
        addRow(type, 7212, QStringLiteral("2660"));
        addRow(type, 13060, QStringLiteral("2650"));

        addPerson(901, 901, QStringLiteral("Mari"), QStringLiteral("Mänd"), QStringLiteral("48001010001"));
        addPerson(902, 902, QStringLiteral("Jaan"), QStringLiteral("Kask"), QStringLiteral("38001010002"),
                  QStringLiteral("0.5"), QStringLiteral("FI"));
        addPerson(903, 903, QStringLiteral("Ants"), QStringLiteral("Tamm"), QStringLiteral("38001010003"));
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2650', 1)"),
                     QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('2660', 1)")});
        const QDate d10(year, month, 10), d20(year, month, 20);
        addEntry(d10, {{"5990", 0, "1000"}, {"2510", 901, "0", "600"}, {"2511", 902, "0", "400"}});
        addEntry(d20, {{"2510", 901, "600"}, {"2511", 902, "400"}, {"1020", 0, "0", "1000"}});
        addEntry(d10, {{"5990", 0, "330"}, {"2530", 901, "0", "198"}, {"2530", 902, "0", "132"}});
        addEntry(d10, {{"5990", 0, "137.6"},
                       {"2520", 901, "0", "100"},
                       {"2540", 901, "0", "12"},
                       {"2550", 901, "0", "9.6"},
                       {"2550", 902, "0", "6.4"}});
        addEntry(d10, {{"2560", 901, "500"}, {"5990", 0, "0", "500"}});
        addEntry(d20,
                 {{"2570", 901, "50"}, {"2571", 901, "40"}, {"2572", 901, "30"}, {"1020", 0, "0", "120"}});
        addEntry(d20, {{"2510", 903, "0.004"}, {"1020", 0, "0", "0.004"}});
        addEntry(d10, {{"2650", 1, "250"}, {"1020", 0, "0", "250"}});
        addEntry(d20, {{"1020", 0, "100"}, {"2660", 1, "0", "100"}});
        // Never counted: an entry of origin 6 and an earlier version.
        addEntry(d10, {{"5990", 0, "999"}, {"1020", 0, "0", "999"}}, 6);
        addEntry(d10, {{"5990", 0, "888"}, {"1020", 0, "0", "888"}}, 1, QStringLiteral("EUR"), 1);
        return type;
    }
};

struct XmlCase {
    int year;
    int month;
    const char* golden;
    const char* fileName;
};

class TsdXmlYears : public TsdXmlTest, public ::testing::WithParamInterface<XmlCase> {};

// Each year's file: annex 1 grouped per person and income type (the pay
// type's account merged into type 10 without counting its base twice, the
// 0.004 person left out), annexes 4, 5 and 7 with their tables, INF1; the
// tables of 2017 write a missing amount as 0, those of 2018 leave it out;
// only from 2019 is there a table II.B.
TEST_P(TsdXmlYears, TheDeclarationOfTheMonthMatchesItsGoldenFile) {
    const XmlCase c = GetParam();
    RecordingDialogs messages;
    zq::util::UserDialogsScope scope(messages);
    auto m = module(seed(c.year, c.month), c.year, c.month);
    std::vector<TsdTable> reviewed;
    tsdDialogs.onReviewList = [&](const zq::tax::TsdReviewRequest& r) {
        reviewed.push_back(r.table);
        EXPECT_EQ(r.section, QStringLiteral("TSD_TABEL"));
        EXPECT_TRUE(r.caption.startsWith(
            QStringLiteral("TSD alates 2015: %1/%2").arg(c.month, 2, 10, QLatin1Char('0')).arg(c.year)))
            << r.caption.toStdString();
        return true;
    };
    ASSERT_TRUE(m->Arvuta()) << messages.messages.join(u'\n').toStdString();
    EXPECT_EQ(reviewed.front(), TsdTable::Lisa1);
    ASSERT_EQ(m->tamLisa1.size(), 4u) << "two types of Mari, one of Jaan, the empty row of Ants";

    QTemporaryDir dir;
    QString proposed;
    tsdDialogs.onSaveFileName = [&](const zq::tax::TsdSaveRequest& r) {
        proposed = r.proposedName;
        EXPECT_EQ(r.title, QStringLiteral("Aruande salvestamine"));
        EXPECT_EQ(r.filter, QStringLiteral("*.xml|*.xml|*.*|*.*"));
        EXPECT_EQ(r.folder, documents + QStringLiteral("/Tsd"));
        return dir.filePath(r.proposedName);
    };
    const QString written = m->SalvestaFaili(QString());
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(proposed, QString::fromLatin1(c.fileName));
    expectGolden(golden(QString::fromLatin1(c.golden)), readFile(written));
}

INSTANTIATE_TEST_SUITE_P(Years, TsdXmlYears,
                         ::testing::Values(XmlCase{2017, 3, "tsd_2017.xml", "TSD-DEMO-2017-03.xml"},
                                           XmlCase{2018, 11, "tsd_2018.xml", "TSD-DEMO-2018-11.xml"},
                                           XmlCase{2021, 3, "tsd_2021.xml", "TSD-DEMO-2021-03.xml"}));

// With every part ticked and nothing to declare, the parts stand empty.
TEST_F(TsdXmlTest, TickedPartsWithoutDataAreWrittenEmpty) {
    auto m = module(seed(2021, 3), 2021, 4);
    ASSERT_TRUE(m->Arvuta());
    tsdDialogs.onChooseParts = [](const QString& caption, const QStringList& items,
                                  std::vector<bool>& ticks) {
        EXPECT_EQ(caption, QStringLiteral("TSD alates 2015: 04/2021: salvesta faili"));
        EXPECT_EQ(items, (QStringList{QStringLiteral("Lisa 1"), QStringLiteral("INF1"),
                                      QStringLiteral("Lisa 4"), QStringLiteral("Lisa 5"),
                                      QStringLiteral("Lisa 6"), QStringLiteral("Lisa 7")}));
        EXPECT_EQ(ticks, std::vector<bool>(6, false));
        ticks.assign(6, true);
        return true;
    };
    ASSERT_TRUE(m->ValiLisad());
    expectGolden(golden(QStringLiteral("tsd_2021_tyhjad.xml")), QString::fromUtf8(m->xmlDokument()));
}

// A decimal comma in the user's locale changes no amount of the file.
TEST_F(TsdXmlTest, ADecimalCommaLocaleStillWritesPoints) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    auto m = module(seed(2021, 3), 2021, 3);
    const bool ok = m->Arvuta() && m->ValiLisad();
    const QString xml = QString::fromUtf8(m->xmlDokument());
    QLocale::setDefault(saved);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(xml.contains(QStringLiteral("<c1130_Tk>9.6</c1130_Tk>"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral(",6<"))) << xml.toStdString();
}

// A file that cannot be written raises the write error and leaves nothing
// under the name; no service use is registered.
TEST_F(TsdXmlTest, AFailedWriteLeavesNoFile) {
    auto m = module(seed(2021, 3), 2021, 3);
    ASSERT_TRUE(m->Arvuta());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("puudub/TSD-DEMO-2021-03.xml"));
    EXPECT_THROW(m->SalvestaFaili(target), zq::util::EZQError);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Nothing is written when the part choice or the save dialog is cancelled.
TEST_F(TsdXmlTest, CancellingThePartsOrTheNameWritesNothing) {
    RecordingDialogs answers;
    zq::util::UserDialogsScope scope(answers);
    auto m = module(seed(2021, 3), 2021, 3);
    ASSERT_TRUE(m->Arvuta());
    tsdDialogs.onChooseParts = [](const QString&, const QStringList&, std::vector<bool>&) { return false; };
    EXPECT_TRUE(m->SalvestaFaili(QStringLiteral("/tmp/never-written.xml")).isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/never-written.xml")));
    tsdDialogs.onChooseParts = {};
    tsdDialogs.onSaveFileName = [](const zq::tax::TsdSaveRequest&) { return QString(); };
    EXPECT_TRUE(m->SalvestaFaili(QString()).isEmpty());
}

// The person look-up's failures are listed once, the other rows are still
// computed and the declaration cannot be saved.
TEST_F(TsdXmlTest, PersonLookUpFailuresAreListedAndStopTheDeclaration) {
    RecordingDialogs messages;
    zq::util::UserDialogsScope scope(messages);
    const int type = seed(2021, 3);
    addSubAccount(904, QStringLiteral("Seoseta"));
    addPerson(905, 905, QStringLiteral("Kood"), QStringLiteral("Puudub"), QString());
    addEntry(QDate(2021, 3, 20), {{"2510", 904, "10"}, {"2510", 905, "20"}, {"1020", 0, "0", "30"}});
    auto m = module(type, 2021, 3);
    EXPECT_FALSE(m->Arvuta());
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0],
              QStringLiteral("TEKKISID VEAD:\n* Allkonto nr '904' ei ole isikukaardiga seotud\n"
                             "* Isikul 'Kood Puudub' puudub isikukood (isiku id=905, allkonto nr=905)"));
    EXPECT_EQ(m->tamLisa1.size(), 6u);
}

// A report type that is not there ends the computation with its message.
TEST_F(TsdXmlTest, AMissingReportTypeIsReported) {
    RecordingDialogs messages;
    zq::util::UserDialogsScope scope(messages);
    auto m = module(4711, 2021, 3);
    EXPECT_FALSE(m->Arvuta());
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("VIGA: ei leia aruande kirjeldust")});
}

// The demo company's declaration of November 2026 comes from its payroll
// entries: the one card's wages with its taxes and the tax-free income of
// her application (the payroll tests check that these entries are what the
// demo's payroll gives). The labour costs of account 5200 are no fringe
// benefit: annex 4 declares nothing.
TEST_F(TsdTest, TheDemoMonthIsDeclaredFromThePayrollEntries) {
    auto m = module(1, 2026, 11);
    ASSERT_TRUE(m->Arvuta());
    ASSERT_EQ(m->tamLisa1.size(), 1u);
    const zq::tax::TsdLisa1Rida& mari = m->tamLisa1[0];
    EXPECT_EQ(mari.Nimi, QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(mari.Kood, QStringLiteral("48501010003"));
    EXPECT_EQ(mari.Summa, zq::Decimal(1850, 0));
    EXPECT_EQ(mari.Smvm, zq::Decimal(1850, 0));
    EXPECT_EQ(mari.Sm, zq::Decimal(61050, 2));
    EXPECT_EQ(mari.Tm, zq::Decimal(23835, 2));
    EXPECT_EQ(mari.Kp, zq::Decimal(37, 0));
    EXPECT_EQ(mari.Tk, zq::Decimal(296, 1));
    EXPECT_EQ(mari.Ttk, zq::Decimal(148, 1));
    EXPECT_EQ(m->lisaVaartused.at(1200), zq::Decimal(1850, 0));
    EXPECT_EQ(m->lisaVaartused.at(1250), zq::Decimal(23835, 2));
    // 22 % of 1850 - 29.60 - 37.00 - 700 = 1083.40 is the 238.35 withheld.
    EXPECT_EQ(mari.MvtSumma, zq::Decimal(700, 0));
    EXPECT_EQ(mari.TuliKood, QStringLiteral("610"));
    EXPECT_FALSE(mari.KuumSuur) << "1850 is above the monthly base";
    for (int kood = 4000; kood <= 4181; ++kood)
        EXPECT_FALSE(m->lisaVaartused.contains(kood)) << kood;
    ASSERT_TRUE(m->ValiLisad());
    EXPECT_FALSE(m->lisad.lisa4);
    const QString xml = QString::fromUtf8(m->xmlDokument());
    EXPECT_FALSE(xml.contains(QStringLiteral("tsd_L4_0"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<c1150_TuliKood>610</c1150_TuliKood>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<c1160_Summa>700</c1160_Summa>"))) << xml.toStdString();
}

// The demo's declaration reads the raise of a person's social-tax base to
// the monthly minimum from the person's sub-account of 2299: a pay of 600
// raised to 886 declares 286 in its own element, and the file stays the
// tax board's form.
TEST_F(TsdTest, TheDemoDeclaresTheRaiseToTheMonthlyBase) {
    addEntry(QDate(2026, 11, 30), {{"2299", 1, "286"}, {"2290", 0, "0", "286"}});
    auto m = module(1, 2026, 11);
    ASSERT_TRUE(m->Arvuta());
    ASSERT_EQ(m->tamLisa1.size(), 1u);
    EXPECT_EQ(m->tamLisa1[0].KuumSuur, zq::Decimal(286, 0));
    ASSERT_TRUE(m->ValiLisad());
    const QByteArray xml = m->xmlDokument();
    EXPECT_TRUE(QString::fromUtf8(xml).contains(QStringLiteral("<c1090_KuumSuur>286</c1090_KuumSuur>")));
    EXPECT_EQ(xsdErrors(QStringLiteral(ZQ_TSD_SCHEMA_DIR "/tsd_schema_01.01.2025_eng.xsd"), xml),
              QStringList())
        << xml.toStdString();
}

// Annex values sum the month's current rows of the formula's accounts: an
// entry without an origin counts, the currency corrections of origins 6 and
// 7, earlier versions and other months do not.
TEST_F(TsdTest, AnnexValuesCountOnlyTheMonthsCurrentRows) {
    const int type = addType(1);
    addRow(type, 4000, QStringLiteral("5990"));
    addRow(type, 4010, QStringLiteral("5990"), 1);
    const QDate d(2021, 3, 15);
    addEntry(d, {{"5990", 0, "100"}, {"1020", 0, "0", "100"}}, QVariant());
    addEntry(d, {{"5990", 0, "20"}, {"1020", 0, "0", "20"}}, 1);
    addEntry(d, {{"5990", 0, "0", "5"}, {"1020", 0, "5"}}, 3);
    addEntry(d, {{"5990", 0, "1"}, {"1020", 0, "0", "1"}}, 6);
    addEntry(d, {{"5990", 0, "2"}, {"1020", 0, "0", "2"}}, 7);
    addEntry(d, {{"5990", 0, "4"}, {"1020", 0, "0", "4"}}, 1, QStringLiteral("EUR"), 5);
    addEntry(QDate(2021, 4, 1), {{"5990", 0, "8"}, {"1020", 0, "0", "8"}});
    auto m = module(type, 2021, 3);
    ASSERT_TRUE(m->Arvuta());
    EXPECT_EQ(m->lisaVaartused.at(4000), zq::Decimal(115, 0)) << "debit minus credit";
    EXPECT_EQ(m->lisaVaartused.at(4010), zq::Decimal(120, 0)) << "the row's own kind: debit";
    EXPECT_FALSE(m->lisaVaartused.contains(4020)) << "no row R4020";
}

// The writer's rules on rows put in by hand: an annex value of 0.004 is
// written as 0 and a value of 0 not at all; the part-time rate only for the
// income types 10 to 13; a "?" exemption code is written as it stands; a
// person's rows share one person element while they stand together.
TEST_F(TsdTest, TheWriterFollowsItsElementRules) {
    zq::tax::TdmTsdAru m(zq());
    m.AruAasta = 2021;
    m.AruKuu = 11;
    m.lisaVaartused[4000] = zq::Decimal(4, 3);
    m.lisaVaartused[4010] = zq::Decimal(0, 2);
    zq::tax::TsdLisa1Rida a;
    a.Kood = QStringLiteral("1");
    a.ValiKood = QStringLiteral("12");
    a.OtMaar = zq::Decimal(20, 0);
    a.Summa = zq::Decimal(10, 0);
    zq::tax::TsdLisa1Rida b = a;
    b.ValiKood = QStringLiteral("14");
    b.MvtSumma2 = zq::Decimal(5, 0);
    b.TuliKood2 = QStringLiteral("?");
    zq::tax::TsdLisa1Rida c = a;
    c.Kood = QStringLiteral("2");
    m.tamLisa1 = {a, b, c, a};
    m.lisad.lisa1 = true;
    m.lisad.lisa4 = true;
    const QString xml = QString::fromUtf8(m.xmlDokument());
    EXPECT_TRUE(xml.contains(QStringLiteral("<c4000_ElKulu>0</c4000_ElKulu>"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("c4010_KiKulu")));
    EXPECT_EQ(xml.count(QStringLiteral("<c1040_OtMaar>20</c1040_OtMaar>")), 3) << "not for type 14";
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<tsd_L1_A_Mvt>\n                <c1150_TuliKood>?</c1150_TuliKood>\n"
                                    "                <c1160_Summa>5</c1160_Summa>")))
        << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<tsd_L1_A_Isik>")), 3) << "1, 2 and 1 again";
    EXPECT_TRUE(xml.contains(QStringLiteral("<c109_Kuu>11</c109_Kuu>")));
    EXPECT_EQ(m.pakutudNimi(QStringLiteral("xml")), QStringLiteral("TSD-DEMO-2021-11.xml"));
}

// An income type whose report-type row and pay type name different kinds of
// additional exemption cannot tell its code: "?".
TEST_F(TsdTest, TwoAdditionalExemptionKindsOfOneIncomeTypeGiveNoCode) {
    const int type = addType(1);
    addL1(type, QStringLiteral("22"),
          {{QStringLiteral("FORMULA_STRING"), QStringLiteral("2570")},
           {QStringLiteral("TAIENDAV_MVT_FORMULA"), QStringLiteral("2572")}},
          3);
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TOOTASU_LIIGID_TSD (TOOTASU_LIIGID_TSD_KOOD, "
                                "TOOTASU_LIIGID_TSD_NIMI, RIIGI_KOOD, TSD_ARU_VALJAMAKSE_LIIK, "
                                "TAIENDAV_TMV_MIN_LIIK) VALUES ('TSDPT22', 'Hüvitis', 'EE', '22', 1)")});
    addPerson(901, 901, QStringLiteral("Mari"), QStringLiteral("Mänd"), QStringLiteral("48001010001"));
    addEntry(QDate(2021, 3, 5), {{"2570", 901, "50"}, {"2572", 901, "30"}, {"1020", 0, "0", "80"}});
    auto m = module(type, 2021, 3);
    ASSERT_TRUE(m->Arvuta());
    ASSERT_EQ(m->tamLisa1.size(), 1u);
    EXPECT_EQ(m->tamLisa1[0].MvtSumma2, zq::Decimal(30, 0));
    EXPECT_EQ(m->tamLisa1[0].TuliKood2, QStringLiteral("?"));
    EXPECT_EQ(m->tamLisa1[0].Summa, zq::Decimal(50, 0));
}

// A declaration row's detail row may name an income type; the annex steps
// still take each code's own amount, also when the other rows of the same
// statement name none.
TEST_F(TsdTest, ADetailRowWithAnIncomeTypeKeepsTheAnnexAmounts) {
    const int type = addType(1);
    addDet(addRow(type, 4000, QStringLiteral("5990")), QString(), QVariant(), QStringLiteral("10"));
    addRow(type, 4010, QStringLiteral("5990"), 1);
    addDet(addRow(type, 6000, QStringLiteral("5990")), QString(), 1, QStringLiteral("20"));
    addRow(type, 6010, QStringLiteral("5990"));
    const QDate d(2026, 3, 15);
    addEntry(d, {{"5990", 0, "120.5"}, {"1020", 0, "0", "120.5"}});
    addEntry(d, {{"5990", 0, "0", "20"}, {"1020", 0, "20"}});
    auto m = module(type, 2026, 3);
    ASSERT_TRUE(m->Arvuta());
    EXPECT_EQ(m->lisaVaartused.at(4000), zq::Decimal(1005, 1)) << "debit minus credit";
    EXPECT_EQ(m->lisaVaartused.at(4010), zq::Decimal(1205, 1)) << "debit";
    EXPECT_EQ(m->lisaVaartused.at(6000), zq::Decimal(1205, 1)) << "the detail row's debit";
    EXPECT_EQ(m->lisaVaartused.at(6010), zq::Decimal(1205, 1)) << "the code's default: debit";
}

struct SchemaCase {
    const char* what;
    bool demo; // the demo company's own report type and journal
    int year;
    int month;
    friend void PrintTo(const SchemaCase& c, std::ostream* os) { *os << c.what; }
};

class TsdSchemaTest : public TsdXmlTest, public ::testing::WithParamInterface<SchemaCase> {
protected:
    static QString schemaPath() { return QStringLiteral(ZQ_TSD_SCHEMA_DIR "/tsd_schema_01.01.2025_eng.xsd"); }
};

// The files of periods from 2025 are the tax board's form of 2025: the demo
// company's November 2026, and a month with every annex the computation
// fills (annex 1 with a part-time rate and a certificate country, annexes
// 4, 5 and 6, annex 7 with table I and the tables II and II.B, INF1).
TEST_P(TsdSchemaTest, TheFileValidatesAgainstTheFormOfItsPeriod) {
    const SchemaCase c = GetParam();
    RecordingDialogs messages;
    zq::util::UserDialogsScope scope(messages);
    int type = 1;
    if (!c.demo) {
        type = seed(c.year, c.month);
        addRow(type, 6000, QStringLiteral("5990"));
        addRow(type, 7301, QStringLiteral("2650"));
    }
    auto m = module(type, c.year, c.month);
    ASSERT_TRUE(m->Arvuta()) << messages.messages.join(u'\n').toStdString();
    ASSERT_TRUE(m->ValiLisad());
    const QByteArray xml = m->xmlDokument();
    EXPECT_EQ(xsdErrors(schemaPath(), xml), QStringList()) << xml.toStdString();
    const QString text = QString::fromUtf8(xml);
    if (!c.demo) {
        for (const char* part : {"tsd_L1_0", "tsd_L4_0", "tsd_L5_0", "tsd_L6_0", "tsd_L7_2List",
                                 "tsd_L7_2BList", "tsd_Inf1_0", "<c7301_MvMmDivAlgus>250<"})
            EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
        EXPECT_FALSE(text.contains(QStringLiteral("c1040_OtMaar"))) << "no part-time rate in the form";
        EXPECT_FALSE(text.contains(QStringLiteral("c7010_VmMaksust"))) << "no field 7010 in the form";
    }
}

// The form requires the exemption's code in every exemption element: a row
// whose additional exemption has no known kind ("?") still gives a file the
// tax board's schema accepts.
TEST_F(TsdSchemaTest, AnExemptionOfUnknownKindKeepsItsCodeElement) {
    zq::tax::TdmTsdAru m(zq());
    m.AruAasta = 2026;
    m.AruKuu = 11;
    zq::tax::TsdLisa1Rida r;
    r.Kood = QStringLiteral("48001010001");
    r.Nimi = QStringLiteral("Mari Mänd");
    r.ValiKood = QStringLiteral("22");
    r.Summa = zq::Decimal(50, 0);
    r.MvtSumma2 = zq::Decimal(30, 0);
    r.TuliKood2 = QStringLiteral("?");
    m.tamLisa1 = {r};
    m.lisad.lisa1 = true;
    const QByteArray xml = m.xmlDokument();
    EXPECT_EQ(xsdErrors(schemaPath(), xml), QStringList()) << xml.toStdString();
    EXPECT_TRUE(QString::fromUtf8(xml).contains(QStringLiteral("<c1150_TuliKood>?</c1150_TuliKood>")));
}

INSTANTIATE_TEST_SUITE_P(Periods, TsdSchemaTest,
                         ::testing::Values(SchemaCase{"demo", true, 2026, 11},
                                           SchemaCase{"everyAnnex2026", false, 2026, 11},
                                           SchemaCase{"everyAnnex2025", false, 2025, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.what); });
