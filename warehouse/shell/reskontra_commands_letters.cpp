// The sub-ledger's reports and reminder generation: the eight
// unpaid-invoices reports under "Aruanded" › "Reskontra aruanded" and
// "Genereeri võlglastele meenutuskirjad" under "Dokumendid" › "Reskontrad"
// (the sub-ledger windows: reskontra_commands.cpp).

#include "warehouse/shell/reskontra_commands.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "registers/fmlresmkliigid.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"
#include "warehouse/subledger_letters/dmlresproblmemo.h"
#include "warehouse/subledger_letters_ui/fmlresmkgenpreview.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemo.h"
#include "warehouse/subledger_letters_ui/fmlresproblmemod.h"
#include "warehouse/subledger_letters_ui/fmresaruparams.h"
#include "warehouse/subledger_letters_ui/fmresmaksmataarvedaru.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace zq::warehouse::shell {

using zq::util::_;

namespace {

// One row of the table that drives both the menu and the runs: addReskontraCommands turns each row
// into a menu action, and runResAruanne finds the row again to choose the dialog, the side and the
// dates. A report that fits one of the kinds needs only a new row.
struct ReportEntry {
    // The untranslated text, used as the key for the translation and also as the key by which
    // runResAruanne finds the row. It must therefore be unique in the table.
    const char* caption;
    const char* name;
    // Goes to the parameter dialog together with the company's ini file name, so each report has a
    // section of its own.
    const char* section;
    // Copied to the report's Params.side: 2 in the rows about invoices clients have not paid, 1 in
    // those about invoices owed to suppliers.
    int side;
    // Decides which dialog asks for the parameters and which ends of the date range are filled in:
    // none, the end only, both ends, or one day as both.
    enum { All, Until, Period, OnDay } kind;
};

// The order here is the order in the menu. The array has static storage, so the menu actions can
// keep references to its rows for as long as the program runs.
const ReportEntry kReports[] = {
    {"Kõik klientidelt laekumata arved", "miResKliVoladKoik", "RES_KLI_VOLAD_KOIK", 2, ReportEntry::All},
    {"Kõik tarnijatele tasumata arved", "miResVoladHankKoik", "RES_VOLAD_HANK_KOIK", 1, ReportEntry::All},
    {"Laekumata arved tähtajaga", "miResKliVolad", "RES_KLI_VOLAD", 2, ReportEntry::Until},
    {"Tasumata arved tähtajaga", "miResVoladHank", "RES_VOLAD_HANK", 1, ReportEntry::Until},
    {"Laekumata arved perioodil", "miResKliVoladPer", "RES_KLI_VOLAD_PER", 2, ReportEntry::Period},
    {"Tasumata arved perioodil", "miResVoladHankPer", "RES_VOLAD_HANK_PER", 1, ReportEntry::Period},
    {"Laekumata arved kuupäeval", "miResKliVoladKp", "RES_KLI_VOLAD_KP", 2, ReportEntry::OnDay},
    {"Tasumata arved kuupäeval", "miResVoladHankKp", "RES_VOLAD_HANK_KP", 1, ReportEntry::OnDay},
};

} // namespace

// Hangs the commands on menus that are already in the bar, found by object name; a menu that is
// not found is skipped with its commands. Visibility is set once, from the company's flags at the
// time of the call, and without main data the sub-ledger entries are hidden.
void TReskontraCommands::addReskontraCommands(QMenuBar* bar) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    const bool kasutaResk = dm && dm->Flags().KasutaResk;
    auto findMenu = [bar](const char* name) { return bar->findChild<QMenu*>(QLatin1String(name)); };
    if (QMenu* aruanded = findMenu("miAruanded")) {
        QMenu* resAru = aruanded->addMenu(_("Reskontra aruanded"));
        resAru->setObjectName(QStringLiteral("miReskontraAruanded"));
        resAru->menuAction()->setVisible(kasutaResk);
        for (const ReportEntry& e : kReports) {
            QAction* a = resAru->addAction(_(e.caption));
            a->setObjectName(QLatin1String(e.name));
            // The lambda holds a reference to the table row and not to a copy, which works because
            // the loop variable is itself a reference into kReports.
            zq::ui::connectGuarded(a, &QAction::triggered, m_main.dialogOwner(),
                                   [this, &e] { runResAruanne(e.caption); });
        }
    }
    if (QMenu* dokumendid = findMenu("miDokumendid")) {
        // The submenu may already have been made elsewhere. It is reused then, and otherwise
        // created under the same object name, so that a later search finds this one and makes no
        // second.
        QMenu* reskontrad = dokumendid->findChild<QMenu*>(QStringLiteral("miReskontrad"));
        if (!reskontrad) {
            reskontrad = dokumendid->addMenu(_("Reskontrad"));
            reskontrad->setObjectName(QStringLiteral("miReskontrad"));
        }
        // Set for a found submenu as well as a new one, so it hides or shows everything else the
        // submenu holds.
        reskontrad->menuAction()->setVisible(kasutaResk);
        QAction* gen = reskontrad->addAction(_("Genereeri võlglastele meenutuskirjad"));
        gen->setObjectName(QStringLiteral("mnuLResMkGenereeri"));
        zq::ui::connectGuarded(gen, &QAction::triggered, m_main.dialogOwner(),
                               [this] { KoostaMeenutuskirjad(0, QString()); });
        QAction* otsi = reskontrad->addAction(_("Meenutuskirjad"));
        otsi->setObjectName(QStringLiteral("mnuLResMkOtsi"));
        zq::ui::connectGuarded(otsi, &QAction::triggered, m_main.dialogOwner(),
                               [this] { mnuLResMkOtsiClick(); });
    }
    if (QMenu* systeem = findMenu("miSysteem")) {
        QAction* liigid = systeem->addAction(_("Võla meenutuskirjade liigid"));
        liigid->setObjectName(QStringLiteral("mnuLResMkLiigid"));
        liigid->setVisible(kasutaResk);
        zq::ui::connectGuarded(liigid, &QAction::triggered, m_main.dialogOwner(),
                               [this] { mnuLResMkLiigidClick(); });
        QAction* seisundid = systeem->addAction(_("Võla seisundid"));
        seisundid->setObjectName(QStringLiteral("mnuVolaSeisundid"));
        zq::ui::connectGuarded(seisundid, &QAction::triggered, m_main.dialogOwner(),
                               [this] { mnuVolaSeisundidClick(); });
    }
}

namespace {

// The letters' stock documents through the program's stock-document
// printing; nothing without the document types.
zq::warehouse::TMkLDokOutput ldokOutputOf(zq::ledger::TdmZQMainData& dm, zq::posting::TDokDescSets* sets) {
    // Without document types the callers still assign the result, which is then a
    // default-constructed output.
    if (!sets)
        return {};
    // Shared because the names object is needed twice: the print services are set up with it, and
    // then it is handed on together with the printer. It may be moved only in the last statement,
    // after its last use here.
    auto names = std::make_shared<zq::posting::print::TLDokFailiNimeSeaded>(dm);
    zq::posting::print::LDokPrintServices ps{dm, *sets, *names};
    ps.printCopy = &zq::report::PrintReport;
    ps.readyToPrint = &zq::ui::ReadyToPrint;
    auto print = std::make_shared<zq::posting::print::TLDokPrint>(ps);
    return zq::warehouse::mkLDokOutput(dm.GetFirmaBaas(), std::move(print), std::move(names));
}

} // namespace

// Keeps one list of letters: the first call creates it and remembers it in m_lResMkList, later
// calls bring the same window forward with its filter untouched.
void TReskontraCommands::mnuLResMkOtsiClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.windowServices())
        throw zq::util::EZQError(_("Firma pole avatud"));
    if (!m_lResMkList) {
        auto* list = new TfmLResProblMemod(*m_main.windowServices(), *dm, this, this);
        // The output and the mail object are set before AfterConstruction, and the window is shown
        // only after that. The other places here that create these windows keep the same order.
        list->LDokOutput = ldokOutputOf(*dm, m_main.dokTypes());
        list->DokKirjad = m_main.dokKirjad();
        m_lResMkList = list;
        list->AfterConstruction();
        m_main.showMDIChild(list);
        return;
    }
    m_lResMkList->setFocus();
    m_main.bringMDIChildForward(m_lResMkList);
}

// Opens a letter in one window at most: the open windows are searched for this letter first, and a
// new one is made only when none could be brought forward.
void TReskontraCommands::OpenLResProblMemo(int letterId) {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.windowServices())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // Copied one by one because a list of QMdiSubWindow pointers does not convert to a list of
    // QWidget pointers.
    QList<QWidget*> windows;
    for (QMdiSubWindow* sub : m_main.clientArea().subWindowList())
        windows << sub;
    if (m_main.bringMDIChildForward(FindLResProblMemoWindow(windows, letterId)))
        return;
    auto* w = new TfmLResProblMemo(*m_main.windowServices(), *dm, m_main.otsija(), letterId, this, this);
    w->DokKirjad = m_main.dokKirjad();
    w->LDokOutput = ldokOutputOf(*dm, m_main.dokTypes());
    w->AfterConstruction();
    m_main.showMDIChild(w);
}

// The fee invoices' engine over the open company, its ladu main data and
// document types.
std::unique_ptr<zq::stockdocs::TdmLDokDesktop> TReskontraCommands::MakeLDokEngine() {
    // Main data and the searcher are dereferenced, so both must exist when this is called;
    // KoostaMeenutuskirjad checks them before it starts a run. The ladu data and document types
    // are passed on as plain pointers.
    auto engine = std::make_unique<zq::stockdocs::TdmLDokDesktop>(*m_main.mainData(), *m_main.otsija());
    engine->SetLaduMainData(m_main.ladu());
    engine->SetDokDescSets(m_main.dokTypes());
    return engine;
}

void TReskontraCommands::PreviewReport(zq::report::Report& report) {
    zq::report::ReportPreview::preview(report, m_main.dialogOwner());
}

void TReskontraCommands::PrintReport(zq::report::Report& report) {
    // Prints only when ReadyToPrint answers true. The preview is lent to it as a callback over the
    // same report.
    if (zq::ui::ReadyToPrint(report, [&] { PreviewReport(report); }))
        zq::report::PrintReport(report);
}

void TReskontraCommands::OpenDokByClass(int id, int dokKlass) {
    m_main.openDokByClass(id, dokKlass);
}

void TReskontraCommands::OpenLDok(int headId, int versioon) {
    m_main.openLDok(headId, versioon);
}

TMkGenValik TReskontraCommands::ShowPreview(TdmLResMeeldetuletused& gen, const QStringList& kinds) {
    TfmLResMkGenPreview preview(m_main.dialogOwner(), gen, kinds);
    preview.SetServices(m_main.windowServices());
    // Closing the preview in any way other than accepting it counts as Loobu. The choice is read
    // while the dialog still exists.
    return preview.exec() == QDialog::Accepted ? preview.Valik() : TMkGenValik::Loobu;
}

QString TReskontraCommands::NormalizeDate(const QString& text) const {
    // Without ladu data the text comes back unchanged.
    return m_main.ladu() ? m_main.ladu()->NormalizeDateFilter(text) : text;
}

// Shows the result of a run. With count 1 and letter 57, that letter's window opens; with count 3,
// or with 1 but no letter id, the list appears filtered to today.
void TReskontraCommands::ShowGeneratedLetters(int count, int letterId) {
    if (count == 1 && letterId > 0) {
        // An open list is refreshed first, so that it can show the new letter behind the letter's
        // window.
        if (auto* list = qobject_cast<TfmLResProblMemod*>(m_lResMkList.data()))
            list->Refresh();
        OpenLResProblMemo(letterId);
        return;
    }
    if (auto* list = qobject_cast<TfmLResProblMemod*>(m_lResMkList.data())) {
        list->FilterByDate(QDate::currentDate());
        return;
    }
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    // Unlike the list opened from the menu, this one gets today's date at construction, so it
    // starts out filtered.
    auto* list =
        new TfmLResProblMemod(*m_main.windowServices(), *dm, this, this, nullptr, QDate::currentDate());
    list->LDokOutput = ldokOutputOf(*dm, m_main.dokTypes());
    list->DokKirjad = m_main.dokKirjad();
    m_lResMkList = list;
    list->AfterConstruction();
    m_main.showMDIChild(list);
}

void TReskontraCommands::mnuLResMkLiigidClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.windowServices())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::registers::showLResMkLiigid(*m_main.windowServices(), *dm, this);
}

void TReskontraCommands::editForm(int place, int formId) {
    m_main.editTrykivorm(place, formId, 14);
}

void TReskontraCommands::mnuVolaSeisundidClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.windowServices())
        throw zq::util::EZQError(_("Firma pole avatud"));
    zq::registers::showVolaSeisundid(*m_main.windowServices(), *dm);
}

// Runs one report: finds its row, asks for the parameters, fills the window's Params and starts
// it. An unknown caption raises the same error as a closed company.
void TReskontraCommands::runResAruanne(const char* caption) {
    const ReportEntry* e = nullptr;
    for (const ReportEntry& r : kReports)
        if (qstrcmp(r.caption, caption) == 0)
            e = &r;
    if (!e || !m_main.windowServices() || !m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        throw zq::util::EZQError(_("Firma pole avatud: aruannet ei saa käivitada"));
    std::unique_ptr<TfmResAruParams> dialog;
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    const auto ini = [dm] { return dm->GetFirmaIniFileName(); };
    // Only the Period kind gets the dialog with a start date; the cast in the switch below relies
    // on this and must change with it.
    if (e->kind == ReportEntry::Period)
        dialog =
            std::make_unique<TfmResPerAruParams>(m_main.dialogOwner(), QLatin1String(e->section), ini, this);
    else
        dialog = std::make_unique<TfmResAruParams>(m_main.dialogOwner(), e->kind != ReportEntry::All,
                                                   QLatin1String(e->section), ini, this);
    // Cancelling ends here, before a report window has been created.
    if (dialog->exec() != QDialog::Accepted)
        return;
    auto* window = m_main.createResMaksmataArvedAru();
    // A reference into the window, so the values below are written straight to it. They must all
    // be in place before RunReport.
    TResAruParams& p = window->Params;
    p.side = e->side;
    p.byManager = dialog->HalduriteKaupa();
    p.partIdFilter = dialog->PartIdFilter();
    p.partKoodFilter = dialog->PartKoodFilter();
    // For 15 March, Until sets only the end to that day, and OnDay sets both start and end to it.
    // All leaves both as the new window had them.
    switch (e->kind) {
    case ReportEntry::All:
        break;
    case ReportEntry::Until:
        p.end = dialog->ResKuupL();
        break;
    case ReportEntry::Period:
        p.start = static_cast<TfmResPerAruParams&>(*dialog).ResKuupA();
        p.end = dialog->ResKuupL();
        break;
    case ReportEntry::OnDay:
        p.start = p.end = dialog->ResKuupL();
        break;
    }
    m_main.showMDIChild(window);
    window->RunReport();
}

// Asks for the limits, generates the letters and shows them. True means that at least one letter
// was made; cancelling, a negative count and zero all give false.
bool TReskontraCommands::KoostaMeenutuskirjad(int partId, const QString& partNimi) {
    Q_UNUSED(partNimi);
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!dm || !dm->isFirmaOpen() || !m_main.otsija())
        throw zq::util::EZQError(_("Firma pole avatud"));
    // Refers to the member, so the values of one run are offered again at the next.
    TMkGenParams& params = m_mkGenParams;
    // The first proposal is yesterday: on 10 March it is 9 March. A valid date from an earlier run
    // is kept.
    if (!params.kuup.isValid())
        params.kuup = QDate::currentDate().addDays(-1);
    TfmLResProblMemoGenPar par(m_main.dialogOwner(), params, [dm] { return dm->GetFirmaIniFileName(); });
    if (par.exec() != QDialog::Accepted)
        return false;
    // A run reads the open company: its module lives for the run only.
    auto gen = std::make_unique<TdmLResMeeldetuletused>(*dm, *m_main.otsija(), this, this);
    int one = 0;
    const int count = gen->GenerateMeeldetuletused(params.paevi, params.arveidLavi, &one, partId,
                                                   params.arveSaldoLavi, params.saldoLavi, params.kuup);
    // A negative count ends without a message, unlike zero, which tells the user that nothing was
    // done.
    if (count < 0)
        return false;
    if (count == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information, _("Ei teinud midagi"),
                                               QString());
        return false;
    }
    // One letter opens in its window without a count; more show in the
    // list of today's letters.
    ShowGeneratedLetters(count, one);
    if (count > 1)
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               _("Koostatud ") + QString::number(count) + _(" meenutuskirja"),
                                               QString());
    return true;
}

} // namespace zq::warehouse::shell
