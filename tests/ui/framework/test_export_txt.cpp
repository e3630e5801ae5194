/*
 * Checks how THDataTxtExport turns dataset records into delimited text sent to a memory stream,
 * the clipboard or a file. Most write tests build their records with makeGoods, run the export
 * through exportToText and compare the whole result with rows joined by lines, so one wrong
 * separator or line end fails the test. Two table-driven suites cover the formatting options and
 * the file encodings; the single tests cover sessions, field lookup, failures and mapping syntax.
 * The last test repeats the export from a QueryDataSet on a real database. Datasets are passed as
 * raw pointers and stay owned by the test.
 */
#include "ui/framework/hdatatxtexport.h"

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/cp1257.h"
#include "tests/support/db_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/ui/framework/test_export_data.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using namespace zq::exporttest;
using namespace zq::ui;

namespace {

// Encoded with toUtf8, this one character becomes the bytes EF BB BF, so tests that compare raw
// bytes can put it in front of the expected text and encode both in one go.
const QString kBom = QString(QChar(0xFEFF));

// Kood, Nimi, Summa (#,##0.00), Kuupäev, Märkus (memo): values with
// separators, quotes, line breaks and Estonian letters.
std::unique_ptr<MemDataSet> makeGoods() {
    // dec takes the unscaled number and its scale: dec(123450, 2) is 1234.50 and dec(-725, 2) is
    // -7.25. The second record has no date and no memo, so each case that maps those fields also
    // covers empty values. Many expected texts below are written out from these three records;
    // changing a value here means changing them too.
    auto ds = makeDataSet(
        QStringLiteral("Kaup"),
        {{"KOOD", FieldType::VarChar, "Kood"},
         {"NIMI", FieldType::VarChar, "Nimi"},
         {"SUMMA", FieldType::Numeric, "Summa", 2},
         {"KUUP", FieldType::Date, "Kuupäev"},
         {"MARKUS", FieldType::TextBlob, "Märkus"}},
        {{QStringLiteral("A1"), QStringLiteral("Õun; \"punane\""), dec(123450, 2), QDate(2024, 3, 5),
          QStringLiteral("rida1\r\nrida2\tx")},
         {QStringLiteral("B2"), QStringLiteral("Šokolaad\tžele"), dec(-725, 2), QVariant(), QString()},
         {QStringLiteral("C3"), QStringLiteral("Üle\närituse"), dec(0, 2), QDate(2024, 12, 31),
          QStringLiteral("ä")}});
    // This format shows only while UseAllDisplayText is on: 1234.50 is then written as "1 234,50".
    // With display text off the same value comes out as 1234,5 in the current decimal separator,
    // without grouping.
    ds->fieldByName(QStringLiteral("SUMMA")).setDisplayFormat(QStringLiteral("#,##0.00"));
    return ds;
}

// Writes to a memory stream and gives the text without the byte-order mark.
QString exportToText(THDataTxtExport& ex, bool allRecords = true, bool evenIfEmpty = false) {
    // Each call opens and closes its own session, so calling it again with the same exporter
    // writes the header again. The exporter stays switched to the memory stream afterwards.
    ex.SetToMemoryStream(true);
    ex.StartSession();
    ex.Execute(allRecords, evenIfEmpty);
    // The bytes are copied before EndSession, because GetMemoryStream gives null once the session
    // has ended.
    const QByteArray bytes = ex.GetMemoryStream()->data();
    ex.EndSession(true);
    // EXPECT is used since ASSERT macros return without a value and so don't compile in a function
    // that returns QString. The mark takes three bytes in UTF-8, which is why the text starts at
    // offset 3.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(bytes.mid(3));
}

// One row of the table: the mappings and option changes to apply to a fresh exporter, and the full
// text expected for makeGoods.
struct WriteCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only ASCII
    // letters, digits and underscores.
    const char* name;
    // An empty list exports every visible field. An empty string inside a list adds no column.
    QStringList mappings;
    // May be left empty to test the defaults. The test checks it before the call, since calling an
    // empty std::function throws.
    std::function<void(THDataTxtExport&)> setup;
    QString expected;
};

class TxtExportWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TxtExportWrite, WritesTheExpectedText) {
    const WriteCase& c = GetParam();
    // Declared before the exporter and therefore destroyed after it, so the source outlives its
    // user.
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings(c.mappings);
    if (c.setup)
        c.setup(ex);
    EXPECT_EQ(exportToText(ex), c.expected);
}

// Each row gets CRLF, the last one too, which matches an export that ends every record with a line
// break. The literals are decoded as UTF-8 because they hold Estonian letters.
QString lines(std::initializer_list<const char*> rows) {
    QString s;
    for (const char* r : rows)
        s += QString::fromUtf8(r) + QStringLiteral("\r\n");
    return s;
}

// A tab is written only between columns, while ';' and ',' also follow the last one. Unquoted text
// has just the active separator replaced by a space: with ';' the value "Õun; " gets two spaces
// and the tab in "Šokolaad\tžele" stays, with a tab it is the other way round. A data set prefix
// narrows the search: Kaup@Kood finds the field, Muu@Kood gives "(field not found)" although Kaup
// has a Kood.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxtExportWrite,
    ::testing::Values(
        // Every visible field under its display name; unquoted values lose
        // the separator and line breaks that would split the row.
        WriteCase{"AllFieldsTab",
                  {},
                  {},
                  lines({"Kood\tNimi\tSumma\tKuupäev\tMärkus",
                         "A1\tÕun; \"punane\"\t1 234,50\t05.03.2024\trida1 rida2 x",
                         "B2\tŠokolaad žele\t-7,25\t\t", "C3\tÜle ärituse\t0,00\t31.12.2024\tä"})},
        WriteCase{"MappedSemicolonHasTrailingSeparator",
                  {QStringLiteral("Code=Kood"), QStringLiteral(" Name=Nimi "), QString()},
                  [](THDataTxtExport& ex) { ex.FieldSepar = u';'; },
                  lines({"Code;Name;", "A1;Õun  \"punane\";", "B2;Šokolaad\tžele;", "C3;Üle ärituse;"})},
        // Quoted: the quote is doubled, separators and memo line breaks stay inside.
        WriteCase{"QuotedDoublesTheQuote",
                  {QStringLiteral("Nimi"), QStringLiteral("Märkus")},
                  [](THDataTxtExport& ex) {
                      ex.FieldSepar = u';';
                      ex.StringSepar = u'"';
                      // Quoting alone doesn't keep line breaks in memos. With this option left at
                      // its default a quoted memo is still joined into one line, as the database
                      // test at the end shows with "üks kaks".
                      ex.MemosToOneLineText = false;
                  },
                  lines({"\"Nimi\";\"Märkus\";", "\"Õun; \"\"punane\"\"\";\"rida1\r\nrida2\tx\";",
                         "\"Šokolaad\tžele\";\"\";", "\"Üle\närituse\";\"ä\";"})},
        WriteCase{"ApostropheQuoteWithTab",
                  {QStringLiteral("K=Kood")},
                  [](THDataTxtExport& ex) { ex.StringSepar = u'\''; },
                  lines({"'K'", "'A1'", "'B2'", "'C3'"})},
        WriteCase{"NegatedOnlyWithoutDisplayText",
                  {QStringLiteral("Total=-Summa"), QStringLiteral("-Summa")},
                  [](THDataTxtExport& ex) {
                      // The minus in a mapping works on the number, so it has no effect on display
                      // text. Here 1234.5 becomes -1234.5, -7.25 becomes 7.25, and zero stays "0"
                      // without a sign. An untitled "-Summa" takes the title "Summa".
                      ex.UseAllDisplayText = false;
                      // The default decimal separator is a comma, which would clash with the comma
                      // set as field separator on the next line.
                      ex.DecimalSepar = u'.';
                      ex.FieldSepar = u',';
                  },
                  lines({"Total,Summa,", "-1234.5,-1234.5,", "7.25,7.25,", "0,0,"})},
        WriteCase{"NegationIgnoredWithDisplayText",
                  {QStringLiteral("Total=-Summa")},
                  {},
                  lines({"Total", "1 234,50", "-7,25", "0,00"})},
        WriteCase{"FloatFormat",
                  {QStringLiteral("S=Summa")},
                  [](THDataTxtExport& ex) {
                      ex.UseAllDisplayText = false;
                      // The point in the format only marks the place of the decimals. The
                      // character written comes from DecimalSepar, so 1234.5 gives "1234,500".
                      ex.FloatFormatStr = QStringLiteral("0.000");
                  },
                  lines({"S", "1234,500", "-7,250", "0,000"})},
        WriteCase{
            "NotFoundAndConstant",
            {QStringLiteral("X=Puudub"), QStringLiteral("Tüüp=\"K;M\""), QStringLiteral("Muu@Kood")},
            [](THDataTxtExport& ex) { ex.ColNames = false; },
            lines({"(field not found)\tK;M\t(field not found)", "(field not found)\tK;M\t(field not found)",
                   "(field not found)\tK;M\t(field not found)"})},
        WriteCase{"DataSetNamePrefix",
                  {QStringLiteral("K=Kaup@Kood")},
                  [](THDataTxtExport& ex) { ex.ColNames = false; },
                  lines({"A1", "B2", "C3"})},
        WriteCase{"DateSeparatorReplaced",
                  {QStringLiteral("D=Kuupäev")},
                  [](THDataTxtExport& ex) {
                      ex.UseAllDisplayText = false;
                      // Replaces the points of the default date form: 05.03.2024 becomes
                      // 05/03/2024. The record without a date still gives an empty value, with no
                      // stray separators.
                      ex.DateSepar = u'/';
                  },
                  lines({"D", "05/03/2024", "", "31/12/2024"})},
        WriteCase{"DateSeparatorRemovedAndFormat",
                  {QStringLiteral("D=Kuupäev")},
                  [](THDataTxtExport& ex) {
                      ex.UseAllDisplayText = false;
                      // A null character removes the separators altogether, even those spelled out
                      // in DateFormatStr: yyyy/mm/dd gives 20240305. Here mm stands for the month.
                      ex.DateSepar = QChar();
                      ex.DateFormatStr = QStringLiteral("yyyy/mm/dd");
                  },
                  lines({"D", "20240305", "", "20241231"})}),
    [](const ::testing::TestParamInfo<WriteCase>& tp) { return std::string(tp.param.name); });

// Handlers run before quoting, so a quote they add is doubled like one from the data: Kood with "!
// appended is written as "Kood""!".
TEST(TxtExport, HeaderTitlesAreRewrittenAndQuotedToo) {
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood"), QStringLiteral("C=\"x\""), QStringLiteral("Z=Puudub")});
    ex.StringSepar = u'"';
    QStringList seen;
    ex.OnWriteColTitle = [&](THDataTxtExport&, const QString& dsName, Field* f, QString& title) {
        // The field is null for a constant and for a name that wasn't found, so a handler must
        // test it before use. The data set name is empty here as the mappings carry no prefix.
        seen << dsName + u'|' + (f ? f->fieldName() : QStringLiteral("-"));
        title += QStringLiteral("\"!");
    };
    ex.OnWriteColText = [&](THDataTxtExport&, const QString& dsName, Field* f, const QString& title,
                            QString& text) {
        // Unlike the title handler, this one gets the name of the source data set, Kaup, even
        // without a prefix in the mapping. The title it receives is the mapped "Kood", not the
        // text changed by OnWriteColTitle.
        if (f && f->fieldName() == u"KOOD")
            text = dsName + u'/' + title + u'/' + text;
    };
    const QString text = exportToText(ex, false);
    // Three calls for three columns: the title handler runs once per column.
    EXPECT_EQ(seen, QStringList({QStringLiteral("|KOOD"), QStringLiteral("|-"), QStringLiteral("|-")}));
    EXPECT_EQ(text, lines({"\"Kood\"\"!\"\t\"C\"\"!\"\t\"Z\"\"!\"",
                           "\"Kaup/Kood/A1\"\t\"x\"\t\"(field not found)\""}));
}

TEST(TxtExport, MasterLineIsWrittenOncePerDocument) {
    auto rows =
        makeDataSet(QStringLiteral("Read"), {{"NUMBER", FieldType::Integer}, {"ITEM", FieldType::VarChar}},
                    {{7, QStringLiteral("õli")},
                     {7, QStringLiteral("säär")},
                     {7, QStringLiteral("žürii")},
                     {8, QStringLiteral("öö")}});
    THDataTxtExport ex;
    ex.SetDataSet(rows.get());
    ex.FieldSepar = u';';
    // "@@" splits the mapping into a master line and a detail line. The three records numbered 7
    // share one "7" line, and a new one appears when the number becomes 8. The header is split in
    // the same way, and the master line ends without the separator that closes each detail line.
    ex.SetMappings({QStringLiteral("Doc=NUMBER"), QStringLiteral("@@"), QStringLiteral("Item=ITEM")});
    EXPECT_EQ(exportToText(ex), lines({"Doc", "Item;", "7", "õli;", "säär;", "žürii;", "8", "öö;"}));
}

TEST(TxtExport, SourceMasterAndLinkedDataSetsAreSearchedInOrder) {
    auto head = makeDataSet(QStringLiteral("Pais"),
                            {{"ID", FieldType::Integer}, {"NIMI", FieldType::VarChar, "Nimi"}},
                            {{1, QStringLiteral("Päis")}});
    auto extra = makeDataSet(QStringLiteral("Lisa"),
                             {{"NIMI", FieldType::VarChar, "Nimi"}, {"MUU", FieldType::VarChar}},
                             {{QStringLiteral("lisa"), QStringLiteral("muu")}});
    DataSource headSource(head.get());
    auto rows =
        makeDataSet(QStringLiteral("Read"), {{"HEAD", FieldType::Integer}, {"RIDA", FieldType::VarChar}},
                    {{1, QStringLiteral("r1")}, {2, QStringLiteral("võõras")}, {1, QStringLiteral("r2")}});
    // Links the detail records to the current head by HEAD = ID, so the record with HEAD 2 drops
    // out and only r1 and r2 are exported.
    linkDetail(*rows, headSource, QStringLiteral("ID"), QStringLiteral("HEAD"));
    THDataTxtExport ex;
    ex.SetDataSet(rows.get());
    EXPECT_TRUE(ex.AddLinkedDataSet(extra.get()));
    // Adding the same data set twice still reports success, but the list keeps one entry.
    EXPECT_TRUE(ex.AddLinkedDataSet(extra.get()));
    EXPECT_EQ(ex.linkedDataSets().size(), 1);
    ex.ColNames = false;
    // Each mapping ends its search at a different place: RIDA in the source, Nimi in the master
    // (which comes before the linked set that also has a Nimi), Lisa@Nimi in the linked set named
    // by the prefix, and MUU in the linked set after the others lack it.
    ex.SetMappings(
        {QStringLiteral("RIDA"), QStringLiteral("Nimi"), QStringLiteral("Lisa@Nimi"), QStringLiteral("MUU")});
    EXPECT_EQ(exportToText(ex), lines({"r1\tPäis\tlisa\tmuu", "r2\tPäis\tlisa\tmuu"}));
    // A field named by its field name is found when no display name matches.
    EXPECT_EQ(ex.FindSrcField(QString(), QStringLiteral("NIMI")), head->findField(QStringLiteral("NIMI")));
    EXPECT_EQ(ex.FindSrcField(QStringLiteral("Lisa"), QStringLiteral("Nimi")),
              extra->findField(QStringLiteral("NIMI")));
    // "nimi" equals neither the display name "Nimi" nor the field name "NIMI".
    EXPECT_EQ(ex.FindSrcField(QString(), QStringLiteral("nimi")), nullptr)
        << "names compare case-sensitively";
    ex.RemoveAllLinkedDataSets();
    EXPECT_TRUE(ex.linkedDataSets().isEmpty());
}

TEST(TxtExport, EmptyDataSetAndSingleRecord) {
    auto empty = makeDataSet(QStringLiteral("T"), {{"A", FieldType::VarChar}, {"B", FieldType::Integer}}, {});
    THDataTxtExport ex;
    ex.SetDataSet(empty.get());
    ex.FieldSepar = u';';
    // Without evenIfEmpty only the header is written. With it one blank record follows, holding a
    // separator for each of the two fields: ";;".
    EXPECT_EQ(exportToText(ex, true, false), lines({"A;B;"}));
    EXPECT_EQ(exportToText(ex, true, true), lines({"A;B;", ";;"}));

    auto goods = makeGoods();
    // Moves to the second record. Exporting only the current record must write B2 and leave the
    // cursor there; recNo counts from 1.
    goods->next();
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood")});
    EXPECT_EQ(exportToText(ex, false), lines({"Kood;", "B2;"}));
    EXPECT_EQ(goods->recNo(), 2);
}

TEST(TxtExport, SessionsWriteOneHeader) {
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood")});
    ex.SetToMemoryStream(true);
    // The stream exists only between StartSession and EndSession, so it is null here and again
    // after the session ends.
    EXPECT_EQ(ex.GetMemoryStream(), nullptr);
    EXPECT_FALSE(ex.EndSession(true));
    ASSERT_TRUE(ex.StartSession());
    // A second start is refused, and the open session goes on unharmed: the exports below still
    // write into it.
    EXPECT_FALSE(ex.StartSession());
    ex.Execute(false, false);
    goods->last();
    // Adds C3 to the same session without another header.
    ex.Execute(false, false);
    // The text goes out exactly as given, so the caller supplies the line end. An empty text, or a
    // call outside a session, is refused with false.
    EXPECT_TRUE(ex.WriteRowBufToDest(QStringLiteral("oma rida\r\n")));
    EXPECT_FALSE(ex.WriteRowBufToDest(QString()));
    EXPECT_EQ(ex.GetMemoryStream()->data(), (kBom + lines({"Kood", "A1", "C3", "oma rida"})).toUtf8());
    EXPECT_TRUE(ex.EndSession(true));
    EXPECT_EQ(ex.GetMemoryStream(), nullptr);
    EXPECT_FALSE(ex.WriteRowBufToDest(QStringLiteral("x")));
}

// Turning one target on turns the other off. Turning the clipboard off doesn't bring the memory
// stream back, so in the end neither is set.
TEST(TxtExport, ClipboardAndMemoryStreamExcludeEachOther) {
    THDataTxtExport ex;
    ex.SetToClipBoard(true);
    ex.SetToMemoryStream(true);
    EXPECT_FALSE(ex.ToClipBoard());
    ex.SetToClipBoard(true);
    EXPECT_FALSE(ex.ToMemoryStream());
    ex.SetToClipBoard(false);
    EXPECT_FALSE(ex.ToClipBoard());
    EXPECT_FALSE(ex.ToMemoryStream());
}

TEST(TxtExport, ClipboardGetsTheTextOnlyWhenComplete) {
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood"), QStringLiteral("Nimi")});
    ex.TxtEncoding = THDataTxtExportEncoding::hteeANSI; // the clipboard is always Unicode
    ex.SetToClipBoard(true);
    // A known old text lets the test tell a replaced clipboard from an untouched one.
    QGuiApplication::clipboard()->setText(QStringLiteral("enne"));
    ex.Execute(true, false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              lines({"Kood\tNimi", "A1\tÕun; \"punane\"", "B2\tŠokolaad žele", "C3\tÜle ärituse"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("enne"));
    int calls = 0;
    ex.OnWriteColText = [&](THDataTxtExport&, const QString&, Field*, const QString&, QString&) {
        // With two columns the third call is the first column of the second record. The header and
        // the A1 row have been produced by then, yet nothing of them may reach the clipboard.
        if (++calls == 3)
            throw EZQError(QStringLiteral("katki"));
    };
    ASSERT_TRUE(ex.StartSession());
    EXPECT_THROW(ex.Execute(true, false), EZQError);
    EXPECT_FALSE(ex.inSession()) << "a failure ends also the caller's session";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("enne"));
}

// The source is checked before the file name, so setting the data set moves the failure on to the
// next parameter. A file is the target whenever neither the clipboard nor the memory stream is
// chosen.
TEST(TxtExport, MissingSourceOrFileNameFails) {
    THDataTxtExport ex;
    try {
        ex.Execute(true, false);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter 'Source' must have value !"));
    }
    auto goods = makeGoods();
    ex.SetDataSet(goods.get());
    try {
        ex.Execute(true, false);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter 'DestFileName' must have value !"));
    }
    EXPECT_FALSE(ex.inSession());
}

TEST(TxtExport, DestroyedSourceIsForgotten) {
    // Created before the data set on purpose, so that the exporter is still alive when its source
    // is destroyed. The same data set is both source and linked set, and both references must go.
    THDataTxtExport ex;
    auto goods = makeGoods();
    ex.SetDataSet(goods.get());
    ex.AddLinkedDataSet(goods.get());
    goods.reset();
    EXPECT_EQ(ex.Source(), nullptr);
    EXPECT_TRUE(ex.linkedDataSets().isEmpty());
}

TEST(TxtExport, ClosedSourceIsOpened) {
    MemDataSet ds;
    ds.addField(QStringLiteral("A"), FieldType::VarChar, 5);
    THDataTxtExport ex;
    ex.SetDataSet(&ds);
    // The data set was never opened by the test; the export opens it and leaves it open. It has no
    // records, so only the header comes out.
    EXPECT_EQ(exportToText(ex), lines({"A"}));
    EXPECT_TRUE(ds.isActive());
}

TEST(TxtExport, ParameterRecordRoundTrip) {
    THDataTxtExport a;
    a.ColNames = false;
    a.ANSIToOEM = true;
    a.FieldSepar = u';';
    a.StringSepar = u'"';
    // Longer than the record can hold, to show that the text is cut to 254 characters and the
    // export of the parameters still succeeds.
    a.FloatFormatStr = QString(300, u'0');
    a.DecimalSepar = u'.';
    a.DateFormatStr = QStringLiteral("dd.mm.yyyy");
    // The null character has a meaning of its own, removing date separators, so it has to survive
    // the round trip as null.
    a.DateSepar = QChar();
    a.TimeSepar = u'-';
    THDATATXTEXPORTPARAM p;
    EXPECT_FALSE(a.KirjutaParameetrid(nullptr));
    ASSERT_TRUE(a.KirjutaParameetrid(&p));
    THDataTxtExport b;
    EXPECT_FALSE(b.LoeParameetrid(nullptr));
    ASSERT_TRUE(b.LoeParameetrid(&p));
    EXPECT_FALSE(b.ColNames);
    EXPECT_TRUE(b.ANSIToOEM);
    EXPECT_EQ(b.FieldSepar, u';');
    EXPECT_EQ(b.StringSepar, u'"');
    EXPECT_EQ(b.FloatFormatStr, QString(254, u'0')) << "the record holds 254 characters";
    EXPECT_EQ(b.DecimalSepar, u'.');
    EXPECT_EQ(b.DateFormatStr, QStringLiteral("dd.mm.yyyy"));
    EXPECT_TRUE(b.DateSepar.isNull());
    EXPECT_EQ(b.TimeSepar, u'-');
}

TEST(TxtExport, SplitMapForms) {
    using K = THDataTxtExport::MapLine::Kind;
    // Outer spaces are trimmed, the first '=' ends the title, a leading '-' gives the sign and '@'
    // ends the data set name. The second '=' is therefore part of the field text, "Summa=x".
    const auto m1 = THDataTxtExport::SplitMap(QStringLiteral("  Summa kokku=-Pais@Summa=x "));
    EXPECT_EQ(m1.kind, K::Field);
    EXPECT_EQ(m1.title, QStringLiteral("Summa kokku"));
    EXPECT_EQ(m1.sign, -1);
    EXPECT_EQ(m1.dataSetName, QStringLiteral("Pais"));
    EXPECT_EQ(m1.fieldText, QStringLiteral("Summa=x"));
    EXPECT_EQ(THDataTxtExport::SplitMap(QStringLiteral("-")).sign, 1) << "a lone minus names a field";
    EXPECT_EQ(THDataTxtExport::SplitMap(QStringLiteral("-X")).title, QStringLiteral("X"));
    EXPECT_EQ(THDataTxtExport::SplitMap(QStringLiteral(" @@ ")).kind, K::LineBreak);
    EXPECT_EQ(THDataTxtExport::SplitMap(QStringLiteral("   ")).kind, K::Empty);
    // Two quotes with nothing between them make a constant with no text, which still takes up a
    // column, unlike an empty mapping.
    const auto c = THDataTxtExport::SplitMap(QStringLiteral("T=\"\""));
    EXPECT_EQ(c.kind, K::Constant);
    EXPECT_EQ(c.constant, QString());
}

TEST(TxtExport, TimesAndDateTimesWithoutDisplayText) {
    auto ds = makeDataSet(QStringLiteral("T"), {{"AEG", FieldType::Time}, {"HETK", FieldType::Timestamp}},
                          {{QTime(9, 5, 30), QDateTime(QDate(2024, 1, 2), QTime(23, 59, 1))}});
    THDataTxtExport ex;
    ex.SetDataSet(ds.get());
    ex.UseAllDisplayText = false;
    ex.ColNames = false;
    // The default forms leave out seconds: 9:05:30 gives 09:05 and 23:59:01 gives 23:59.
    EXPECT_EQ(exportToText(ex), lines({"09:05\t02.01.2024 23:59"}));
    // A date with time uses both settings, DateSepar in its date part and TimeSepar in its time
    // part; the space between them stays.
    ex.TimeSepar = u'.';
    ex.DateSepar = u'-';
    EXPECT_EQ(exportToText(ex), lines({"09.05\t02-01-2024 23.59"}));
}

// --- files and encodings ---------------------------------------------------------

struct EncodingCase {
    const char* name;
    THDataTxtExportEncoding encoding;
    // Bytes expected before the text. Only the UTF-8 case has a mark here; UTF-16 and ANSI files
    // start directly with the header.
    QByteArray prefix;
    std::function<QByteArray(const QString&)> encode;
};

class TxtExportEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TxtExportEncoding, FileHoldsTheEncodedLines) {
    const EncodingCase& c = GetParam();
    zq::test::TempFolder tmp;
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Nimi")});
    ex.TxtEncoding = c.encoding;
    ex.DestFileName = tmp.file(QStringLiteral("välja.csv"));
    ex.Execute(true, false);
    const QString expected = lines({"Nimi", "Õun; \"punane\"", "Šokolaad žele", "Üle ärituse"});
    EXPECT_EQ(readBytes(ex.DestFileName), c.prefix + c.encode(expected));

    // Appending to the non-empty file adds records only: no header, no mark.
    goods->first();
    ex.ExportMethod = THDataTxtExportMethod::hteAppend;
    ex.Execute(false, false);
    EXPECT_EQ(readBytes(ex.DestFileName),
              c.prefix + c.encode(expected + QStringLiteral("Õun; \"punane\"\r\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TxtExportEncoding,
    ::testing::Values(EncodingCase{"Utf8", THDataTxtExportEncoding::hteeUTF8, QByteArray("\xEF\xBB\xBF"),
                                   [](const QString& s) { return s.toUtf8(); }},
                      EncodingCase{"Utf16", THDataTxtExportEncoding::hteeUTF16, QByteArray(),
                                   [](const QString& s) {
                                       QStringEncoder enc(QStringConverter::Utf16LE);
                                       // encode returns a lazy object that refers to enc, so it is
                                       // turned into bytes here while enc still exists.
                                       return QByteArray(enc.encode(s));
                                   }},
                      EncodingCase{"Ansi", THDataTxtExportEncoding::hteeANSI, QByteArray(),
                                   [](const QString& s) { return encodeCp1257(s); }}),
    [](const ::testing::TestParamInfo<EncodingCase>& tp) { return std::string(tp.param.name); });

TEST(TxtExportFile, AnsiBytesAreTheBalticCodePage) {
    // The Ansi case above computes its expected bytes with encodeCp1257 itself. This fixed list
    // checks the function on its own, one byte for each letter.
    EXPECT_EQ(encodeCp1257(QStringLiteral("õäöüšž")), QByteArray("\xF5\xE4\xF6\xFC\xF0\xFE"));
}

TEST(TxtExportFile, OverwriteReplacesAndAppendToMissingFileStartsIt) {
    zq::test::TempFolder tmp;
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood")});
    ex.DestFileName = tmp.file(QStringLiteral("a.txt"));
    // With no file to append to, the export starts one as if overwriting, with the mark and the
    // header.
    ex.ExportMethod = THDataTxtExportMethod::hteAppend;
    ex.Execute(true, false);
    EXPECT_EQ(readBytes(ex.DestFileName), (kBom + lines({"Kood", "A1", "B2", "C3"})).toUtf8());
    ex.ExportMethod = THDataTxtExportMethod::hteOverWrite;
    // The old file held three records; one record now shows that overwriting leaves nothing of
    // them behind.
    goods->last();
    ex.Execute(false, false);
    EXPECT_EQ(readBytes(ex.DestFileName), (kBom + lines({"Kood", "C3"})).toUtf8());
}

TEST(TxtExportFile, FailureKeepsTheLinesWrittenBefore) {
    zq::test::TempFolder tmp;
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    ex.SetMappings({QStringLiteral("Kood")});
    ex.DestFileName = tmp.file(QStringLiteral("a.txt"));
    ex.OnWriteColText = [](THDataTxtExport&, const QString&, Field*, const QString&, QString& text) {
        if (text == u"B2")
            throw EZQError(QStringLiteral("katki"));
    };
    EXPECT_THROW(ex.Execute(true, false), EZQError);
    EXPECT_FALSE(ex.inSession());
    // A file keeps the records finished before the handler threw, here the header and A1, whereas
    // a failed clipboard export leaves nothing.
    EXPECT_EQ(readBytes(ex.DestFileName), (kBom + lines({"Kood", "A1"})).toUtf8());
}

// The export no longer empties the old file first: a write the system
// refuses (a file-size limit, as a full disk) leaves the old file as it was,
// when overwriting and when appending, and the error names the file.
TEST(TxtExportFile, ARefusedWriteKeepsTheOldFile) {
    for (const THDataTxtExportMethod method :
         {THDataTxtExportMethod::hteOverWrite, THDataTxtExportMethod::hteAppend}) {
        SCOPED_TRACE(int(method));
        zq::test::TempFolder tmp;
        const QString path = tmp.file(QStringLiteral("välja.csv"));
        {
            // The inner block closes the file, and so flushes its 11 bytes, before the export
            // starts.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("vana;rida\r\n");
        }
        // Both methods must pass 16 bytes. Overwriting needs 3 for the mark, 11 for the header and
        // 19 for the first record, 33 in all; appending adds those 19 to the old 11, which makes
        // 30.
        const zq::test::LimitedRun run = zq::test::runWithFileSizeLimit(16, [&] {
            auto goods = makeGoods();
            THDataTxtExport ex;
            ex.SetDataSet(goods.get());
            ex.SetMappings({QStringLiteral("Kood"), QStringLiteral("Nimi")});
            ex.ExportMethod = method;
            ex.DestFileName = path;
            ex.Execute(true, false);
        });
        EXPECT_FALSE(run.finished);
        EXPECT_TRUE(run.error.contains(path)) << run.error.toStdString();
        EXPECT_EQ(readBytes(path), QByteArray("vana;rida\r\n"));
        // Hidden files are listed as well, so a temporary file left behind by the failed export
        // would be noticed.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("välja.csv")});
    }
}

TEST(TxtExportFile, UnwritableFileFailsWithItsName) {
    zq::test::TempFolder tmp;
    auto goods = makeGoods();
    THDataTxtExport ex;
    ex.SetDataSet(goods.get());
    // The folder "puudub" is never created, so the file can't be opened.
    ex.DestFileName = tmp.file(QStringLiteral("puudub/a.txt"));
    try {
        ex.Execute(true, false);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("a.txt"))) << e.message().toStdString();
    }
    EXPECT_FALSE(ex.inSession());
}

// --- a query dataset on a real database ------------------------------------------

TEST(TxtExportDb, QueryDataSetRecordsWithQuotesAndEstonianLetters) {
    // Declared before the database and so destroyed after it.
    zq::test::TempFolder tmp;
    Database db = zq::test::createEmbedded(tmp);
    {
        Transaction ddl(db);
        Query(ddl, QStringLiteral("CREATE TABLE PARTNER (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40), "
                                  "SALDO NUMERIC(15,2), MARKUS BLOB SUB_TYPE TEXT)"))
            .execute();
        // The table has to be committed before the separate inserting transaction can use it.
        ddl.commit();
        Transaction ins(db);
        Query q(ins, QStringLiteral("INSERT INTO PARTNER VALUES (:ID, :NIMI, :SALDO, :MARKUS)"));
        const std::vector<QVariantList> rows = {
            {1, QStringLiteral("Õismäe \"Öö\" OÜ"), dec(1234567, 2), QStringLiteral("üks\r\nkaks")},
            {2, QStringLiteral("Šašlõkk; žanr"), dec(-5, 2), QVariant()},
        };
        for (const QVariantList& r : rows) {
            q.setParam(QStringLiteral("ID"), r[0]);
            q.setParam(QStringLiteral("NIMI"), r[1]);
            q.setParam(QStringLiteral("SALDO"), r[2]);
            q.setParam(QStringLiteral("MARKUS"), r[3]);
            q.execute();
        }
        // Makes the records visible to the reading transaction that is started below.
        ins.commit();
    }
    Transaction tr(db);
    // The order is fixed in the query because the expected text depends on which record comes
    // first.
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI, SALDO, MARKUS FROM PARTNER ORDER BY ID"));
    ds.setObjectName(QStringLiteral("quPartner"));
    ds.open();
    // The column is called NIMI and names compare case-sensitively, so the mapping "Nimi" finds it
    // only through this label. ID, SALDO and MARKUS are mapped by their field names.
    ds.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(QStringLiteral("Nimi"));
    ds.fieldByName(QStringLiteral("SALDO")).setDisplayFormat(QStringLiteral("#,##0.00"));
    THDataTxtExport ex;
    ex.SetDataSet(&ds);
    ex.FieldSepar = u';';
    ex.StringSepar = u'"';
    ex.DestFileName = tmp.file(QStringLiteral("partnerid.csv"));
    ex.SetMappings({QStringLiteral("Nr=ID"), QStringLiteral("Nimi"), QStringLiteral("Saldo=SALDO"),
                    QStringLiteral("Märkus=MARKUS")});
    ex.Execute(true, false);
    bool bom = false;
    // 1234567 with scale 2 is written as "12 345,67" and -5 as "-0,05". The missing memo of the
    // second record becomes an empty pair of quotes, so the number of columns stays the same.
    EXPECT_EQ(readUtf8WithBom(ex.DestFileName, &bom),
              lines({"\"Nr\";\"Nimi\";\"Saldo\";\"Märkus\";",
                     "\"1\";\"Õismäe \"\"Öö\"\" OÜ\";\"12 345,67\";\"üks kaks\";",
                     "\"2\";\"Šašlõkk; žanr\";\"-0,05\";\"\";"}));
    EXPECT_TRUE(bom);
}

} // namespace
