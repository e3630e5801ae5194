/*
 * Shows a sub-ledger report as a grid of heads, a grid of totals beside it and the current head's
 * lines below. SetData takes over the data module, and TOMResDataSets keeps the copies of its rows
 * that the grids display. Moving to another head moves the module's index and copies the lines
 * again; moving among the lines passes on the index and sets which commands are enabled. Menu
 * commands go through runCommand, which lets the module do the work and then copies its rows anew.
 * The m_filling flag keeps the scroll handlers quiet while tables change, and closing the window
 * clears the copies before the module is closed and destroyed.
 */
#include "finance/subledger_ui/fmomreskontra.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_grid.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/fmomresrep.h"
#include "finance/subledger_ui/omresdatasets.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/firlink.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::subledger {

namespace {

// A grid column with its width in pixels. A width of 0 leaves the column's width alone, as all
// columns of the totals grid do.
struct GridColumn {
    const char* field;
    int width;
};

// Shows the listed columns in this order with their layout widths.
void layoutGrid(QTableView& grid, zq::db::MemDataSet& data, std::initializer_list<GridColumn> columns) {
    QList<QPair<QString, QString>> shown;
    for (const GridColumn& c : columns)
        shown.append({QString::fromLatin1(c.field), QString()});
    zq::statements::showGridColumns(grid, data, shown);
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid.model());
    // A name the table does not have is passed over here, and so is a width of 0. The model
    // translates the field into its column number, so the widths do not depend on the order of the
    // list.
    for (const GridColumn& c : columns)
        if (zq::db::Field* f = data.findField(QString::fromLatin1(c.field)); f && c.width > 0)
            zq::ui::TfmMDIBaas::setLayoutColumnWidth(&grid, model->columnOf(f), c.width);
}

// Makes an empty label in the given cell of the panel. The shared minimum width keeps the three
// columns even; writeLabels() supplies the texts.
QLabel* selectionLabel(QWidget* parent, QGridLayout* layout, const char* name, int row, int column) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(241);
    layout->addWidget(l, row, column);
    return l;
}

// The action belongs to the owner window, since QMenu::addAction() does not take over an existing
// action. It does nothing until buildMenu() connects it.
QAction* menuAction(QMenu* menu, QWidget* owner, const char* name, const QString& caption) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    menu->addAction(a);
    return a;
}

} // namespace

// SetData() comes last because it writes to the labels, menus and tables made by the two build
// steps. Without data the window opens with empty grids, and SetData() can follow later.
TfmOMReskontra::TfmOMReskontra(zq::ui::TWindowServices& services, QWidget* owner, TdmOMResBaas* data,
                               zq::statements::TKanneOpener* kanne)
    : TfmMDIBaas(services, owner)
    , m_kanne(kanne)
    , m_dataSets(std::make_unique<TOMResDataSets>()) {
    buildLayout();
    buildMenu();
    if (data)
        SetData(data);
}

// m_dataSets is a member and is destroyed before the base class deletes the grids, so their models
// must be detached while the tables still exist.
TfmOMReskontra::~TfmOMReskontra() {
    // The models show the tables until the window is gone.
    m_paisModel->setDataSet(nullptr);
    m_kokkuModel->setDataSet(nullptr);
    m_readModel->setDataSet(nullptr);
}

void TfmOMReskontra::buildLayout() {
    setObjectName(QStringLiteral("fmOMReskontra"));
    setWindowTitle(_("Reskontra"));
    // The base class must already have set a vertical box layout; the cast does not check it.
    auto* outer = static_cast<QVBoxLayout*>(layout());

    selectionPanel = new QWidget(this);
    selectionPanel->setObjectName(QStringLiteral("Panel1"));
    auto* labels = new QGridLayout(selectionPanel);
    lbKuupaev = selectionLabel(selectionPanel, labels, "lbKuupaev", 0, 0);
    lbKonto = selectionLabel(selectionPanel, labels, "lbKonto", 0, 1);
    lbAllkonto = selectionLabel(selectionPanel, labels, "lbAllkonto", 0, 2);
    lbArve = selectionLabel(selectionPanel, labels, "lbArve", 1, 0);
    lbValuuta = selectionLabel(selectionPanel, labels, "lbValuuta", 1, 1);
    lbRefEraldi = selectionLabel(selectionPanel, labels, "lbRefEraldi", 1, 2);
    lbValEraldi = selectionLabel(selectionPanel, labels, "lbValEraldi", 2, 0);
    outer->addWidget(selectionPanel);

    rowsSplitter = new QSplitter(Qt::Vertical, this);
    rowsSplitter->setObjectName(QStringLiteral("Splitter1"));
    panPais = new QWidget(rowsSplitter);
    panPais->setObjectName(QStringLiteral("panPais"));
    auto* paisLayout = new QHBoxLayout(panPais);
    paisLayout->setContentsMargins(0, 0, 0, 0);
    splPaisKokku = new QSplitter(Qt::Horizontal, panPais);
    splPaisKokku->setObjectName(QStringLiteral("splPaisKokku"));
    grPais = zq::statements::makeReportGrid(splPaisKokku, QStringLiteral("grPais"), m_paisModel);
    grAruPaisKokku =
        zq::statements::makeReportGrid(splPaisKokku, QStringLiteral("grAruPaisKokku"), m_kokkuModel);
    splPaisKokku->addWidget(grPais);
    splPaisKokku->addWidget(grAruPaisKokku);
    // These are starting proportions, which the splitter scales to the room it gets.
    splPaisKokku->setSizes({635, 400});
    paisLayout->addWidget(splPaisKokku);
    grRead = zq::statements::makeReportGrid(rowsSplitter, QStringLiteral("grRead"), m_readModel);
    rowsSplitter->addWidget(panPais);
    rowsSplitter->addWidget(grRead);
    rowsSplitter->setSizes({216, 300});
    outer->addWidget(rowsSplitter, 1);

    TOMResDataSets& d = *m_dataSets;
    // The tables are attached before layoutGrid(), which looks up column numbers in the model.
    // They stay attached until the destructor; an empty report is shown by clearing the tables.
    m_paisModel->setDataSet(&d.dsAruPais());
    m_kokkuModel->setDataSet(&d.dsAruPaisKokku());
    m_readModel->setDataSet(&d.dsAruRead());
    layoutGrid(*grPais, d.dsAruPais(),
               {{"P_KONTO_NR", 57},
                {"P_ALLKONTO_NR", 41},
                {"ALLKONTO_NIMI", 257},
                {"P_VAL_KOOD", 39},
                {"TASUDA", 70},
                {"TASUTUD", 70},
                {"VOLG", 70}});
    layoutGrid(*grAruPaisKokku, d.dsAruPaisKokku(),
               {{"VAL_KOOD", 0}, {"TASUDA", 0}, {"TASUTUD", 0}, {"VOLG", 0}});
    layoutGrid(*grRead, d.dsAruRead(),
               {{"KUUP", 59},
                {"RES_KUUP", 57},
                {"DOK_SUMMA", 90},
                {"KATTEKS", 90},
                {"ARVE_SALDO", 90},
                {"MAKSE_SALDO", 90},
                {"REA_SELGITUS", 200},
                {"KANDE_NR", 42},
                {"DOK_TYYP", 34},
                {"DOK_TEG_NR", 62},
                {"PROJEKT_ID", 39}});
    // Set after the columns are laid out. The totals table gets no handler, as nothing follows its
    // current row.
    d.dsAruPais().afterScroll = [this](zq::db::DataSet&) { paisScrolled(); };
    d.dsAruRead().afterScroll = [this](zq::db::DataSet&) { readScrolled(); };
}

// Builds the menu for problem debts and interest, and the command that opens an entry. The actions
// are created first and connected at the end.
void TfmOMReskontra::buildMenu() {
    Probleemsed1 = Dokument1->addMenu(_("Probleemsed"));
    Probleemsed1->setObjectName(QStringLiteral("Probleemsed1"));
    Kannavalitudvlgprobleemseks1 =
        menuAction(Probleemsed1, this, "Kannavalitudvlgprobleemseks1", _("Kanna valitud võlg probleemseks"));
    Kannapartnerprobleemseks1 =
        menuAction(Probleemsed1, this, "Kannapartnerprobleemseks1", _("Kanna partner probleemseks"));
    Kannakikprobleemseks1 =
        menuAction(Probleemsed1, this, "Kannakikprobleemseks1", _("Kanna kõik probleemseks"));
    mnuArvutaViivised = Probleemsed1->addMenu(_("Arvuta viivised"));
    mnuArvutaViivised->setObjectName(QStringLiteral("mnuArvutaViivised"));
    mnuViivisValitudVolale =
        menuAction(mnuArvutaViivised, this, "mnuViivisValitudVolale", _("valitud võlale"));
    // Both commands act on the current line and there is none yet. readScrolled() decides about
    // them once there are rows.
    mnuViivisValitudVolale->setEnabled(false);
    Kannavalitudvlgprobleemseks1->setEnabled(false);
    mnuViivisValitudPartnerile =
        menuAction(mnuArvutaViivised, this, "mnuViivisValitudPartnerile", _("valitud partnerile"));
    mnuViivisKoigile = menuAction(mnuArvutaViivised, this, "mnuViivisKoigile", _("kõigile"));
    // Both menus stay hidden until SetData() has asked ShowsProblemCommands(). A submenu is hidden
    // through its menuAction(), which is its entry in the parent menu.
    Probleemsed1->menuAction()->setVisible(false);
    mnuArvutaViivised->menuAction()->setVisible(false);
    Avakanne1 = zq::statements::addOpenEntryAction(*this, *Dokument1, *grRead, QStringLiteral("Avakanne1"),
                                                   [this] { AvaKanne(); });

    using T = TfmOMReskontra;
    zq::ui::connectGuarded(Kannavalitudvlgprobleemseks1, &QAction::triggered, this,
                           &T::Kannavalitudvlgprobleemseks1Click);
    zq::ui::connectGuarded(Kannapartnerprobleemseks1, &QAction::triggered, this,
                           &T::Kannapartnerprobleemseks1Click);
    zq::ui::connectGuarded(Kannakikprobleemseks1, &QAction::triggered, this, &T::Kannakikprobleemseks1Click);
    zq::ui::connectGuarded(mnuViivisValitudVolale, &QAction::triggered, this,
                           &T::mnuViivisValitudVolaleClick);
    zq::ui::connectGuarded(mnuViivisValitudPartnerile, &QAction::triggered, this,
                           &T::mnuViivisValitudPartnerileClick);
    zq::ui::connectGuarded(mnuViivisKoigile, &QAction::triggered, this, &T::mnuViivisKoigileClick);
}

// While this answers false, SetData() keeps the problem and interest menus out of sight.
bool TfmOMReskontra::ShowsProblemCommands() const {
    return false;
}

// Copies what hangs on the current head, here just the lines. It needs m_data and has to be called
// inside filling().
void TfmOMReskontra::fillDetailLevels() {
    m_dataSets->fillRead(*m_data);
}

// Runs a refill with the scroll handlers silenced. The flag is simply cleared at the end, so calls
// must not be nested: an inner one would wake the handlers before the outer refill is done.
void TfmOMReskontra::filling(const std::function<void()>& refill) {
    m_filling = true;
    try {
        refill();
    } catch (...) {
        // Cleared on failure too, or the window would stop reacting to scrolling.
        m_filling = false;
        throw;
    }
    m_filling = false;
}

// Takes ownership of the module and shows it; null destroys the current module and empties the
// grids. Giving the same module again writes the labels and rows anew.
void TfmOMReskontra::SetData(TdmOMResBaas* data) {
    // The comparison is needed: resetting to the pointer already held would delete the module and
    // then keep using it.
    if (m_data.get() != data)
        m_data.reset(data);
    if (!data) {
        // Emptying a table may move its cursor, and the handlers must not act on that.
        m_filling = true;
        m_dataSets->clear();
        m_filling = false;
        return;
    }
    writeLabels();
    const bool problems = ShowsProblemCommands();
    Probleemsed1->menuAction()->setVisible(problems);
    mnuArvutaViivised->menuAction()->setVisible(problems);
    // Greyed out when the module cannot calculate interest. readScrolled() reads this state back
    // for the single-debt command, so it has to be set before that call.
    mnuArvutaViivised->menuAction()->setEnabled(data->CanArvutaViivised());
    // A module that is not open yet gives just its labels; its rows appear after RefreshData().
    if (data->IsOpen())
        showLevels();
    // Needed for a module that is not open, where showLevels() has not run and the commands would
    // keep the state of the previous module.
    readScrolled();
}

// Writes the module's selection into the labels. It reads m_data unchecked, so SetData() calls it
// after its null test.
void TfmOMReskontra::writeLabels() {
    using zq::ledger::MakeRangeCaptionAll;
    using zq::ledger::MakeValueCaptionAll;
    const TdmOMResBaas& m = *m_data;
    // Without an end date the range is open, and the label reads "alates" (from) and the start
    // date.
    if (!m.KuupLopp.isEmpty())
        lbKuupaev->setText(MakeRangeCaptionAll(_("Kuupäev"), m.KuupAlg, m.KuupLopp));
    else
        lbKuupaev->setText(MakeValueCaptionAll(_("Kuupäev"), _("alates ") + m.KuupAlg));
    lbKonto->setText(MakeRangeCaptionAll(_("Konto"), m.KontoAlg, m.KontoLopp));
    lbAllkonto->setText(MakeRangeCaptionAll(_("Allkonto"), m.AkAlg, m.AkLopp));
    lbArve->setText(MakeRangeCaptionAll(_("Arve"), m.ArveAlg, m.ArveLopp));
    lbValuuta->setText(MakeRangeCaptionAll(_("Valuuta"), m.ValAlg, m.ValLopp));
    lbRefEraldi->setText(m.RefEraldi ? _("Referentsid eraldi") : _("Referentsid koos"));
    lbValEraldi->setText(m.ValEraldi ? _("Valuutad eraldi") : _("Valuutad koos"));
}

// Sets the title, with the kind of balances chosen in the module added at the end: for Valik 1,
// "Reskontra" becomes "Reskontra - ainult võlad". Without data or with a value outside 0 to 4 the
// title stays as given, so SetData() should come first.
void TfmOMReskontra::SeaPealkiri(const QString& title) {
    QString caption = title;
    if (m_data) {
        static const char* const choices[] = {" - kõik", " - ainult võlad", " - ainult ületähtaegsed võlad",
                                              " - ainult ettemaksud", " - ainult võlad ja ettemaksud"};
        if (m_data->Valik >= 0 && m_data->Valik < 5)
            caption += _(choices[m_data->Valik]);
    }
    setWindowTitle(caption);
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->setWindowTitle(caption);
}

// Copies the heads and the current head's lines from the module, which must be open.
void TfmOMReskontra::showLevels() {
    filling([this] {
        m_dataSets->fillPais(*m_data);
        fillDetailLevels();
    });
    // Called after the guard has ended, because readScrolled() returns at once while the flag is
    // on.
    readScrolled();
}

// Follows the user to another head. The table counts from 1 and the module from 0, so record 3 is
// index 2.
void TfmOMReskontra::paisScrolled() {
    if (m_filling || !m_data)
        return;
    const int index = m_dataSets->dsAruPais().recNo() - 1;
    // Without a change of head the lines would be copied again for nothing.
    if (index == m_data->PaisIndex())
        return;
    // The module has to move before the refill, which copies the lines from it.
    m_data->SetPaisIndex(index);
    filling([this] { fillDetailLevels(); });
    readScrolled();
}

// Passes the current line on to the module and then sets the commands that act on that line. It
// also runs after each refill, when the scroll events themselves were ignored.
void TfmOMReskontra::readScrolled() {
    if (m_filling)
        return;
    // An empty table has no valid record number, so the module's line index is left alone.
    if (m_data && !m_dataSets->dsAruRead().isEmpty()) {
        const int index = m_dataSets->dsAruRead().recNo() - 1;
        if (index != m_data->ReadIndex())
            m_data->SetReadIndex(index);
    }
    // The row may be null, with no data or no current line; the first command is then disabled.
    const OMResReaRida* row = m_data ? m_data->CurrentRead() : nullptr;
    // Just rows with REA_TYYP 23 can be moved to the problem debts one by one.
    Kannavalitudvlgprobleemseks1->setEnabled(row && row->REA_TYYP == 23);
    mnuViivisValitudVolale->setEnabled(mnuArvutaViivised->menuAction()->isEnabled());
}

// Opens the entry behind the current line. Lines whose HEAD_ID is null or 0 have no entry, and
// without an opener nothing happens.
void TfmOMReskontra::AvaKanne() {
    zq::db::MemDataSet& rows = m_dataSets->dsAruRead();
    if (!m_data || !rows.isActive() || rows.isEmpty())
        return;
    const QVariant headId = rows.value(QStringLiteral("HEAD_ID"));
    if (headId.isNull() || headId.toInt() == 0 || !m_kanne)
        return;
    m_kanne->ShowKanne(headId.toInt(), 0);
}

// Reads the data again and shows it. When the report turns out empty, the user is told so and the
// window closes.
void TfmOMReskontra::RefreshData() {
    if (!m_data)
        return;
    bool found = false;
    {
        // The inner block ends the hourglass before the message below, which waits for the user.
        zq::util::TMyHourGlass wait;
        found = m_data->OpenData(true);
        if (found)
            showLevels();
    }
    if (found)
        return;
    // The old rows are removed before the message appears, so they are not left standing behind
    // it.
    m_filling = true;
    m_dataSets->clear();
    m_filling = false;
    zq::util::getUserDialogs().Info(_("Antud päringule vastab tühi aruanne"), QString());
    // In an MDI area the frame is closed and takes the window with it; closing just the inner
    // widget would leave the frame to deal with.
    if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

// Adds both splitters to the saved controls. Their keys match the object names, and changing a key
// would lose the positions users have stored.
void TfmOMReskontra::RegisterSaveControls() {
    TfmMDIBaas::RegisterSaveControls();
    SaveList->AddComponent(rowsSplitter, QStringLiteral("Splitter1"), QString());
    SaveList->AddComponent(splPaisKokku, QStringLiteral("splPaisKokku"), QString());
}

void TfmOMReskontra::addExportGrid(zq::ui::TdmBaasTxtExport& module, QTableView* grid,
                                   const QString& caption) {
    module.AddGrid(grid, caption, true, true, false, true);
}

// Exports the lines first, then the heads. The totals grid is not part of the export.
bool TfmOMReskontra::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    addExportGrid(module, grRead, _("Read"));
    addExportGrid(module, grPais, _("Päised"));
    return true;
}

bool TfmOMReskontra::CanPrint() {
    return true;
}

zq::ui::TfmBaasQReport* TfmOMReskontra::CreateReport() {
    if (!m_data)
        return nullptr;
    return printWithOptions(std::make_unique<TfmOMResRep>(Services()));
}

// Asks for the print options and applies them to the report. On acceptance the caller gets the
// report and owns it; on cancel the result is null and the report is deleted here.
zq::ui::TfmBaasQReport* TfmOMReskontra::printWithOptions(std::unique_ptr<TfmOMResRep> report) {
    report->SetData(m_data.get(), *m_dataSets);
    report->QuickRep1.setTitle(windowTitle());
    TfmOMResPrint dialog(this);
    // The dialog gets a plain pointer, which stays valid because the report outlives the dialog in
    // this method.
    dialog.Report = report.get();
    dialog.setWindowTitle(windowTitle() + _(" : trükkimise seaded"));
    // Company details are offered just when there is a link that can look companies up.
    if (zq::ledger::FirLink* link = m_data->dmZQMainData().getFirLink(); link && link->CanFind())
        dialog.OfferFirmaInfo(link->CanLinkPartners());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The first choice in the dialog, index 0, passes true; any other passes false.
    report->TrykiKoik(dialog.trykiIndex() == 0);
    report->NaitaRead(dialog.naitaRead());
    report->SetStretchExplanations(dialog.selgitusMitmelReal());
    report->DetailneFirmaInfo = dialog.detailneFirmaInfo();
    report->KysiPuuduvadFirmad = dialog.kysiPuuduvadFirmad();
    return report.release();
}

// Common path of the menu commands: the module does the work under an hourglass, then the rows are
// copied again, since the command may have changed them. Without data it does nothing.
void TfmOMReskontra::runCommand(const std::function<void(TdmOMResBaas&)>& command) {
    if (!m_data)
        return;
    {
        zq::util::TMyHourGlass wait;
        command(*m_data);
    }
    // Checked after the command, which may have left the module closed; there would then be no
    // rows to copy.
    if (m_data->IsOpen())
        showLevels();
}

void TfmOMReskontra::Kannavalitudvlgprobleemseks1Click() {
    runCommand([](TdmOMResBaas& m) { m.KannaReaProbleemseks(true); });
}

void TfmOMReskontra::Kannapartnerprobleemseks1Click() {
    runCommand([](TdmOMResBaas& m) { m.KannaPartnerProbleemseks(); });
}

void TfmOMReskontra::Kannakikprobleemseks1Click() {
    runCommand([](TdmOMResBaas& m) { m.KannaKoikProbleemseks({}); });
}

void TfmOMReskontra::mnuViivisValitudVolaleClick() {
    if (!m_data)
        return;
    zq::util::DialogQuestion q;
    q.text = _("Näitame tehtud kandeid?");
    q.caption = _("Viivisearvutus");
    // Asked before runCommand(), so that the hourglass is not up while the user thinks. Any answer
    // other than yes counts as no.
    const bool ava = zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
    runCommand([ava](TdmOMResBaas& m) { m.ArvutaViivisedGrupile(true, ava); });
}

void TfmOMReskontra::mnuViivisValitudPartnerileClick() {
    runCommand([](TdmOMResBaas& m) { m.ArvutaViivisedPartnerile(); });
}

void TfmOMReskontra::mnuViivisKoigileClick() {
    runCommand([](TdmOMResBaas& m) { m.ArvutaViivisedProbleemikontodele({}, {}); });
}

// Releases the data when the window closes. A second call finds m_data null and stops early.
void TfmOMReskontra::FormClose() {
    TfmMDIBaas::FormClose();
    if (!m_data)
        return;
    // The copies go first and with the handlers silenced, so that no cursor move reaches the
    // module while it is being closed.
    m_filling = true;
    m_dataSets->clear();
    // The module's close ends its read transaction too.
    m_data->CloseData();
    // From here on the handlers and commands find no data and return.
    m_data.reset();
}

} // namespace zq::subledger
