// The VAT return with its annex computed from journal entries of the demo
// company and written as the tax board's file, compared with golden files.
#include "core/db/query.h"
#include "core/util/error.h"
#include "tests/finance/tax/kmd_fixture.h"
#include "tests/finance/tax/kmd_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

namespace zq::test {
namespace {

using zq::tax::KmdJatkamine;
using zq::util::DialogAnswer;

// Compares with the golden file; with ZQ_KMD_GOLDEN_OUT set the actual text
// is also written there, to review a changed layout.
void expectGolden(const QByteArray& actual, const QString& name) {
    const QByteArray out = qgetenv("ZQ_KMD_GOLDEN_OUT");
    if (!out.isEmpty()) {
        QFile f(QString::fromUtf8(out) + u'/' + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(actual);
    }
    EXPECT_EQ(QString::fromUtf8(actual).toStdString(), QString::fromUtf8(KmdTest::golden(name)).toStdString())
        << name.toStdString();
}

class KmdInf : public KmdTest {
protected:
    // Four partners and a month of sales and purchases covering the special
    // cases of the annex.
    void monthOfInvoices() {
        addPartner(901, QStringLiteral("Alfa OÜ"), QStringLiteral("10000001"));
        addPartner(903, QStringLiteral("Beeta AS"), QStringLiteral("10000003"));
        addPartner(905, QStringLiteral("Jaan Tamm"), QStringLiteral("38001010000"), 1);
        addPartner(907, QStringLiteral("Gamma FIE"), QStringLiteral("10000007"), 2);
        const QDate d(2026, 11, 10);
        addSale(1, 901, QStringLiteral("A-1"), QStringLiteral("1000"), QStringLiteral("200"));
        // At 20 % with a row at 0 % as well: comment 03.
        addEntry(2, d, QStringLiteral("A-2"),
                 {{QStringLiteral("1710"), QStringLiteral("700"), {}, {}, {}, 901},
                  {QStringLiteral("3110"), {}, QStringLiteral("500"), QStringLiteral("20-ee")},
                  {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("0-ee")},
                  {QStringLiteral("2410"), {}, QStringLiteral("100")}});
        addSale(3, 903, QStringLiteral("K-1"), QStringLiteral("-300"), QStringLiteral("-60"));
        // A special sales account: only its rows count, comment 02.
        addEntry(4, d, QStringLiteral("B-2"),
                 {{QStringLiteral("1710"), QStringLiteral("1300"), {}, {}, {}, 903},
                  {QStringLiteral("3811"), {}, QStringLiteral("1000"), QStringLiteral("20-ee")},
                  {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("9-ee")},
                  {QStringLiteral("2410"), {}, QStringLiteral("200")}});
        addSale(5, 905, QStringLiteral("F-1"), QStringLiteral("200"), QStringLiteral("40"));
        addSale(6, 907, QStringLiteral("G-1"), QStringLiteral("100.5"), QStringLiteral("9.05"),
                QStringLiteral("9-ee"));
        // A foreign rate and a zero rate alone give no sales line.
        addSale(7, 901, QStringLiteral("A-3"), QStringLiteral("100"), QStringLiteral("21"),
                QStringLiteral("21-lv"));
        addSale(8, 903, QStringLiteral("B-3"), QStringLiteral("100"), QStringLiteral("0"),
                QStringLiteral("0-ee"));
        addEntry(11, d, QStringLiteral("O-1"),
                 {{QStringLiteral("5000"), QStringLiteral("1000")},
                  {QStringLiteral("21161"), QStringLiteral("200"), {}, QStringLiteral("20-ee")},
                  {QStringLiteral("221"), {}, QStringLiteral("1200"), {}, {}, 901}});
        // Input VAT on 21166 and a domestic row on 5041: comment 11.
        addEntry(12, d, QStringLiteral("O-2"),
                 {{QStringLiteral("5041"), QStringLiteral("500"), {}, {}, QStringLiteral("EE")},
                  {QStringLiteral("21166"), QStringLiteral("100"), {}, QStringLiteral("20-ee")},
                  {QStringLiteral("221"), {}, QStringLiteral("600"), {}, {}, 903}});
        // Only the domestic row on 5041: comment 12.
        addEntry(13, d, QStringLiteral("O-3"),
                 {{QStringLiteral("5041"), QStringLiteral("100"), {}, {}, QStringLiteral("EE")},
                  {QStringLiteral("21161"), QStringLiteral("20"), {}, QStringLiteral("20-ee")},
                  {QStringLiteral("221"), {}, QStringLiteral("120"), {}, {}, 907}});
        // A purchase credit note.
        addEntry(14, d, QStringLiteral("OK-1"),
                 {{QStringLiteral("221"), QStringLiteral("240"), {}, {}, {}, 901},
                  {QStringLiteral("5000"), {}, QStringLiteral("200")},
                  {QStringLiteral("21161"), {}, QStringLiteral("40"), QStringLiteral("20-ee")}});
        addEntry(15, d, QStringLiteral("O-4"),
                 {{QStringLiteral("5000"), QStringLiteral("100")},
                  {QStringLiteral("21162"), QStringLiteral("9"), {}, QStringLiteral("9-ee")},
                  {QStringLiteral("221"), {}, QStringLiteral("109"), {}, {}, 903}});
        // Another month and a cancelled version stay out.
        addSale(16, 901, QStringLiteral("A-9"), QStringLiteral("5000"), QStringLiteral("1000"));
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE KANDE_HEAD SET KANDE_KUUP = '2026-12-01' WHERE HEAD_ID = 16")});
    }

    const zq::tax::KmdPartnerRida* partner(int id) const {
        for (const auto& r : kmd->quAruanne)
            if (r.PART_ID == id)
                return &r;
        return nullptr;
    }
};

TEST_F(KmdInf, SalesAndPurchaseLinesFollowTheirAccountsRatesAndSpecialRows) {
    monthOfInvoices();
    compute();
    ASSERT_EQ(kmd->quMyygid.size(), 6u); // 1-6: the foreign-rate and zero-rate entries are no lines
    const auto& a2 = kmd->quMyygid[1];
    EXPECT_EQ(a2.DOK_TEG_NR, QStringLiteral("A-2"));
    EXPECT_EQ(a2.ARVED_SUM, zq::Decimal::fromInt(600));
    EXPECT_EQ(atRate(a2.maarad, "20"), zq::Decimal::fromInt(500));
    EXPECT_EQ(a2.ERISUS_3, 1);
    EXPECT_EQ(a2.PART_ID, 901);
    const auto& b2 = kmd->quMyygid[3];
    EXPECT_EQ(b2.DOK_TEG_NR, QStringLiteral("B-2"));
    EXPECT_EQ(b2.ARVED_SUM, zq::Decimal::fromInt(1000)); // the 9 % row outside 3811 does not count
    EXPECT_TRUE(atRate(b2.maarad, "20").isZero());
    EXPECT_EQ(specialAtRate(b2, "20"), 1);
    EXPECT_EQ(kmd->quMyygid[2].KREEDIT_SUM, zq::Decimal::fromInt(-300));

    ASSERT_EQ(kmd->quOstud.size(), 5u);
    EXPECT_EQ(kmd->quOstud[1].ERISUS_1, 1);
    EXPECT_EQ(kmd->quOstud[1].ERISUS_2, 1);
    EXPECT_EQ(kmd->quOstud[3].KREEDIT_KOKKU_KMGA, zq::Decimal::fromInt(-240));
    EXPECT_EQ(atRate(kmd->quOstud[3].maarad, "20", true), zq::Decimal::fromInt(-40));

    // The natural person is in the summary with its sums, but no annex partner.
    const auto* tamm = partner(905);
    ASSERT_NE(tamm, nullptr);
    EXPECT_EQ(tamm->MARVED_SUM, zq::Decimal::fromInt(200));
    EXPECT_FALSE(tamm->IsAnnexPartner());
    EXPECT_EQ(zq::tax::kmdIsikuTyypText(tamm->ISIKU_TYYP), QStringLiteral("Füüsiline isik"));
    const auto* alfa = partner(901);
    ASSERT_NE(alfa, nullptr);
    EXPECT_EQ(alfa->MARVED_SUM, zq::Decimal::fromInt(1600));
    EXPECT_EQ(alfa->OARVED_KOKKU_KMGA, zq::Decimal::fromInt(1200));
    EXPECT_EQ(alfa->OKREEDIT_KOKKU_KMGA, zq::Decimal::fromInt(-240));
    EXPECT_EQ(alfa->PART_NIMI, QStringLiteral("Alfa OÜ"));
}

// The golden November's zero-rated lines hold the demo's sales to Latvia:
// 1850 + 640 + 2400 of the journal and the warehouse's 135 for 30 boxes of
// nails at 4.50, 5025 in all, of them goods 1850 + 2400 + 135 = 4385.
TEST_F(KmdInf, FileWithAllPartsMatchesTheGoldenFile) {
    monthOfInvoices();
    compute();
    expectGolden(save(QStringLiteral("kmd.xml")), QStringLiteral("kmd_2026_11.xml"));
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

TEST_F(KmdInf, DecimalCommaLocaleStillWritesFullStops) {
    monthOfInvoices();
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    compute();
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    const QByteArray bytes = save(QStringLiteral("kmd.xml"));
    kmd->tamPohiOsa.push_back({QStringLiteral("9%"), 12.25, QStringLiteral("transactions9")});
    const QString body = QString::fromUtf8(kmd->xmlDokument(true, true, true, false, false));
    QLocale::setDefault(saved);
    expectGolden(bytes, QStringLiteral("kmd_2026_11.xml"));
    EXPECT_TRUE(body.contains(QStringLiteral("<transactions9>12.25</transactions9>"))) << body.toStdString();
}

TEST_F(KmdInf, ThresholdKeepsPartnersFromOneThousand) {
    addPartner(911, QStringLiteral("Alla piiri OÜ"), QStringLiteral("20000011"));
    addPartner(913, QStringLiteral("Piiril OÜ"), QStringLiteral("20000013"));
    addPartner(915, QStringLiteral("Kreedit OÜ"), QStringLiteral("20000015"));
    addPartner(917, QStringLiteral("Tarnija OÜ"), QStringLiteral("20000017"));
    addSale(21, 911, QStringLiteral("P-1"), QStringLiteral("999.99"), QStringLiteral("200"));
    addSale(22, 913, QStringLiteral("P-2"), QStringLiteral("1000.00"), QStringLiteral("200"));
    addSale(23, 915, QStringLiteral("P-3"), QStringLiteral("-1000"), QStringLiteral("-200"));
    // 1200 with 200 VAT is 1000 without VAT: it reaches the threshold.
    addEntry(24, QDate(2026, 11, 3), QStringLiteral("T-1"),
             {{QStringLiteral("5000"), QStringLiteral("1000")},
              {QStringLiteral("21161"), QStringLiteral("200"), {}, QStringLiteral("20-ee")},
              {QStringLiteral("221"), {}, QStringLiteral("1200"), {}, {}, 917}});
    addEntry(25, QDate(2026, 11, 4), QStringLiteral("T-2"),
             {{QStringLiteral("5000"), QStringLiteral("999.99")},
              {QStringLiteral("21161"), QStringLiteral("200"), {}, QStringLiteral("20-ee")},
              {QStringLiteral("221"), {}, QStringLiteral("1199.99"), {}, {}, 911}});
    kmd->InfPiirSees = true;
    compute();
    EXPECT_EQ(partner(911), nullptr);
    ASSERT_NE(partner(913), nullptr);
    ASSERT_NE(partner(915), nullptr);
    ASSERT_NE(partner(917), nullptr);
    EXPECT_TRUE(partner(917)->MARVED_SUM.isZero());
    expectGolden(save(QStringLiteral("kmd.xml"), false, true, true), QStringLiteral("kmd_piir.xml"));

    kmd->InfPiirSees = false;
    compute();
    ASSERT_NE(partner(911), nullptr);
    EXPECT_EQ(partner(911)->MARVED_SUM, zq::Decimal::fromString(QStringLiteral("999.99")));
    EXPECT_EQ(partner(911)->OARVED_KOKKU_KMGA, zq::Decimal::fromString(QStringLiteral("1199.99")));
}

TEST_F(KmdInf, MainPartComesFromTheDemoDescriptionAndAloneProposesD) {
    compute();
    // The form from 07.2025: a row per rate line, each read from the
    // company's turnover at the rate, and a row per other line the demo's
    // entries reach (the intra-community supply, its goods, the export and
    // the input VAT).
    ASSERT_EQ(kmd->AruTyyp, 4);
    ASSERT_EQ(kmd->tamPohiOsa.size(), 11u);
    EXPECT_EQ(kmd->tamPohiOsa[0].ROW_SYMBOL, QStringLiteral("transactions24"));
    ASSERT_TRUE(kmd->tamPohiOsa[0].SUMMA.has_value()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_GT(*kmd->tamPohiOsa[0].SUMMA, 0.0);
    EXPECT_EQ(host->running(), nullptr); // the value cache ended with the main part

    zq::tax::KmdSaveRequest asked;
    kmdDialogs.onChooseParts = [](const QString& caption, const QStringList& items,
                                  std::vector<bool>& ticks) {
        EXPECT_EQ(caption, QStringLiteral("Käibedeklaratsioon 11/2026: salvesta faili"));
        EXPECT_EQ(items, (QStringList{QStringLiteral("Põhiosa"), QStringLiteral("INF A (müügid)"),
                                      QStringLiteral("INF B (ostud)")}));
        EXPECT_EQ(ticks, (std::vector<bool>{true, true, true}));
        ticks = {true, false, false};
        return true;
    };
    kmdDialogs.onSaveFileName = [&asked](const zq::tax::KmdSaveRequest& r) -> QString {
        asked = r;
        return r.folder + u'/' + r.proposedName;
    };
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovite selle luua?"));
    ASSERT_TRUE(kmd->SalvestaFaili(QString(), true, true, true))
        << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(asked.title, QStringLiteral("Aruande salvestamine"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("xml"));
    EXPECT_EQ(asked.filter, QStringLiteral("*.xml|*.xml|*.*|*.*"));
    EXPECT_EQ(asked.proposedName, QStringLiteral("KMD-DEMO-2026-11_D.xml"));
    EXPECT_EQ(QFileInfo(asked.folder).fileName(), QStringLiteral("KMD"));
    QFile f(kmd->failiNimi());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    expectGolden(f.readAll(), QStringLiteral("kmd_demo_2026_11_D.xml"));
}

TEST_F(KmdInf, ProposedNamesFollowTheTickedParts) {
    kmd->AruAasta = 2021;
    kmd->AruKuu = 3;
    EXPECT_EQ(kmd->pakutudNimi(true, true, true), QStringLiteral("KMD-DEMO-2021-03_D_A_B.xml"));
    EXPECT_EQ(kmd->pakutudNimi(false, true, false), QStringLiteral("KMD-DEMO-2021-03_A.xml"));
    EXPECT_EQ(kmd->pakutudNimi(false, false, true), QStringLiteral("KMD-DEMO-2021-03_B.xml"));
}

TEST_F(KmdInf, MonthWithoutSalesWritesOnlyTheFlags) {
    compute(2030, 1);
    EXPECT_TRUE(kmd->quAruanne.empty());
    EXPECT_FALSE(kmd->myygidOlemas());
    expectGolden(save(QStringLiteral("kmd.xml")), QStringLiteral("kmd_myygita.xml"));
}

TEST_F(KmdInf, BodyValuesAreWrittenByExactSymbolWithoutZerosOrEmptyValues) {
    compute(2030, 1);
    kmd->tamPohiOsa = {{QStringLiteral("Autod"), 2.0, QStringLiteral("numberOfCars")},
                       {QStringLiteral("Autode KM"), 0.0, QStringLiteral("carsVat")},
                       {QStringLiteral("9%"), std::nullopt, QStringLiteral("transactions9")},
                       {QStringLiteral("Muu"), 5.0, QStringLiteral("tundmatu")},
                       {QStringLiteral("Suurtäht"), 7.0, QStringLiteral("Transactions20")},
                       {QStringLiteral("20%"), 1234.5, QStringLiteral("transactions20")},
                       {QStringLiteral("Sisend"), 100.0, QStringLiteral("inputVatTotal")}};
    const QString xml = QString::fromUtf8(kmd->xmlDokument(true, false, false, true, true));
    EXPECT_TRUE(xml.contains(QStringLiteral("<numberOfCars>2</numberOfCars>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<transactions20>1234.5</transactions20>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<inputVatTotal>100</inputVatTotal>")));
    for (const char* absent :
         {"carsVat", "transactions9", "tundmatu", "Transactions20", "salesAnnex", "purchasesAnnex"})
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
    EXPECT_LT(xml.indexOf(QStringLiteral("transactions20")), xml.indexOf(QStringLiteral("inputVatTotal")));
    EXPECT_LT(xml.indexOf(QStringLiteral("inputVatTotal")), xml.indexOf(QStringLiteral("numberOfCars")));
}

TEST_F(KmdInf, FailedWriteLeavesNoFile) {
    monthOfInvoices();
    compute();
    const QString path = folder.file(QStringLiteral("puudub/kmd.xml"));
    EXPECT_THROW(kmd->SalvestaFaili(path, true, true, true), zq::util::EZQError);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("puudub"))).entryList(QDir::Files).isEmpty());
    // An existing file is replaced only by a complete one: a write that
    // fails leaves it as it was.
    const QString existing = folder.file(QStringLiteral("olemas.xml"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vana");
    }
    QDir().mkpath(existing + QStringLiteral(".d"));
    EXPECT_THROW(kmd->SalvestaFaili(existing + QStringLiteral(".d"), true, true, true), zq::util::EZQError);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vana"));
}

TEST_F(KmdInf, NothingTickedOrCancelledWritesNothing) {
    monthOfInvoices();
    compute();
    kmdDialogs.onChooseParts = [](const QString&, const QStringList&, std::vector<bool>& ticks) {
        ticks = {false, false, false};
        return true;
    };
    const QString path = folder.file(QStringLiteral("kmd.xml"));
    EXPECT_FALSE(kmd->SalvestaFaili(path, true, true, true));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tühja aruannet ei saa salvestada")});
    kmdDialogs.onChooseParts = [](const QString&, const QStringList&, std::vector<bool>&) { return false; };
    EXPECT_FALSE(kmd->SalvestaFaili(path, true, true, true));
    kmdDialogs.onChooseParts = {};
    kmdDialogs.onSaveFileName = [](const zq::tax::KmdSaveRequest&) { return QString(); };
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovite selle luua?"));
    EXPECT_FALSE(kmd->SalvestaFaili(QString(), true, true, true));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

// The partner check: which partners stop the save, which are asked about
// and what the answers do.
struct CheckCase {
    const char* name;
    QString regnr1, regnr2;
    int tyyp1 = 0;
    std::vector<KmdJatkamine> answers;
    bool ok = false;
    int asked = 0;
    QString message;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class KmdPartnerCheck : public KmdInf, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(KmdPartnerCheck, AsksAndStopsAsTheRulesSay) {
    const CheckCase& c = GetParam();
    addPartner(931, QStringLiteral("Esimene OÜ"), c.regnr1, c.tyyp1);
    addPartner(933, QStringLiteral("Teine OÜ"), c.regnr2);
    addSale(31, 931, QStringLiteral("E-1"), QStringLiteral("100"), QStringLiteral("20"));
    addSale(32, 933, QStringLiteral("T-1"), QStringLiteral("100"), QStringLiteral("20"));
    compute();
    int asked = 0;
    kmdDialogs.onAskSkipPartner = [&](const QString& text) {
        EXPECT_TRUE(
            text.contains(QStringLiteral("Partneril puudub reg.nr! Jätame partneri vahele ja jätkame?")));
        return asked < static_cast<int>(c.answers.size()) ? c.answers[static_cast<size_t>(asked++)]
                                                          : KmdJatkamine::Ei;
    };
    const QString path = folder.file(QStringLiteral("kmd.xml"));
    if (c.ok) {
        ASSERT_TRUE(kmd->SalvestaFaili(path, false, false, true));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(f.readAll());
        // A partner without a registry code has no lines.
        EXPECT_EQ(xml.contains(QStringLiteral("E-1")),
                  !c.regnr1.trimmed().isEmpty() && c.regnr1.trimmed() != "0" && c.tyyp1 != 1);
        EXPECT_EQ(xml.contains(QStringLiteral("T-1")),
                  !c.regnr2.trimmed().isEmpty() && c.regnr2.trimmed() != "0");
    } else {
        EXPECT_FALSE(kmd->SalvestaFaili(path, false, false, true));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(dialogs.Messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KmdPartnerCheck,
    ::testing::Values(
        CheckCase{"BothWithCodes", QStringLiteral("10"), QStringLiteral("11"), 0, {}, true, 0, {}},
        CheckCase{
            "ZeroCodeYes", QStringLiteral("0"), QStringLiteral("11"), 0, {KmdJatkamine::Jah}, true, 1, {}},
        CheckCase{
            "BlankCodeNo", QStringLiteral("  "), QStringLiteral("11"), 0, {KmdJatkamine::Ei}, false, 1, {}},
        CheckCase{"BothMissingYesEach",
                  {},
                  QStringLiteral("0"),
                  0,
                  {KmdJatkamine::Jah, KmdJatkamine::Jah},
                  true,
                  2,
                  {}},
        CheckCase{"YesToAllAsksOnce", {}, QStringLiteral(" "), 0, {KmdJatkamine::JahKoigile}, true, 1, {}},
        CheckCase{"NaturalPersonSkipped", {}, QStringLiteral("11"), 1, {}, true, 0, {}},
        CheckCase{"UndeterminedType",
                  QStringLiteral("10"),
                  QStringLiteral("11"),
                  -1,
                  {},
                  false,
                  0,
                  QStringLiteral("Partneri isikutüüp määramata")}),
    [](const ::testing::TestParamInfo<CheckCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(KmdInf, SalesWithoutPartnerOrNameStopTheCheck) {
    // A sale to nobody: no sub-account and no partner by the head's name.
    addEntry(41, QDate(2026, 11, 5), QStringLiteral("X-1"),
             {{QStringLiteral("1010"), QStringLiteral("120")},
              {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("20-ee")},
              {QStringLiteral("2410"), {}, QStringLiteral("20")}});
    compute();
    ASSERT_EQ(kmd->quAruanne.size(), 1u);
    EXPECT_FALSE(kmd->KontrolliPartnerid());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Partner puudub")});

    // A sub-account without partner and without name.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) VALUES ('1710', 951)"),
                 QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID = 41")});
    addEntry(42, QDate(2026, 11, 5), QStringLiteral("X-2"),
             {{QStringLiteral("1710"), QStringLiteral("120"), {}, {}, {}, 951},
              {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("20-ee")},
              {QStringLiteral("2410"), {}, QStringLiteral("20")}});
    compute();
    ASSERT_EQ(kmd->quAruanne.size(), 1u);
    EXPECT_EQ(kmd->quAruanne[0].ALLKONTO_NR, 951);
    EXPECT_FALSE(kmd->KontrolliPartnerid());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Partneril peab olema kas nimi või reg.nr"));

    // Found by the head's name when the entry has no sub-account.
    addPartner(953, QStringLiteral("Nimega OÜ"), QStringLiteral("30000053"));
    addEntry(43, QDate(2026, 11, 6), QStringLiteral("X-3"),
             {{QStringLiteral("1010"), QStringLiteral("120")},
              {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("20-ee")},
              {QStringLiteral("2410"), {}, QStringLiteral("20")}},
             QStringLiteral("NIMEGA OÜ"));
    compute();
    ASSERT_EQ(kmd->quMyygid.size(), 2u);
    EXPECT_EQ(kmd->quMyygid[1].PART_ID, 953);
}

// A line of the annex names its invoice: the check stops at a partner of the
// annex whose sale or purchase has no invoice number, before any file, and
// names the partner and the entry. Lines that stay out of the annex (of a
// natural person, of a partner skipped for its missing registry code) are
// not asked about.
TEST_F(KmdInf, ALineWithoutInvoiceNumberStopsTheCheck) {
    addPartner(961, QStringLiteral("Numbrita OÜ"), QStringLiteral("30000061"));
    addPartner(963, QStringLiteral("Mari Maasikas"), QStringLiteral("48001010000"), 1);
    addPartner(965, QStringLiteral("Koodita OÜ"), QString());
    const struct {
        const char* name;
        int partner;
        bool purchase;
        bool stops;
    } cases[] = {
        {"sale", 961, false, true},
        {"purchase", 961, true, true},
        {"natural person", 963, false, false},
        {"skipped partner", 965, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM KANDE_HEAD WHERE HEAD_ID IN (51, 52)")});
        // An invoice with its number, so that only the line without one is
        // reported.
        addSale(51, c.partner, QStringLiteral("N-1"), QStringLiteral("100"), QStringLiteral("20"));
        if (c.purchase)
            addEntry(52, QDate(2026, 11, 11), QString(),
                     {{QStringLiteral("5000"), QStringLiteral("100")},
                      {QStringLiteral("21161"), QStringLiteral("20"), {}, QStringLiteral("20-ee")},
                      {QStringLiteral("221"), {}, QStringLiteral("120"), {}, {}, c.partner}});
        else
            addEntry(52, QDate(2026, 11, 11), QString(),
                     {{QStringLiteral("1710"), QStringLiteral("120"), {}, {}, {}, c.partner},
                      {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("20-ee")},
                      {QStringLiteral("2410"), {}, QStringLiteral("20")}});
        compute();
        const qsizetype before = dialogs.Messages().size();
        kmdDialogs.onAskSkipPartner = [](const QString&) { return KmdJatkamine::Jah; };
        const QString path = folder.file(QStringLiteral("kmd_nr_%1.xml").arg(c.partner));
        EXPECT_EQ(kmd->SalvestaFaili(path, true, true, true), !c.stops);
        EXPECT_EQ(QFileInfo::exists(path), !c.stops);
        const QStringList shown = dialogs.Messages().mid(before);
        const QString expected = QStringLiteral("Partneri \"Numbrita OÜ\" kandel nr 52 puudub arve number: "
                                                "maksuamet ei võta ilma arve numbrita rida vastu");
        EXPECT_EQ(shown.contains(expected), c.stops) << shown.join(u'\n').toStdString();
        if (!c.stops) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(f.readAll().contains("<invoiceNumber></invoiceNumber>"));
        }
    }
}

// Buyers and suppliers are numbered apart, so the same sub-account number is
// one partner on a receivable account and another on a payable account of
// the suppliers' group: the partner is looked up in the group of the account
// the sub-account was posted on. In a group where the number is nobody's the
// line has no partner and stays out of the annex.
TEST_F(KmdInf, SubAccountFindsItsPartnerInTheGroupOfItsAccount) {
    QStringList sql;
    for (const char* konto : {"2211", "267"})
        sql << QStringLiteral(
                   "UPDATE OR INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                   "VALUES ('%1', 'Konto %1', 'PAS', 'LK', %2) MATCHING (KONTO_NR)")
                   .arg(QLatin1String(konto), QLatin1String(qstrcmp(konto, "2211") == 0 ? "2" : "3"));
    sql << QStringLiteral(
               "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, REGNR) VALUES (961, 1, 0, "
               "'Ostja OÜ', '30000061')")
        << QStringLiteral(
               "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, REGNR) VALUES (962, 1, 0, "
               "'Tarnija OÜ', '30000062')")
        << QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (961, 1, 77)")
        << QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (962, 2, 77)");
    for (const char* konto : {"1710", "221", "2211", "267"})
        sql << QStringLiteral(
                   "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('%1', 77, "
                   "'Number 77')")
                   .arg(QLatin1String(konto));
    execAsOwner(sysFirma, sql);

    const struct {
        bool sale;
        const char* konto;
        std::optional<int> partner;
        const char* regCode; // in the annex; nullptr: the line is not filed
    } cases[] = {
        {true, "1710", 961, "30000061"},       // receivable, buyers' group
        {false, "2211", 962, "30000062"},      // payable, suppliers' group
        {false, "221", 961, "30000061"},       // a payable account kept in the buyers' group
        {false, "267", std::nullopt, nullptr}, // the employees' group
    };
    int nr = 60;
    for (const auto& c : cases) {
        const QString konto = QLatin1String(c.konto);
        const QString arve = QStringLiteral("G-%1").arg(nr);
        if (c.sale)
            addEntry(nr, QDate(2026, 11, 12), arve,
                     {{konto, QStringLiteral("120"), {}, {}, {}, 77},
                      {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("20-ee")},
                      {QStringLiteral("2410"), {}, QStringLiteral("20")}});
        else
            addEntry(nr, QDate(2026, 11, 12), arve,
                     {{QStringLiteral("5000"), QStringLiteral("100")},
                      {QStringLiteral("21161"), QStringLiteral("20"), {}, QStringLiteral("20-ee")},
                      {konto, {}, QStringLiteral("120"), {}, {}, 77}});
        ++nr;
    }
    compute();
    ASSERT_EQ(kmd->quMyygid.size() + kmd->quOstud.size(), std::size(cases));
    kmdDialogs.onAskSkipPartner = [](const QString&) { return KmdJatkamine::Jah; };
    const QString xml = QString::fromUtf8(save(QStringLiteral("kmd_groups.xml"), false));
    nr = 60;
    for (const auto& c : cases) {
        const QString arve = QStringLiteral("G-%1").arg(nr++);
        std::optional<int> partner;
        for (const auto& r : kmd->quMyygid)
            if (r.DOK_TEG_NR == arve)
                partner = r.PART_ID;
        for (const auto& r : kmd->quOstud)
            if (r.DOK_TEG_NR == arve)
                partner = r.PART_ID;
        EXPECT_EQ(partner, c.partner) << c.konto;
        const QString line = QStringLiteral("<%1>%2</%1>")
                                 .arg(QLatin1String(c.sale ? "buyerRegCode" : "sellerRegCode"),
                                      QLatin1String(c.regCode ? c.regCode : ""));
        const int at = xml.indexOf(QStringLiteral("<invoiceNumber>") + arve + u'<');
        EXPECT_EQ(at >= 0, c.regCode != nullptr) << c.konto << "\n" << xml.toStdString();
        // The registry code is the line's own: after the line's start.
        if (c.regCode && at >= 0) {
            EXPECT_GT(xml.lastIndexOf(line, at), xml.lastIndexOf(QStringLiteral("Line>"), at))
                << c.konto << "\n"
                << xml.toStdString();
        }
    }
}

// The demo's own November 2026 as it ships, read on the accounts of its own
// chart: among its invoices a book sale to Pärnu Ehitus and a purchase from
// Kontoriabi at the reduced rate give both annex parts.
class KmdDemoMonth : public KmdTest {
protected:
    bool demoInvoicesAside() const override { return false; }
};

TEST_F(KmdDemoMonth, TheDemosNovemberFillsBothAnnexParts) {
    compute();
    const QString xml = QString::fromUtf8(save(QStringLiteral("kmd_demo.xml")));
    const auto element = [&xml](const char* name, const char* value) {
        return xml.contains(QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), QString::fromUtf8(value)));
    };
    EXPECT_TRUE(xml.contains(QStringLiteral("<salesAnnex>"))) << xml.toStdString();
    EXPECT_TRUE(element("buyerRegCode", "16320988"));
    EXPECT_TRUE(element("invoiceNumber", "1-MA-2026-110"));
    EXPECT_TRUE(element("invoiceSum", "1000"));
    EXPECT_TRUE(element("taxRate", "9"));
    EXPECT_TRUE(element("sumForRateInPeriod", "1000"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<purchasesAnnex>"))) << xml.toStdString();
    EXPECT_TRUE(element("sellerRegCode", "14603274"));
    EXPECT_TRUE(element("invoiceNumber", "KABI-2611"));
    EXPECT_TRUE(element("invoiceSumVat", "545"));
    EXPECT_TRUE(element("vatInPeriod", "45"));
    EXPECT_TRUE(element("noSales", "false"));
    EXPECT_TRUE(element("noPurchases", "false"));

    // With the threshold Pärnu Ehitus stays in the annex, while the
    // purchase from Kontoriabi, 500 without VAT, stays out.
    kmd->InfPiirSees = true;
    compute();
    const QString limited = QString::fromUtf8(save(QStringLiteral("kmd_demo_inf.xml")));
    EXPECT_TRUE(limited.contains(QStringLiteral("<buyerRegCode>16320988</buyerRegCode>")))
        << limited.toStdString();
    EXPECT_FALSE(limited.contains(QStringLiteral("KABI-2611"))) << limited.toStdString();
}

// Its sales of the month at 24 %, at 9 % and within the EU: each on the line
// of its rate in the form of the period, and the file is one the schema of
// that form accepts.
TEST_F(KmdDemoMonth, TheDemosNovemberDeclaresItsTurnoverOnTheLinesOfItsRates) {
    compute();
    const QByteArray bytes = save(QStringLiteral("kmd_demo_maarad.xml"));
    EXPECT_EQ(xsdErrors(kmdSchema("vatdeclaration_kmd6.xsd"), bytes).join(u'\n').toStdString(), "");
    EXPECT_EQ(kmdElements(bytes, QStringLiteral("vatDeclaration")).at(0).value(QStringLiteral("version")),
              QStringLiteral("KMD6"));
    const auto body = kmdElements(bytes, QStringLiteral("declarationBody"));
    ASSERT_EQ(body.size(), 1u) << bytes.toStdString();
    EXPECT_EQ(body[0].value(QStringLiteral("transactions24")), QStringLiteral("7150")) << bytes.toStdString();
    EXPECT_EQ(body[0].value(QStringLiteral("transactions9")), QStringLiteral("1000"));
    // 1850 + 640 + 2400 to Latvia in the journal, 135 of the warehouse's
    // invoice of nails.
    EXPECT_EQ(body[0].value(QStringLiteral("transactionsZeroVat")), QStringLiteral("5025"));
    for (const char* absent : {"transactions22", "transactions20", "transactions13", "transactions5"})
        EXPECT_FALSE(body[0].contains(QLatin1String(absent))) << absent;
}

// The EU lines take a sale by the kind of its VAT code, goods or services,
// on whatever account it is posted, and a sale at the plain zero-rate code
// where it is posted on the EU sales accounts, as the demo's November sales
// to Latvia are (5 025 in all, 4 385 of them goods, the warehouse's invoice of
// nails, 135, among them). Each case is posted in
// turn into the demo's November and the return computed anew; the expected
// lines are the demo's figures plus the cases so far.
TEST_F(KmdDemoMonth, EuLinesTakeTheRowsByTheirCodesKind) {
    struct Case {
        const char* what;
        const char* konto;
        const char* kood;
        const char* kredit;  // the revenue row, credit; a minus is a credit note
        int eu, goods, zero; // the case's part in lines 3.1, 3.1.1 and 3
    } const cases[] = {
        {"goods at the goods code on the book sales account", "4101", "0-EL-KAUP", "400", 400, 400, 400},
        {"a service at the services code on the goods account", "4010", "0-EL-TEEN", "300", 300, 0, 300},
        {"goods at the goods code on the services account", "4020", "0-EL-KAUP", "50", 50, 50, 50},
        {"a service at the services code on the revenue account", "4000", "0-EL-TEEN", "120", 120, 0, 120},
        {"the plain zero code on the triangular trade account", "4030", "0", "25", 25, 25, 25},
        {"the plain zero code off the EU sales accounts", "4101", "0", "70", 0, 0, 70},
        {"a credit note at the goods code", "4101", "0-EL-KAUP", "-100", -100, -100, -100},
    };
    int eu = 5025, goods = 4385, zero = 5025;
    int nr = 95501;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zq::Decimal amount = zq::Decimal::fromString(QString::fromLatin1(c.kredit));
        const QString abs = (amount.isNegative() ? -amount : amount).toString();
        if (amount.isNegative())
            addEntry(nr, QDate(2026, 11, 20), QStringLiteral("EL-%1").arg(nr),
                     {{QStringLiteral("1020"), {}, abs},
                      {QLatin1String(c.konto), abs, {}, QLatin1String(c.kood), QStringLiteral("LV")}});
        else
            addEntry(nr, QDate(2026, 11, 20), QStringLiteral("EL-%1").arg(nr),
                     {{QStringLiteral("1020"), abs, {}},
                      {QLatin1String(c.konto), {}, abs, QLatin1String(c.kood), QStringLiteral("LV")}});
        ++nr;
        eu += c.eu;
        goods += c.goods;
        zero += c.zero;
        compute();
        const QByteArray bytes = save(QStringLiteral("kmd_eu_%1.xml").arg(nr));
        EXPECT_EQ(xsdErrors(kmdSchema("vatdeclaration_kmd6.xsd"), bytes).join(u'\n').toStdString(), "");
        const auto body = kmdElements(bytes, QStringLiteral("declarationBody"));
        ASSERT_EQ(body.size(), 1u) << bytes.toStdString();
        const auto line = [&body](const char* name) {
            return zq::Decimal::fromString(body[0].value(QLatin1String(name), QStringLiteral("0")));
        };
        EXPECT_EQ(line("euSupplyInclGoodsAndServicesZeroVat"), zq::Decimal::fromInt(eu))
            << bytes.toStdString();
        EXPECT_EQ(line("euSupplyGoodsZeroVat"), zq::Decimal::fromInt(goods));
        EXPECT_EQ(line("transactionsZeroVat"), zq::Decimal::fromInt(zero));
    }
}

// Every month of the demo's 2026 as a return the company could file: each
// line of the form is the journal's sum of its kind of rows for the month,
// written when it is not 0 and absent when it is, and no other value line
// is written; the file is one the schema of the form accepts, and every
// annex line names its invoice. The sums are read here from the journal
// rows by their rate, their country and their accounts, apart from the
// statement lines the return reads.
TEST_F(KmdDemoMonth, EveryMonthsFormLinesAreTheJournalsSums) {
    // The sales revenue rows at the company's Estonian codes of a rate.
    const QString sales = QStringLiteral(
        "SELECT SUM(R.K_SUM - R.D_SUM) FROM KANDE_READ R JOIN KM_MAARAD M ON M.KOOD = R.KM_KOOD AND "
        "M.RIIGI_KOOD = 'EE' AND M.KM_LIIK = 0 WHERE R.STATE = 0 AND R.KANDE_KUUP BETWEEN :A AND :L AND "
        "R.KONTO_NR STARTING WITH '4' AND ");
    // A zero-rated sale to another member state has that state on its row.
    QStringList euStates;
    {
        zq::db::Transaction tr(zqdm->dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(
            tr, QStringLiteral("SELECT RIIGI_KOOD FROM RIIGID WHERE ON_EU = 1 AND RIIGI_KOOD <> 'EE'"));
        q.open();
        while (q.next())
            euStates << u'\'' + q.value(QStringLiteral("RIIGI_KOOD")).toString().trimmed() + u'\'';
        q.close();
        scope.commit();
    }
    ASSERT_TRUE(euStates.contains(QStringLiteral("'LV'")));
    // A zero-rated sale on the EU sales accounts (goods, services,
    // triangular trade) is one to another member state also where its
    // revenue row names no state, as the stock invoice's does (the buyer's
    // state is on its receivable).
    const QString euAccounts = QStringLiteral("('4010', '4020', '4030')");
    const QString toEu = QStringLiteral("M.MAAR = 0 AND (R.RIIGI_KOOD IN (%1) OR R.KONTO_NR IN %2)")
                             .arg(euStates.join(u','), euAccounts);
    const struct {
        const char* line;
        QString sql;
    } lines[] = {
        {"transactions24", sales + QStringLiteral("M.MAAR = 24")},
        {"transactions22", sales + QStringLiteral("M.MAAR = 22")},
        {"transactions20", sales + QStringLiteral("M.MAAR = 20")},
        {"transactions9", sales + QStringLiteral("M.MAAR = 9")},
        {"transactions5", sales + QStringLiteral("M.MAAR = 5")},
        {"transactions13", sales + QStringLiteral("M.MAAR = 13")},
        {"transactionsZeroVat", sales + QStringLiteral("M.MAAR = 0")},
        {"euSupplyInclGoodsAndServicesZeroVat", sales + toEu},
        // The goods: the accounts the EU sales list reads as goods and
        // triangular trade.
        {"euSupplyGoodsZeroVat", sales + toEu + QStringLiteral(" AND R.KONTO_NR IN ('4010', '4030')")},
        {"exportZeroVat",
         sales + QStringLiteral("M.MAAR = 0 AND (R.RIIGI_KOOD IS NULL OR R.RIIGI_KOOD NOT IN ('EE', %1)) AND "
                                "R.KONTO_NR NOT IN %2")
                     .arg(euStates.join(u','), euAccounts)},
        // The input VAT accounts of the return type, all their rows but the
        // month's settlement against the output VAT.
        {"inputVatTotal",
         QStringLiteral(
             "SELECT SUM(R.D_SUM - R.K_SUM) FROM KANDE_READ R JOIN KANDE_HEAD H ON H.HEAD_ID = "
             "R.HEAD_ID WHERE R.STATE = 0 AND R.KANDE_KUUP BETWEEN :A AND :L AND R.KONTO_NR IN "
             "(SELECT K.KONTO_ALG FROM KMD_INF_KONTOD K WHERE K.ROLL = 'SISENDKM' AND "
             "K.KMD_ARU_TYYP_ID = :T) AND H.KANDE_SELGITUS NOT STARTING WITH 'Käibemaksu arvestus'")},
    };
    // The lines the demo's entries reach in some month of the year.
    const QStringList reached{
        QStringLiteral("transactions24"),       QStringLiteral("transactions9"),
        QStringLiteral("transactionsZeroVat"),  QStringLiteral("euSupplyInclGoodsAndServicesZeroVat"),
        QStringLiteral("euSupplyGoodsZeroVat"), QStringLiteral("exportZeroVat"),
        QStringLiteral("inputVatTotal")};
    QStringList posted;
    int annexLines = 0;
    for (int kuu = 1; kuu <= 12; ++kuu) {
        SCOPED_TRACE(kuu);
        compute(2026, kuu);
        ASSERT_EQ(kmd->AruTyyp, 4);
        const QByteArray bytes = save(QStringLiteral("kmd_demo_%1.xml").arg(kuu));
        const std::string dump = bytes.toStdString();
        EXPECT_EQ(xsdErrors(kmdSchema("vatdeclaration_kmd6.xsd"), bytes).join(u'\n').toStdString(), "")
            << dump;
        const auto body = kmdElements(bytes, QStringLiteral("declarationBody"));
        ASSERT_EQ(body.size(), 1u) << dump;
        QStringList known{QStringLiteral("noSales"), QStringLiteral("noPurchases"),
                          QStringLiteral("sumPerPartnerSales"), QStringLiteral("sumPerPartnerPurchases")};
        zq::db::Transaction tr(zqdm->dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::TransactionScope scope(tr);
        for (const auto& l : lines) {
            const QString name = QLatin1String(l.line);
            known << name;
            QVariantMap params{{QStringLiteral("A"), QDate(2026, kuu, 1)},
                               {QStringLiteral("L"), kmd->perLopp()}};
            if (l.sql.contains(QStringLiteral(":T")))
                params.insert(QStringLiteral("T"), kmd->AruTyyp);
            const zq::Decimal journal =
                zq::Decimal::fromVariant(zq::db::selectValue(tr, l.sql, params)).value_or(zq::Decimal());
            if (journal.isZero()) {
                EXPECT_FALSE(body[0].contains(name)) << l.line << "\n" << dump;
                continue;
            }
            posted << name;
            ASSERT_TRUE(body[0].contains(name)) << l.line << " " << journal.toString().toStdString() << "\n"
                                                << dump;
            EXPECT_EQ(zq::Decimal::fromString(body[0].value(name)), journal) << l.line << "\n" << dump;
        }
        // Every sale of the month is declared: no revenue row of a sales
        // invoice is without its VAT code.
        EXPECT_EQ(zq::db::selectValue(
                      tr,
                      QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R WHERE R.STATE = 0 AND "
                                     "R.KANDE_KUUP BETWEEN :A AND :L AND R.DOK_TYYP = 'MA' AND "
                                     "R.KONTO_NR STARTING WITH '4' AND R.KM_KOOD IS NULL"),
                      {{QStringLiteral("A"), QDate(2026, kuu, 1)}, {QStringLiteral("L"), kmd->perLopp()}})
                      .toInt(),
                  0);
        scope.commit();
        for (const QString& written : body[0].keys())
            EXPECT_TRUE(known.contains(written)) << written.toStdString() << "\n" << dump;
        // Every annex line names its invoice.
        for (const char* parent : {"saleLine", "purchaseLine"})
            for (const auto& line : kmdElements(bytes, QLatin1String(parent))) {
                ++annexLines;
                EXPECT_FALSE(line.value(QStringLiteral("invoiceNumber")).trimmed().isEmpty())
                    << parent << "\n"
                    << dump;
            }
    }
    for (const QString& line : reached)
        EXPECT_TRUE(posted.contains(line)) << line.toStdString();
    // A sale and a purchase invoice each month at the least.
    EXPECT_GE(annexLines, 24);
}

// The demo's chart has its sales revenue on 4000-4099 and 4101, its
// receivables on 1200, its input VAT on 1260 and 21161 and its payables on
// 2000 and 2211; its return types name them, so the annex finds every sale
// and purchase that the main part declares.
TEST_F(KmdDemoMonth, TheDemosOwnAccountsGiveEveryPartnerItsSalesAndPurchases) {
    compute();
    EXPECT_NE(kmd->Kontod, zq::tax::kmdStandardKontod());
    const QByteArray bytes = save(QStringLiteral("kmd_demo_kontod.xml"));
    EXPECT_EQ(xsdErrors(kmdSchema("vatdeclaration_kmd6.xsd"), bytes).join(u'\n').toStdString(), "")
        << bytes.toStdString();

    struct Line {
        QString regCode, invoice, sum, rate, forRate;
    };
    std::vector<Line> sales;
    for (const auto& l : kmdElements(bytes, QStringLiteral("saleLine")))
        sales.push_back({l.value(QStringLiteral("buyerRegCode")), l.value(QStringLiteral("invoiceNumber")),
                         l.value(QStringLiteral("invoiceSum")), l.value(QStringLiteral("taxRate")),
                         l.value(QStringLiteral("sumForRateInPeriod"))});
    std::vector<Line> purchases;
    for (const auto& l : kmdElements(bytes, QStringLiteral("purchaseLine")))
        purchases.push_back({l.value(QStringLiteral("sellerRegCode")),
                             l.value(QStringLiteral("invoiceNumber")),
                             l.value(QStringLiteral("invoiceSumVat")),
                             {},
                             l.value(QStringLiteral("vatInPeriod"))});
    std::string dump = bytes.toStdString();

    // Each invoice of the month once, on its partner, at its rate.
    const struct {
        bool sale;
        const char* invoice;
        const char* sum;
        const char* rate; // sales only
        const char* forRate;
    } expected[] = {
        {true, "1-MA-2026-012", "3650", "24", "3650"}, {false, "SA-9011", "1674", nullptr, "324"},
        {true, "1-MA-2026-101", "1000", "24", "1000"}, {true, "1-MA-2026-102", "2000", "24", "2000"},
        {true, "1-MA-2026-103", "500", "24", "500"},   {true, "1-MA-2026-110", "1000", "9", "1000"},
        {false, "LL-9120", "744", nullptr, "144"},     {false, "SK-311", "310", nullptr, "60"},
        {false, "KABI-2611", "545", nullptr, "45"},
    };
    // Every line names its invoice.
    for (const std::vector<Line>* lines : {&sales, &purchases}) {
        for (const Line& l : *lines)
            EXPECT_FALSE(l.invoice.trimmed().isEmpty()) << l.regCode.toStdString() << "\n" << dump;
    }
    // LL-9120 is on the payable account's supplier sub-account 1: Lõuna
    // Logistika, not buyer 1.
    for (const Line& l : purchases) {
        if (l.invoice == QStringLiteral("LL-9120")) {
            EXPECT_EQ(l.regCode, QStringLiteral("11872648")) << dump;
        }
    }
    for (const auto& e : expected) {
        const std::vector<Line>& lines = e.sale ? sales : purchases;
        const auto ofInvoice = [&e](const Line& x) { return x.invoice == QLatin1String(e.invoice); };
        ASSERT_EQ(std::count_if(lines.begin(), lines.end(), ofInvoice), 1) << e.invoice << "\n" << dump;
        const Line& l = *std::find_if(lines.begin(), lines.end(), ofInvoice);
        EXPECT_EQ(l.sum, QLatin1String(e.sum)) << e.invoice;
        EXPECT_EQ(l.forRate, QLatin1String(e.forRate)) << e.invoice;
        EXPECT_EQ(l.rate, QLatin1String(e.rate ? e.rate : "")) << e.invoice;
        EXPECT_FALSE(l.regCode.trimmed().isEmpty()) << e.invoice;
    }
    // The sales to Pärnu Ehitus AS come through its receivable sub-account
    // and, paid in cash, through its name.
    for (const Line& l : sales) {
        if (l.invoice.startsWith(QStringLiteral("1-MA-2026-1")) &&
            l.invoice != QStringLiteral("1-MA-2026-101")) {
            EXPECT_EQ(l.regCode, QStringLiteral("16320988")) << l.invoice.toStdString();
        }
    }

    // The annex totals agree with the main part's lines of the rates.
    const auto body = kmdElements(bytes, QStringLiteral("declarationBody"));
    ASSERT_EQ(body.size(), 1u);
    for (const char* rate : {"24", "9"}) {
        zq::Decimal total;
        for (const Line& l : sales)
            if (l.rate == QLatin1String(rate))
                total += zq::Decimal::fromString(l.forRate.isEmpty() ? QStringLiteral("0") : l.forRate);
        EXPECT_EQ(total.toString(),
                  zq::Decimal::fromString(body[0].value(QStringLiteral("transactions") + QLatin1String(rate)))
                      .toString())
            << rate << "\n"
            << dump;
    }
    // The purchases' VAT is the month's input VAT on 1260 and 21161.
    zq::Decimal vat;
    for (const Line& l : purchases)
        vat += zq::Decimal::fromString(l.forRate);
    EXPECT_EQ(vat, zq::Decimal::fromString(QStringLiteral("573"))) << dump;
    EXPECT_EQ(purchases.size(), 4u) << dump;

    // The report type of the form before 2024 has no rows of its own: it
    // reads the standard chart's accounts.
    compute(2023, 11);
    EXPECT_EQ(kmd->AruTyyp, 1);
    EXPECT_EQ(kmd->Kontod, zq::tax::kmdStandardKontod());
}

// A stored account that is not an account number is refused before any of
// the return's statements is built or run: the earlier results are gone and
// nothing new is read.
class KmdStoredAccounts : public KmdTest,
                          public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    bool demoInvoicesAside() const override { return false; }
};

TEST_P(KmdStoredAccounts, ANonDigitAccountIsRefusedAndNoStatementRuns) {
    compute();
    ASSERT_FALSE(kmd->quMyygid.empty());
    const auto [alg, lopp] = GetParam();
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KMD_INF_KONTOD (KMD_INF_KONTOD_ID, KMD_ARU_TYYP_ID, ROLL, KONTO_ALG, "
                        "KONTO_LOPP) VALUES (GEN_ID(GEN_KMD_INF_KONTOD_ID, 1), 4, 'MYYGITULU', :A, :L)")},
        {{QStringLiteral("A"), QString::fromUtf8(alg)}, {QStringLiteral("L"), QString::fromUtf8(lopp)}});
    const QString bad =
        zq::tax::kmdOnKontoNr(QString::fromUtf8(alg)) ? QString::fromUtf8(lopp) : QString::fromUtf8(alg);
    try {
        kmd->Arvuta();
        ADD_FAILURE() << "the stored account " << bad.toStdString() << " was accepted";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Käibedeklaratsiooni kontode tabelis on vigane konto \"%1\": "
                                              "kontonumber koosneb ainult numbritest.")
                                   .arg(bad));
    }
    EXPECT_TRUE(kmd->quAruanne.empty());
    EXPECT_TRUE(kmd->quMyygid.empty());
    EXPECT_TRUE(kmd->quOstud.empty());
    EXPECT_TRUE(kmd->tamPohiOsa.empty());
    EXPECT_EQ(host->running(), nullptr);
}

// The posting engine writes each row on one side and leaves the other
// empty (null), not 0: a sale whose revenue rows are credits alone is
// still a sale of the annex, with its amounts at each rate.
TEST_F(KmdInf, RowsWithAnEmptySideCountAsTheirOneSide) {
    addPartner(901, QStringLiteral("Alfa OÜ"), QStringLiteral("10000001"));
    const QDate d(2026, 11, 12);
    // 400 at 20 % (VAT 80) and 100 at 9 % (VAT 9): 589 receivable.
    addEntry(21, d, QStringLiteral("T-1"),
             {{QStringLiteral("1710"), QStringLiteral("589"), {}, {}, {}, 901},
              {QStringLiteral("3110"), {}, QStringLiteral("400"), QStringLiteral("20-ee")},
              {QStringLiteral("3110"), {}, QStringLiteral("100"), QStringLiteral("9-ee")},
              {QStringLiteral("2410"), {}, QStringLiteral("89")}});
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE KANDE_READ SET D_SUM = NULL, D_SUM_VAL = NULL WHERE HEAD_ID = 21 AND "
                                "D_SUM = 0"),
                 QStringLiteral("UPDATE KANDE_READ SET K_SUM = NULL, K_SUM_VAL = NULL WHERE HEAD_ID = 21 AND "
                                "K_SUM = 0")});
    compute();
    ASSERT_EQ(kmd->quMyygid.size(), 1u);
    const auto& t1 = kmd->quMyygid[0];
    EXPECT_EQ(t1.DOK_TEG_NR, QStringLiteral("T-1"));
    EXPECT_EQ(t1.ARVED_SUM, zq::Decimal::fromInt(500));
    EXPECT_EQ(atRate(t1.maarad, "20"), zq::Decimal::fromInt(400));
    EXPECT_EQ(atRate(t1.maarad, "9"), zq::Decimal::fromInt(100));
    EXPECT_TRUE(t1.KREEDIT_SUM.isZero());
    EXPECT_EQ(t1.PART_ID, 901);
    const auto* alfa = partner(901);
    ASSERT_NE(alfa, nullptr);
    EXPECT_EQ(alfa->MARVED_SUM, zq::Decimal::fromInt(500));
}

INSTANTIATE_TEST_SUITE_P(Accounts, KmdStoredAccounts,
                         ::testing::Values(std::pair{"1' OR 1=1", "4099"}, std::pair{"4000", "40A9"},
                                           std::pair{"", ""}, std::pair{" 4101", " 4101"},
                                           std::pair{"٤٠٠٠", "٤٠٩٩"}));

} // namespace
} // namespace zq::test
