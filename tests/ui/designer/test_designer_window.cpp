#include "core/util/scripted_user_dialogs.h"
#include "tests/ui/designer/designer_driver.h"
#include "ui/report/datasource.h"
#include "ui/report/prepared.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace zq::designer;
using namespace zq::report;
using zq::test::DesignerDriver;
using zq::util::DialogAnswer;

namespace {

// The form's own store of these tests ("&Salvesta" only): a save does what
// the test says.
struct DesignerTestStore : TDesignerSaveTargets {
    std::function<void()> saved;
    void save() override {
        if (saved)
            saved();
    }
    void saveToFile() override {}
    void saveToCentralDb() override {}
    void saveToCompanyDb() override {}
};

class DesignerWindow : public ::testing::Test {
protected:
    DesignerWindow() {
        rows.addRow({1, QStringLiteral("Mänd ja Kask OÜ")});
        rows.addRow({2, QStringLiteral("Õunapuu AS")});
        window->setDataSets({{QStringLiteral("quDok"), rows.columns(), &rows}});
    }

    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    VectorDataSource rows{QStringLiteral("quDok"),
                          {QStringLiteral("DOK_NR"), QStringLiteral("PARTNER_NIMI")}};
    DesignerTestStore store;
    QPointer<TReportDesignerForm_e_pas> window =
        new TReportDesignerForm_e_pas(nullptr, &store, DesignerSaveCommands::OwnStore);
    DesignerDriver d{*window};

    ~DesignerWindow() override { delete window.data(); }
};

// The user adds a page header and a detail band, places a data field from
// the field list, sizes the band, edits a property in the grid and saves;
// the saved layout opened in a new designer is the same layout, and its
// preview prints the print data's rows.
TEST_F(DesignerWindow, AddBandPlaceFieldSaveAndReload) {
    std::optional<ReportSnapshot> saved;
    store.saved = [&] {
        saved = captureReport(window->report());
        window->setModified(false);
    };
    EXPECT_TRUE(d.action("actSalvesta")->isVisible());
    EXPECT_FALSE(d.action("actFaili")->isVisible()) << "a target nobody bound is not offered";

    ReportBand* head = d.addBand(zq::test::PageHeader);
    ReportBand* detail = d.addBand(zq::test::Detail);
    ASSERT_EQ(head->type(), BandType::PageHeader);
    ASSERT_EQ(detail->type(), BandType::Detail);

    d.clickTool("tbElemendid", "actTekst");
    d.click(d.at(head, 5, 2));
    d.typeProperty(QStringLiteral("Caption"), QStringLiteral("Müügiarve"));
    EXPECT_EQ(head->elements().front()->property(QStringLiteral("Caption")).toString(),
              QStringLiteral("Müügiarve"));

    d.chooseField(QStringLiteral("quDok"), QStringLiteral("PARTNER_NIMI"));
    d.click(d.at(detail, 20, 1));
    ASSERT_EQ(detail->elements().size(), 1u);
    ReportElement* field = detail->elements().front().get();
    EXPECT_EQ(field->type(), ElementType::DBText);
    EXPECT_EQ(field->property(QStringLiteral("DataSet")).toString(), QStringLiteral("quDok"));
    EXPECT_EQ(field->property(QStringLiteral("DataField")).toString(), QStringLiteral("PARTNER_NIMI"));
    EXPECT_EQ(field->geometry().topLeft(), QPointF(20, 1));

    d.typeProperty(QStringLiteral("Width"), QStringLiteral("62,5"));
    EXPECT_EQ(field->width(), 62.5) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(d.propertyShown(QStringLiteral("Width")), QStringLiteral("62.5"));

    d.clickCaption(detail);
    d.typeProperty(QStringLiteral("Height"), QStringLiteral("7"));
    EXPECT_EQ(detail->height(), 7);

    d.part<QLineEdit>("edVormiNimi")->setFocus();
    DesignerDriver::typeText(d.part<QLineEdit>("edVormiNimi"), QStringLiteral("Müügiarve"));
    EXPECT_TRUE(window->isModified());
    d.action("actSalvesta")->trigger();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(window->isModified());

    TReportDesignerForm_e_pas reopened;
    auto loaded = std::make_unique<Report>();
    restoreReport(*loaded, *saved);
    reopened.setReport(std::move(loaded));
    EXPECT_EQ(firstDifference(captureReport(reopened.report()), captureReport(window->report())), QString());
    EXPECT_EQ(captureReport(reopened.report()), captureReport(window->report()));
    EXPECT_FALSE(reopened.isModified());

    const auto pages = window->preparePreview();
    ASSERT_GE(pages->pageCount(), 1);
    const QStringList texts = pages->page(0)->texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Müügiarve"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Mänd ja Kask OÜ"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Õunapuu AS"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(window->report().dataSource(), nullptr) << "the preview leaves the layout unbound";
}

// The preview's detail band walks the dataset named as the master (the
// print data's document head), not merely the first one offered.
TEST_F(DesignerWindow, ThePreviewWalksTheNamedMaster) {
    VectorDataSource company{QStringLiteral("OMA_FIRMA"), {QStringLiteral("NIMI")}};
    company.addRow({QStringLiteral("Demo OÜ")});
    window->setDataSets({{QStringLiteral("OMA_FIRMA"), company.columns(), &company},
                         {QStringLiteral("quDok"), rows.columns(), &rows}});
    window->setMasterDataSet(QStringLiteral("quDok"));
    ReportBand* detail = d.addBand(zq::test::Detail);
    d.chooseField(QStringLiteral("quDok"), QStringLiteral("PARTNER_NIMI"));
    d.click(d.at(detail, 20, 1));
    d.chooseField(QStringLiteral("OMA_FIRMA"), QStringLiteral("NIMI"));
    d.click(d.at(detail, 100, 1));
    const QStringList texts = window->preparePreview()->page(0)->texts();
    EXPECT_EQ(texts.count(QStringLiteral("Demo OÜ")), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Õunapuu AS"))) << texts.join(u'|').toStdString();
}

// A value the property does not take is refused with a message naming the
// property; the grid shows the stored value again and nothing changes.
TEST_F(DesignerWindow, AValueThePropertyRefusesIsReported) {
    ReportBand* detail = d.addBand(zq::test::Detail);
    d.clickTool("tbElemendid", "actTekst");
    d.click(d.at(detail, 5, 1));
    ReportElement* e = detail->elements().front().get();
    d.typeProperty(QStringLiteral("Width"), QStringLiteral("lai"));
    EXPECT_EQ(e->width(), 30);
    EXPECT_EQ(d.propertyShown(QStringLiteral("Width")), QStringLiteral("30"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("Width")))
        << dialogs.Messages().front().toStdString();
}

// Bands are removed and reordered with the band tools; a band tool with no
// band chosen says what is missing.
TEST_F(DesignerWindow, BandsAreRemovedAndReordered) {
    ReportBand* title = d.addBand(zq::test::Title);
    ReportBand* detail = d.addBand(zq::test::Detail);
    ReportBand* summary = d.addBand(zq::test::Summary);
    d.clickCaption(summary);
    d.clickTool("tbRibad", "actRibaYles");
    const auto order = [&] {
        std::vector<ReportBand*> v;
        for (const auto& b : window->report().bands())
            v.push_back(b.get());
        return v;
    };
    EXPECT_EQ(order(), (std::vector<ReportBand*>{title, summary, detail}));
    d.clickCaption(title);
    d.clickTool("tbRibad", "actEemaldaRiba");
    EXPECT_EQ(order(), (std::vector<ReportBand*>{summary, detail}));

    d.click(QPoint(2, 2));
    d.clickTool("tbRibad", "actEemaldaRiba");
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Vali riba, mida eemaldada.")});
    EXPECT_EQ(order().size(), 2u);
}

// Closing with changes asks: Cancel keeps the window open, No closes it
// without saving; an unchanged window closes without asking.
TEST_F(DesignerWindow, ClosingWithChangesAsks) {
    int saves = 0;
    store.saved = [&] { ++saves; };
    d.addBand(zq::test::Detail);
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("muudatused"));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    dialogs.Answer(DialogAnswer::No, QStringLiteral("muudatused"));
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "a closed designer frees itself";
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace

// "Joonkood" places a barcode of the field chosen in the field list (or an
// unbound one, whose symbology and text are set in the properties); the
// preview draws its bars and prints its text under them.
TEST_F(DesignerWindow, TheBarcodeToolPlacesABarcodeOfTheChosenField) {
    VectorDataSource items{QStringLiteral("quRead"), {QStringLiteral("JOON_KOOD")}};
    items.addRow({QStringLiteral("4740000000018")});
    window->setDataSets({{QStringLiteral("quRead"), items.columns(), &items}});
    ReportBand* detail = d.addBand(zq::test::Detail);
    d.chooseField(QStringLiteral("quRead"), QStringLiteral("JOON_KOOD"));
    d.clickTool("tbElemendid", "actJoonkood");
    d.click(d.at(detail, 10, 1));
    ASSERT_EQ(detail->elements().size(), 1u);
    ReportElement* code = detail->elements().front().get();
    EXPECT_EQ(code->type(), ElementType::Barcode);
    EXPECT_EQ(code->property(QStringLiteral("DataSet")).toString(), QStringLiteral("quRead"));
    EXPECT_EQ(code->property(QStringLiteral("DataField")).toString(), QStringLiteral("JOON_KOOD"));
    EXPECT_EQ(code->property(QStringLiteral("BarcodeType")).toString(), QStringLiteral("EAN13"));
    d.typeProperty(QStringLiteral("BarcodeType"), QStringLiteral("Code128"));
    EXPECT_EQ(code->property(QStringLiteral("BarcodeType")).toString(), QStringLiteral("Code128"));
    detail->setHeight(20);
    window->report().setDataSource(nullptr);
    const auto pages = window->preparePreview();
    ASSERT_GE(pages->pageCount(), 1);
    EXPECT_TRUE(pages->page(0)->texts().contains(QStringLiteral("4740000000018")));
}
