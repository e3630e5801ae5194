// The received e-invoices window of the warehouse program on the demo
// company, offscreen: the list's filter, the demo file taken in through
// "Tõmba" › "Failist", "Aktsepteeri" making the stock document whose
// confirmation marks the row done, and the attachment opened unasked only
// when its kind cannot run what it holds.
#include "core/maindata/attd_files.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/print/ldok_print_fixture.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "warehouse/einvoice_imp/dmearveimp.h"
#include "warehouse/einvoice_imp_ui/earveimplistdata.h"
#include "warehouse/einvoice_imp_ui/fmearveimplistladu.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::einvoice_imp::TfmEArveImpListLadu;
using zq::stockdocs::TfmLDokMDI;

const QString kDemoFile = QStringLiteral(ZQ_SCHEMA_DIR "/demo/samples/kontoriabi_e_arve.xml");

// Records what the window hands to the desktop.
class RecordingOpener : public zq::maindata::TAttdFileOpener {
public:
    // Reports success without starting a program, so a test can examine the path and the file
    // behind it.
    bool OpenFile(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

// Runs the real list window over a real import module, with the file dialogs, the text viewer and
// the opener replaced by hooks that answer from the fixture's fields. A test sets the fields,
// calls open(), triggers the window's own buttons and actions, then looks at the dataset, the
// database and what the hooks recorded.
class EArveImpListWindow : public LDokWindowTest {
protected:
    // The base goes first because partners, set and zq() come from it. The filters must be in
    // set.services before open() hands those services to the window.
    void SetUp() override {
        LDokWindowTest::SetUp();
        set.services.DataSetFilters = &filters;
        zq::einvoice_imp::TEArveImpServices s;
        s.partners = partners.get();
        imp = std::make_unique<zq::einvoice_imp::TdmEArveImp>(zq(), s);
        data = std::make_unique<zq::einvoice_imp::TEArveImpListData>(*imp);
    }
    // The window goes first, since it was built on *data, *ladu and hooks that point into this
    // fixture. Then data goes before imp, which it refers to.
    void TearDown() override {
        delete list.data();
        LDokWindowTest::TearDown();
        data.reset();
        imp.reset();
    }
    // Makes a new window on each call over the same data and filters. A test that wants a second
    // one deletes the first itself, because list keeps only the latest pointer.
    TfmEArveImpListLadu& open() {
        TfmEArveImpListLadu::Hooks hooks;
        // Reads chosenFiles at the moment the window asks, so a test may fill it after open(). An
        // empty list returns false, like a dialog the user cancelled.
        hooks.chooseFiles = [this](const QString&, QStringList& names) {
            names = chosenFiles;
            return !names.isEmpty();
        };
        // Keeps only the file name of the proposal and puts it in the fixture's folder, so nothing
        // is written to the directory the window would have suggested.
        hooks.chooseSaveFile = [this](const QString& proposed, QString& chosen) {
            proposedSave = proposed;
            chosen = folder.file(QFileInfo(proposed).fileName());
            return true;
        };
        hooks.showText = [this](const QString& text, const QString&) { shownTexts << text; };
        hooks.opener = &opener;
        TfmEArveImpListLadu::LaduHooks laduHooks;
        // Each accepted invoice gets an engine of its own. The warehouse data and the document
        // descriptions are only lent to it as raw pointers and stay with the fixture.
        laduHooks.newEngine = [this] {
            auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
            e->SetLaduMainData(ladu.get());
            e->SetDokDescSets(sets.get());
            return e;
        };
        laduHooks.newLDokWindow = [this](std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
            // The head is read and the description looked up while engine still owns the dataset,
            // because engine is moved into the window below. The pair of document type and
            // operation code selects the description; if there is none, no window is made and the
            // engine is destroyed on return.
            zq::db::QueryDataSet& head = engine->quLDokHead();
            zq::stockdocs::LDokFullDesc* desc =
                sets->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                                head.value(QStringLiteral("TEH_LIIK_KOOD")).toString());
            return desc ? show(new TfmLDokMDI(
                              *services, nullptr,
                              std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)), *desc))
                        : nullptr;
        };
        // The object may be of another class or null; qobject_cast then gives null and the answer
        // is 0, which stands for no document.
        laduHooks.headIdOf = [](QObject* w) {
            auto* doc = qobject_cast<TfmLDokMDI*>(w);
            return doc ? doc->GetHeadId() : 0;
        };
        list = new TfmEArveImpListLadu(set.services, *data, std::move(hooks), *ladu, std::move(laduHooks));
        list->AfterConstruction();
        list->show();
        return *list;
    }
    // A register row of its own import session.
    void row(int id, const char* date, int active, const QVariant& headId = {}, bool sessionDeleted = false,
             const QString& attachName = {}) {
        // Both statements share one set of values, so the session and the row get the same id and
        // the invoice number follows from it: id 3 gives T-3. The import time is the same for
        // every row made here. Without attachName both attachment columns stay NULL; with one, the
        // content is the same short PDF header whatever the extension, so only the name differs
        // between attachments.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (:ID, 'test')"),
             QStringLiteral("INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, DOCUMENT_NAME, INVOICE_DATE, "
                            "INVOICE_NUMBER, INVOICE_TYPE, SELLER_NAME, SELLER_REGNUMBER, TOTAL_SUM, "
                            "SRC_TYPE_ID, IMPORTED, IMP_SESS_ID, TEE_DOK_KANNE, L_DOK_HEAD_ID, "
                            "E_ARVE_ATTACH_FILENAME, E_ARVE_ATTACH_BIN) VALUES (:ID, :NR, 'Arve', :D, :NR, "
                            "'DEB', 'Kontoriabi OÜ', '14603274', 10, 1, '2026-01-02 10:00:00', :ID, :A, :H, "
                            ":AN, :AB)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("NR"), QStringLiteral("T-%1").arg(id)},
             {QStringLiteral("D"), QString::fromLatin1(date)},
             {QStringLiteral("A"), active},
             {QStringLiteral("H"), headId},
             {QStringLiteral("AN"), attachName.isEmpty() ? QVariant() : QVariant(attachName)},
             {QStringLiteral("AB"), attachName.isEmpty() ? QVariant() : QVariant(QByteArray("%PDF-1.4"))}});
        // The session has to exist while the row is inserted with its id, so it is removed in a
        // second step.
        if (sessionDeleted)
            execAsOwner(sysFirma, {QStringLiteral("DELETE FROM IMP_SESS WHERE IMP_SESS_ID = :ID")},
                        {{QStringLiteral("ID"), id}});
    }
    // Returns the ids in the order of the dataset, so comparisons check the sorting as well. The
    // walk leaves the cursor at the end; code that needs a current row afterwards must position it
    // again, as with locate().
    QStringList shownIds() {
        QStringList out;
        zq::db::QueryDataSet& l = data->quEArveImpList();
        for (l.first(); !l.eof(); l.next())
            out << l.value(QStringLiteral("E_ARVE_IMP_ID")).toString();
        return out;
    }
    QPushButton* button(const char* name) { return zq::test::child<QPushButton>(*list, QLatin1String(name)); }
    // findChild gives null for an unknown name and the callers dereference the result directly, so
    // the name must match the action's object name exactly.
    QAction* action(const char* name) { return list->findChild<QAction*>(QLatin1String(name)); }
    // Needs an open window. The files are set before the trigger because the hook is asked while
    // the action runs.
    void takeInDemoFile() {
        chosenFiles = {kDemoFile};
        action("mnuEArveteImportFailist")->trigger();
    }

    std::unique_ptr<zq::einvoice_imp::TdmEArveImp> imp;
    std::unique_ptr<zq::einvoice_imp::TEArveImpListData> data;
    // Becomes null if the window is destroyed elsewhere, so deleting list.data() again in TearDown
    // does no harm.
    QPointer<TfmEArveImpListLadu> list;
    QStringList chosenFiles, shownTexts;
    QString proposedSave;
    RecordingOpener opener;
    zq::ui::TMySQLDataSetFilters filters;
};

// Which rows each setting of the filter shows, and that a window opened
// again comes back with the filter last applied.
TEST_F(EArveImpListWindow, theFilterShowsTheRowsItsConditionsAllow) {
    const int made = insertTestInvoice(sysFirma, QStringLiteral("A-1"));
    const int deleted = insertTestInvoice(sysFirma, QStringLiteral("A-2"), 0, 0, 2);
    row(1, "2026-03-15", 1);
    row(2, "2026-03-20", 0);
    row(3, "2026-03-15", 1, made);     // its document is valid and made after the import
    row(4, "2026-03-16", 1, deleted);  // its document was deleted: still to do
    row(5, "2026-03-15", 1, {}, true); // its import session was deleted
    open();
    // The ids are listed in the expected order, which follows the invoice date: with inactive rows
    // allowed, 1 (15 March), 4 (16 March), 2 (20 March). The case for 15.03.2026 has both boxes
    // off and still expects only 1 and 3, which shows that row 5 of the same day is kept out by
    // its deleted session. The import date 02.01.2026 must match rows stamped 10:00 that day, so
    // the time of day may not matter.
    const struct {
        const char* invoiceDate;
        const char* importDate;
        bool active, notDone;
        QStringList ids;
    } cases[] = {
        {"", "", true, true, {QStringLiteral("1"), QStringLiteral("4")}},
        {"", "", false, true, {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("2")}},
        {"", "", true, false, {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}},
        {"15.03.2026", "", false, false, {QStringLiteral("1"), QStringLiteral("3")}},
        {"16.03.2026..31.03.2026", "", false, true, {QStringLiteral("4"), QStringLiteral("2")}},
        {"", "02.01.2026", true, true, {QStringLiteral("1"), QStringLiteral("4")}},
        {"", "03.01.2026", true, true, {}},
    };
    // A fresh window shows only the active rows still to do.
    EXPECT_EQ(shownIds(), cases[0].ids);
    // Each case sets all four controls, so nothing carries over from the case before. The order
    // matters at the end: the last case is the one the reopened window must restore.
    for (const auto& c : cases) {
        zq::test::child<QLineEdit>(*list, QStringLiteral("edEArveKuupFilt"))
            ->setText(QLatin1String(c.invoiceDate));
        zq::test::child<QLineEdit>(*list, QStringLiteral("edImpKuupFilt"))
            ->setText(QLatin1String(c.importDate));
        zq::test::child<QCheckBox>(*list, QStringLiteral("cbAinultAktiivsed"))->setChecked(c.active);
        zq::test::child<QCheckBox>(*list, QStringLiteral("cbVajaKonteerida"))->setChecked(c.notDone);
        ASSERT_TRUE(list->ApplyFilter()) << c.invoiceDate << c.importDate;
        EXPECT_EQ(shownIds(), c.ids) << c.invoiceDate << "|" << c.importDate << "|" << c.active << c.notDone;
    }
    // The last setting comes back in a window opened again.
    delete list.data();
    // The new window gets the same data and filters objects as the deleted one. The empty list
    // below follows from the restored import date, as the rows themselves are still in the
    // database.
    open();
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edImpKuupFilt"))->text(),
              QStringLiteral("03.01.2026"));
    EXPECT_TRUE(shownIds().isEmpty());
    // Without rows no row command is available, the attachment included.
    for (const char* name : {"btKonteeri", "btMargiVajaTeha", "btKonteeriKoik"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const char* name : {"mnuNaitaEArveXmlSisu", "mnuSalvestaAvaEArveManus", "mnuAvaDokument"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
}

// "Tõmba" › "Failist" takes in the demo's sample file with its PDF; the row
// shows its XML as received, and its attachment opens unasked.
TEST_F(EArveImpListWindow, failistTakesInTheDemoFileWithItsPdf) {
    open();
    ASSERT_TRUE(shownIds().isEmpty());
    takeInDemoFile();
    zq::db::QueryDataSet& l = data->quEArveImpList();
    // Stops here if the import failed, since the checks below read the current row. The collected
    // dialog messages are printed to show the reason.
    ASSERT_EQ(l.recordCount(), 1) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(l.value(QStringLiteral("INVOICE_NUMBER")).toString(), QStringLiteral("KA-2026-0315"));
    EXPECT_EQ(l.value(QStringLiteral("E_ARVE_ATTACH_FILENAME")).toString(),
              QStringLiteral("KA-2026-0315.pdf"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("SELLER_NAME")).displayLabel(), QStringLiteral("MüüjaNimi"));
    EXPECT_FALSE(l.fieldByName(QStringLiteral("L_DOK_HEAD_ID")).isVisible());
    // The centre's commands are not for a file's row.
    EXPECT_FALSE(action("mnuRegistreeriErpDokNr")->isEnabled());
    EXPECT_FALSE(button("btKonteeriKoik")->isEnabled()) << "the warehouse accepts one at a time";

    // The text arrives through the showText hook. It must begin with the invoice element itself,
    // so neither an XML declaration nor the enclosing root element of the file may precede it.
    action("mnuNaitaEArveXmlSisu")->trigger();
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].startsWith(QStringLiteral("<Invoice"))) << shownTexts[0].left(80).toStdString();
    EXPECT_FALSE(shownTexts[0].contains(QStringLiteral("<TotalToPay/>")));

    ASSERT_TRUE(action("mnuSalvestaAvaEArveManus")->isEnabled());
    action("mnuSalvestaAvaEArveManus")->trigger();
    ASSERT_EQ(opener.opened.size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    // The recorded path is the one chooseSaveFile returned, so this reads back what the window
    // saved before it called the opener.
    QFile pdf(opener.opened[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF")) << "the attachment as the file carried it";
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// An attachment of a kind that could run what it holds opens only after
// the user agreed; a document kind opens unasked.
TEST_F(EArveImpListWindow, anAttachmentOfAnUnknownKindIsAskedFirst) {
    // An empty answer means that no question is expected. The same script name comes with both
    // answers, so the pair shows that the answer alone decides whether it opens.
    const struct {
        const char* name;
        std::optional<zq::util::DialogAnswer> answer;
        bool opened;
    } cases[] = {
        {"arve.pdf", std::nullopt, true},
        {"skript.cmd", zq::util::DialogAnswer::No, false},
        {"skript.cmd", zq::util::DialogAnswer::Yes, true},
        {"arve.hta", zq::util::DialogAnswer::No, false},
    };
    // The counter is raised before use, so the rows get the ids 11 to 14. It starts from 10 again
    // below, which pairs each case with its own row: the first case with 11, the last with 14.
    int id = 10;
    for (const auto& c : cases)
        row(++id, "2026-03-15", 1, {}, false, QLatin1String(c.name));
    open();
    id = 10;
    for (const auto& c : cases) {
        ASSERT_TRUE(data->quEArveImpList().locate(QStringLiteral("E_ARVE_IMP_ID"), ++id));
        opener.opened.clear();
        // Questions pile up over the whole test, so each case compares the count before and after:
        // the first stays at 0, the second goes from 0 to 1, the third from 1 to 2.
        const qsizetype asked = dialogs.Questions().size();
        if (c.answer)
            dialogs.Answer(*c.answer, QLatin1String(c.name));
        action("mnuSalvestaAvaEArveManus")->trigger();
        EXPECT_EQ(dialogs.Questions().size() - asked, c.answer ? 1 : 0) << c.name;
        EXPECT_EQ(!opener.opened.isEmpty(), c.opened) << c.name;
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// "Aktsepteeri" makes the demo invoice an unconfirmed goods receipt in its
// window, with the invoice at hand above it; "Sobib" links the row, which
// then leaves the list of invoices still to do.
TEST_F(EArveImpListWindow, aktsepteeriMakesTheStockDocumentAndItsConfirmationMarksTheRowDone) {
    open();
    takeInDemoFile();
    zq::db::QueryDataSet& l = data->quEArveImpList();
    ASSERT_EQ(l.recordCount(), 1);
    // Taken before the click, because the row leaves the list once its document is confirmed and
    // could not be read from there afterwards.
    const int rowId = l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt();
    EXPECT_EQ(button("btKonteeri")->text(), QStringLiteral("Aktsepteeri"));
    button("btKonteeri")->click();
    // Lets queued events run, so that work put off by the click is finished before the windows are
    // searched.
    QApplication::processEvents();
    TfmLDokMDI* doc = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget()))
            doc = w;
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(list->isEnabled()) << "the list waits for the document";
    // Looked up under the document window, so finding it shows that the panel has moved there. The
    // pointer is kept to check below that the same label returns to the list.
    auto* panel = doc->findChild<QLabel*>(QStringLiteral("panEArveInfo"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->text().contains(QStringLiteral("KA-2026-0315")));
    EXPECT_EQ(doc->Desktop()->quLDokHead().value(QStringLiteral("DOK_TEG_NR")).toString().trimmed(),
              QStringLiteral("KA-2026-0315"));
    // Asks the database and not the list's dataset, so a link that was already stored but not yet
    // shown would be noticed.
    EXPECT_TRUE(value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                      {{QStringLiteral("ID"), rowId}})
                    .isNull())
        << "nothing is linked before the confirmation";

    zq::test::child<QPushButton>(*doc, QStringLiteral("btSobib"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(list->isEnabled()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(panel->parent(), list.data()) << "the panel came back";
    // The document window is still there after the confirmation. Its head id must be positive
    // before it is compared with the link, otherwise an unlinked row, read as 0, could match an
    // unsaved document.
    const int head = doc->GetHeadId();
    ASSERT_GT(head, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                    {{QStringLiteral("ID"), rowId}})
                  .toInt(),
              head);
    // The confirmed document is the seller's invoice.
    EXPECT_EQ(value(QStringLiteral("SELECT H.PART_ID || '|' || TRIM(H.DOK_TEG_NR) FROM L_DOK_HEAD H "
                                   "WHERE H.L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), head}})
                  .toString(),
              value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE REGNR = '14603274'")).toString() +
                  QStringLiteral("|KA-2026-0315"));
    EXPECT_TRUE(shownIds().isEmpty()) << "the row is done";
    // Once the row is linked, the import module may no longer hold a document as pending.
    EXPECT_EQ(imp->PendingStockDocumentHeadId, 0);
}

// Closing the document window without confirming gives the list back and
// links nothing.
TEST_F(EArveImpListWindow, aDocumentWindowClosedUnconfirmedLinksNothing) {
    open();
    takeInDemoFile();
    button("btKonteeri")->click();
    QApplication::processEvents();
    QMdiSubWindow* docSub = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget())) {
            docSub = sub;
            // Drops the unsaved edit before the window is destroyed, provided the window still has
            // its engine.
            if (w->Desktop())
                w->Desktop()->CancelEdit();
        }
    ASSERT_NE(docSub, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // Deleting the sub-window also deletes the document widget inside it, which the list has to
    // notice as a closed document.
    delete docSub;
    QApplication::processEvents();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(imp->PendingStockDocumentHeadId, 0);
    // Counts over the whole table, so a link written to a wrong row would be found too.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP WHERE L_DOK_HEAD_ID IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(shownIds().size(), 1);
}

} // namespace
} // namespace zq::test
