// The supervisory statistics of consumer credits: the layouts of the years
// and months the report forms changed in, the term of a schedule, the
// grouping of changed contracts, the files of a quarter and the number forms
// of the report files.
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "tests/finance/tax/fi_fixture.h"

#include <QDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TFI_Aru_LiisData;

// The names keep the order of the columns, so comparing them with a list checks the order of a
// layout as well as its content.
QStringList fieldNames(zq::db::DataSet& ds) {
    QStringList names;
    for (int i = 0; i < ds.fieldCount(); ++i)
        names << ds.field(i)->fieldName();
    return names;
}

// The rows of a report file, each as "name=value" of its elements in order.
struct FiFile {
    // A field stays empty when its element isn't in the file. The schema is the file name given on
    // the root element.
    QString root, schema, from, typeId, timeId;
    std::vector<QStringList> rows;
};

// Reads the file in one pass over its start tags. The header values go to their own fields, and
// the other elements after a <row> go to that row as text. readElementText moves on to the
// element's end tag, so the loop continues with the next sibling.
FiFile parse(const QByteArray& xml) {
    FiFile f;
    QXmlStreamReader r(xml);
    // Null until the first <row>, which is why unknown header elements are skipped. It points into
    // f.rows and is set anew after each emplace_back, since growing the vector can move its rows.
    QStringList* row = nullptr;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The container elements are excluded below by name: readElementText raises an error when
        // it meets a child element, and the rest of the file would be lost.
        const QString name = r.name().toString();
        if (name == QStringLiteral("message")) {
            f.root = name;
            // Looked up by namespace and not by prefix, so the prefix the writer chose doesn't
            // matter.
            f.schema = r.attributes()
                           .value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                  QStringLiteral("noNamespaceSchemaLocation"))
                           .toString();
        } else if (name == QStringLiteral("row")) {
            f.rows.emplace_back();
            row = &f.rows.back();
        } else if (name == QStringLiteral("from")) {
            f.from = r.readElementText();
        } else if (name == QStringLiteral("typeid")) {
            f.typeId = r.readElementText();
        } else if (name == QStringLiteral("timeid")) {
            f.timeId = r.readElementText();
        } else if (row && name != QStringLiteral("report") && name != QStringLiteral("report_header") &&
                   name != QStringLiteral("message_header")) {
            *row << name + u'=' + r.readElementText();
        }
    }
    // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    // After a broken file the rows read so far are still returned.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return f;
}

// One period with the report codes and column lists expected for it. The second code must be that
// of the balances file, because the test reads that file through codes[1].
struct LayoutCase {
    const char* name;
    QDate start, end;
    std::vector<int> codes;
    QStringList jaagid, tarbijad, mahak;
};

class FiLayoutTest : public FiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The forms from 2019 count overdue amounts by 30 and 60 days and consumers
// in two columns; write-offs from October 2020 name their transaction.
TEST_P(FiLayoutTest, YearAndMonthChooseTheColumns) {
    const LayoutCase& c = GetParam();
    // The contract and its debit of 900 lie 40 days before the period, so the 900 is an opening
    // balance. The write-off of 150 falls on the period's fourth day and is posted to 5880, so it
    // doesn't lower the 900 on 1280.
    leping({.id = 9001, .partId = 5, .joust = c.start.addDays(-40)});
    kanne(9001, 9001, 5, QStringLiteral("1280"), c.start.addDays(-40), QStringLiteral("900"),
          QStringLiteral("0"));
    kanne(9002, 9001, 0, QStringLiteral("5880"), c.start.addDays(3), QStringLiteral("150"),
          QStringLiteral("0"));
    // These settings make the debits of 5880 count as write-offs, which gives the 150 expected in
    // the file. They are written before run computes the tables.
    setParam(QStringLiteral("LAENU_MAHAKANDMINE_KONTOD"), QStringLiteral("5880"));
    setParam(QStringLiteral("LAENU_MAHAKANDMINE_SUUND"), QStringLiteral("D"));
    // The two flags choose the parts: the first the statements 6101 and 6102, the second the
    // contract tables. With the first off, the list of codes begins at the contract reports.
    TFI_Aru_LiisData& s = run(c.start, c.end, false, true);
    EXPECT_EQ(s.Koodid(), c.codes);
    EXPECT_EQ(fieldNames(s.quLepJaagid()), c.jaagid);
    EXPECT_EQ(fieldNames(s.quLepTarbijad()), c.tarbijad);
    EXPECT_EQ(fieldNames(s.quLepMahakNouded()), c.mahak);

    const FiFile mahak = parse(s.XmlDokument(6106, QDateTime(c.end, QTime(12, 0))));
    ASSERT_EQ(mahak.rows.size(), 1u);
    QStringList expected;
    // The expected row is built from the column list of the case, since the file's elements are
    // the column names in lower case. For October 2020 that is tehing=2.00, noue_loov=0.00,
    // lepingu_tyyp=2.00, summa=150, arv=1.00; the earlier cases have the last three.
    for (const QString& f : c.mahak) {
        QString value = QStringLiteral("2.00"); // TEHING, LEPINGU_TYYP
        if (f == QStringLiteral("NOUE_LOOV"))
            value = QStringLiteral("0.00");
        else if (f == QStringLiteral("SUMMA"))
            value = QStringLiteral("150");
        else if (f == QStringLiteral("ARV"))
            value = QStringLiteral("1.00");
        expected << f.toLower() + u'=' + value;
    }
    EXPECT_EQ(mahak.rows.front(), expected);
    // 6104 in 2018 and 6108 from 2019. Both layouts have JAAK as the third column, so index 2 fits
    // either of them, while the number of elements differs: 8 or 11.
    const FiFile jaagid = parse(s.XmlDokument(c.codes[1], QDateTime(c.end, QTime(12, 0))));
    ASSERT_EQ(jaagid.rows.size(), 1u);
    EXPECT_EQ(jaagid.rows.front().size(), c.jaagid.size());
    EXPECT_EQ(jaagid.rows.front()[2], QStringLiteral("jaak=900"));
}

const QStringList kJaagid2018{
    "LEPINGU_TYYP",           "TAHTAEG",          "JAAK", "ARV", "VIIVISES_JAAK", "VIIVISES_ARV",
    "VIIVISES_INTRESSI_JAAK", "SISSENOUDMISKULUD"};
// The three overdue columns of 2018 appear twice here, once for 30 days and once for 60; the
// others are unchanged.
const QStringList kJaagid2019{"LEPINGU_TYYP",
                              "TAHTAEG",
                              "JAAK",
                              "ARV",
                              "VIIVISES_JAAK30",
                              "VIIVISES_ARV30",
                              "VIIVISES_INTRESSI_JAAK30",
                              "VIIVISES_JAAK60",
                              "VIIVISES_ARV60",
                              "VIIVISES_INTRESSI_JAAK60",
                              "SISSENOUDMISKULUD"};
const QStringList kMahak{"LEPINGU_TYYP", "SUMMA", "ARV"};
// The write-off columns with two more in front; the three old ones keep their order.
const QStringList kMahakTehing{"TEHING", "NOUE_LOOV", "LEPINGU_TYYP", "SUMMA", "ARV"};

// The cases stand on both sides of each change. From 2018 to 2019, 6103 and 6104 give way to 6107
// and 6108, and 6109 is added; 6105 keeps its code although its ARV is split in two. From
// September to October 2020 the codes stay the same and the write-off columns alone change.
INSTANTIATE_TEST_SUITE_P(Periods, FiLayoutTest,
                         ::testing::Values(LayoutCase{"Year2018",
                                                      QDate(2018, 1, 1),
                                                      QDate(2018, 12, 31),
                                                      {6103, 6104, 6105, 6106},
                                                      kJaagid2018,
                                                      {"LEPINGU_TYYP", "JAAK", "ARV"},
                                                      kMahak},
                                           LayoutCase{"Year2019",
                                                      QDate(2019, 1, 1),
                                                      QDate(2019, 12, 31),
                                                      {6107, 6108, 6105, 6106, 6109},
                                                      kJaagid2019,
                                                      {"LEPINGU_TYYP", "JAAK", "ARV1", "ARV2"},
                                                      kMahak},
                                           LayoutCase{"September2020",
                                                      QDate(2020, 9, 1),
                                                      QDate(2020, 9, 30),
                                                      {6107, 6108, 6105, 6106, 6109},
                                                      kJaagid2019,
                                                      {"LEPINGU_TYYP", "JAAK", "ARV1", "ARV2"},
                                                      kMahak},
                                           LayoutCase{"October2020",
                                                      QDate(2020, 10, 1),
                                                      QDate(2020, 10, 31),
                                                      {6107, 6108, 6105, 6106, 6109},
                                                      kJaagid2019,
                                                      {"LEPINGU_TYYP", "JAAK", "ARV1", "ARV2"},
                                                      kMahakTehing}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                             // gtest makes this part of the test's name, so a case name must be
                             // unique and may hold letters, digits and underscores but no spaces
                             // or dashes.
                             return std::string(p.param.name);
                         });

// The term counts from the start to the last schedule date: 366 days is a
// short credit, 367 a long one.
TEST_F(FiTest, ScheduleEndAfter366DaysIsALongTerm) {
    // From 1 January 2019 it is 366 days to 2 January 2020 and 367 to 3 January. With one schedule
    // point the first date is also the last. The contracts are signed on 1 March, so a term
    // counted from signing would be 307 and 308 days and both would be short. The different
    // amounts show which contract landed in which term.
    const struct {
        int id;
        QDate esimene;
        const char* kaive;
        int tahtaeg;
    } cases[] = {{9101, QDate(2020, 1, 2), "1000", 1}, {9102, QDate(2020, 1, 3), "2000", 2}};
    for (const auto& c : cases)
        leping({.id = c.id,
                .joust = QDate(2019, 3, 1),
                .algus = QDate(2019, 1, 1),
                .esimene = c.esimene,
                .punkte = 1,
                .laenusumma = QString::fromLatin1(c.kaive)});
    TFI_Aru_LiisData& s = run(QDate(2019, 1, 1), QDate(2019, 12, 31), false, true);
    zq::db::QueryDataSet& q = s.quLepKaibed();
    for (const auto& c : cases) {
        // An ASSERT, since the checks below read the row that locate has moved to.
        ASSERT_TRUE(q.locate(QStringLiteral("TAHTAEG"), c.tahtaeg)) << c.id;
        EXPECT_EQ(q.value(QStringLiteral("KAIVE")).value<zq::Decimal>(),
                  zq::Decimal::fromString(QString::fromLatin1(c.kaive)))
            << c.id;
        EXPECT_EQ(q.value(QStringLiteral("ARV")).toInt(), 1);
    }
}

// A changed contract without new credit reports no payment method, so two
// of them paid out differently are one group.
TEST_F(FiTest, ChangedContractsGroupByTheReportedColumns) {
    // The first two are changed contracts with the payout choices 1 and 5; both report method 0
    // and so fall into one group of two. The third isn't marked as changed, and its choice 11 is
    // reported as method 3 in a group of its own.
    leping({.id = 9201, .joust = QDate(2019, 5, 1), .solmimiseLiik = 2, .lvmValik = 1});
    leping({.id = 9202, .joust = QDate(2019, 6, 1), .solmimiseLiik = 2, .lvmValik = 5});
    leping({.id = 9203, .partId = 5, .joust = QDate(2019, 6, 1), .lvmValik = 11});
    TFI_Aru_LiisData& s = run(QDate(2019, 1, 1), QDate(2019, 12, 31), false, true);
    zq::db::QueryDataSet& q = s.quLepKaibed();
    ASSERT_EQ(q.recordCount(), 2);
    // The checks rely on the order of the rows: the group with method 0 comes before the one with
    // method 3.
    q.first();
    EXPECT_EQ(q.value(QStringLiteral("KATTESAAMISE_VIIS")).toInt(), 0);
    EXPECT_EQ(q.value(QStringLiteral("ARV")).toInt(), 2);
    q.next();
    EXPECT_EQ(q.value(QStringLiteral("KATTESAAMISE_VIIS")).toInt(), 3);
    EXPECT_EQ(q.value(QStringLiteral("ARV")).toInt(), 1);
}

// A quarter with every box writes seven files; one contract is named in
// each file's name; a missing reporting entity code writes nothing.
TEST_F(FiTest, QuarterFileNames) {
    TFI_Aru_LiisData& s = run(QDate(2021, 1, 1), QDate(2021, 3, 31), true, true);
    QStringList names;
    for (int code : s.Koodid())
        names << s.FailiNimi(code);
    // In the order of Koodid(), the statements first. 6102, 6106 and 6107 have both the first and
    // the last day of the period in their names, the others the last day alone.
    const QStringList expected{"DEMO-2021-03-31-FI-6101.xml",
                               "DEMO-2021-01-01-2021-03-31-FI-6102.xml",
                               "DEMO-2021-01-01-2021-03-31-FI-6107.xml",
                               "DEMO-2021-03-31-FI-6108.xml",
                               "DEMO-2021-03-31-FI-6105.xml",
                               "DEMO-2021-01-01-2021-03-31-FI-6106.xml",
                               "DEMO-2021-03-31-FI-6109.xml"};
    EXPECT_EQ(names, expected);

    // The entity code is set after run and still reaches the files, so it is read when saving. The
    // dialog's answer has to be scripted before SalvestaXML is called.
    setParam(QStringLiteral("FI_ARUANDESUBJEKTI_KOOD"), QStringLiteral("10456770"));
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("FI-aruanded"));
    const QString folderName = s.SalvestaXML();
    ASSERT_FALSE(folderName.isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    QStringList written = QDir(folderName).entryList(QDir::Files, QDir::Name);
    // A sorted copy, because the folder is listed by name while expected must keep its own order
    // for expected.last() below. Comparing whole lists also catches a file that shouldn't be
    // there.
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(written, sorted);
    const FiFile last = parse([&] {
        QFile f(QDir(folderName).filePath(expected.last()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }());
    // The file without rows is the one examined: it must still be written, with its schema, the
    // entity code, the report code and the last day of the period in the header.
    EXPECT_EQ(last.schema, QStringLiteral("x_aruanne6109.xsd"));
    EXPECT_EQ(last.from, QStringLiteral("10456770"));
    EXPECT_EQ(last.typeId, QStringLiteral("6109"));
    EXPECT_EQ(last.timeId, QStringLiteral("2021-03-31"));
    EXPECT_TRUE(last.rows.empty());

    // The last argument limits the run to contract 57, and its number is added to the file name.
    // The run has no turnover rows, yet the name is still formed.
    TFI_Aru_LiisData& one = run(QDate(2021, 1, 1), QDate(2021, 3, 31), false, true, 57);
    EXPECT_EQ(one.FailiNimi(6105), QStringLiteral("DEMO-2021-03-31-FI-6105-leping_57.xml"));
    EXPECT_EQ(one.quLepKaibed().recordCount(), 0);

    // Removing the code without a new run is enough to stop the save: it returns an empty folder
    // name and leaves a message.
    setParam(QStringLiteral("FI_ARUANDESUBJEKTI_KOOD"), QString());
    EXPECT_TRUE(one.SalvestaXML().isEmpty());
    EXPECT_TRUE(dialogs.Messages().contains(
        QStringLiteral("VIGA: Parameeter 'FI_ARUANDESUBJEKTI_KOOD' väärtustamata")));
}

// Counts are written with two decimals, amounts with at most their scale's;
// a statement line whose formula finds nothing is 0.00.
TEST_F(FiTest, NumberFormsOfTheFiles) {
    // The balances add up to 4.00 + 4.25 + 4.25 = 12.50, written as 12.5 without the last zero,
    // while the count of three contracts keeps its decimals as 3.00. Each loan has another
    // partner, and all three are counted in arv1.
    const struct {
        int id, part;
        const char* jaak;
    } loans[] = {{9301, 1, "4.00"}, {9302, 5, "4.25"}, {9303, 21, "4.25"}};
    for (const auto& l : loans) {
        leping({.id = l.id, .partId = l.part, .joust = QDate(2021, 1, 5)});
        kanne(l.id, l.id, l.part, QStringLiteral("1280"), QDate(2021, 1, 5), QString::fromLatin1(l.jaak),
              QStringLiteral("0"));
    }
    TFI_Aru_LiisData& s = run(QDate(2021, 1, 1), QDate(2021, 3, 31), true, true);
    // Hour, minute and second are below ten, so the date check further down also shows that they
    // are padded with zeros.
    const FiFile tarbijad = parse(s.XmlDokument(6105, QDateTime(QDate(2021, 4, 2), QTime(9, 5, 7))));
    ASSERT_EQ(tarbijad.rows.size(), 1u);
    EXPECT_EQ(tarbijad.rows.front(),
              (QStringList{"lepingu_tyyp=2.00", "jaak=12.5", "arv1=3.00", "arv2=0.00"}));

    const QByteArray kasum = s.XmlDokument(6102, QDateTime(QDate(2021, 4, 2), QTime(9, 5, 7)));
    EXPECT_TRUE(kasum.contains("<date>2021-04-02T09:05:07</date>")) << kasum.constData();
    const FiFile k = parse(kasum);
    ASSERT_FALSE(k.rows.empty());
    EXPECT_EQ(k.rows.front(), (QStringList{"kirjekood=1000", "vaartus=0.00"}));
    EXPECT_EQ(k.schema, QStringLiteral("x_aruanne6102.xsd"));
}

// The statements come from the definitions in use at the period end, each
// line by the company's own formula where it has one.
TEST_F(FiTest, StatementsFromTheDefinitionsInUse) {
    TFI_Aru_LiisData& early = run(QDate(2018, 1, 1), QDate(2018, 12, 31), true, false);
    EXPECT_EQ(early.tamBilanss().recordCount(), 0) << "6101 applies from 2019";
    EXPECT_EQ(early.tamKasumiAruanne().recordCount(), 0);

    // Gives the company its own formula for one line, which must be in place before run. The
    // spaces around the formula must not change what it finds. The first income line is then
    // expected to equal the first balance line, 1000.
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO FI_ARU_MAIN_FIRMA (FI_ARU_MAIN_ID, FIR_KOOD, "
                                            "FORMULA_STRING) VALUES (3885, 'DEMO', ' Yld290:R5:Sum1 ')")});
    TFI_Aru_LiisData& s = run(QDate(2026, 1, 1), QDate(2026, 12, 31), true, false);
    zq::db::MemDataSet& b = s.tamBilanss();
    ASSERT_EQ(b.recordCount(), 5);
    b.first();
    EXPECT_EQ(b.value(QStringLiteral("ROW_SYMBOL")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(b.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Käibevarad"));
    const QVariant kaibevara = b.value(QStringLiteral("SUMMA"));
    // Without this check the comparison below could pass on nothing, because a null QVariant
    // converts to 0.0.
    ASSERT_FALSE(kaibevara.isNull()) << "the general statement's value";
    zq::db::MemDataSet& k = s.tamKasumiAruanne();
    ASSERT_EQ(k.recordCount(), 2);
    k.first();
    EXPECT_EQ(k.value(QStringLiteral("SELGITUS")).toString(), QStringLiteral("Intressitulu"));
    EXPECT_DOUBLE_EQ(k.value(QStringLiteral("SUMMA")).toDouble(), kaibevara.toDouble());
    EXPECT_FALSE(s.quLepKaibed().isActive()) << "the contract tables are not computed without their box";
}

// The amount kinds of the settings: unknown texts count credits for
// collection costs and credit minus debit for write-offs.
TEST(FiSuund, UnknownTextsTakeTheirDefaults) {
    using zq::tax::FiSummaLiik;
    // The four known texts mean the same for both functions, and the fallback alone differs: "X"
    // gives K for collection costs but KD for write-offs. That is why each case has two expected
    // values.
    const struct {
        const char* text;
        FiSummaLiik sissenoudmine, mahak;
    } cases[] = {{"D-K", FiSummaLiik::DK, FiSummaLiik::DK}, {"D", FiSummaLiik::D, FiSummaLiik::D},
                 {"K", FiSummaLiik::K, FiSummaLiik::K},     {"K-D", FiSummaLiik::KD, FiSummaLiik::KD},
                 {"X", FiSummaLiik::K, FiSummaLiik::KD},    {"", FiSummaLiik::K, FiSummaLiik::KD}};
    for (const auto& c : cases) {
        EXPECT_EQ(zq::tax::FiSissenoudmisSuund(QString::fromLatin1(c.text)), c.sissenoudmine) << c.text;
        EXPECT_EQ(zq::tax::FiMahakandmiseSuund(QString::fromLatin1(c.text)), c.mahak) << c.text;
    }
}

} // namespace
} // namespace zq::test
