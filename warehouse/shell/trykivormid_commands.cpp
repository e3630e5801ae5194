// The print-form commands of "Süsteem" › "Muud trükivormid": the designer
// opened on a stored print form of the company store, the central store or
// a file, or on a new one.
#include "warehouse/shell/trykivormid_commands.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmartprnjobprinterdata.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/fmparterihindprinterdata.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/designer/printdata_designer.h"
#include "ui/designer/reportdesignerform_e_cpp.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/printforms/printformeditor.h"
#include "warehouse/reports/fmistatprinterdata.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/subledger_letters/fmlresmkprinterdata.h"

#include <QMenu>

namespace zq::warehouse::shell {

using zq::designer::TReportDesignerForm_e_cpp;
using zq::util::_;

namespace {

// The document classes whose print forms this program designs, each with
// the print-data module that gives its designer the datasets. A class
// that comes with a later subsystem adds its row here; any other class
// opens nothing.
using PrintDataMaker = std::unique_ptr<zq::printdata::TfmBaasPrinterData> (*)(zq::ledger::TdmZQMainData& dm);

// Works for a module that needs only the main data to be ready. Each instantiation is a plain
// function with the PrintDataMaker signature, so its address fits the table below, and the derived
// pointer converts to the base one on return.
template <class Module>
std::unique_ptr<zq::printdata::TfmBaasPrinterData> makePrintData(zq::ledger::TdmZQMainData& dm) {
    return std::make_unique<Module>(dm);
}

// Stock documents need a maker of their own because Prepare() is called on the concrete module
// before it is handed over as its base type; makePrintData has no such step.
std::unique_ptr<zq::printdata::TfmBaasPrinterData> makeLDokPrintData(zq::ledger::TdmZQMainData& dm) {
    auto module = std::make_unique<zq::posting::print::TfmLDokPrinterData>(dm);
    module->Prepare();
    return module;
}

// One row of the table. It holds a function, not a module, so looking a class up constructs
// nothing; the print data is made only when a designer is.
struct PrintFormClass {
    int dokKlass;
    PrintDataMaker make;
};

// Class numbers must differ from row to row: the search stops at the first match, so a second row
// with the same number would never be reached. The table both answers whether a class has a
// designer and supplies its print data, so the two cannot disagree.
const PrintFormClass kPrintFormClasses[] = {
    {2, &makeLDokPrintData},
    {zq::posting::print::TfmHKiriPrinterData::kHinnakiriFormClass,
     &makePrintData<zq::posting::print::TfmHKiriPrinterData>},
    {zq::posting::print::TfmPartEriHindPrinterData::kEriHinnadFormClass,
     &makePrintData<zq::posting::print::TfmPartEriHindPrinterData>},
    {TfmLResMkPrinterData::kMeenutuskiriFormClass, &makePrintData<TfmLResMkPrinterData>},
    {TfmIStatPrinterData::kIntrastatFormClass, &makePrintData<TfmIStatPrinterData>},
    {zq::posting::print::TfmArtPrnJobPrinterData::kLabelFormClass,
     &makePrintData<zq::posting::print::TfmArtPrnJobPrinterData>},
};

// The pointer leads into the static table, so callers may keep it and must not delete it. Class 2
// gives the first row; a number that is in no row gives null.
const PrintFormClass* printFormClass(int dokKlass) {
    for (const PrintFormClass& c : kPrintFormClasses)
        if (c.dokKlass == dokKlass)
            return &c;
    return nullptr;
}

} // namespace

TTrykivormidCommands::TTrykivormidCommands(TMainLaduWindow& main)
    : m_main(main) {}

TTrykivormidCommands::~TTrykivormidCommands() = default;

// Looks at the table alone, so it can be asked without a main window. True does not promise a
// designer: CreateTrykivormDesigner also needs the main data.
bool TTrykivormidCommands::HasTrykivormDesigner(int dokKlass) {
    return printFormClass(dokKlass) != nullptr;
}

// The services object is made on first use and then kept, so the reference stays valid as long as
// this object lives.
zq::printforms::PrintFormEditorServices& TTrykivormidCommands::PrintFormServices() {
    if (!m_printFormServices)
        m_printFormServices = std::make_unique<zq::printforms::PrintFormEditorServices>();
    // Set on every call, not just at creation, so that the reused object follows the main window
    // when its main data changes.
    m_printFormServices->dmMainData = m_main.mainData();
    // The private base is reachable from inside the class only, so this is where the callback is
    // handed out: a call through dokTypes ends in refreshDokTypes() below.
    m_printFormServices->dokTypes = this;
    return *m_printFormServices;
}

void TTrykivormidCommands::refreshDokTypes() {
    m_main.refreshDokTypes();
}

// The designer has no report expert here: "Uus" starts from an empty layout.
TReportDesignerForm_e_cpp* TTrykivormidCommands::CreateTrykivormDesigner(int dokKlass, bool /*expert*/) {
    const PrintFormClass* c = printFormClass(dokKlass);
    // Both tests come before the call that dereferences the main data and the row. Null therefore
    // means either an undesigned class or no main data.
    if (!c || !m_main.mainData())
        return nullptr;
    // Each designer gets a freshly made print-data module and takes over its ownership. The
    // designer itself goes back as a raw pointer that the caller must hold or show.
    return zq::designer::createPrintDataDesigner(PrintFormServices(), dokKlass, c->make(*m_main.mainData()));
}

// Callers give up their ownership before calling, so the designer belongs to the main window's
// side from here on; the returned pointer is only for reference.
QWidget* TTrykivormidCommands::showDesigner(TReportDesignerForm_e_cpp* designer) {
    m_main.showMDIChild(designer);
    return designer;
}

QWidget* TTrykivormidCommands::OpenTrykivormDesigner(int dokKlass, zq::db::QueryDataSet& query, int formId,
                                                     const QString& firKood) {
    // Held by a unique_ptr until the form is loaded, so a failed load destroys the designer and no
    // empty window appears.
    std::unique_ptr<TReportDesignerForm_e_cpp> designer(CreateTrykivormDesigner(dokKlass, false));
    if (!designer || !designer->LoadFromDb(query, formId, 0, firKood))
        return nullptr;
    return showDesigner(designer.release());
}

void TTrykivormidCommands::EditTrykivorm(int source, int vormId, int dokKlass) {
    // Checked before the main data is dereferenced, and before the description queries are touched
    // for a class that could not be opened anyway.
    if (!m_main.mainData() || !HasTrykivormDesigner(dokKlass))
        return;
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    // Only 1 selects the central store; 0, 2 or any other value falls to the company store. The
    // same flag picks both the query and the company code, which is empty for the central store.
    const bool central = source == 1;
    OpenTrykivormDesigner(dokKlass,
                          central ? dm.descriptions().quYldTrykiVorm() : dm.descriptions().quFirTrykiVorm(),
                          vormId, central ? QString() : dm.GetFirKood().trimmed());
}

// query, source and tr must belong to the same store, and companyStore must agree with them: the
// id is chosen through source and then loaded through query.
QWidget* TTrykivormidCommands::ChooseAndOpenTrykivorm(int dokKlass, zq::db::QueryDataSet& query,
                                                      zq::db::DataSource& source, zq::db::Transaction& tr,
                                                      bool companyStore, bool readOnly) {
    zq::ui::TWindowServices windowServices;
    windowServices.dmMainData = m_main.mainData();
    zq::ui::TfmValiTrykiVorm chooser(windowServices, m_main.dialogOwner(), &source, &tr, true, dokKlass);
    // Runs after the constructor has finished and before the mode is set and the dialog is shown.
    chooser.AfterConstruction();
    chooser.SetMode(readOnly ? 1 : 0);
    // An accepted dialog with id 0 counts as no choice, just like a cancelled one, so no designer
    // is made.
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return nullptr;
    const QString firKood = companyStore ? m_main.mainData()->GetFirKood().trimmed() : QString();
    return OpenTrykivormDesigner(dokKlass, query, chooser.ChosenId, firKood);
}

QWidget* TTrykivormidCommands::OpenTrykivormFromFile(int dokKlass) {
    std::unique_ptr<TReportDesignerForm_e_cpp> designer(CreateTrykivormDesigner(dokKlass, false));
    // A false result from loading ends the command quietly, and the designer is destroyed with its
    // unique_ptr.
    if (!designer || !designer->LoadFromFile())
        return nullptr;
    return showDesigner(designer.release());
}

// --- menu commands -------------------------------------------------------------

void TTrykivormidCommands::mnuLDokVormAvaFirmaBaasistClick() {
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    ChooseAndOpenTrykivorm(2, dm.descriptions().quFirTrykiVorm(), dm.descriptions().dsFirTrykiVorm(),
                           *dm.descriptions().quFirTrykiVorm().transaction(), true, false);
}

void TTrykivormidCommands::mnuLDokVormAvaKeskbaasistClick() {
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    // The last argument makes the chooser read-only for a user who is not an administrator:
    // IsAdmin() false gives readOnly true and thus mode 1. The company store passes false and gets
    // mode 0.
    ChooseAndOpenTrykivorm(2, dm.descriptions().quYldTrykiVorm(), dm.descriptions().dsYldTrykiVorm(),
                           *dm.descriptions().quYldTrykiVorm().transaction(), false, !dm.IsAdmin());
}

void TTrykivormidCommands::mnuLDokVormAvaFailistClick() {
    OpenTrykivormFromFile(2);
}

void TTrykivormidCommands::addTrykivormCommands(QMenu* systeem) {
    // Print forms are the administrator role's.
    const bool admin = m_main.preferences() && m_main.preferences()->Seaded().IsAdminRole();
    QMenu* muud = systeem->addMenu(_("Muud trükivormid"));
    muud->setObjectName(QStringLiteral("mnuMuudTrykivormid"));
    // The submenu is built for every role and only its entry is hidden. The role is read once,
    // while the menu is built; without preferences it counts as not administrator.
    muud->menuAction()->setVisible(admin);
    QMenu* ldok = muud->addMenu(_("Laodokumendile"));
    ldok->setObjectName(QStringLiteral("mnuTrykivormLDok"));
    addMenuCommand(ldok, _("Ava firma baasist"), "mnuLDokVormAvaFirmaBaasist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLDokVormAvaFirmaBaasistClick);
    addMenuCommand(ldok, _("Ava keskbaasist"), "mnuLDokVormAvaKeskbaasist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLDokVormAvaKeskbaasistClick);
    addMenuCommand(ldok, _("Ava failist"), "mnuLDokVormAvaFailist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLDokVormAvaFailistClick);
    addLabelFormCommands(muud);
    addPriceFormCommands(muud);
}

// --- item label forms (class 22) -----------------------------------------------

void TTrykivormidCommands::addLabelFormCommands(QMenu* muud) {
    QMenu* labels = muud->addMenu(_("Artiklite markeerimislabelitele"));
    labels->setObjectName(QStringLiteral("mnuTrykivormLabel"));
    addMenuCommand(labels, _("Ava firma baasist"), "mnuLabelVormAvaFirmaBaasist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLabelVormAvaFirmaBaasistClick);
    addMenuCommand(labels, _("Ava keskbaasist"), "mnuLabelVormAvaKeskbaasist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLabelVormAvaKeskbaasistClick);
    addMenuCommand(labels, _("Ava failist"), "mnuLabelVormAvaFailist", m_main.dialogOwner(), *this,
                   &TTrykivormidCommands::mnuLabelVormAvaFailistClick);
}

void TTrykivormidCommands::mnuLabelVormAvaFirmaBaasistClick() {
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    ChooseAndOpenTrykivorm(zq::posting::print::TfmArtPrnJobPrinterData::kLabelFormClass,
                           dm.descriptions().quFirTrykiVorm(), dm.descriptions().dsFirTrykiVorm(),
                           *dm.descriptions().quFirTrykiVorm().transaction(), true, false);
}

void TTrykivormidCommands::mnuLabelVormAvaKeskbaasistClick() {
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    ChooseAndOpenTrykivorm(zq::posting::print::TfmArtPrnJobPrinterData::kLabelFormClass,
                           dm.descriptions().quYldTrykiVorm(), dm.descriptions().dsYldTrykiVorm(),
                           *dm.descriptions().quYldTrykiVorm().transaction(), false, !dm.IsAdmin());
}

void TTrykivormidCommands::mnuLabelVormAvaFailistClick() {
    OpenTrykivormFromFile(zq::posting::print::TfmArtPrnJobPrinterData::kLabelFormClass);
}

// --- price-list (class 3) and special-price (class 6) forms ---------------------

void TTrykivormidCommands::addPriceFormCommands(QMenu* muud) {
    // Captions stay untranslated here and pass through _() in the loop, once for each submenu.
    const struct {
        const char* caption;
        const char* name;
        int dokKlass;
    } classes[] = {
        {"Hinnakirjale", "mnuTrykivormHinnakiri",
         zq::posting::print::TfmHKiriPrinterData::kHinnakiriFormClass},
        {"Partneri erihindadele", "mnuTrykivormEriHinnad",
         zq::posting::print::TfmPartEriHindPrinterData::kEriHinnadFormClass},
        {"Meenutuskirjale", "mnuTrykivormMeenutuskiri", TfmLResMkPrinterData::kMeenutuskiriFormClass},
        {"Intrastat aruandele", "mnuTrykiVormIStat", TfmIStatPrinterData::kIntrastatFormClass},
    };
    for (const auto& c : classes) {
        QMenu* menu = muud->addMenu(_(c.caption));
        menu->setObjectName(QString::fromLatin1(c.name));
        // Copied because the items run long after c and the local table are gone; the lambdas
        // below capture this number by value.
        const int klass = c.dokKlass;
        // Capturing by reference is fine here, since add is called only within the same pass of
        // the loop. What outlives the pass, run, is copied into the connection.
        const auto add = [&](const QString& caption, const QString& name, std::function<void()> run) {
            QAction* a = menu->addAction(caption);
            // The submenu's name plus a suffix keeps the names distinct: "mnuTrykivormHinnakiri"
            // and "Firma" give "mnuTrykivormHinnakiriFirma".
            a->setObjectName(QString::fromLatin1(c.name) + name);
            zq::ui::connectGuarded(a, &QAction::triggered, m_main.dialogOwner(), [run] { run(); });
        };
        // The items keep a plain pointer to this object, so it must outlive them. The main data is
        // fetched at the click, not when the menu is built.
        add(_("Ava firma baasist"), QStringLiteral("Firma"), [this, klass] {
            zq::ledger::TdmZQMainData& dm = *m_main.mainData();
            ChooseAndOpenTrykivorm(klass, dm.descriptions().quFirTrykiVorm(),
                                   dm.descriptions().dsFirTrykiVorm(),
                                   *dm.descriptions().quFirTrykiVorm().transaction(), true, false);
        });
        add(_("Ava keskbaasist"), QStringLiteral("Kesk"), [this, klass] {
            zq::ledger::TdmZQMainData& dm = *m_main.mainData();
            ChooseAndOpenTrykivorm(klass, dm.descriptions().quYldTrykiVorm(),
                                   dm.descriptions().dsYldTrykiVorm(),
                                   *dm.descriptions().quYldTrykiVorm().transaction(), false, !dm.IsAdmin());
        });
        add(_("Ava failist"), QStringLiteral("Fail"), [this, klass] { OpenTrykivormFromFile(klass); });
        // Nothing is loaded, so the designer is shown as created; the null test covers missing
        // main data.
        add(_("Uus"), QStringLiteral("Uus"), [this, klass] {
            if (TReportDesignerForm_e_cpp* designer = CreateTrykivormDesigner(klass, true))
                showDesigner(designer);
        });
    }
}

} // namespace zq::warehouse::shell
