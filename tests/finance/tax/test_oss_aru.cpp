// The one-stop-shop VAT return of a quarter over the demo company: the sales
// rows grouped by country and rate, the computed VAT, the dispatch country
// and the registrations abroad, and the return file.
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "finance/tax/dmoss_ioss_aru.h"
#include "tests/finance/tax/maksuteatis_fixture.h"
#include "tests/finance/tax/noted_file_chooser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zq::test {
namespace {

using zq::tax::TdmOSS_iOSS_Aru;

class OssAru : public MaksuTeatisTest {
protected:
    void addRate(int id, const QString& kood, const QString& riik, const QString& maar,
                 const QString& klass) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR, VAT_CLASS) "
                            "VALUES (:ID, :K, :K, :R, :M, :C)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("K"), kood},
             {QStringLiteral("R"), riik},
             {QStringLiteral("M"), zq::Decimal::fromString(maar).toVariant()},
             {QStringLiteral("C"), klass.isEmpty() ? QVariant() : QVariant(klass)}});
    }
    // A sale on the account to a consumer in riik, dispatched from oma.
    void sale(int nr, const QDate& kuup, const QString& konto, const QString& summa, const QString& kmKood,
              const QString& riik, const QString& oma) {
        account(konto);
        writeKanne(sysFirma, {nr, kuup, QStringLiteral("OSS"), {}, 0, {}, {}},
                   {{QStringLiteral("1020"), summa, {}, {}, {}, 0}, {konto, {}, summa, kmKood, riik, 0}});
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE KANDE_READ SET OMA_RIIGI_KOOD = :O WHERE HEAD_ID = :NR")},
                    {{QStringLiteral("O"), oma}, {QStringLiteral("NR"), nr}});
    }
    // The company card's numbers of the schemes; the company's row is read
    // when it is opened, so it is opened anew.
    void traderNumbers(const QString& kmreg, const QString& voes, const QString& ioss) {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET KMREGNR = :K, VOES_NR = :V, IOSS_NR = :I "
                                    "WHERE FIR_KOOD = 'DEMO'")},
                    {{QStringLiteral("K"), kmreg.isNull() ? QVariant() : QVariant(kmreg)},
                     {QStringLiteral("V"), voes.isNull() ? QVariant() : QVariant(voes)},
                     {QStringLiteral("I"), ioss.isNull() ? QVariant() : QVariant(ioss)}});
        mt.reset();
        dm->CloseFirma();
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    void registration(int id, const QString& riik, const QString& nr, const QDate& from, const QDate& until) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KAUGMYYK_KMREG (KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, "
                            "KMREG_KUSTUT_KUUP) VALUES (:ID, :R, :N, :A, :L)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("R"), riik},
             {QStringLiteral("N"), nr},
             {QStringLiteral("A"), from},
             {QStringLiteral("L"), until.isValid() ? QVariant(until) : QVariant()}});
    }
};

TEST_F(OssAru, QuarterOfDistanceSalesGivesItsReturn) {
    addRate(9901, QStringLiteral("OSSFI"), QStringLiteral("FI"), QStringLiteral("24"),
            QStringLiteral("Standard"));
    addRate(9902, QStringLiteral("OSSDE"), QStringLiteral("DE"), QStringLiteral("20"),
            QStringLiteral("standard"));
    addRate(9903, QStringLiteral("OSSLT"), QStringLiteral("LT"), QStringLiteral("9"),
            QStringLiteral("reduced"));
    addRate(9904, QStringLiteral("OSSSE"), QStringLiteral("SE"), QStringLiteral("6"), {});
    // Registered in Slovakia for the whole quarter; the German registration
    // ended before the sale.
    registration(9901, QStringLiteral("SK"), QStringLiteral("SK2020000001"), QDate(2024, 1, 1), {});
    registration(9902, QStringLiteral("DE"), QStringLiteral("DE999999999"), QDate(2024, 1, 1),
                 QDate(2025, 1, 31));
    const QDate d(2025, 2, 10);
    // From the company's own country.
    sale(9301, d, QStringLiteral("3131"), QStringLiteral("100"), QStringLiteral("OSSFI"),
         QStringLiteral("FI"), QStringLiteral("EE"));
    // From a warehouse abroad, with and without a valid registration there.
    sale(9302, d, QStringLiteral("3132"), QStringLiteral("200"), QStringLiteral("OSSFI"),
         QStringLiteral("FI"), QStringLiteral("SK"));
    sale(9303, d, QStringLiteral("3131"), QStringLiteral("100.005"), QStringLiteral("OSSDE"),
         QStringLiteral("DE"), QStringLiteral("PL"));
    sale(9304, d, QStringLiteral("3131"), QStringLiteral("50"), QStringLiteral("OSSDE"), QStringLiteral("SE"),
         QStringLiteral("DE"));
    // Services; a reduced and a class-less rate.
    sale(9305, d, QStringLiteral("3141"), QStringLiteral("40"), QStringLiteral("OSSLT"), QStringLiteral("LT"),
         QStringLiteral("EE"));
    sale(9306, d, QStringLiteral("3141"), QStringLiteral("10"), QStringLiteral("OSSSE"), QStringLiteral("SE"),
         QStringLiteral("EE"));
    // Left out: a sale and its credit note that cancel out, a domestic sale,
    // one of April and one on another account.
    sale(9307, d, QStringLiteral("3131"), QStringLiteral("70"), QStringLiteral("OSSSE"), QStringLiteral("SE"),
         QStringLiteral("EE"));
    writeKanne(
        sysFirma, {9308, d, QStringLiteral("OSS"), {}, 0, {}, {}},
        {{QStringLiteral("3131"), QStringLiteral("70"), {}, QStringLiteral("OSSSE"), QStringLiteral("SE"), 0},
         {QStringLiteral("1020"), {}, QStringLiteral("70"), {}, {}, 0}});
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE KANDE_READ SET OMA_RIIGI_KOOD = 'EE' WHERE HEAD_ID = 9308")});
    sale(9309, d, QStringLiteral("3131"), QStringLiteral("30"), QStringLiteral("OSSFI"), QStringLiteral("EE"),
         QStringLiteral("EE"));
    sale(9310, QDate(2025, 4, 1), QStringLiteral("3131"), QStringLiteral("30"), QStringLiteral("OSSFI"),
         QStringLiteral("FI"), QStringLiteral("EE"));
    sale(9311, d, QStringLiteral("4000"), QStringLiteral("30"), QStringLiteral("OSSFI"), QStringLiteral("FI"),
         QStringLiteral("EE"));

    TdmOSS_iOSS_Aru oss(*zqdm, 1, 2025, 1, 0);
    oss.Open();
    const QString expected = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ReturnsInformations>
  <ReturnsInformation>
    <SchemaType>MOSS</SchemaType>
    <TraderID>
      <VATNumber issuedBy="EE">EE101234568</VATNumber>
    </TraderID>
    <Period>
      <Year>2025</Year>
      <Quarter>1</Quarter>
    </Period>
    <VATReturn>
      <MSCONCountryCode>DE</MSCONCountryCode>
      <SupplyType>GOODS</SupplyType>
      <VATRate type="STANDARD">20.00</VATRate>
      <TaxableAmount>100.01</TaxableAmount>
      <VATAmount>20.00</VATAmount>
      <MSEST_TraderID>
        <DispatchCountryCode>PL</DispatchCountryCode>
      </MSEST_TraderID>
    </VATReturn>
    <VATReturn>
      <MSCONCountryCode>FI</MSCONCountryCode>
      <SupplyType>GOODS</SupplyType>
      <VATRate type="STANDARD">24.00</VATRate>
      <TaxableAmount>100.00</TaxableAmount>
      <VATAmount>24.00</VATAmount>
    </VATReturn>
    <VATReturn>
      <MSCONCountryCode>FI</MSCONCountryCode>
      <SupplyType>GOODS</SupplyType>
      <VATRate type="STANDARD">24.00</VATRate>
      <TaxableAmount>200.00</TaxableAmount>
      <VATAmount>48.00</VATAmount>
      <MSEST_TraderID>
        <VATIdentificationNumber issuedBy="SK">SK2020000001</VATIdentificationNumber>
      </MSEST_TraderID>
    </VATReturn>
    <VATReturn>
      <MSCONCountryCode>SE</MSCONCountryCode>
      <SupplyType>GOODS</SupplyType>
      <VATRate type="STANDARD">20.00</VATRate>
      <TaxableAmount>50.00</TaxableAmount>
      <VATAmount>10.00</VATAmount>
      <MSEST_TraderID>
        <DispatchCountryCode>DE</DispatchCountryCode>
      </MSEST_TraderID>
    </VATReturn>
    <VATReturn>
      <MSCONCountryCode>LT</MSCONCountryCode>
      <SupplyType>SERVICES</SupplyType>
      <VATRate type="REDUCED">9.00</VATRate>
      <TaxableAmount>40.00</TaxableAmount>
      <VATAmount>3.60</VATAmount>
    </VATReturn>
    <VATReturn>
      <MSCONCountryCode>SE</MSCONCountryCode>
      <SupplyType>SERVICES</SupplyType>
      <VATRate type="REDUCED">6.00</VATRate>
      <TaxableAmount>10.00</TaxableAmount>
      <VATAmount>0.60</VATAmount>
    </VATReturn>
  </ReturnsInformation>
</ReturnsInformations>
)");
    EXPECT_EQ(QString::fromUtf8(oss.BuildXml()).toStdString(), expected.toStdString());
    // The exact taxable amount is kept; only the file rounds it.
    ASSERT_TRUE(oss.quAruanne().locate(QStringLiteral("RIIGI_KOOD"), QStringLiteral("DE")));
    EXPECT_EQ(oss.quAruanne().fieldByName(QStringLiteral("MAKSUST_SUMMA")).asDecimal().toString(),
              QStringLiteral("100.0050"));

    // Saved under the proposed name in the folder the user confirms.
    QTemporaryDir dir;
    TNotedFileChooser chooser;
    chooser.intoFolder = dir.path();
    zq::tax::TAruandeFailiValikScope lend(oss, chooser);
    EXPECT_EQ(oss.SalvestaFaili(QString()), 1);
    const QString proposed = chooser.name;
    EXPECT_EQ(proposed, QStringLiteral("OSS-DEMO-2025-1.xml"));
    QFile f(dir.filePath(proposed));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), expected.toStdString());
    TNotedFileChooser cancelling;
    zq::tax::TAruandeFailiValikScope lendCancelling(oss, cancelling);
    EXPECT_EQ(oss.SalvestaFaili(QString()), 0);
}

// Two registrations in the dispatch country valid on the sale's day (a new
// number given before the old one was struck off): the sale is counted once,
// under the newer registration; one that began later than the sale does not
// count yet.
TEST_F(OssAru, OverlappingRegistrationsCountASaleOnce) {
    addRate(9921, QStringLiteral("OSSLV"), QStringLiteral("LV"), QStringLiteral("21"),
            QStringLiteral("STANDARD"));
    registration(9921, QStringLiteral("SK"), QStringLiteral("SK1111111111"), QDate(2024, 1, 1), {});
    registration(9922, QStringLiteral("SK"), QStringLiteral("SK2222222222"), QDate(2025, 1, 15),
                 QDate(2025, 12, 31));
    registration(9923, QStringLiteral("SK"), QStringLiteral("SK3333333333"), QDate(2025, 3, 1), {});
    // The same start day: the later entered registration counts.
    registration(9924, QStringLiteral("CZ"), QStringLiteral("CZ11111111"), QDate(2024, 6, 1), {});
    registration(9925, QStringLiteral("CZ"), QStringLiteral("CZ22222222"), QDate(2024, 6, 1), {});
    sale(9321, QDate(2025, 2, 10), QStringLiteral("3132"), QStringLiteral("300"), QStringLiteral("OSSLV"),
         QStringLiteral("LV"), QStringLiteral("SK"));
    sale(9322, QDate(2025, 2, 11), QStringLiteral("3132"), QStringLiteral("50"), QStringLiteral("OSSLV"),
         QStringLiteral("LV"), QStringLiteral("CZ"));
    TdmOSS_iOSS_Aru oss(*zqdm, 1, 2025, 1, 0);
    oss.Open();
    const QString xml = QString::fromUtf8(oss.BuildXml());
    EXPECT_EQ(xml.count(QStringLiteral("<VATReturn>")), 2) << xml.toStdString();
    for (const char* part :
         {"<TaxableAmount>300.00</TaxableAmount>", "<VATAmount>63.00</VATAmount>",
          "<VATIdentificationNumber issuedBy=\"SK\">SK2222222222</VATIdentificationNumber>",
          "<TaxableAmount>50.00</TaxableAmount>",
          "<VATIdentificationNumber issuedBy=\"CZ\">CZ22222222</VATIdentificationNumber>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part << xml.toStdString();
    for (const char* absent : {"SK1111111111", "SK3333333333", "CZ11111111", "600.00"})
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
}

TEST_F(OssAru, DemoQuarterIsSavedInTheOssFolder) {
    const QString dokKaust = folder.file(QStringLiteral("dokumendid"));
    zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), dokKaust);
    // Goods to Latvia from the Finnish warehouse, where the demo company is
    // registered for VAT, and to Finland from a Latvian one, where it is not.
    addRate(9911, QStringLiteral("OSS-LV"), QStringLiteral("LV"), QStringLiteral("21"),
            QStringLiteral("STANDARD"));
    addRate(9912, QStringLiteral("OSS-FI"), QStringLiteral("FI"), QStringLiteral("25.5"),
            QStringLiteral("STANDARD"));
    sale(9501, QDate(2026, 2, 20), QStringLiteral("3132"), QStringLiteral("200"), QStringLiteral("OSS-LV"),
         QStringLiteral("LV"), QStringLiteral("FI"));
    sale(9502, QDate(2026, 3, 5), QStringLiteral("3132"), QStringLiteral("60"), QStringLiteral("OSS-FI"),
         QStringLiteral("FI"), QStringLiteral("LV"));
    TdmOSS_iOSS_Aru oss(*zqdm, 1, 2026, 1, 0);
    oss.Open();
    TNotedFileChooser chooser;
    chooser.intoProposedFolder = true;
    zq::tax::TAruandeFailiValikScope lend(oss, chooser);
    ASSERT_EQ(oss.SalvestaFaili(QString()), 1);
    const QString kaust = chooser.folder;
    EXPECT_EQ(QDir(kaust).dirName(), QStringLiteral("OSS"));
    QFile f(QDir(kaust).filePath(QStringLiteral("OSS-DEMO-2026-1.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The demo's own February sale to a Latvian consumer from the same
    // warehouse at the same rate, under its own VAT code, is one line with
    // the test's: (200 + 200) x 21 / 100 = 84.
    EXPECT_EQ(xml.count(QStringLiteral("<VATReturn>")), 2) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<VATIdentificationNumber issuedBy=\"FI\">FI12345671<")), 1);
    for (const char* part : {"<VATRate type=\"STANDARD\">25.50</VATRate>", "<VATAmount>15.30</VATAmount>",
                             "<VATRate type=\"STANDARD\">21.00</VATRate>",
                             "<TaxableAmount>400.00</TaxableAmount>", "<VATAmount>84.00</VATAmount>",
                             "<VATIdentificationNumber issuedBy=\"FI\">FI12345671</VATIdentificationNumber>",
                             "<DispatchCountryCode>LV</DispatchCountryCode>",
                             "<VATNumber issuedBy=\"EE\">EE101234568</VATNumber>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;
    QFile::remove(dm->GetFirmaIniFileName());
}

// The journal's groups are by VAT code; the return's lines are not: two
// codes of one country, rate and establishment are one line, whose VAT is
// the rate's on the sum. Codes that differ in rate, in its kind, in the
// supply type or in the establishment stay apart.
TEST_F(OssAru, OneLinePerCountrySupplyRateAndEstablishment) {
    addRate(9931, QStringLiteral("FI-A"), QStringLiteral("FI"), QStringLiteral("25.5"),
            QStringLiteral("STANDARD"));
    addRate(9932, QStringLiteral("FI-B"), QStringLiteral("FI"), QStringLiteral("25.5"),
            QStringLiteral("Standard"));
    addRate(9933, QStringLiteral("FI-C"), QStringLiteral("FI"), QStringLiteral("25.5"),
            QStringLiteral("REDUCED"));
    addRate(9934, QStringLiteral("FI-D"), QStringLiteral("FI"), QStringLiteral("14"),
            QStringLiteral("REDUCED"));
    const QDate d(2025, 5, 6);
    struct Sale {
        const char* konto;
        const char* summa;
        const char* kood;
        const char* oma;
    } const sales[] = {
        {"3131", "10.03", "FI-A", "EE"}, {"3131", "20.03", "FI-B", "EE"}, // one line: 30.06
        {"3131", "5", "FI-C", "EE"},                                      // another kind of rate
        {"3131", "7", "FI-D", "EE"},                                      // another rate
        {"3141", "9", "FI-A", "EE"},     {"3141", "1", "FI-B", "EE"},     // services: 10
        {"3132", "40", "FI-A", "LV"},    {"3132", "60", "FI-B", "LV"},    // from Latvia: 100
        {"3131", "15", "FI-A", "EE"},    {"3131", "-15", "FI-B", "EE"},   // 15 more for FI-A, 15 less
    };
    int nr = 9341;
    for (const Sale& sale : sales)
        this->sale(nr++, d, QLatin1String(sale.konto), QLatin1String(sale.summa), QLatin1String(sale.kood),
                   QStringLiteral("FI"), QLatin1String(sale.oma));
    TdmOSS_iOSS_Aru oss(*zqdm, 1, 2025, 2, 0);
    oss.Open();
    const QString xml = QString::fromUtf8(oss.BuildXml());
    struct Line {
        const char* supply;
        const char* type;
        const char* rate;
        const char* taxable;
        const char* vat; // taxable x rate / 100, cut to four places, to cents
        const char* from;
    } const lines[] = {
        {"GOODS", "STANDARD", "25.50", "30.06", "7.67", ""}, // 7.6653
        {"GOODS", "REDUCED", "25.50", "5.00", "1.28", ""},   // 1.275
        {"GOODS", "REDUCED", "14.00", "7.00", "0.98", ""},
        {"SERVICES", "STANDARD", "25.50", "10.00", "2.55", ""},
        {"GOODS", "STANDARD", "25.50", "100.00", "25.50", "LV"},
    };
    EXPECT_EQ(xml.count(QStringLiteral("<VATReturn>")), int(std::size(lines))) << xml.toStdString();
    for (const Line& l : lines) {
        QString line =
            QStringLiteral("<MSCONCountryCode>FI</MSCONCountryCode>\n      <SupplyType>%1</SupplyType>\n"
                           "      <VATRate type=\"%2\">%3</VATRate>\n      <TaxableAmount>%4"
                           "</TaxableAmount>\n      <VATAmount>%5</VATAmount>\n")
                .arg(QLatin1String(l.supply), QLatin1String(l.type), QLatin1String(l.rate),
                     QLatin1String(l.taxable), QLatin1String(l.vat));
        line += *l.from ? QStringLiteral(
                              "      <MSEST_TraderID>\n        <DispatchCountryCode>%1</DispatchCountryCode>")
                              .arg(QLatin1String(l.from))
                        : QStringLiteral("    </VATReturn>");
        EXPECT_EQ(xml.count(line), 1) << line.toStdString() << "\n" << xml.toStdString();
    }
}

// Each scheme takes its own rows, by where the goods leave from or the
// service is supplied from, and names the trader by its own number.
TEST_F(OssAru, EachSchemeItsOwnRowsAndNumber) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET VOES_NR = 'EU233000001', IOSS_NR = "
                                            "'IM2330000012' WHERE FIR_KOOD = 'DEMO'")});
    // The company's row is read when it is opened.
    mt.reset();
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    addRate(9941, QStringLiteral("OSS-DE19"), QStringLiteral("DE"), QStringLiteral("19"),
            QStringLiteral("STANDARD"));
    // from Estonia: goods and a service; from Norway (outside the union):
    // goods and a service
    const std::pair<const char*, const char*> sales[] = {
        {"3131", "EE"}, {"3141", "EE"}, {"3131", "NO"}, {"3141", "NO"}};
    for (int i = 0; i < int(std::size(sales)); ++i) // 100, 200, 300, 400
        sale(9361 + i, QDate(2025, 8, 12), QLatin1String(sales[i].first), QString::number((i + 1) * 100),
             QStringLiteral("OSS-DE19"), QStringLiteral("DE"), QLatin1String(sales[i].second));
    struct Case {
        int skeem, kvartal, kuu;
        const char* trader;
        QStringList taxable; // the scheme's lines, as supply type and amount
    } const cases[] = {
        {1, 3, 0, "<VATNumber issuedBy=\"EE\">EE101234568</VATNumber>", {"GOODS 100.00", "SERVICES 200.00"}},
        {2, 3, 0, "<VoesNumber issuedBy=\"EE\">EU233000001</VoesNumber>", {"SERVICES 400.00"}},
        {3, 0, 8, "<IOSSNumber issuedBy=\"EE\">IM2330000012</IOSSNumber>", {"GOODS 300.00"}},
    };
    static const QRegularExpression line(
        QStringLiteral("<SupplyType>(\\w+)</SupplyType>\\s*<VATRate[^>]*>[^<]*</VATRate>\\s*"
                       "<TaxableAmount>([^<]*)</TaxableAmount>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skeem);
        TdmOSS_iOSS_Aru oss(*zqdm, c.skeem, 2025, c.kvartal, c.kuu);
        oss.Open();
        const QString xml = QString::fromUtf8(oss.BuildXml());
        EXPECT_TRUE(xml.contains(QLatin1String(c.trader))) << xml.toStdString();
        QStringList got;
        for (auto it = line.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            got << m.captured(1) + u' ' + m.captured(2);
        }
        EXPECT_EQ(got, c.taxable) << xml.toStdString();
    }
}

TEST_F(OssAru, PeriodsOfTheSchemes) {
    traderNumbers(QStringLiteral("EE101234568"), QStringLiteral("EU233000001"),
                  QStringLiteral("IM2330000012"));
    struct Case {
        int skeem, kvartal, kuu;
        QDate algus, lopp;
        const char* schemaType;
        const char* prefix;
    } cases[] = {
        {1, 3, 0, QDate(2021, 7, 1), QDate(2021, 9, 30), "MOSS", "OSS"},
        {2, 4, 0, QDate(2021, 10, 1), QDate(2021, 12, 31), "VOES", "VOES"},
        {3, 0, 2, QDate(2021, 2, 1), QDate(2021, 2, 28), "IMPORT", "IOSS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schemaType);
        TdmOSS_iOSS_Aru oss(*zqdm, c.skeem, 2021, c.kvartal, c.kuu);
        EXPECT_EQ(oss.AlgusKuup.date(), c.algus);
        EXPECT_EQ(oss.LoppKuup.date(), c.lopp);
        EXPECT_EQ(oss.GetSchemaType().toStdString(), c.schemaType);
        EXPECT_EQ(oss.GetFileNamePrefix().toStdString(), c.prefix);
        oss.Open();
        // No rows still gives the header without returns.
        const QString xml = QString::fromUtf8(oss.BuildXml());
        EXPECT_TRUE(
            xml.contains(QStringLiteral("<SchemaType>%1</SchemaType>").arg(QLatin1String(c.schemaType))));
        EXPECT_FALSE(xml.contains(QStringLiteral("VATReturn")));
    }
    TdmOSS_iOSS_Aru wrong(*zqdm, 1, 2021, 5, 0);
    EXPECT_THROW(wrong.Open(), zq::util::EZQError);
    EXPECT_TRUE(wrong.BuildXml().isEmpty());
}

// A return names the trader by the scheme's number from the company card;
// with none there no file is written (a file without it is refused by the
// tax board) and the message names the card's field. Blanks count as none.
TEST_F(OssAru, NoSchemeNumberOnTheCompanyCardRefusesTheFile) {
    struct Case {
        int skeem, kvartal, kuu;
        const char* kmreg;
        const char* voes;
        const char* ioss;
        const char* message;
    } const cases[] = {
        {1, 3, 0, "  ", "EU1", "IM1",
         "OSS faili ei saa koostada: firma andmete kaardil on täitmata \"KM reg.nr\""},
        {2, 3, 0, "EE101234568", nullptr, "IM1",
         "VOES faili ei saa koostada: firma andmete kaardil on täitmata \"VOES erikorra number\""},
        {3, 0, 8, "EE101234568", "EU1", "",
         "IOSS faili ei saa koostada: firma andmete kaardil on täitmata \"IOSS erikorra number\""},
    };
    const auto text = [](const char* v) { return v ? QString::fromUtf8(v) : QString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skeem);
        traderNumbers(text(c.kmreg), text(c.voes), text(c.ioss));
        TdmOSS_iOSS_Aru oss(*zqdm, c.skeem, 2025, c.kvartal, c.kuu);
        oss.Open();
        try {
            (void)oss.BuildXml();
            ADD_FAILURE() << "a file without the trader's number was built";
        } catch (const zq::util::EZQError& e) {
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        // Refused before the name is asked: no file, no chooser.
        QTemporaryDir dir;
        TNotedFileChooser chooser;
        chooser.intoFolder = dir.path();
        zq::tax::TAruandeFailiValikScope lend(oss, chooser);
        EXPECT_THROW(oss.SalvestaFaili(QString()), zq::util::EZQError);
        EXPECT_TRUE(chooser.name.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_THROW(oss.SalvestaFaili(dir.filePath(QStringLiteral("x.xml"))), zq::util::EZQError);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.xml"))));
    }
    // Filled in, the same return is written with the number.
    traderNumbers(QStringLiteral("EE101234568"), QStringLiteral("EU233000001"),
                  QStringLiteral(" IM2330000012 "));
    TdmOSS_iOSS_Aru oss(*zqdm, 3, 2025, 0, 8);
    oss.Open();
    EXPECT_TRUE(QString::fromUtf8(oss.BuildXml())
                    .contains(QStringLiteral("<IOSSNumber issuedBy=\"EE\">IM2330000012</IOSSNumber>")));
}

} // namespace
} // namespace zq::test
