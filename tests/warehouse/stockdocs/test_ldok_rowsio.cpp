// Rows of a stock document from a text file and the columns written back:
// the targets the grid offers, a row without an item that the user stops
// at, an unmapped item column, a value the new row has already, a value the
// setter refuses, the engine's typed path (item by code or barcode, the
// amounts), and the export's columns for purchase orders and others.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "ui/framework/ehtextfileimp.h"
#include "warehouse/stockdocs/ldokrowsio.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::stockdocs::ImportLDokRows;
using zq::stockdocs::LDokExportColumns;
using zq::stockdocs::LDokImportTargets;
using zq::stockdocs::LDokUnmappedItemWarning;
using zq::stockdocs::TLDokGridColumn;
using zq::stockdocs::TLDokImportTargets;
using zq::util::DialogAnswer;

// Checks the import of stock document rows from delimited text and the choice of columns for the
// export. LDokImportTargets picks the importable columns out of a grid description, mapAll ties
// them to columns of the file, and ImportLDokRows reads the file through the reader that openText
// has opened, posting row by row. Questions, refused values and defaults are tried on an in-memory
// dataset with scripted dialogs, the item lookup on the real engine. Titles, field names and
// mappings share one order, so a mapping is addressed by the index of its target.
const QList<TLDokGridColumn> kGrid = {
    {QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), true, false},
    {QStringLiteral("Nimetus"), QStringLiteral("LISASTR"), true, false},
    {QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, false},
    {QStringLiteral("Hind"), QStringLiteral("HIND_VAL"), true, false},
    {QStringLiteral("Tehingu liik"), QStringLiteral("ISTAT_TEH_LIIK_KOOD"), true, false},
    {QStringLiteral("Kokku"), QStringLiteral("KOKKU_VAL"), true, true},
    {QStringLiteral("Peidetud"), QStringLiteral("NOTE"), false, false},
    {QStringLiteral("Nupp"), QString(), true, false},
};

// The bytes and the buffer are local and gone when this returns, while the import reads from the
// reader afterwards, so Open has to take in the whole text. Separator, line ending and header flag
// are set before it.
void openText(zq::ui::TEHTextFileImp& reader, const QString& text) {
    reader.SetFieldSeparator(QLatin1Char(';'));
    reader.SetLFO(zq::ui::TLineEndTypes::LineEndN);
    reader.SetHasHeaderRow(true);
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.Open(buffer);
}

// Every target mapped to the file column of its field's name.
QStringList mapAll(const TLDokImportTargets& t, const QStringList& leaveOut = {}) {
    // Entries have the form title=column, in the order of the targets. A field in leaveOut keeps
    // its entry with nothing after the equals sign, so the indexes of the others do not shift.
    QStringList mapped;
    for (int i = 0; i < t.titles.size(); ++i)
        mapped << t.titles[i] + QLatin1Char('=') +
                      (leaveOut.contains(t.fieldNames[i]) ? QString() : t.fieldNames[i]);
    return mapped;
}

TEST(LDokRowsImportTargets, EditableVisibleFieldColumnsWithoutTheIntrastatKind) {
    // Of the eight columns four remain: ISTAT_TEH_LIIK_KOOD is dropped by its field name,
    // KOKKU_VAL because it is read-only, NOTE because it is hidden, and the button column because
    // it has no field.
    const TLDokImportTargets t = LDokImportTargets(kGrid);
    EXPECT_EQ(t.fieldNames, (QStringList{QStringLiteral("ART_ID"), QStringLiteral("LISASTR"),
                                         QStringLiteral("KOGUS"), QStringLiteral("HIND_VAL")}));
    EXPECT_EQ(t.itemIndex, 0);
    EXPECT_EQ(t.itemTitle(), QStringLiteral("Artikkel"));
    // Without an item column itemIndex is -1, and then there is nothing to warn about even if the
    // mapping is empty, as the last check shows.
    EXPECT_EQ(LDokImportTargets(kGrid.mid(1)).itemIndex, -1);

    // The item column without a source warns before anything is read.
    EXPECT_EQ(LDokUnmappedItemWarning(t, mapAll(t)), QString());
    EXPECT_EQ(
        LDokUnmappedItemWarning(t, mapAll(t, {QStringLiteral("ART_ID")})).toStdString(),
        "Hoiatus: Veerule 'Artikkel' vastavus määramata !\nKas ikka soovite selliste andmetega jätkata?");
    EXPECT_EQ(LDokUnmappedItemWarning(LDokImportTargets(kGrid.mid(1)), {}), QString());
}

// An in-memory rows dataset whose name field gets a default on every new
// row and whose quantity setter counts its calls and refuses "x".
class LDokRowsImport : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"ART_ID", "LISASTR", "KOGUS", "HIND_VAL"})
            rows.addField(QLatin1String(name), zq::db::FieldType::VarChar, 40);
        // setValue fills the default without passing through onSetText, so nameWrites counts just
        // what the import itself types into the name field.
        rows.onNewRecord = [](zq::db::DataSet& ds) {
            ds.setValue(QStringLiteral("LISASTR"), QStringLiteral("tk"));
        };
        rows.fieldByName(QStringLiteral("LISASTR")).onSetText = [this](zq::db::Field& f, const QString& t) {
            ++nameWrites;
            f.setAsString(t);
        };
        rows.fieldByName(QStringLiteral("KOGUS")).onSetText = [](zq::db::Field& f, const QString& t) {
            if (t == QLatin1String("x"))
                throw zq::util::EZQError(QStringLiteral("Vigane kogus: x"));
            f.setAsString(t);
        };
        rows.open();
    }
    // Moves the cursor through the dataset, so a row still being edited has to be cancelled first.
    QStringList posted() {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.value(QStringLiteral("ART_ID")).toString() + QLatin1Char('/') +
                       rows.value(QStringLiteral("KOGUS")).toString();
        return out;
    }

    // scope refers to dialogs, so dialogs has to stay declared before it: members are built in
    // this order and destroyed in reverse.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    zq::db::MemDataSet rows;
    zq::ui::TEHTextFileImp reader;
    TLDokImportTargets targets = LDokImportTargets(kGrid);
    int nameWrites = 0;
};

TEST_F(LDokRowsImport, RowsWithoutAnItemAskAndCancelStopsThere) {
    struct Case {
        const char* name;
        QStringList leaveOut;
        QList<DialogAnswer> answers;
        int posted;
        bool stopped;
    };
    const Case cases[] = {
        // Row 3 has no item: rows 1 and 2 are in, row 3 stays unposted and
        // row 4 is never read.
        {"empty item in row 3, Cancel", {}, {DialogAnswer::Cancel}, 2, true},
        {"empty item in row 3, OK", {}, {DialogAnswer::Ok}, 4, false},
        // Continue after the unmapped-item warning: every row asks.
        {"unmapped item column",
         {QStringLiteral("ART_ID")},
         {DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Ok, DialogAnswer::Ok},
         4,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // nameWrites is not reset together with the table, so the zero checked after the loop
        // covers all three cases.
        rows.emptyTable();
        // The item of row 3 is a single space, which counts as empty. Row 2 has an item but no
        // name, and that raises no question.
        openText(reader,
                 QStringLiteral("ART_ID;LISASTR;KOGUS;HIND_VAL\nPLIIATS;tk;1;0,5\nVIHIK;;2;1,2\n ;tk;3;9\n"
                                "RAAMAT;tk;4;25\n"));
        // One answer is queued for each expected question: one for the single row without an item,
        // four when the item column is unmapped.
        for (DialogAnswer a : c.answers)
            dialogs.Answer(a, QStringLiteral("Ei saanud veerule 'Artikkel' väärtust !"));
        const auto result = ImportLDokRows(reader, rows, targets, mapAll(targets, c.leaveOut),
                                           QStringLiteral("Ridade import"));
        // After OK the row goes in without its item, so posted is 4 and not 3.
        EXPECT_EQ(result.posted, c.posted);
        EXPECT_EQ(result.stopped, c.stopped);
        // Cancel leaves the dataset in the middle of row 3. Dropping that row is up to the caller,
        // and here it has to happen before the next case empties the table.
        EXPECT_EQ(rows.isEditing(), c.stopped);
        EXPECT_FALSE(reader.GetIsActive());
        EXPECT_EQ(dialogs.Problems(), QStringList());
        if (rows.isEditing())
            rows.cancel();
    }
    // The name equal to the new row's default was never typed again; the
    // empty one of row 2 leaves the default.
    EXPECT_EQ(nameWrites, 0);
}

TEST_F(LDokRowsImport, ARefusedValueStopsWithItsRowUnpostedAndEarlierRowsKept) {
    openText(reader, QStringLiteral("ART_ID;LISASTR;KOGUS\nPLIIATS;karp;1\nVIHIK;tk;x\nRAAMAT;tk;4\n"));
    try {
        // HIND_VAL is left unmapped because this file has no such column.
        ImportLDokRows(reader, rows, targets, mapAll(targets, {QStringLiteral("HIND_VAL")}),
                       QStringLiteral("Ridade import"));
        FAIL() << "the refused quantity passed";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message().toStdString(), "Vigane kogus: x");
    }
    EXPECT_TRUE(rows.isEditing());
    // The item comes before the quantity among the targets, so VIHIK is already in the unposted
    // row when "x" is refused.
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString(), QStringLiteral("VIHIK"));
    // The reader is closed even though the import ended with an exception, so a caller that
    // catches it need not close the file.
    EXPECT_FALSE(reader.GetIsActive());
    rows.cancel();
    EXPECT_EQ(posted(), QStringList{QStringLiteral("PLIIATS/1")});
    // "karp" differed from the default and went through the setter.
    EXPECT_EQ(nameWrites, 1);
}

// Adds nothing to LDokTest but a suite name: GoogleTest wants one fixture class per suite, and
// LDokRowsImport is already the one on the in-memory dataset.
class LDokRowsImportEngine : public LDokTest {};

TEST_F(LDokRowsImportEngine, ItemsByCodeOrBarcodeGetTheEnginesRowRules) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    zq::ui::TEHTextFileImp reader;
    openText(reader, QStringLiteral("Kood;Kogus;Hind\nPLIIATS;10;2\n4740000000024;2;3\n"));
    const TLDokImportTargets targets = LDokImportTargets(kGrid);
    QStringList mapped = mapAll(targets, {QStringLiteral("LISASTR")});
    // The headings of this file are not the field names mapAll puts in, so the entries are
    // replaced by index: 0 is the item, 2 the quantity and 3 the price. LISASTR at 1 stays
    // unmapped.
    mapped[0] = QStringLiteral("Artikkel=Kood");
    mapped[2] = QStringLiteral("Kogus=Kogus");
    mapped[3] = QStringLiteral("Hind=Hind");
    const auto result =
        ImportLDokRows(reader, engine->quLDokRead(), targets, mapped, QStringLiteral("Ridade import"));
    EXPECT_EQ(result.posted, 2);
    QStringList lines;
    zq::db::QueryDataSet& r = engine->quLDokRead();
    // The second row of the file gives a barcode, and the row has to end up with the item code
    // VIHIK. The file has no VAT column, so km=1 comes from the engine's row rules and not from
    // the import.
    for (r.first(); !r.eof(); r.next())
        lines << QStringLiteral("%1 %2 %3 km=%4")
                     .arg(r.value(QStringLiteral("ART_ID")).toString(),
                          QString::number(r.fieldByName(QStringLiteral("KOGUS")).asDecimal().toDouble()),
                          QString::number(r.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().toDouble()),
                          r.value(QStringLiteral("KM_ID")).toString());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("PLIIATS 10 2 km=1"), QStringLiteral("VIHIK 2 3 km=1")}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST(LDokRowsExport, GridColumnsThePrintDataHasThenThePurchaseOrderCodesAndTheBarcodeLast) {
    const QStringList printFields = {QStringLiteral("ART_ID"), QStringLiteral("KOGUS"),
                                     QStringLiteral("KM_ID"), QStringLiteral("NOTE"),
                                     QStringLiteral("JOON_KOOD")};
    // NOTE is in the print data but hidden, and LAOJAAK is visible but missing from the print
    // data, so both stay out. KM_ID is read-only, which bars a column from the import but not from
    // the export.
    const QList<TLDokGridColumn> grid = {
        {QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), true, false},
        {QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, false},
        {QStringLiteral("Käibemaks"), QStringLiteral("KM_ID"), true, true},
        {QStringLiteral("Märkus"), QStringLiteral("NOTE"), false, false},
        {QStringLiteral("Ainult ekraanil"), QStringLiteral("LAOJAAK"), true, true},
    };
    struct Case {
        int tellOpt;
        QStringList captions;
    };
    // With tellOpt 3 the two partner code columns come between the grid's columns and ArtEAN,
    // while 0 and 1 give the same list without them. The captions are compared as a whole list, so
    // the order is checked too.
    const Case cases[] = {
        {3,
         {QStringLiteral("Artikkel"), QStringLiteral("Kogus"), QStringLiteral("Käibemaks"),
          QStringLiteral("PartArtKood"), QStringLiteral("PartArtEAN"), QStringLiteral("ArtEAN")}},
        {0,
         {QStringLiteral("Artikkel"), QStringLiteral("Kogus"), QStringLiteral("Käibemaks"),
          QStringLiteral("ArtEAN")}},
        {1,
         {QStringLiteral("Artikkel"), QStringLiteral("Kogus"), QStringLiteral("Käibemaks"),
          QStringLiteral("ArtEAN")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tellOpt);
        QStringList captions;
        for (const auto& col : LDokExportColumns(grid, printFields, c.tellOpt))
            captions << col.caption;
        EXPECT_EQ(captions, c.captions);
    }
}

} // namespace
} // namespace zq::test
