// The received e-documents window on the demo company, offscreen: a fresh
// window lists only the active rows without a valid stock document, "Tee"
// follows the row's activity, and "Tee" makes the order's stock document in
// a stock-document window whose confirmation links the row.
#include "core/util/edisecret.h"
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/edikontodata.h"
#include "warehouse/edoc_ui/fmtelemaimplist.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace zq::test {
namespace {

using zq::edoc::TfmTelemaImpList;
using zq::stockdocs::TfmLDokMDI;

// A minimal order of 2 VIHIK from the buyer with PartyCode 1. Only the document number varies, and
// the number must be plain Latin-1 text without XML special characters.
QString order(const char* number) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><E-Document><Header/><Document>"
               "<DocumentType>order</DocumentType><DocumentParties><BuyerParty><PartyCode>1</PartyCode>"
               "</BuyerParty></DocumentParties><DocumentInfo><DocumentNum>%1</DocumentNum><DateInfo>"
               "<OrderDate>2026-04-01</OrderDate></DateInfo></DocumentInfo><DocumentItem><ItemEntry>"
               "<SellerItemCode>VIHIK</SellerItemCode><BaseUnit>tk</BaseUnit><AmountOrdered>2</AmountOrdered>"
               "</ItemEntry></DocumentItem></Document></E-Document>")
        .arg(QLatin1String(number));
}

// The fixture plays three parts: it prepares the database and the main window, answers for the
// company as TTelemaImpFirma, and opens document windows as the list's Hooks. Both imp and the
// list are given the fixture itself, so they have to be gone before it is.
class TelemaImpListWindow : public LDokWindowTest,
                            public zq::edoc::TTelemaImpFirma,
                            public TfmTelemaImpList::Hooks {
protected:
    void SetUp() override {
        LDokWindowTest::SetUp();
        // The program's filter states, which outlive a window.
        set.services.DataSetFilters = &filters;
        konto = std::make_unique<zq::edoc::TEdiKontoData>(
            dm->GetKeskbaas(), [this] { return dm->GetFirKood(); },
            zq::util::TEdiSecretProtector(folder.file(QStringLiteral("zq_secret.key"))));
        // The chain is konto, binding, imp: each is given a reference to the one before, which
        // fixes the order of creation here and the reverse order in TearDown.
        binding = std::make_unique<zq::edoc::TTelemaClientBinding>(
            *konto, [this] { return dm->GetFirKood(); }, folder.path());
        zq::edoc::TTelemaImpServices s;
        s.userName = dm->Kasutaja().UserName;
        s.firma = this;
        imp = std::make_unique<zq::edoc::TdmTelemaImp>(dm->GetFirmaBaas(), *binding, s);
    }
    // The list is deleted first, as it works on imp. Then imp, binding and konto go in the reverse
    // order of their creation. A list the test has already deleted leaves a null pointer, which is
    // harmless to delete.
    void TearDown() override {
        delete list.data();
        LDokWindowTest::TearDown();
        imp.reset();
        binding.reset();
        konto.reset();
    }
    // Adds a received order. The document id and number follow the row id, T-4 for row 4, but the
    // XML is the one of T-1 in every row. With the default headId a null is stored, meaning that
    // no stock document has been made yet.
    void row(int id, int active, const QVariant& headId = {}) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO EDI_IMP (EDI_IMP_ID, DOCUMENT_TID, DOC_TYPE, DOCUMENT_NUMBER, "
                            "DOCUMENT_DATE, PARTNER_NAME, DOCUMENT_XML, TEE_DOK_KANNE, L_DOK_HEAD_ID) "
                            "VALUES (:ID, :TID, 'order', :N, '2026-04-01', 'Põhjala Puit OÜ', :X, :A, :H)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("TID"), QStringLiteral("T-%1").arg(id)},
             {QStringLiteral("N"), QStringLiteral("T-%1").arg(id)},
             {QStringLiteral("X"), order("T-1")},
             {QStringLiteral("A"), active},
             {QStringLiteral("H"), headId}});
    }
    // The company's side: no registry code, no parameters, the test's engines.
    QString firRegNr() override { return {}; }
    QString setupParam(const QString&) override { return {}; }
    // Each call gives a new engine, owned by the caller, on the fixture's main data and document
    // descriptions.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> newEngine() override {
        auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
        e->SetLaduMainData(ladu.get());
        e->SetDokDescSets(sets.get());
        return e;
    }
    // The program's stock-document windows; a stored document opens nowhere.
    zq::ui::TfmMDIBaas* newLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        zq::db::QueryDataSet& head = engine->quLDokHead();
        // The description is looked up by the head's document type and transaction type while the
        // engine is still held here; the engine moves to the window only afterwards. Without a
        // matching description no window is made, null is returned and the engine is destroyed
        // with the parameter.
        zq::posting::LDokFullDesc* desc =
            sets->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                            head.value(QStringLiteral("TEH_LIIK_KOOD")).toString());
        return desc ? show(new TfmLDokMDI(*services, nullptr,
                                          std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)),
                                          *desc))
                    : nullptr;
    }
    int headIdOf(QObject* w) override {
        auto* doc = qobject_cast<TfmLDokMDI*>(w);
        // Returns 0 for an object that is not a stock-document window.
        return doc ? doc->GetHeadId() : 0;
    }
    void openLDok(int) override {}
    // Collects the texts instead of showing them, so that the double-click test can compare them.
    void showText(const QString& text, const QString&) override { shownTexts << text; }

    // May be called again once the earlier window has been deleted; list and button() then refer
    // to the new one, while imp and the filter states stay the same.
    TfmTelemaImpList& open() {
        list = new TfmTelemaImpList(set.services, *imp, *this);
        list->AfterConstruction();
        list->show();
        return *list;
    }
    QPushButton* button(const char* name) { return zq::test::child<QPushButton>(*list, QLatin1String(name)); }

    std::unique_ptr<zq::edoc::TEdiKontoData> konto;
    std::unique_ptr<zq::edoc::TTelemaClientBinding> binding;
    std::unique_ptr<zq::edoc::TdmTelemaImp> imp;
    // Does not own the window; TearDown or the test deletes it.
    QPointer<TfmTelemaImpList> list;
    QStringList shownTexts;
    // Belongs to the fixture and not to the window, which is what lets a second window find the
    // filter of the first.
    zq::ui::TMySQLDataSetFilters filters;
};

TEST_F(TelemaImpListWindow, aFreshWindowListsTheActiveRowsStillToMake) {
    // The last argument of the second call puts that invoice in state 2, which the list must treat
    // as if there were no document. So row 1 is shown, row 2 is inactive, row 3 is already made
    // and row 4 has to appear again.
    const int made = insertTestInvoice(sysFirma, QStringLiteral("A-1"));
    const int deleted = insertTestInvoice(sysFirma, QStringLiteral("A-2"), 0, 0, 2);
    row(1, 1);
    row(2, 0);
    row(3, 1, made);
    row(4, 1, deleted); // its document was deleted: to make again
    open();
    zq::db::QueryDataSet& l = imp->quTelemaImpList();
    QStringList shown;
    for (l.first(); !l.eof(); l.next())
        shown << l.value(QStringLiteral("EDI_IMP_ID")).toString();
    // The demo company's received order was imported first.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("4420"), QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_EQ(l.fieldByName(QStringLiteral("TEE_DOK_KANNE")).displayLabel(), QStringLiteral("Aktiivne"));
    // The id is hidden from the user but can still be read and located, as the test itself does.
    EXPECT_FALSE(l.fieldByName(QStringLiteral("EDI_IMP_ID")).isVisible());

    // Without "Ainult aktiivsed" the inactive row shows, and "Tee" is off on it.
    zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->setChecked(false);
    // The check box alone is not relied on to refresh the list; the filter is applied explicitly
    // before the inactive rows are looked for.
    list->ApplyFilter();
    // Row 2 is the one inserted above, while 4421 comes with the demo data.
    for (int inactive : {2, 4421}) {
        ASSERT_TRUE(l.locate(QStringLiteral("EDI_IMP_ID"), inactive));
        EXPECT_FALSE(button("btKonteeri")->isEnabled()) << inactive;
    }
    // Checked while the current row is inactive, so the button for all rows does not follow the
    // current row as btKonteeri does.
    EXPECT_TRUE(button("btKonteeriKoik")->isEnabled());
    ASSERT_TRUE(l.locate(QStringLiteral("EDI_IMP_ID"), 1));
    EXPECT_TRUE(button("btKonteeri")->isEnabled());
}

// A window opened again within the run restores the filter last applied.
TEST_F(TelemaImpListWindow, aReopenedWindowRestoresItsFilter) {
    row(1, 1);
    open();
    // Matches row 1, whose DOCUMENT_DATE is 2026-04-01; the field takes the date as day, month and
    // year.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edDokKuup"))->setText(QStringLiteral("01.04.2026"));
    zq::test::child<QLineEdit>(*list, QStringLiteral("edDokTyyp"))->setText(QStringLiteral("order"));
    zq::test::child<QCheckBox>(*list, QStringLiteral("cbVajaKonteerida"))->setChecked(false);
    ASSERT_TRUE(list->ApplyFilter());
    // The data set belongs to imp, so this reference stays valid when the window is deleted and
    // opened again.
    zq::db::QueryDataSet& l = imp->quTelemaImpList();
    EXPECT_EQ(l.recordCount(), 1) << "the demo's order is of another date";
    delete list.data();

    open();
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edDokKuup"))->text(),
              QStringLiteral("01.04.2026"));
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edDokTyyp"))->text(),
              QStringLiteral("order"));
    // A field that was left empty has to come back empty, and the check box for active rows keeps
    // the state it was never changed from.
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edTahtaeg"))->text().isEmpty());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbVajaKonteerida"))->isChecked());
    EXPECT_TRUE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->isChecked());
    // One row again, so the restored filter is also applied and not merely shown in its fields.
    EXPECT_EQ(l.recordCount(), 1);
}

// "&Märgi..." over all visible rows as not needed empties a list of the
// active rows only.
TEST_F(TelemaImpListWindow, markingAllVisibleRowsNotNeededEmptiesTheActiveList) {
    row(1, 1);
    open();
    zq::db::QueryDataSet& l = imp->quTelemaImpList();
    // The two rows are the demo's 4420 and row 1; both are looked up in the database at the end.
    ASSERT_EQ(l.recordCount(), 2);
    QString caption;
    {
        // The driver has to be in place before the click, because the click does not return until
        // the modal dialog is closed, and it is the driver that closes it with btOk.
        ModalDriver driver([&caption](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            // The radio buttons are picked by position, so the test depends on their order within
            // each group: the second in rgrValik1 stands for all visible rows, the second in
            // rgrValik2 for not needed.
            const auto rows =
                dialog->findChild<QGroupBox*>(QStringLiteral("rgrValik1"))->findChildren<QRadioButton*>();
            const auto need =
                dialog->findChild<QGroupBox*>(QStringLiteral("rgrValik2"))->findChildren<QRadioButton*>();
            rows.at(1)->setChecked(true);
            need.at(1)->setChecked(true);
            dialog->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
        });
        button("btMargiVajaTeha")->click();
        // Exactly one modal window may have come up; a further message or question would raise the
        // count.
        EXPECT_EQ(driver.Count(), 1);
    }
    EXPECT_EQ(caption, QStringLiteral("Märgi laodokumendiks tegemise vajadus (aktiivsus)"));
    EXPECT_TRUE(l.isEmpty());
    // The list could be empty for other reasons, so the stored flags are checked as well: a sum of
    // 0 means that neither row is marked active any longer.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT SUM(TEE_DOK_KANNE) FROM EDI_IMP WHERE EDI_IMP_ID IN (1, 4420)"))
            .toInt(),
        0);
}

// A double-click shows the row's error on "Viga" and its document on "XML".
TEST_F(TelemaImpListWindow, doubleClicksOnVigaAndXmlShowTheirTexts) {
    row(1, 1);
    // Written before the window opens, so the list already loads the row with its error text.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE EDI_IMP SET ERR_TEXT = 'Vana viga' WHERE EDI_IMP_ID = 1")});
    open();
    zq::db::QueryDataSet& l = imp->quTelemaImpList();
    ASSERT_TRUE(l.locate(QStringLiteral("EDI_IMP_ID"), 1));
    auto* grid = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"));
    // Finds the column by field name, so the test does not depend on the order of the columns. It
    // gives -1 if the grid has no such field, which the assertion in the loop catches.
    auto columnOf = [&](const char* field) {
        for (int c = 0; c < list->GridModel()->columnCount(); ++c)
            if (list->GridModel()->fieldAt(c)->fieldName() == QLatin1String(field))
                return c;
        return -1;
    };
    for (const char* field : {"ERR_TEXT", "DOCUMENT_XML"}) {
        const int column = columnOf(field);
        ASSERT_GE(column, 0) << field;
        // The row comes from the grid's current index, so locate() on the data set must have moved
        // the grid along to row 1.
        const QModelIndex cell = list->GridModel()->index(grid->currentIndex().row(), column);
        // The signal is emitted directly, without mouse events, so the test covers what the window
        // does on it and not the grid's own handling of the mouse.
        Q_EMIT grid->doubleClicked(cell);
    }
    // The texts arrive in the order of the loop, the error first and then the XML.
    ASSERT_EQ(shownTexts.size(), 2);
    EXPECT_EQ(shownTexts[0], QStringLiteral("Vana viga"));
    EXPECT_TRUE(shownTexts[1].contains(QStringLiteral("<DocumentNum>T-1</DocumentNum>")));
}

// The demo company's received order, the first row of a fresh window.
TEST_F(TelemaImpListWindow, teeMakesTheDemoOrdersStockDocumentAndItsConfirmationLinksTheRow) {
    open();
    // No row is located first: the button works on the current row, which in a fresh window has to
    // be 4420.
    ASSERT_EQ(imp->quTelemaImpList().value(QStringLiteral("EDI_IMP_ID")).toInt(), 4420);
    button("btKonteeri")->click();
    // Lets pending events run before the new window is looked for among the subwindows.
    QApplication::processEvents();
    TfmLDokMDI* doc = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget()))
            doc = w;
    // Ends the test if no document window was opened, since doc is used from here on; the messages
    // shown meanwhile are printed as the likely reason.
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(list->isEnabled()) << "the list waits for the document";
    EXPECT_TRUE(imp->IsImportBusy());
    zq::stockdocs::TdmLDokDesktop& engine = *doc->Desktop();
    EXPECT_EQ(engine.quLDokHead().value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(),
              QStringLiteral("MTE"));
    EXPECT_EQ(engine.quLDokHead().value(QStringLiteral("PART_ID")).toInt(), 1);
    EXPECT_EQ(engine.quLDokHead().value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("T-4420"));
    engine.quLDokRead().first();
    EXPECT_EQ(engine.quLDokRead().value(QStringLiteral("ART_ID")).toString().trimmed(),
              QStringLiteral("VIHIK"));
    // The demo order's quantity is 10, unlike the 2 of order(), so the document really comes from
    // row 4420.
    EXPECT_EQ(engine.quLDokRead().value(QStringLiteral("KOGUS")).value<zq::Decimal>(),
              zq::Decimal::fromInt(10));

    // Confirming the document is what ends the import: only after it may the busy state go, the
    // list be enabled again and the row receive its link.
    zq::test::child<QPushButton>(*doc, QStringLiteral("btSobib"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(imp->IsImportBusy()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(list->isEnabled());
    const int head = doc->GetHeadId();
    // A null link would also read as 0, so without this check an unsaved document and an unlinked
    // row would pass the comparison below.
    EXPECT_GT(head, 0);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT L_DOK_HEAD_ID FROM EDI_IMP WHERE EDI_IMP_ID = 4420"))
            .toInt(),
        head);
}

} // namespace
} // namespace zq::test
