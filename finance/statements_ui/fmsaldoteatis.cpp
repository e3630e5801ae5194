/*
 * Shows a partner list over two debt grids and prints the confirmations, either through described
 * print forms or as a letter. The window owns the data module given to BindDataModule, and its
 * three grid models point at that module's queries, so they are detached before the module goes.
 * Form printing copies partners and debts into separate print tables, while the letter works on
 * the module itself. Both use the partner query that the window shows and then return to the
 * partner that was selected. Without bound data, refreshing and printing do nothing.
 */
#include "finance/statements_ui/fmsaldoteatis.h"
#include "finance/statements_ui/report_values.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmsaldoteatis.h"
#include "finance/statements_ui/fmsaldoteatisprinterdata.h"
#include "finance/statements_ui/fmsaldoteatisprintsetup.h"
#include "finance/statements_ui/fmsaldoteatisrep.h"
#include "finance/statements_ui/report_grid.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

// A debt panel: its bold title over its grid.
QWidget* debtPanel(QWidget* parent, const QString& name, const QString& title, QLabel*& label,
                   QTableView*& grid, zq::db::DataSetModel*& model) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    label = new QLabel(title, panel);
    label->setObjectName(name + QStringLiteral("Title"));
    QFont bold = parent->font();
    bold.setBold(true);
    label->setFont(bold);
    column->addWidget(label);
    // The grid's name follows from the panel's: pnMeieVolg gives grMeieVolg, any other name gives
    // grVoladMeile. Label, grid and model go back to the caller through the reference arguments.
    grid = makeReportGrid(panel,
                          name == QLatin1String("pnMeieVolg") ? QStringLiteral("grMeieVolg")
                                                              : QStringLiteral("grVoladMeile"),
                          model);
    column->addWidget(grid);
    return panel;
}

} // namespace

TfmSaldoTeatis::TfmSaldoTeatis(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmSaldoTeatis(services, owner, nullptr) {}

// The layout comes first because binding writes to the labels and models it creates. A null module
// is allowed and leaves the window empty until BindDataModule is called with a real one.
TfmSaldoTeatis::TfmSaldoTeatis(zq::ui::TWindowServices& services, QWidget* owner, TdmSaldoTeatis* dataModule)
    : TfmMDIBaas(services, owner) {
    setObjectName(QStringLiteral("fmSaldoTeatis"));
    setWindowTitle(_("Saldoteatised"));
    buildLayout();
    BindDataModule(dataModule);
}

// The member m_data is destroyed after this body and the child widgets later still, so the models
// have to let go of the queries now.
TfmSaldoTeatis::~TfmSaldoTeatis() {
    for (zq::db::DataSetModel* m : {m_partnerModel, m_meieModel, m_nendeModel})
        m->setDataSet(nullptr);
}

void TfmSaldoTeatis::buildLayout() {
    // Relies on the base class having installed a vertical box layout; the cast does not check it.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    pnTop = new QWidget(this);
    pnTop->setObjectName(QStringLiteral("pnTop"));
    auto* labels = new QVBoxLayout(pnTop);
    // The labels stack in the order of the calls below and stay blank until a module is bound.
    const auto label = [this, labels](const char* name) {
        auto* l = new QLabel(pnTop);
        l->setObjectName(QString::fromLatin1(name));
        labels->addWidget(l);
        return l;
    };
    lbMeieKontod = label("lbMeieKontod");
    lbNendeKontod = label("lbNendeKontod");
    lbIsikud = label("lbIsikud");
    lbArvestusKuup = label("lbArvestusKuup");
    lbTagastusKuup = label("lbTagastusKuup");
    outer->addWidget(pnTop);

    splPartnerid = new QSplitter(Qt::Vertical, this);
    splPartnerid->setObjectName(QStringLiteral("splPartnerid"));
    grPartnerid = makeReportGrid(splPartnerid, QStringLiteral("grPartnerid"), m_partnerModel);
    pnBottom = new QWidget(splPartnerid);
    pnBottom->setObjectName(QStringLiteral("pnBottom"));
    auto* sides = new QHBoxLayout(pnBottom);
    sides->setContentsMargins(0, 0, 0, 0);
    pnMeieVolg = debtPanel(pnBottom, QStringLiteral("pnMeieVolg"), QStringLiteral("   ") + _("Meie võlad"),
                           lbMeieVolg, grMeieVolg, m_meieModel);
    pnVoladMeile =
        debtPanel(pnBottom, QStringLiteral("pnVoladMeile"), QStringLiteral("   ") + _("Võlad meile"),
                  lbVoladMeile, grVoladMeile, m_nendeModel);
    sides->addWidget(pnMeieVolg);
    // Only this panel stretches: the other gets a fixed width in UpdateLayout and this one takes
    // what is left.
    sides->addWidget(pnVoladMeile, 1);
    outer->addWidget(splPartnerid, 1);

    // The menu comes from the base class and can be null, and then the two letter commands are not
    // added. Both commands ask for all partners, not just the selected one.
    if (Dokument1) {
        Dokument1->addSeparator();
        QAction* letter = Dokument1->addAction(_("Saldoteatise kirjad (eelvaade)"));
        letter->setObjectName(QStringLiteral("mnuKirjadEelvaade"));
        connect(letter, &QAction::triggered, this,
                [this] { zq::ui::runGuarded([this] { PrintLetter(2, true); }); });
        QAction* print = Dokument1->addAction(_("Trüki saldoteatise kirjad"));
        print->setObjectName(QStringLiteral("mnuKirjadTryki"));
        connect(print, &QAction::triggered, this,
                [this] { zq::ui::runGuarded([this] { PrintLetter(1, true); }); });
    }
}

// Takes over ownership of the module. Its conditions have to be set before the call, since the
// labels are written here and RefreshData does not update them.
void TfmSaldoTeatis::BindDataModule(TdmSaldoTeatis* dataModule) {
    m_data.reset(dataModule);
    if (!dataModule)
        return;
    m_partnerModel->setDataSet(dataModule->quPartnerid);
    m_meieModel->setDataSet(dataModule->quMeieVolg);
    m_nendeModel->setDataSet(dataModule->quNendeVolg);
    lbMeieKontod->setText(
        dataModule->HasMeieVolaKontod() ? _("Kohustuse kontod: ") + dataModule->MeieVolaKontod : QString());
    lbNendeKontod->setText(
        dataModule->HasNendeVolaKontod() ? _("Nõude kontod: ") + dataModule->NendeVolaKontod : QString());
    // A blank filter means that persons are not limited, which the label puts into words.
    const QString isikud = dataModule->Allkontod.trimmed();
    lbIsikud->setText(_("Isikud: ") + (isikud.isEmpty() ? _("kõik") : isikud));
    lbArvestusKuup->setText(_("Arvestuskuupäev: ") + shortDate(dataModule->ArvestusKuup));
    lbTagastusKuup->setText(_("Tagastuskuupäev: ") + shortDate(dataModule->TagastusKuup));
    UpdateLayout();
}

// Shares the bottom panel between the sides in use. With a width of 801 and both sides, the left
// panel gets 400 and the right one the rest. With only our debts the left gets 801 and the right
// is hidden; with only theirs the left gets 0 and is hidden. With neither, the right panel still
// shows, so the area does not go blank.
void TfmSaldoTeatis::UpdateLayout() {
    if (!m_data)
        return;
    const bool meie = m_data->HasMeieVolaKontod();
    const bool nende = m_data->HasNendeVolaKontod();
    const int width = pnBottom->contentsRect().width();
    const int left = meie && nende ? width / 2 : meie ? width : 0;
    pnMeieVolg->setFixedWidth(left);
    pnMeieVolg->setVisible(left > 0);
    pnVoladMeile->setVisible(nende || !meie);
}

// The left panel has a fixed width and would not follow the window by itself, so the split is
// worked out again at each resize.
void TfmSaldoTeatis::resizeEvent(QResizeEvent* event) {
    TfmMDIBaas::resizeEvent(event);
    UpdateLayout();
}

void TfmSaldoTeatis::RefreshData() {
    if (!m_data)
        return;
    // Tied to this scope, so it is also undone when Refresh throws.
    zq::util::TMyHourGlass cursor;
    m_data->Refresh();
}

// The order matters: the models are parted from the queries before these are closed and the module
// is destroyed. Afterwards m_data is null, which the refresh, layout and print methods test for.
void TfmSaldoTeatis::FormClose() {
    TfmMDIBaas::FormClose();
    if (m_data) {
        for (zq::db::DataSetModel* m : {m_partnerModel, m_meieModel, m_nendeModel})
            m->setDataSet(nullptr);
        m_data->CloseData();
        m_data.reset();
    }
}

// Both ways of printing start with this test. It asks for an open partner query, so one that is
// open but has no rows passes.
bool TfmSaldoTeatis::CanPrint() {
    return m_data && m_data->quPartnerid->isActive();
}

// Kind 1 prints, 2 previews and 3 writes a PDF. Work is registered for the first two, and only
// when a form was run, so a cancelled setup is not counted.
void TfmSaldoTeatis::Print(int /*count*/) {
    if (RunPrintForm(1))
        RegisterServiceWork(QString(), QString(), QDate(), 1);
}

void TfmSaldoTeatis::Preview() {
    if (RunPrintForm(2))
        RegisterServiceWork(QString(), QString(), QDate(), 1);
}

bool TfmSaldoTeatis::ExportPDF(const QString& fileName, bool /*forMail*/) {
    return RunPrintForm(3, fileName);
}

// Expects m_data to be set, which PreparePrintData has checked. Each partner gives one partner row
// and then the debts of both sides. If both debt queries are open and a partner has two rows in
// ours and none in theirs, MEIE_VOLG gets two rows and NENDE_VOLG a single zero row.
void TfmSaldoTeatis::fillPrintData(TfmSaldoTeatisPrinterData& printData, bool printAll) {
    TdmSaldoTeatis& d = *m_data;
    zq::db::QueryDataSet& partnerid = *d.quPartnerid;
    const QString baasValuuta = zq::maindata::TCurrency::GetBaasValuuta(d.ArvestusKuup);
    const auto copyDebts = [&](zq::db::QueryDataSet& from, zq::db::MemDataSet& to, int allkonto) {
        // A closed query adds nothing, unlike an open but empty one, which gets the zero row
        // below.
        if (!from.isActive())
            return;
        if (from.isEmpty()) {
            // A side without a balance is still confirmed: zero in the
            // national currency of the reckoning date.
            to.append();
            to.setValue(QStringLiteral("ALLKONTO_NR"), allkonto);
            to.setValue(QStringLiteral("D_SUM_VAL"), 0.0);
            to.setValue(QStringLiteral("K_SUM_VAL"), 0.0);
            to.setValue(QStringLiteral("VAL_KOOD"), baasValuuta);
            to.post();
            return;
        }
        for (from.first(); !from.eof(); from.next()) {
            to.append();
            // The number comes from the partner row and is written on each debt row, so the print
            // tables can tell whose debt it is.
            to.setValue(QStringLiteral("ALLKONTO_NR"), allkonto);
            to.setValue(QStringLiteral("D_SUM_VAL"), from.fieldByName(QStringLiteral("D_SUM_VAL")).asFloat());
            to.setValue(QStringLiteral("K_SUM_VAL"), from.fieldByName(QStringLiteral("K_SUM_VAL")).asFloat());
            to.setValue(QStringLiteral("VAL_KOOD"),
                        from.value(QStringLiteral("VAL_KOOD")).toString().trimmed());
            to.setValue(QStringLiteral("NIMI"), from.value(QStringLiteral("NIMI")));
            to.post();
        }
    };
    // The debt tables take every row while they are filled.
    printData.MEIE_VOLG().setFiltered(false);
    printData.NENDE_VOLG().setFiltered(false);
    // For all partners the walk starts at the top. For one it starts where the cursor stands, on
    // the partner selected in the window.
    if (printAll)
        partnerid.first();
    while (!partnerid.eof() && !partnerid.isEmpty()) {
        const int allkonto = partnerid.value(QStringLiteral("ALLKONTO_NR")).toInt();
        printData.PARTNERID().append();
        printData.PARTNERID().setValue(QStringLiteral("ALLKONTO_NR"), allkonto);
        printData.PARTNERID().setValue(QStringLiteral("ALLKONTO_NIMI"),
                                       partnerid.value(QStringLiteral("ALLKONTO_NIMI")));
        printData.PARTNERID().post();
        // The debt queries are read as they stand for the current partner, so both copies have to
        // be made before next() moves on.
        copyDebts(*d.quMeieVolg, printData.MEIE_VOLG(), allkonto);
        copyDebts(*d.quNendeVolg, printData.NENDE_VOLG(), allkonto);
        if (!printAll)
            break;
        partnerid.next();
    }
    // Appending has left the cursor on the last partner. It goes back to the first, and the scroll
    // handler is run so that the print tables start from there.
    printData.PARTNERID().first();
    printData.PARTNERIDAfterScroll();
    printData.ARU_PARAM().append();
    printData.ARU_PARAM().setValue(QStringLiteral("ARVESTUS_KUUP"), d.ArvestusKuup);
    printData.ARU_PARAM().setValue(QStringLiteral("TAGASTUS_KUUP"), d.TagastusKuup);
    printData.ARU_PARAM().post();
}

// Returns null when there is no data or main data module, when no print form is described, or when
// the setup is cancelled. Callers only need to stop, since the missing form has already been
// reported here.
std::unique_ptr<TfmSaldoTeatisPrinterData> TfmSaldoTeatis::PreparePrintData(int kind) {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    if (!m_data || !dm)
        return {};
    auto printData = std::make_unique<TfmSaldoTeatisPrinterData>(*dm);
    printData->OpenData(0);
    // The forms are counted after OpenData and before the setup dialog, so the user is not asked
    // for print settings when there is nothing to print with.
    if (printData->CountForms() == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Ühtegi trükivormi ei ole kirjeldatud!"), QString());
        return {};
    }
    bool printAll = true;
    TfmSaldoTeatisPrintSetup setup(this, ParamSetName, dm->GetFirmaIniFileName(), printAll, kind,
                                   printData.get());
    if (setup.exec() != QDialog::Accepted)
        return {};
    // Filling can move the cursor of the query shown in the window, so the selected partner's
    // number is kept and looked up again afterwards.
    const QVariant current = m_data->quPartnerid->value(QStringLiteral("ALLKONTO_NR"));
    fillPrintData(*printData, printAll);
    m_data->quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), current);
    return printData;
}

// True means that a form was set up and Run was called; Print and Preview register their work on
// that.
bool TfmSaldoTeatis::RunPrintForm(int kind, const QString& fileName) {
    if (!CanPrint())
        return false;
    std::unique_ptr<TfmSaldoTeatisPrinterData> printData = PreparePrintData(kind);
    if (!printData)
        return false;
    printData->Run(kind, fileName);
    return true;
}

bool TfmSaldoTeatis::PrintLetter(int kind, bool printAll, const QString& fileName) {
    if (!CanPrint())
        return false;
    // Printing all walks the partners; the window stays on its own.
    const QVariant current = m_data->quPartnerid->value(QStringLiteral("ALLKONTO_NR"));
    // Runs on every way out, including the throw and the early return below. It is declared before
    // the letter and so acts after the letter is destroyed. It tests m_data again, as the data may
    // have been released by then.
    const auto restore = qScopeGuard([this, current] {
        if (m_data && m_data->quPartnerid->isActive())
            m_data->quPartnerid->locate(QStringLiteral("ALLKONTO_NR"), current);
    });
    TfmSaldoTeatisRep letter(Services());
    letter.OmaRekvisiidid = true;
    // The letter gets a plain pointer and the window keeps the ownership, so the module has to
    // outlive the letter.
    letter.SetTeatis(m_data.get(), printAll);
    switch (kind) {
    case 1:
        printReportForm(letter);
        break;
    case 2:
        previewReportForm(letter);
        break;
    default:
        // Any kind other than 1 and 2 writes a PDF and needs a file name. A blank name is raised
        // as an error, while a failed export is returned as false.
        if (fileName.trimmed().isEmpty())
            throw zq::util::EZQError(QStringLiteral("Failinimi väärtustamata !"));
        if (!zq::report::TMyQrPdfExportFilter(fileName).Export(letter.QuickRep1))
            return false;
        break;
    }
    return true;
}

} // namespace zq::statements
