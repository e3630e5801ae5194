// The received e-invoices window of the warehouse program on the demo
// company, offscreen: the list's filter, the demo file taken in through
// "Tõmba" › "Failist", "Aktsepteeri" making the stock document whose
// confirmation marks the row done, and the attachment opened unasked only
// when its kind cannot run what it holds.
#include "core/ipc/linkchannel.h"
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp_ui/earveimpgrid.h"
#include "posting/einvoice_imp_ui/earveimplistdata.h"
#include "tests/posting/einvoice_imp/demo_invoices_aside.h"
#include "tests/posting/print/ldok_print_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/attachments/recording_opener.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/mysqldatasetfilter.h"
#include "warehouse/earve_laodok_ui/fmearveimplistladu.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace zq::test {
namespace {

using zq::einvoice_imp::TfmEArveImpList;
using zq::stockdocs::TfmLDokMDI;
using zq::warehouse::TfmEArveImpListLadu;

const QString kDemoFile = QStringLiteral(ZQ_SCHEMA_DIR "/demo/samples/kontoriabi_e_arve.xml");

// The program behind a received e-invoice window in the tests: what the test
// fills in answers, the rest is the desktop's own (or nothing of the stock
// documents).
class TestEArveListHost final : public zq::warehouse::TEArveImpListLaduHost {
public:
    bool ChooseFiles(QWidget& window, const QString& folder, QStringList& names) override {
        return chooseFiles ? chooseFiles(folder, names)
                           : TEArveImpListHost::ChooseFiles(window, folder, names);
    }
    bool ChooseSaveFile(QWidget& window, const QString& proposed, QString& chosen) override {
        return chooseSaveFile ? chooseSaveFile(proposed, chosen)
                              : TEArveImpListHost::ChooseSaveFile(window, proposed, chosen);
    }
    void ShowText(const QString& text, const QString& caption) override {
        if (showText)
            showText(text, caption);
        else
            TEArveImpListHost::ShowText(text, caption);
    }
    bool OpenFile(const QString& path) override {
        return opener ? opener->OpenFile(path) : TEArveImpListHost::OpenFile(path);
    }
    void ShowKanne(int headId) override {
        if (showKanne)
            showKanne(headId);
    }
    void ShowImportRules() override {
        if (showImportRules)
            showImportRules();
    }
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> NewEngine() override {
        if (!newEngine)
            throw zq::util::EZQError(QStringLiteral("Laodokumendi akent ei saa avada"));
        return newEngine();
    }
    zq::ui::TfmMDIBaas* NewLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) override {
        return newLDokWindow ? newLDokWindow(std::move(engine)) : nullptr;
    }
    int HeadIdOf(QObject* window) override { return headIdOf ? headIdOf(window) : 0; }
    void OpenLDok(int headId) override {
        if (openLDok)
            openLDok(headId);
    }
    void OpenKanneInFinance(int kandeNr) override {
        if (openKanneInFinance)
            openKanneInFinance(kandeNr);
    }

    std::function<bool(const QString& folder, QStringList& names)> chooseFiles;
    std::function<bool(const QString& proposed, QString& chosen)> chooseSaveFile;
    std::function<void(const QString& text, const QString& caption)> showText;
    zq::maindata::TAttdFileOpener* opener = nullptr;
    std::function<void(int headId)> showKanne;
    std::function<void()> showImportRules;
    std::function<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>()> newEngine;
    std::function<zq::ui::TfmMDIBaas*(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine)> newLDokWindow;
    std::function<int(QObject* window)> headIdOf;
    std::function<void(int headId)> openLDok;
    std::function<void(int kandeNr)> openKanneInFinance;
};

class EArveImpListWindow : public LDokWindowTest {
protected:
    void SetUp() override {
        LDokWindowTest::SetUp();
        if (demoInvoicesAside())
            execAsOwner(sysFirma, demoReceivedInvoicesAside());
        set.services.DataSetFilters = &filters;
        makeModule(false);
    }
    // Whether the demo's own received invoices stand aside, for cases that
    // take in or write rows of their own and count what the list shows.
    virtual bool demoInvoicesAside() const { return true; }
    // The import module as the program makes it; the finance program's
    // finds an entry by number through the broker.
    void makeModule(bool inFinance) {
        data.reset();
        imp.reset();
        zq::einvoice_imp::TEArveImpServices s;
        s.partners = partners.get();
        s.financeProgram = inFinance;
        if (inFinance)
            s.otsija = broker.get();
        imp = std::make_unique<zq::einvoice_imp::TdmEArveImp>(zq(), s);
        data = std::make_unique<zq::einvoice_imp::TEArveImpListData>(*imp);
    }
    // The finance program's window: entries opened and the mapping rules
    // asked for are recorded.
    TfmEArveImpList& openFinance() {
        TestEArveListHost& hooks = financeHost;
        hooks.showKanne = [this](int headId) { shownEntries << headId; };
        hooks.showImportRules = [this] { ++rulesShown; };
        finance = new TfmEArveImpList(set.services, *data, financeHost);
        finance->AfterConstruction();
        finance->show();
        return *finance;
    }
    // A journal entry of its own number in the state, its head id.
    int entry(int kandeNr, int state) {
        const int headId =
            selectAsOwner(sysFirma, QStringLiteral("SELECT GEN_ID(KAN_HEAD_ID_GEN, 1) FROM RDB$DATABASE"))
                .toInt();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_KUUP, "
                            "RES_KUUP, VAL_KOOD, PVAL_KOOD) VALUES (:H, :NR, :S, '2026-03-15', "
                            "'2026-03-15', '2026-03-15', 'EUR', 'EUR')")},
            {{QStringLiteral("H"), headId}, {QStringLiteral("NR"), kandeNr}, {QStringLiteral("S"), state}});
        return headId;
    }
    void linkEntry(int rowId, int headId) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE E_ARVE_IMP SET KANDE_HEAD_ID = :K WHERE E_ARVE_IMP_ID = :ID")},
                    {{QStringLiteral("K"), headId}, {QStringLiteral("ID"), rowId}});
    }
    // Every row shown, whatever it is linked to.
    void showAllRows(QWidget& w) {
        zq::test::child<QCheckBox>(w, QStringLiteral("cbAinultAktiivsed"))->setChecked(false);
        zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->setChecked(false);
        ASSERT_TRUE(qobject_cast<zq::ui::TfmMDIListBaas*>(&w)->ApplyFilter());
    }
    void TearDown() override {
        delete finance.data();
        delete list.data();
        LDokWindowTest::TearDown();
        data.reset();
        imp.reset();
    }
    TfmEArveImpListLadu& open() {
        TestEArveListHost& hooks = laduHost;
        hooks.chooseFiles = [this](const QString&, QStringList& names) {
            names = chosenFiles;
            return !names.isEmpty();
        };
        hooks.chooseSaveFile = [this](const QString& proposed, QString& chosen) {
            proposedSave = proposed;
            chosen = folder.file(QFileInfo(proposed).fileName());
            return true;
        };
        hooks.showText = [this](const QString& text, const QString&) { shownTexts << text; };
        hooks.opener = &opener;
        TestEArveListHost& laduHooks = laduHost;
        laduHooks.newEngine = [this] {
            auto e = std::make_unique<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
            e->SetLaduMainData(ladu.get());
            e->SetDokDescSets(sets.get());
            return e;
        };
        laduHooks.newLDokWindow = [this](std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine) {
            zq::db::QueryDataSet& head = engine->quLDokHead();
            zq::posting::LDokFullDesc* desc =
                sets->findStock(head.value(QStringLiteral("DOK_TYYP_KOOD")).toString(),
                                head.value(QStringLiteral("TEH_LIIK_KOOD")).toString());
            return desc ? show(new TfmLDokMDI(
                              *services, nullptr,
                              std::shared_ptr<zq::stockdocs::TdmLDokDesktop>(std::move(engine)), *desc))
                        : nullptr;
        };
        laduHooks.openLDok = [this](int headId) { openedLDoks << headId; };
        laduHooks.openKanneInFinance = [this](int kandeNr) {
            if (sender)
                zq::ipc::OpenKanneInFinance(*sender, kandeNr);
        };
        laduHooks.headIdOf = [](QObject* w) {
            auto* doc = qobject_cast<TfmLDokMDI*>(w);
            return doc ? doc->GetHeadId() : 0;
        };
        list = new TfmEArveImpListLadu(set.services, *data, laduHost, *ladu);
        list->AfterConstruction();
        list->show();
        return *list;
    }
    // A register row of its own import session.
    void row(int id, const char* date, int active, const QVariant& headId = {}, bool sessionDeleted = false,
             const QString& attachName = {}) {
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
        if (sessionDeleted)
            execAsOwner(sysFirma, {QStringLiteral("DELETE FROM IMP_SESS WHERE IMP_SESS_ID = :ID")},
                        {{QStringLiteral("ID"), id}});
    }
    QStringList shownIds() {
        QStringList out;
        zq::db::QueryDataSet& l = data->quEArveImpList();
        for (l.first(); !l.eof(); l.next())
            out << l.value(QStringLiteral("E_ARVE_IMP_ID")).toString();
        return out;
    }
    QPushButton* button(const char* name) { return zq::test::child<QPushButton>(*list, QLatin1String(name)); }
    QAction* action(const char* name) { return list->findChild<QAction*>(QLatin1String(name)); }
    void takeInDemoFile() {
        chosenFiles = {kDemoFile};
        action("mnuEArveteImportFailist")->trigger();
    }

    std::unique_ptr<zq::einvoice_imp::TdmEArveImp> imp;
    std::unique_ptr<zq::einvoice_imp::TEArveImpListData> data;
    // What the two windows ask of their programs; they outlive the windows.
    TestEArveListHost laduHost, financeHost;
    QPointer<TfmEArveImpListLadu> list;
    QPointer<TfmEArveImpList> finance;
    QList<int> shownEntries, openedLDoks;
    int rulesShown = 0;
    QStringList chosenFiles, shownTexts;
    QString proposedSave;
    RecordingOpener opener;
    zq::ui::TMySQLDataSetFilters filters;
    // The warehouse program's end of the link channel, when a test listens.
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> sender;
};

// The finance program as the link channel reaches it: a listener for the
// company on a thread of its own (the sender waits for its answer), in a
// channel folder of the test's own.
// Qt compares an empty list with a null one by handing memcmp a null
// pointer, which the sanitizers refuse: the ids are compared as vectors.
std::vector<int> ids(const QList<int>& list) {
    return {list.begin(), list.end()};
}

class FinanceListener : private zq::ipc::TLinkReceiver {
public:
    explicit FinanceListener(const QString& company)
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path()));
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this, company] {
                m_receiver = std::make_unique<zq::ipc::TMessageSenderMrlTs>(QStringLiteral("/x/kontiva2"));
                m_receiver->SetFirma(company);
                m_receiver->TrustedExecutables = {QCoreApplication::applicationFilePath()};
                m_receiver->SetReceiver(this);
            },
            Qt::BlockingQueuedConnection);
    }
    ~FinanceListener() {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_receiver.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    QStringList links() {
        QMutexLocker lock(&m_mutex);
        return m_links;
    }

private:
    // Every link taken and kept.
    bool AcceptLink(const QString&) override { return true; }
    void OnLinkReceived(const QString&, const QString&, const QString& link) override {
        QMutexLocker lock(&m_mutex);
        m_links << link;
    }

    QByteArray m_runtime;
    QTemporaryDir m_folder;
    QThread m_thread;
    QObject m_context;
    QMutex m_mutex;
    QStringList m_links;
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> m_receiver;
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
    ASSERT_EQ(l.recordCount(), 1) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(l.value(QStringLiteral("INVOICE_NUMBER")).toString(), QStringLiteral("KA-2026-0315"));
    EXPECT_EQ(l.value(QStringLiteral("E_ARVE_ATTACH_FILENAME")).toString(),
              QStringLiteral("KA-2026-0315.pdf"));
    EXPECT_EQ(l.fieldByName(QStringLiteral("SELLER_NAME")).displayLabel(), QStringLiteral("MüüjaNimi"));
    EXPECT_FALSE(l.fieldByName(QStringLiteral("L_DOK_HEAD_ID")).isVisible());
    // The centre's commands are not for a file's row.
    EXPECT_FALSE(action("mnuRegistreeriErpDokNr")->isEnabled());
    EXPECT_FALSE(button("btKonteeriKoik")->isEnabled()) << "the warehouse accepts one at a time";

    action("mnuNaitaEArveXmlSisu")->trigger();
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_TRUE(shownTexts[0].startsWith(QStringLiteral("<Invoice"))) << shownTexts[0].left(80).toStdString();
    EXPECT_FALSE(shownTexts[0].contains(QStringLiteral("<TotalToPay/>")));

    ASSERT_TRUE(action("mnuSalvestaAvaEArveManus")->isEnabled());
    action("mnuSalvestaAvaEArveManus")->trigger();
    ASSERT_EQ(opener.opened.size(), 1) << dialogs.Messages().join(u'\n').toStdString();
    QFile pdf(opener.opened[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF")) << "the attachment as the file carried it";
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// An attachment of a kind that could run what it holds opens only after
// the user agreed; a document kind opens unasked.
TEST_F(EArveImpListWindow, anAttachmentOfAnUnknownKindIsAskedFirst) {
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
    int id = 10;
    for (const auto& c : cases)
        row(++id, "2026-03-15", 1, {}, false, QLatin1String(c.name));
    open();
    id = 10;
    for (const auto& c : cases) {
        ASSERT_TRUE(data->quEArveImpList().locate(QStringLiteral("E_ARVE_IMP_ID"), ++id));
        opener.opened.clear();
        const qsizetype asked = dialogs.Questions().size();
        if (c.answer)
            dialogs.Answer(*c.answer, QLatin1String(c.name));
        action("mnuSalvestaAvaEArveManus")->trigger();
        EXPECT_EQ(dialogs.Questions().size() - asked, c.answer ? 1 : 0) << c.name;
        EXPECT_EQ(!opener.opened.isEmpty(), c.opened) << c.name;
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// "Aktsepteeri" makes the demo invoice an unconfirmed purchase invoice in its
// window, with the invoice at hand above it; "Sobib" links the row, which
// then leaves the list of invoices still to do.
TEST_F(EArveImpListWindow, aktsepteeriMakesTheStockDocumentAndItsConfirmationMarksTheRowDone) {
    open();
    takeInDemoFile();
    zq::db::QueryDataSet& l = data->quEArveImpList();
    ASSERT_EQ(l.recordCount(), 1);
    const int rowId = l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt();
    EXPECT_EQ(button("btKonteeri")->text(), QStringLiteral("Aktsepteeri"));
    // The demo company posts to the journal too: the stock document is asked for.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Koostame laodokumendi?"));
    button("btKonteeri")->click();
    QApplication::processEvents();
    TfmLDokMDI* doc = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget()))
            doc = w;
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_FALSE(list->isEnabled()) << "the list waits for the document";
    auto* panel = doc->findChild<QLabel*>(QStringLiteral("panEArveInfo"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->text().contains(QStringLiteral("KA-2026-0315")));
    EXPECT_EQ(doc->Desktop()->quLDokHead().value(QStringLiteral("DOK_TEG_NR")).toString().trimmed(),
              QStringLiteral("KA-2026-0315"));
    EXPECT_TRUE(value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = :ID"),
                      {{QStringLiteral("ID"), rowId}})
                    .isNull())
        << "nothing is linked before the confirmation";

    zq::test::child<QPushButton>(*doc, QStringLiteral("btSobib"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(list->isEnabled()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(panel->parent(), list.data()) << "the panel came back";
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
    EXPECT_EQ(imp->PendingStockDocumentHeadId, 0);
}

// Closing the document window without confirming gives the list back and
// links nothing.
TEST_F(EArveImpListWindow, aDocumentWindowClosedUnconfirmedLinksNothing) {
    open();
    takeInDemoFile();
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Koostame laodokumendi?"));
    button("btKonteeri")->click();
    QApplication::processEvents();
    QMdiSubWindow* docSub = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget())) {
            docSub = sub;
            if (w->Desktop())
                w->Desktop()->CancelEdit();
        }
    ASSERT_NE(docSub, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    delete docSub;
    QApplication::processEvents();
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(imp->PendingStockDocumentHeadId, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP WHERE L_DOK_HEAD_ID IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(shownIds().size(), 1);
}

// The finance program's commands are there only in the finance program's
// window, which also posts all listed invoices.
TEST_F(EArveImpListWindow, theFinanceCommandsAreOnlyInTheFinanceWindow) {
    row(1, "2026-03-15", 1);
    for (const bool inFinance : {false, true}) {
        SCOPED_TRACE(inFinance);
        makeModule(inFinance);
        QWidget& w = inFinance ? static_cast<QWidget&>(openFinance()) : open();
        for (const char* name : {"mnuSeoKandega", "mnusEemaldaSeosKandega", "mnuEArveImpVasted"})
            EXPECT_EQ(w.findChild<QAction*>(QLatin1String(name))->isVisible(), inFinance) << name;
        EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("mnuSeosKandegaHalda"))->menuAction()->isVisible(),
                  inFinance);
        EXPECT_EQ(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeri"))->text(),
                  inFinance ? QStringLiteral("Kont&eeri") : QStringLiteral("Aktsepteeri"));
        EXPECT_EQ(zq::test::child<QPushButton>(w, QStringLiteral("btKonteeriKoik"))->isEnabled(), inFinance);
        // A row without a document may be linked, not unlinked.
        EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("mnuSeoKandega"))->isEnabled(), inFinance);
        EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("mnusEemaldaSeosKandega"))->isEnabled());
        delete finance.data();
        delete list.data();
    }
    openFinance().findChild<QAction*>(QStringLiteral("mnuEArveImpVasted"))->trigger();
    EXPECT_EQ(rulesShown, 1);
}

// The number of a linked entry or stock document whose current version is
// deleted is struck out; a valid one and an empty cell are not.
TEST_F(EArveImpListWindow, theNumberOfADeletedDocumentIsStruckOut) {
    const struct {
        int id;
        int entryState; // -1: no entry
        int ldokState;  // -1: no stock document
        bool entryStruck, ldokStruck;
    } cases[] = {
        {1, 0, -1, false, false}, {2, 2, -1, true, false}, {3, -1, 0, false, false},
        {4, -1, 2, false, true},  {5, 2, 0, true, false},  {6, -1, -1, false, false},
    };
    for (const auto& c : cases) {
        const QVariant ldok =
            c.ldokState < 0
                ? QVariant()
                : QVariant(insertTestInvoice(sysFirma, QStringLiteral("S-%1").arg(c.id), 0, 0, c.ldokState));
        row(c.id, "2026-03-15", 1, ldok);
        if (c.entryState >= 0)
            linkEntry(c.id, entry(990000 + c.id, c.entryState));
    }
    TfmEArveImpListLadu& w = open();
    showAllRows(w);
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
    auto* model = w.GridModel();
    ASSERT_NE(qobject_cast<zq::einvoice_imp::TEArveImpGridDelegate*>(grid->itemDelegate()), nullptr);
    zq::db::QueryDataSet& l = data->quEArveImpList();
    const int kandeColumn = model->columnOf(l.findField(QStringLiteral("KANDE_NR")));
    const int ldokColumn = model->columnOf(l.findField(QStringLiteral("L_DOK_NR")));
    const int nameColumn = model->columnOf(l.findField(QStringLiteral("SELLER_NAME")));
    ASSERT_GE(kandeColumn, 0);
    ASSERT_GE(ldokColumn, 0);
    for (const auto& c : cases) {
        ASSERT_TRUE(l.locate(QStringLiteral("E_ARVE_IMP_ID"), c.id)) << c.id;
        const int r = l.currentRow();
        using zq::einvoice_imp::TEArveImpGridDelegate;
        EXPECT_EQ(TEArveImpGridDelegate::isStruckOut(model->index(r, kandeColumn)), c.entryStruck) << c.id;
        EXPECT_EQ(TEArveImpGridDelegate::isStruckOut(model->index(r, ldokColumn)), c.ldokStruck) << c.id;
        EXPECT_FALSE(TEArveImpGridDelegate::isStruckOut(model->index(r, nameColumn))) << c.id;
    }
    // A deleted entry leaves the row among those still to do.
    zq::test::child<QCheckBox>(w, QStringLiteral("cbVajaKonteerida"))->setChecked(true);
    ASSERT_TRUE(w.ApplyFilter());
    EXPECT_TRUE(shownIds().contains(QStringLiteral("2")));
    EXPECT_FALSE(shownIds().contains(QStringLiteral("1")));
}

// A character typed in the grid opens the quick search on the selected
// column, which moves the list to the row it finds; a column that cannot
// take the character opens nothing. The right button gives the commands.
TEST_F(EArveImpListWindow, aTypedCharacterSearchesTheSelectedColumn) {
    for (int id : {1, 2, 3})
        row(id, "2026-03-15", 1);
    TfmEArveImpListLadu& w = open();
    zq::db::QueryDataSet& l = data->quEArveImpList();
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
    const int number = w.GridModel()->columnOf(l.findField(QStringLiteral("INVOICE_NUMBER")));
    const int active = w.GridModel()->columnOf(l.findField(QStringLiteral("TEE_DOK_KANNE")));
    l.first();
    grid->setFocus();
    grid->setCurrentIndex(w.GridModel()->index(0, number));
    QString typed;
    auto step = zq::test::whenModal([&](QWidget* dlg) {
        auto* search = qobject_cast<zq::ui::TfQuickSearch*>(dlg);
        ASSERT_NE(search, nullptr);
        auto* edit = zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"));
        QTest::keyClicks(edit, QStringLiteral("-3"));
        typed = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::keyClick(grid, 'T');
    EXPECT_EQ(typed, QStringLiteral("T-3"));
    EXPECT_EQ(l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt(), 3);
    grid->setCurrentIndex(w.GridModel()->index(l.currentRow(), active));
    QTest::keyClick(grid, 'x');
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(l.value(QStringLiteral("E_ARVE_IMP_ID")).toInt(), 3);
    // Releasing the right button pops up the whole document menu there;
    // with a shift key held it does not.
    auto* menu = w.findChild<QMenu*>(QStringLiteral("Dokument1"));
    ASSERT_NE(menu, nullptr);
    const QPoint at = grid->visualRect(w.GridModel()->index(0, number)).center();
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::ShiftModifier, at);
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

// "Ava laodokument/kanne" in each program: the warehouse program opens a
// valid stock document, else sends the entry's number to the finance
// program over the link channel; the finance program opens a valid entry
// and never a stock document.
TEST_F(EArveImpListWindow, theDocumentOfARowOpensInTheProgramThatKeepsIt) {
    const struct {
        int id;
        int entryState, ldokState; // -1: none
        bool warehouseOpensLDok, warehouseSendsEntry, financeOpensEntry;
    } cases[] = {
        {1, 0, -1, false, true, true}, {2, -1, 0, true, false, false}, {3, 0, 0, true, false, false},
        {4, 0, 2, false, true, true},  {5, 2, 0, true, false, false},  {6, -1, -1, false, false, false},
    };
    QHash<int, int> ldokOf, headOf;
    for (const auto& c : cases) {
        if (c.ldokState >= 0)
            ldokOf[c.id] = insertTestInvoice(sysFirma, QStringLiteral("S-%1").arg(c.id), 0, 0, c.ldokState);
        row(c.id, "2026-03-15", 1, ldokOf.contains(c.id) ? QVariant(ldokOf[c.id]) : QVariant());
        if (c.entryState >= 0) {
            headOf[c.id] = entry(990000 + c.id, c.entryState);
            linkEntry(c.id, headOf[c.id]);
        }
    }
    const QString company = zq().GetFirKood().trimmed();
    FinanceListener listener(company);
    sender = std::make_unique<zq::ipc::TMessageSenderMrlTs>(QStringLiteral("/x/varuna"));
    sender->SetFirma(company);
    TfmEArveImpListLadu& w = open();
    showAllRows(w);
    zq::db::QueryDataSet& l = data->quEArveImpList();
    QStringList expectedLinks;
    for (const auto& c : cases) {
        ASSERT_TRUE(l.locate(QStringLiteral("E_ARVE_IMP_ID"), c.id)) << c.id;
        openedLDoks.clear();
        action("mnuAvaDokument")->trigger();
        EXPECT_EQ(ids(openedLDoks),
                  c.warehouseOpensLDok ? std::vector<int>{ldokOf[c.id]} : std::vector<int>{})
            << c.id;
        if (c.warehouseSendsEntry)
            expectedLinks
                << QStringLiteral("KONTIVA2/%1/KANNE?KANDE_NR=%2").arg(company.toUpper()).arg(990000 + c.id);
    }
    // The finance side reads its messages on its own thread, maybe after the
    // last send has returned.
    for (QDeadlineTimer wait(5000); listener.links().size() < expectedLinks.size() && !wait.hasExpired();) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(listener.links(), expectedLinks);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    delete list.data();

    makeModule(true);
    TfmEArveImpList& f = openFinance();
    showAllRows(f);
    zq::db::QueryDataSet& fl = data->quEArveImpList();
    for (const auto& c : cases) {
        ASSERT_TRUE(fl.locate(QStringLiteral("E_ARVE_IMP_ID"), c.id)) << c.id;
        shownEntries.clear();
        f.findChild<QAction*>(QStringLiteral("mnuAvaDokument"))->trigger();
        EXPECT_EQ(ids(shownEntries),
                  c.financeOpensEntry ? std::vector<int>{headOf[c.id]} : std::vector<int>{})
            << c.id;
    }
}

// "Seo e-arve kandega" links the row to the entry of the typed number,
// which "Eemalda seos" removes after the user agreed; a number of no entry
// and a text that is no number change nothing.
TEST_F(EArveImpListWindow, aRowIsLinkedToAnEntryByNumberAndUnlinked) {
    row(1, "2026-03-15", 1);
    const int head = entry(990001, 0);
    makeModule(true);
    TfmEArveImpList& w = openFinance();
    showAllRows(w);
    auto linked = [this] {
        return value(QStringLiteral("SELECT KANDE_HEAD_ID FROM E_ARVE_IMP WHERE E_ARVE_IMP_ID = 1"));
    };
    QAction* link = w.findChild<QAction*>(QStringLiteral("mnuSeoKandega"));
    QAction* unlink = w.findChild<QAction*>(QStringLiteral("mnusEemaldaSeosKandega"));
    ASSERT_TRUE(link->isEnabled());
    for (const char* text : {"990999", "üks"}) {
        dialogs.answerInput(QString::fromUtf8(text), QStringLiteral("Sisestage kande number"));
        link->trigger();
        EXPECT_TRUE(linked().isNull()) << text;
    }
    EXPECT_TRUE(dialogs.Messages().join(u'\n').contains(QStringLiteral("Sobimatu väärtus täisarvule: üks")))
        << dialogs.Messages().join(u'\n').toStdString();
    dialogs.answerInput(QStringLiteral("990001"), QStringLiteral("Sisestage kande number"));
    link->trigger();
    EXPECT_EQ(linked().toInt(), head);
    zq::db::QueryDataSet& l = data->quEArveImpList();
    EXPECT_EQ(l.value(QStringLiteral("KANDE_NR")).toInt(), 990001);
    EXPECT_FALSE(link->isEnabled()) << "the row has its entry";
    ASSERT_TRUE(unlink->isEnabled());
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Eemaldame e-arve seose zivozevkandega?"));
    unlink->trigger();
    EXPECT_EQ(linked().toInt(), head);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Eemaldame e-arve seose zivozevkandega?"));
    unlink->trigger();
    EXPECT_TRUE(linked().isNull());
    EXPECT_TRUE(link->isEnabled());
}

// The demo's own received invoice of January 2027 accepted in the window as
// Varuna's user does: its stock document shows the invoice's VAT by rate, and
// "Sobib" books it.
class EArveImpListDemoInvoice : public EArveImpListWindow {
protected:
    bool demoInvoicesAside() const override { return false; }

    // The accepted document of the demo's invoice, its window open.
    TfmLDokMDI* accept() {
        open();
        showAllRows(*list);
        zq::db::QueryDataSet& l = data->quEArveImpList();
        EXPECT_TRUE(l.locate(QStringLiteral("INVOICE_NUMBER"), QStringLiteral("KA-2027-0112")));
        dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Koostame laodokumendi?"));
        button("btKonteeri")->click();
        QApplication::processEvents();
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* w = qobject_cast<TfmLDokMDI*>(sub->widget()))
                return w;
        return nullptr;
    }
    // The VAT page's lines as BASE TAX, as the window shows them.
    static QStringList vatShown(TfmLDokMDI& w) {
        auto* grid = zq::test::child<QTableView>(w, QStringLiteral("grKaibemaksud"));
        QAbstractItemModel* model = grid->model();
        // A shown column by its header.
        auto column = [grid, model](const QString& header) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (!grid->isColumnHidden(c) && model->headerData(c, Qt::Horizontal).toString() == header)
                    return c;
            return -1;
        };
        const int base = column(QStringLiteral("Maksustatav"));
        const int tax = column(QStringLiteral("Maksusumma"));
        QStringList lines;
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->index(r, base).data().toString() + u' ' + model->index(r, tax).data().toString();
        return lines;
    }
    void confirm(TfmLDokMDI& doc) {
        zq::db::QueryDataSet& head = doc.Desktop()->quLDokHead();
        if (head.value(QStringLiteral("SIHT_LADU")).isNull()) {
            // The goods go into the demo's warehouse, as its user picks it.
            if (!head.isEditing())
                head.edit();
            head.setValue(QStringLiteral("SIHT_LADU"), 1);
            head.post();
        }
        zq::test::child<QPushButton>(doc, QStringLiteral("btSobib"))->click();
        QApplication::processEvents();
    }
};

TEST_F(EArveImpListDemoInvoice, theAcceptedInvoiceShowsItsVatAndSobibBooksItWithItsInputVat) {
    TfmLDokMDI* doc = accept();
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // 100,00 at 24 %: the VAT is 24,00.
    EXPECT_EQ(vatShown(*doc), QStringList{QStringLiteral("100,00 24,00")});
    const int head = doc->GetHeadId();
    confirm(*doc);
    ASSERT_EQ(doc->GetState(), 0) << doc->Desktop()->LastPostError().toStdString()
                                  << dialogs.Messages().join(u'\n').toStdString();
    const int kanne = value(QStringLiteral("SELECT KANDE_HEAD_ID FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                            {{QStringLiteral("H"), head}})
                          .toInt();
    ASSERT_GT(kanne, 0) << "the stock document of a received invoice is booked";
    const QVariantMap k{{QStringLiteral("K"), kanne}};
    auto sum = [&](const char* konto, const char* sign) {
        return value(QStringLiteral(
                         "SELECT CAST(SUM(%1) AS VARCHAR(30)) FROM KANDE_READ WHERE HEAD_ID = :K AND "
                         "KONTO_NR = '%2'")
                         .arg(QLatin1String(sign), QLatin1String(konto)),
                     k)
            .toString();
    };
    const char* debit = "COALESCE(D_SUM_VAL, 0) - COALESCE(K_SUM_VAL, 0)";
    EXPECT_EQ(zq::Decimal::fromString(sum("1260", debit)), zq::Decimal::fromString(u"24.00"));
    EXPECT_EQ(zq::Decimal::fromString(sum("2000", "COALESCE(K_SUM_VAL, 0) - COALESCE(D_SUM_VAL, 0)")),
              zq::Decimal::fromString(u"124.00"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT LIST(DISTINCT TRIM(KM_KOOD)) FROM KANDE_READ WHERE HEAD_ID = :K AND "
                             "KONTO_NR = '1260'"),
              k)
            .toString(),
        QStringLiteral("24"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM E_ARVE_IMP WHERE INVOICE_NUMBER = 'KA-2027-0112'"))
            .toInt(),
        head);
}

// The demo's own receipt "SL" keeps its VAT lines as typed from the
// supplier's papers: the accepted invoice's VAT is written into them by
// rate, an entry without a stated VAT sum taxed at its rate.
class EArveImpListTypedVat : public EArveImpListDemoInvoice {
protected:
    void SetUp() override {
        EArveImpListDemoInvoice::SetUp();
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_STR_VALUE = 'SL' WHERE PARAM_NAME IN "
                            "('E_ARVE_XML_LAODOK_TEH_LIIK', 'E_ARVE_XML_LAODOK_TEH_LIIK_KRED')"),
             // The notebooks at the reduced rate, their VAT not stated.
             QStringLiteral("UPDATE E_ARVE_IMP SET E_ARVE_XML = REPLACE(E_ARVE_XML, '<SumBeforeVAT>50.00"
                            "</SumBeforeVAT><VATRate>24</VATRate><VATSum>12.00</VATSum></VAT>\n"
                            "<ItemTotal>62.00</ItemTotal>\n</ItemEntry>\n</InvoiceItemGroup>', "
                            "'<SumBeforeVAT>50.00</SumBeforeVAT><VATRate>9</VATRate></VAT>\n"
                            "<ItemTotal>54.50</ItemTotal>\n</ItemEntry>\n</InvoiceItemGroup>') "
                            "WHERE INVOICE_NUMBER = 'KA-2027-0112'")});
        ASSERT_TRUE(value(QStringLiteral("SELECT E_ARVE_XML FROM E_ARVE_IMP WHERE INVOICE_NUMBER = "
                                         "'KA-2027-0112'"))
                        .toString()
                        .contains(QStringLiteral("<VATRate>9</VATRate>")));
    }
};

TEST_F(EArveImpListTypedVat, theInvoicesVatIsTypedIntoTheReceiptByRate) {
    TfmLDokMDI* doc = accept();
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    // 24 %: 50,00 and its stated 12,00; 9 %: 50,00 and 9 % of it, 4,50.
    EXPECT_EQ(vatShown(*doc), (QStringList{QStringLiteral("50,00 12,00"), QStringLiteral("50,00 4,50")}));
    const int head = doc->GetHeadId();
    confirm(*doc);
    ASSERT_EQ(doc->GetState(), 0) << doc->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(SUM(MAKSU_SUMMA) AS VARCHAR(30)) FROM L_DOK_KM WHERE "
                                   "L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), head}})
                  .toString()
                  .toDouble(),
              16.5);
}

} // namespace
} // namespace zq::test
