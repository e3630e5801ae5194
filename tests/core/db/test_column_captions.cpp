// What grids and messages show of a column no window described: its caption
// (never the column's name), a flag as a check box, money with its cents.

#include "core/db/column_captions.h"
#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace zq::db;
using zq::Decimal;

namespace {

TEST(ColumnCaptions, KnownColumnsReadAsTheirCaptionsAndOthersAreWrittenOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"KANDE_SELGITUS", "Kande selgitus"},
        {"DOK_KUUP", "Dok. kuupäev"},
        {"OMAKAPIT_KOOD", "Omakap. kl"},
        {"MY_P_ALATES_KUUP", "Kehtiv alates"},
        {"kande_nr", "Kande nr"},       // the case of the name does not
                                        // matter
        {"LISA_TYYP_2", "Lisa tüüp 2"}, // an unknown column: its words, Y read as ü
        {"VEEL_UKS_VEERG", "Veel uks veerg"},
        {"HANKIJA_PART_ID", "Hankija part"}, // a key's "_ID" is left out
    };
    for (const auto& [column, caption] : cases)
        EXPECT_EQ(columnCaption(QString::fromLatin1(column)), QString::fromUtf8(caption)) << column;
}

TEST(ColumnCaptions, ALabelGivenWinsOverTheColumnsCaption) {
    MemDataSet ds;
    Field& own = ds.addField(QStringLiteral("SELGITUS"), FieldType::VarChar, 20);
    Field& bare = ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric);
    own.setDisplayLabel(QStringLiteral("Rea tekst"));
    EXPECT_EQ(fieldCaption(own), QStringLiteral("Rea tekst"));
    EXPECT_EQ(fieldCaption(bare), QStringLiteral("Summa"));
    EXPECT_EQ(bare.displayLabel(), QStringLiteral("SUMMA")) << "the label itself stays as given";
    // A label copied from an unlabelled field is the column's name: no caption.
    bare.setDisplayLabel(QStringLiteral("SUMMA"));
    EXPECT_EQ(fieldCaption(bare), QStringLiteral("Summa"));
}

TEST(ColumnCaptions, FlagsAndMoneyAreToldByTheColumn) {
    for (const char* flag :
         {"AKTIIVNE", "ON_AKTIIVNE", "TOO_YHIK_AKTIIVNE", "LADUSTATUD", "ART_AVALIK", "IS_ADMIN",
          // Flags under names of their own, as the databases store them.
          "ART_VAR_IS_SEARCHABLE", "TEE_DOK_KANNE", "KINNITATUD", "VAJA_KONTEERIDA", "POTENTSIAALNE",
          "PUHKUSE_LIIK_YLD_COPY", "kasuta_vaikimisi"})
        EXPECT_TRUE(isFlagColumn(QString::fromLatin1(flag))) << flag;
    for (const char* other : {"AVALDUS", "AKTI_NR", "LADU_KOOD", "ISIKU_TYYP", "KINNITAJA", "KM_LIIK",
                              "VERSIOON", "DOK_KLASS", "RIDA_KMS_ERI", "VASTU_DOK"})
        EXPECT_FALSE(isFlagColumn(QString::fromLatin1(other))) << other;
    for (const char* money :
         {"SUMMA", "D_SUM", "BAASHIND", "SOETUSMAKSUMUS", "M_MAKSUSTAT_24", "JAAK_VAARTUS"})
        EXPECT_TRUE(isMoneyColumn(QString::fromLatin1(money))) << money;
    for (const char* other : {"KOGUS", "KM_MAAR", "KURSS", "D_KOGUS"})
        EXPECT_FALSE(isMoneyColumn(QString::fromLatin1(other))) << other;
}

class ColumnGrid : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addField(QStringLiteral("ON_AKTIIVNE"), FieldType::SmallInt);
        ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setScale(4);
        ds.addField(QStringLiteral("KOGUS"), FieldType::Numeric).setScale(4);
        Field& hind = ds.addField(QStringLiteral("HIND"), FieldType::Numeric);
        hind.setScale(4);
        hind.setDisplayFormat(QStringLiteral("#,##0.0000"));
        ds.open();
        const std::tuple<int, qint64, qint64, qint64> rows[] = {{1, 18500000, 25000, 35000},
                                                                {0, -2838000, 10000, 44000}};
        for (const auto& [on, sum, qty, price] : rows) {
            ds.append();
            ds.setValue(QStringLiteral("ON_AKTIIVNE"), on);
            ds.setValue(QStringLiteral("SUMMA"), Decimal(sum, 4).toVariant());
            ds.setValue(QStringLiteral("KOGUS"), Decimal(qty, 4).toVariant());
            ds.setValue(QStringLiteral("HIND"), Decimal(price, 4).toVariant());
            ds.post();
        }
    }
    MemDataSet ds;
};

TEST_F(ColumnGrid, FlagsAreCheckBoxesAndNumbersShowTheirFormats) {
    DataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("On aktiivne"));
    EXPECT_TRUE(model.data(model.index(0, 0)).toString().isEmpty()) << "no 1 or 0 beside the box";
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    // 1850 and -283.80 as money: two decimals, the Estonian separators.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1 850,00"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("-283,80"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("2,5")) << "a quantity is no money";
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("3,5000")) << "the format given";
    // Ticking the box of the second row makes its flag 1.
    ASSERT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    ds.post();
    ds.last();
    EXPECT_EQ(ds.value(QStringLiteral("ON_AKTIIVNE")).toInt(), 1);
}

// A flag stored under a name of its own is a check box too; the same name
// holding a time stays a time.
TEST(ColumnCaptions, AFlagNamedOtherwiseIsACheckBoxOnlyAsANumber) {
    MemDataSet flag;
    flag.addField(QStringLiteral("KINNITATUD"), FieldType::SmallInt);
    MemDataSet time;
    time.addField(QStringLiteral("KINNITATUD"), FieldType::Timestamp);
    EXPECT_TRUE(showsAsCheckBox(flag.fieldByName(QStringLiteral("KINNITATUD"))));
    EXPECT_FALSE(showsAsCheckBox(time.fieldByName(QStringLiteral("KINNITATUD"))));
}

} // namespace

namespace {

// A code column shown by the classifier's names: padded codes (CHAR) find
// their name, an unknown code shows as it is, the edit text stays the code,
// and the classifier's cursor does not move.
TEST(ColumnCaptions, ACodeShowsByTheNameItsClassifierGives) {
    MemDataSet names;
    names.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10);
    names.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
    names.open();
    for (const auto& [code, name] :
         {std::pair{"KOONDAMINE", "Koondamine"}, {"KOKKULEPE", "Poolte kokkulepe"}}) {
        names.append();
        names.setValue(QStringLiteral("KOOD"), QString::fromLatin1(code));
        names.setValue(QStringLiteral("NIMI"), QString::fromUtf8(name));
        names.post();
    }
    names.first();
    MemDataSet cards;
    Field& code = cards.addField(QStringLiteral("TL_LOPET_LIIK_KOOD"), FieldType::Char, 12);
    cards.open();
    showCodeByName(code, names, QStringLiteral("KOOD"), QStringLiteral("NIMI"));
    const struct {
        QVariant value;
        QString shown;
        QString edited;
    } cases[] = {
        {QStringLiteral("KOKKULEPE"), QStringLiteral("Poolte kokkulepe"), QStringLiteral("KOKKULEPE")},
        {QStringLiteral("KOONDAMINE  "), QStringLiteral("Koondamine"), QStringLiteral("KOONDAMINE")},
        {QStringLiteral("MUU"), QStringLiteral("MUU"), QStringLiteral("MUU")},
        {QVariant(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        cards.append();
        cards.setValue(QStringLiteral("TL_LOPET_LIIK_KOOD"), c.value);
        cards.post();
        EXPECT_EQ(code.displayText(), c.shown);
        EXPECT_EQ(code.text(), c.edited);
    }
    EXPECT_EQ(names.recNo(), 1);
}

} // namespace
