/*
 * Carries the life cycle and default output paths shared by the MDI document and report windows.
 * The constructor builds only what needs no virtual answers; AfterConstruction then registers and
 * loads the saved values, runs the create hook and scales the grids, in that order, and FormClose
 * writes the saved values back. Printing and preview both pass through reportReady, which asks the
 * permissions and obtains a report form that the caller owns. Text export and text print both draw
 * their data from AddExportData. Linked windows are held as weak pointers and hear of this
 * window's events through NotifyLinkedForms.
 */
#include "ui/framework/fmmdibaas.h"

#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmprintconfirm.h"
#include "ui/framework/hsimplemapi.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_export.h"
#include "ui/framework/window_placement.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

namespace {

// Puts the report's copy count back however the print ends.
class CopiesRestorer {
public:
    // The count is read at construction, so the object has to be created before anything calls
    // setCopies on the report.
    explicit CopiesRestorer(zq::report::Report& report)
        : m_report(report)
        , m_copies(report.copies()) {}
    ~CopiesRestorer() { m_report.setCopies(m_copies); }
    CopiesRestorer(const CopiesRestorer&) = delete;
    CopiesRestorer& operator=(const CopiesRestorer&) = delete;

private:
    // Held by reference, so the report must outlive this object. In Print the report's unique_ptr
    // is declared first and is therefore destroyed last.
    zq::report::Report& m_report;
    int m_copies;
};

} // namespace

// --- construction -------------------------------------------------------------

TfmMDIBaas::TfmMDIBaas(TWindowServices& services, QWidget* owner)
    : QWidget(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmMDIBaas"));
    resize(641, 380);
    buildMenu();
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    HSimpleMapi1 = std::make_unique<zq::ui::THSimpleMapi>();
    // Qt windows take the desktop's font from the application by themselves.
    SaveList = std::make_unique<TSaveCompList>([this] { return GetIniFileName(); });
}

TfmMDIBaas::~TfmMDIBaas() {
    // The QPointer is null when the viewport went first, and then there is no filter to take off.
    if (m_watchedArea)
        m_watchedArea->removeEventFilter(this);
    // The list holds a lambda that captures this window, so it goes while the window's members
    // still exist.
    SaveList.reset();
    TSParams.reset();
    // While the application object is closing down, neither the shared modules nor the linked
    // windows are touched.
    if (!QCoreApplication::closingDown()) {
        // The shared modules must not keep pointing at this window's grids.
        if (TdmTxtExport* exporter = m_services.getTxtExport(false);
            exporter && exporter->boundForm() == this)
            exporter->ResetList();
        if (TTxtPrintModule* print = m_services.getTxtPrint(false);
            print && print->ExportModule().boundForm() == this)
            print->ExportModule().ResetList();
        // The subclass part is already gone here, so a receiver may use the sender as an identity
        // but not as the document window it was.
        NotifyLinkedForms(EvDestroyed);
    }
    // Released after the notification, which walks this list.
    LinkedForms.reset();
}

void TfmMDIBaas::buildMenu() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);

    Dokument1 = MainMenu1->addMenu(_("&Dokument"));
    Dokument1->setObjectName(QStringLiteral("Dokument1"));
    // Creates one menu entry, names it for lookup by object name and routes its click through
    // connectGuarded to a member function without parameters.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (TfmMDIBaas::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    Trki1 = add(Dokument1, "Trki1", _("Trüki"), &TfmMDIBaas::Trki1Click);
    Trki1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Vaata1 = add(Dokument1, "Vaata1", _("Eelvaade"), &TfmMDIBaas::Vaata1Click);
    Vrskenda1 = add(Dokument1, "Vrskenda1", _("Värskenda"), &TfmMDIBaas::Vrskenda1Click);
    Vrskenda1->setShortcut(QKeySequence(Qt::Key_F5));
    Ekspordi1 = add(Dokument1, "Ekspordi1", _("Ekspordi"), &TfmMDIBaas::Ekspordi1Click);
    // This context answers only while the focus is in a widget the action was added to, or in a
    // child of it. Both this loop and the addAction calls are needed for a new short cut.
    for (QAction* a : {Trki1, Vrskenda1})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The menu bar of an MDI child is not the main window's: the short cuts
    // work while the window has the focus.
    addAction(Trki1);
    addAction(Vrskenda1);

    mnuPDF = Dokument1->addMenu(_("PDF"));
    mnuPDF->setObjectName(QStringLiteral("mnuPDF"));
    SalvestaPDF1 = add(mnuPDF, "SalvestaPDF1", _("Salvesta PDF..."), &TfmMDIBaas::SalvestaPDF1Click);
    Saadaemailiga1 = add(mnuPDF, "Saadaemailiga1", _("Saada e-postiga..."), &TfmMDIBaas::Saadaemailiga1Click);
    Salvestajasaadaemailiga1 = add(mnuPDF, "Salvestajasaadaemailiga1", _("Salvesta ja saada e-postiga..."),
                                   &TfmMDIBaas::Salvestajasaadaemailiga1Click);
    mnuSepTsLingidBefore = Dokument1->addSeparator();
    mnuSepTsLingidBefore->setObjectName(QStringLiteral("mnuSepTsLingidBefore"));
    // The separator and the submenu start hidden; applyMenuVisibility shows them when the
    // information system is in use.
    mnuSepTsLingidBefore->setVisible(false);
    mnuTeabeSysteem = Dokument1->addMenu(_("Teabesüsteem"));
    mnuTeabeSysteem->setObjectName(QStringLiteral("mnuTeabeSysteem"));
    mnuTeabeSysteem->menuAction()->setVisible(false);
    buildTsMenu();
}

// Submenus are shown and hidden through their menuAction, because setVisible on a QMenu would open
// or close the popup itself. PdfAllowed is virtual, which is why this runs from AfterConstruction
// and not from buildMenu.
void TfmMDIBaas::applyMenuVisibility() {
    const bool ts = tsInUse();
    mnuTeabeSysteem->menuAction()->setVisible(ts);
    mnuSepTsLingidBefore->setVisible(ts);
    mnuPDF->menuAction()->setVisible(PdfAllowed());
}

// Runs the hooks that need the complete object, once per window, whether the opener or the first
// show gets here first.
void TfmMDIBaas::AfterConstruction() {
    if (m_constructed)
        return;
    // Set before the work, so a show caused by one of the hooks cannot start the sequence again.
    // After a hook throws, the rest is not retried at the next show either.
    m_constructed = true;
    RegisterSaveControls();
    applyMenuVisibility();
    // Loading comes after registration, since the list must know the controls, and before
    // FormCreate, so the create hook already sees the restored values.
    SaveList->LoadFromIni(GetSaveSection());
    FormCreate();
    // Last, so that widths a subclass sets in FormCreate are scaled too.
    scaleGridColumns(logicalDpiX());
}

void TfmMDIBaas::showEvent(QShowEvent* event) {
    // Every show comes through here, but AfterConstruction returns at once after its first run.
    // The guard keeps an exception from leaving a Qt event handler.
    zq::ui::runGuarded([this] { AfterConstruction(); });
    // Done at show time because the constructor may run before the window sits in its MDI frame.
    // Later shows notice when the window has moved to another area.
    watchMdiArea();
    // The opener fills the window right after showing it: its first size
    // waits for that content.
    QTimer::singleShot(0, this, [this] { PlaceNewWindow(this); });
    QWidget::showEvent(event);
}

// --- closing --------------------------------------------------------------------

void TfmMDIBaas::closeEvent(QCloseEvent* event) {
    // A question or save that fails keeps the window open.
    bool canClose = false;
    if (!zq::ui::runGuarded([&] { canClose = FormCloseQuery(); }) || !canClose) {
        event->ignore();
        return;
    }
    // A failure while saving the window state does not stop the close: the result is ignored and
    // the event is accepted.
    zq::ui::runGuarded([this] { FormClose(); });
    event->accept();
}

// Writes to the same section AfterConstruction read from. An override that leaves out this call
// also leaves out saving the window position.
void TfmMDIBaas::FormClose() {
    SaveList->SaveToIni(GetSaveSection());
}

bool TfmMDIBaas::FormCloseQuery() {
    return true;
}

// --- size limits and grid columns -------------------------------------------------

void TfmMDIBaas::watchMdiArea() {
    // Outside an MDI frame the cast gives null and nothing is watched. The second test below keeps
    // repeated shows from installing the filter anew.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || m_watchedArea == area->viewport())
        return;
    if (m_watchedArea)
        m_watchedArea->removeEventFilter(this);
    // The viewport is watched, not the area, because the child windows live in the viewport and
    // its size is the room they have.
    m_watchedArea = area->viewport();
    m_watchedArea->installEventFilter(this);
    // The filter hears only later resizes, so the present size is applied by hand.
    applySizeLimits(m_watchedArea->size());
}

// The filter only observes: the resize goes on to the viewport after the limits are raised.
bool TfmMDIBaas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedArea && event->type() == QEvent::Resize)
        applySizeLimits(m_watchedArea->size());
    return QWidget::eventFilter(watched, event);
}

// Limits only grow, each dimension by itself. With a maximum of 800 x 600 and an area of 1000 x
// 500 the result is 1000 x 600. A shrinking area leaves the limits as they are.
void TfmMDIBaas::applySizeLimits(const QSize& maximised) {
    auto raise = [&maximised](QWidget* w) {
        const QSize max = w->maximumSize();
        w->setMaximumSize(qMax(max.width(), maximised.width()), qMax(max.height(), maximised.height()));
    };
    // The frame has a maximum of its own, so raising only the content would still leave the window
    // held back.
    raise(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        raise(sub);
}

// The search is recursive, so grids on tab pages and nested panels are scaled as well.
void TfmMDIBaas::scaleGridColumns(int pixelsPerInch) {
    for (QTableView* grid : findChildren<QTableView*>())
        scaleGridLayoutColumns(grid, pixelsPerInch);
}

// --- printing -----------------------------------------------------------------------

bool TfmMDIBaas::reportReady(TfmBaasQReport*& report) {
    // The output stays null on every refusal. CreateReport is asked last, so no form is built for
    // a window that may not print. On success the caller takes ownership of the raw pointer.
    report = nullptr;
    if (!CanPrint() || !CanOutput())
        return false;
    report = CreateReport();
    return report != nullptr;
}

// The menu command passes 1, which AskCopies returns without a dialog. A count of 0 opens the copy
// dialog.
void TfmMDIBaas::Print(int count) {
    TfmBaasQReport* created = nullptr;
    if (!reportReady(created))
        return;
    std::unique_ptr<TfmBaasQReport> report(created);
    if (AskCopiesOnPrint()) {
        CopiesRestorer restore(report->QuickRep1);
        const int copies = AskCopies(count, report.get());
        // A cancelled dialog gives 0, and then nothing is printed.
        if (copies > 0) {
            report->QuickRep1.setCopies(copies);
            printReportForm(*report);
        }
        return;
    }
    // Without the copy question the count argument plays no part; the report prints with the copy
    // count it already has.
    printReportForm(*report);
}

void TfmMDIBaas::Preview() {
    TfmBaasQReport* created = nullptr;
    if (!reportReady(created))
        return;
    std::unique_ptr<TfmBaasQReport> report(created);
    // The report is deleted when this function returns, so an override of previewReportForm must
    // not return while its preview still uses the report.
    previewReportForm(*report);
}

void TfmMDIBaas::printReportForm(TfmBaasQReport& report) {
    // ReadyToPrint decides whether printing goes ahead and gets a callback for showing the
    // preview. The callback holds the report by reference, so it is valid only during this call.
    if (ReadyToPrint(report.QuickRep1, [this, &report] { previewReportForm(report); }))
        zq::report::PrintReport(report.QuickRep1);
}

void TfmMDIBaas::previewReportForm(TfmBaasQReport& report) {
    zq::report::ReportPreview::preview(report.QuickRep1, this);
}

// The count the dialog restored for its document type. The dialog shows 1
// for a type that was never printed; that is no restored count, so a
// negative request asks the user then.
int TfmMDIBaas::restoredCopies(const TfmPrintConfirmQR& dlg) {
    // An empty name from the dialog stands for the main ini file.
    QString file = dlg.GetSaveFileName();
    if (file.isEmpty())
        file = GetMainIniFileName();
    // Read as text with an empty default, so a missing entry can be told apart from a stored
    // number. A value of blanks counts as missing.
    const QString saved =
        TUTF8IniFile(file).ReadString(dlg.GetSaveSection(), QStringLiteral("COPY_COUNT"), {});
    return saved.trimmed().isEmpty() ? 0 : dlg.GetCopies();
}

int TfmMDIBaas::askCopiesWith(int count, const std::function<std::unique_ptr<TfmPrintConfirmQR>()>& make) {
    // Returns before make runs, so no dialog is built and the document type is not asked. This
    // lets the menu's Print(1) work in windows that do not override GetDokTyyp.
    if (count >= 1)
        return count;
    std::unique_ptr<TfmPrintConfirmQR> dlg = make();
    if (count < 0 && restoredCopies(*dlg) >= 1)
        return count;
    return dlg->exec() == QDialog::Accepted ? dlg->GetCopies() : 0;
}

int TfmMDIBaas::AskCopies(int count, TfmBaasQReport* report) {
    return askCopiesWith(count, [&] {
        // The type first: a window without one fails on it.
        const QString dokTyyp = GetDokTyyp();
        const QString tehLiik = GetTehLiik();
        return std::make_unique<TfmPrintConfirmQR>(m_services, this, dokTyyp, tehLiik, report, windowTitle(),
                                                   QString());
    });
}

int TfmMDIBaas::AskCopiesDesigner(int count, TReportPrinterDialog* printerDialog) {
    return askCopiesWith(count, [&] {
        // Locals fix the order of the two calls; written as arguments they could run in either
        // order.
        const QString dokTyyp = GetDokTyyp();
        const QString tehLiik = GetTehLiik();
        return std::make_unique<TfmPrintConfirmQR>(m_services, this, dokTyyp, tehLiik, printerDialog,
                                                   windowTitle(), QString());
    });
}

// --- base answers of the virtual operations ----------------------------------------

bool TfmMDIBaas::CanPrint() {
    return true;
}

TfmBaasQReport* TfmMDIBaas::CreateReport() {
    return new TfmBaasQReport(m_services);
}

QString TfmMDIBaas::GetDokTyyp() {
    // Reached when the copy dialog is built for a window that has no document type of its own.
    // Windows that open that dialog must override both this and GetTehLiik.
    throw EZQError(QStringLiteral("TfmMDIBaas::GetDokTyyp(void) direct call"));
}

QString TfmMDIBaas::GetTehLiik() {
    throw EZQError(QStringLiteral("TfmMDIBaas::GetTehLiik(void) direct call"));
}

bool TfmMDIBaas::AskCopiesOnPrint() {
    return true;
}

QString TfmMDIBaas::GetIniFileName() {
    // Before a main data module exists, the program's main ini file is used.
    return m_services.dmMainData ? m_services.dmMainData->GetIniFileName() : GetMainIniFileName();
}

// metaObject gives the name of the nearest class with Q_OBJECT. A subclass without the macro would
// share its base's section and overwrite the values saved there.
QString TfmMDIBaas::GetSaveSection() {
    // The class's own name without its namespace, as the saved files know it.
    const QString className = QString::fromLatin1(metaObject()->className());
    // For "zq::ui::TfmMDIBaas" the last "::" is at index 6, and mid(8) leaves "TfmMDIBaas".
    const qsizetype scope = className.lastIndexOf(QStringLiteral("::"));
    return scope < 0 ? className : className.mid(scope + 2);
}

// Overrides add their own controls and call this one as well if the window position is to be kept.
void TfmMDIBaas::RegisterSaveControls() {
    SaveList->AddComponent(this, QStringLiteral("FORMPOS"), QString());
}

bool TfmMDIBaas::AddExportData(TdmBaasTxtExport& /*module*/) {
    return true;
}

// The list is filled at the first call and then reused. To have FillTSParams asked again, reset
// TSParams first. The window keeps ownership of the returned list.
QStringList* TfmMDIBaas::GetTSParams() {
    if (!TSParams) {
        TSParams = std::make_unique<QStringList>();
        FillTSParams(*TSParams);
    }
    return TSParams.get();
}

void TfmMDIBaas::FillTSParams(QStringList& /*list*/) {}

int TfmMDIBaas::GetDokSeisund() {
    return 0;
}

QString TfmMDIBaas::GetDokKoostaja() {
    return {};
}

QString TfmMDIBaas::GetEmailAadress(int /*index*/) {
    return {};
}

QString TfmMDIBaas::GetDefaultFileName(const QString& /*extension*/) {
    return {};
}

QString TfmMDIBaas::GetExportFileName() const {
    return {};
}

bool TfmMDIBaas::AskFolderOnly() {
    return false;
}

void TfmMDIBaas::OutputHook(bool /*savedFile*/) {}

void TfmMDIBaas::AfterEmailHook() {}

QString TfmMDIBaas::GetDocSubfolder() {
    return {};
}

void TfmMDIBaas::AfterOutput(int /*kind*/, const QString& /*text*/) {}

bool TfmMDIBaas::PdfAllowed() {
    // A definite answer from the program wins, including a definite no. Without one the main data
    // module decides, and without that module PDF output is off.
    if (m_services.program)
        if (const std::optional<bool> allowed = m_services.program->PdfAllowed())
            return *allowed;
    return m_services.dmMainData && m_services.dmMainData->PdfEmailLubatud();
}

bool TfmMDIBaas::CanOutput() {
    return true;
}

void TfmMDIBaas::LinkedFormChanged(QObject* /*sender*/, int /*event*/) {}

void TfmMDIBaas::RefreshData() {}

// --- text export and text print -------------------------------------------------------

void TfmMDIBaas::ExportText() {
    exportWindowText(
        m_services, this, GetDocSubfolder(),
        [this](TdmBaasTxtExport& module) { return AddExportData(module); }, GetExportFileName());
}

// The data comes from the same AddExportData that feeds the text export, so one override serves
// both paths.
void TfmMDIBaas::PrintText(bool preview) {
    if (!CanPrint())
        return;
    printWindowText(
        m_services, this, [this](TdmBaasTxtExport& module) { return AddExportData(module); }, preview);
}

// --- linked windows ---------------------------------------------------------------------

bool TfmMDIBaas::isLinked(const QWidget* form) const {
    if (!LinkedForms)
        return false;
    for (const QPointer<QWidget>& p : *LinkedForms) {
        if (p == form)
            return true;
    }
    return false;
}

void TfmMDIBaas::UpdateLinkedForm(QWidget* form, int event) {
    if (!form || form == this)
        return;
    // Only these two classes have LinkedFormChanged, so any other window could never be told
    // anything and is refused.
    if (!qobject_cast<TfmMDIBaas*>(form) && !qobject_cast<TfmListBaas*>(form))
        return;
    if (event == LinkAdd) {
        if (!LinkedForms)
            LinkedForms = std::make_unique<QList<QPointer<QWidget>>>();
        // One entry per window, so each event reaches it once however often it was linked.
        if (!isLinked(form)) {
            // LinkRemove leaves the destroyed connection in place; Qt::UniqueConnection keeps a
            // later re-link from adding a second one.
            LinkedForms->append(form);
            // A freed window leaves the list.
            connect(form, &QObject::destroyed, this, &TfmMDIBaas::linkedDestroyed, Qt::UniqueConnection);
        }
    } else if (event == LinkRemove && LinkedForms) {
        // Entries of windows that are already gone are swept out along the way.
        LinkedForms->removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p == form; });
        // An empty list is freed, so a null LinkedForms means that nothing is linked.
        if (LinkedForms->isEmpty())
            LinkedForms.reset();
    }
}

// The window is no longer of its class while it is destroyed: remove it
// without asking what it is.
void TfmMDIBaas::linkedDestroyed(QObject* form) {
    if (!LinkedForms)
        return;
    // Qt clears QPointers before it emits destroyed, so it is normally the null test that finds
    // the entry.
    LinkedForms->removeIf([form](const QPointer<QWidget>& p) { return p.isNull() || p.data() == form; });
    if (LinkedForms->isEmpty())
        LinkedForms.reset();
}

// Links run one way: the windows in this list hear of this window, while this window hears of them
// only if they link it in turn.
void TfmMDIBaas::NotifyLinkedForms(int event) {
    if (!LinkedForms)
        return;
    // A handler may link or unlink windows: walk a copy.
    const QList<QPointer<QWidget>> forms = *LinkedForms;
    // The copy holds weak pointers too. A window freed by an earlier handler reads as null, both
    // casts fail and it is skipped.
    for (const QPointer<QWidget>& p : forms) {
        if (auto* mdi = qobject_cast<TfmMDIBaas*>(p.data()))
            mdi->LinkedFormChanged(this, event);
        else if (auto* list = qobject_cast<TfmListBaas*>(p.data()))
            list->LinkedFormChanged(this, event);
    }
}

} // namespace zq::ui
