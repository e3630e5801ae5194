// The one way from a label a data module gives to what a user reads: the
// label is the key, the grid header (and every message naming the field) is
// its caption from the Estonian language file; money shows its format
// whatever the column's type.

#include "core/db/column_captions.h"
#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "tests/support/language_scope.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <optional>

using namespace zq::db;

namespace {

TEST(CaptionPath, AGridHeaderReadsTheCaptionOfTheLabelItsModuleGave) {
    const struct {
        const char* column;
        const char* label; // nullptr: none given
        const char* withFile;
        const char* withoutFile;
    } cases[] = {
        {"MAKSE_KUUP", "TegMakseKuup", "Tegelik maksekuupäev", "TegMakseKuup"},
        {"PALGA_AK_NR", "KaardiNr", "Kaardi nr", "KaardiNr"},
        {"DOK_KUUP_2", "Kuupäev_2", "Kuupäev 2", "Kuupäev_2"},
        {"TOOSUHE_ALATES", "Töötab_alates", "Töötab alates", "Töötab_alates"},
        // A query's own column named as a key reads as the key's caption.
        {"Töötab_alates", nullptr, "Töötab alates", "Töötab alates"},
        // A column made per rate: the key's caption and the rate.
        {"OARVED_KM_SUM_24", "OstKmSum_24", "Ost KM summa 24", "OstKmSum_24"},
        // Plain words stay as given, with or without the file.
        {"I_K_ID", "ID", "ID", "ID"},
        {"KOOD", "Kood", "Kood", "Kood"},
        // A label written as a column name: the file's caption, else its words.
        {"KULU", "KULUARVE_TEH_LIIK", "Kuluarve teh.liik", "Kuluarve teh liik"},
    };
    for (const bool file : {true, false}) {
        const zq::test::EstonianLanguageScope language(file);
        MemDataSet ds;
        for (const auto& c : cases) {
            Field& f = ds.addField(QString::fromUtf8(c.column), FieldType::VarChar, 20);
            if (c.label)
                f.setDisplayLabel(QString::fromUtf8(c.label));
        }
        ds.open();
        ds.append();
        ds.post();
        DataSetModel model(&ds);
        QAbstractItemModelTester tester(&model);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const auto& c = cases[i];
            const QString expected = QString::fromUtf8(file ? c.withFile : c.withoutFile);
            EXPECT_EQ(model.headerData(i, Qt::Horizontal).toString(), expected) << c.column << " " << file;
            EXPECT_EQ(model.data(model.index(0, i), DataSetModel::DisplayLabelRole).toString(), expected)
                << "the caption the list print's chooser and the exports read: " << c.column;
            if (c.label)
                EXPECT_EQ(ds.field(i)->displayLabel(), QString::fromUtf8(c.label))
                    << "the key stays the label";
        }
    }
}

TEST(CaptionPath, AMessageNamingAFieldNamesItsCaption) {
    const zq::test::EstonianLanguageScope language;
    MemDataSet ds;
    Field& f = ds.addField(QStringLiteral("MAKSTA_KUUP"), FieldType::Date);
    f.setDisplayLabel(QStringLiteral("MakstaKuup"));
    f.setRequired(true);
    ds.open();
    ds.append();
    std::optional<QString> message;
    try {
        ds.post();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    ASSERT_TRUE(message.has_value()) << "a required field left empty is refused";
    EXPECT_EQ(*message, QString::fromUtf8("Väli 'Maksmise kuupäev' peab olema täidetud"));
    EXPECT_FALSE(message->contains(QStringLiteral("MakstaKuup"))) << message->toStdString();
}

TEST(CaptionPath, MoneyShowsItsFormatWhateverTheColumnsType) {
    MemDataSet ds;
    // A REAL sum the module marks as money, and one it does not.
    ds.addField(QStringLiteral("VALJA_MAKSTA"), FieldType::Double);
    ds.addField(QStringLiteral("KINNIPEETUD_MAKSUD"), FieldType::Float);
    // Money by its name, typed as a floating number.
    ds.addField(QStringLiteral("TASUD_KOKKU"), FieldType::Double);
    // A number that is no money keeps its own digits.
    ds.addField(QStringLiteral("TOOPAEVI_ARVESTATUD"), FieldType::Double);
    ds.open();
    showAsMoney(ds, {"VALJA_MAKSTA", "KINNIPEETUD_MAKSUD", "NO_SUCH_FIELD"});
    const struct {
        double valjaMaksta, kinnipeetud, tasud, paevi;
        const char* texts[4];
    } rows[] = {
        {1597, 391.6, 1850, 21, {"1 597,00", "391,60", "1 850,00", "21"}},
        {2088.4, 0, 123456.785, 20.5, {"2 088,40", "0,00", "123 456,79", "20,5"}},
        {-1250.5, 1000000, 0.5, 0, {"-1 250,50", "1 000 000,00", "0,50", "0"}},
    };
    for (const auto& r : rows) {
        ds.append();
        ds.setValue(QStringLiteral("VALJA_MAKSTA"), r.valjaMaksta);
        ds.setValue(QStringLiteral("KINNIPEETUD_MAKSUD"), r.kinnipeetud);
        ds.setValue(QStringLiteral("TASUD_KOKKU"), r.tasud);
        ds.setValue(QStringLiteral("TOOPAEVI_ARVESTATUD"), r.paevi);
        ds.post();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ds.field(i)->displayText(), QString::fromUtf8(r.texts[i]))
                << ds.field(i)->fieldName().toStdString() << " " << r.valjaMaksta;
    }
    EXPECT_EQ(ds.field(0)->displayFormat(), QString::fromLatin1(kMoneyFormat));
    // The edit text stays the plain number the user types over.
    EXPECT_FALSE(ds.field(0)->text().contains(u' '));
}

} // namespace
