/*
 * Shows a computed tax notice in linked grids and passes it on to print, preview, PDF or a payment
 * dialog. The data module holds the parameters and the rows and tells whether the payee grid is
 * wanted; the window narrows the tax-kind rows again whenever the current group changes. RunReport
 * builds the statement, shows the parameters, opens the data and lays out the grids, while
 * RefreshData only reopens and lays out. Output goes through OutputPrintForm, where
 * PreparePrintData copies the rows into a separate print module that then runs the form. The
 * shared Building flag silences the scroll handler during that copying.
 */
#include "finance/tax_ui/fmmaksuteatisedaru.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/maksuteatised.h"
#include "finance/tax_ui/fmmaksuteatisprinterdata.h"
#include "finance/tax_ui/fmmaksuteatmaksefail.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/firteenusereg.h"
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/report.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::tax {

using zq::util::_;

namespace {

// A negative prepayment balance is drawn in red in the group and payee grids.
class RedNegativePrepayment : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The column is recognised by its field name and not by its position, so the delegate can
        // serve a whole grid in whatever order the columns stand.
        if (index.model()
                ->headerData(index.column(), Qt::Horizontal, zq::db::DataSetModel::FieldNameRole)
                .toString() != QLatin1String("ETTEM_KONTO_JAAK"))
            return;
        // The raw value is tested and not the displayed text, so number formatting has no
        // influence: -12.50 turns red, while NULL or a value that is no number keeps the normal
        // colour.
        const QVariant v = index.data(zq::db::DataSetModel::ValueRole);
        const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
        if (!v.isNull() && d && d->isNegative())
            option->palette.setColor(QPalette::Text, Qt::red);
    }
};

// The print setup of the notices: the archive-print box becomes the choice
// of the second language.
class TaxNoticePrintSetup : public zq::ui::TfmBaasPrintSetup {
public:
    // teineKeel only presets the box; the user's answer is read back through teineKeel() once the
    // dialog has been accepted.
    TaxNoticePrintSetup(QWidget* owner, zq::ui::TWindowServices* services, bool teineKeel)
        : TfmBaasPrintSetup(owner, services) {
        setObjectName(QStringLiteral("fmMaksuTeatisPrintSetup"));
        cbSelgitusMitmelReal->hide();
        cbArhiiviRtykk->setText(_("Kasuta teist keelt"));
        cbArhiiviRtykk->setChecked(teineKeel);
        // Makes room for the new caption by stretching the box to 10 pixels short of the right
        // edge: a width of 400 with the box at x = 20 gives 370. The lower bound of 0 keeps a
        // narrow dialog from asking for a negative width.
        cbArhiiviRtykk->setMinimumWidth(std::max(0, width() - cbArhiiviRtykk->x() - 10));
    }
    bool teineKeel() const { return cbArhiiviRtykk->isChecked(); }
};

// Fields are matched by name: a target field the source lacks keeps what append gave it, and a
// source field the target lacks is dropped. Rows are added to those already in the target, which
// ends on its first row.
void copyRows(zq::db::DataSet& from, zq::db::MemDataSet& to) {
    const int current = from.recNo();
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        for (zq::db::Field* f : to.fieldList())
            if (zq::db::Field* s = from.findField(f->fieldName()))
                f->setValue(s->value());
        to.post();
    }
    // The loop runs the source to its end, so its old record is made current again; a number of 0
    // or less means there was none to return to.
    if (current > 0)
        from.setRecNo(current);
    to.first();
}

} // namespace

// The data module is created in the initialiser list because the grids, the data source and the
// scroll handler set up below all refer to its tables.
TfmMaksuTeatisedAru::TfmMaksuTeatisedAru(zq::ui::TWindowServices& services,
                                         zq::ledger::TdmZQMainData& mainData, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_dm(mainData)
    , m_data(std::make_unique<TdmMaksuTeatised>(mainData)) {
    setObjectName(QStringLiteral("fmMaksuTeatisedAru"));
    setWindowTitle(_("Maksuteatis"));
    TSActionId = QStringLiteral("MAKSUTEATIS");
    dsAruanne->setDataSet(&m_data->tamAruPais());
    DBGrid1->setItemDelegate(new RedNegativePrepayment(DBGrid1));
    buildGrids();
    Dokument1->addSeparator();
    mnuLooMakseFail = Dokument1->addAction(_("Maksefaili koostamine"));
    mnuLooMakseFail->setObjectName(QStringLiteral("mnuLooMakseFail"));
    zq::ui::connectGuarded(mnuLooMakseFail, &QAction::triggered, this,
                           &TfmMaksuTeatisedAru::mnuLooMakseFailClick);
    // The handler captures this but sits on a table of the module, so the destructor has to take
    // it off again.
    m_data->tamAruPais().afterScroll = [this](zq::db::DataSet&) {
        zq::ui::runGuarded([this] { tamAruPaisAfterScroll(); });
    };
}

// m_data dies before the base class does. The base's data source is therefore handed back its own
// quAruanne, or it would point at a destroyed table, and the handler is removed so that nothing
// calls into a half-destroyed window.
TfmMaksuTeatisedAru::~TfmMaksuTeatisedAru() {
    m_data->tamAruPais().afterScroll = nullptr;
    dsAruanne->setDataSet(quAruanne);
}

void TfmMaksuTeatisedAru::buildGrids() {
    Splitter2 = new QSplitter(Qt::Vertical, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    DBGrid2 = zq::ui::makeFollowingGrid(Splitter2, QStringLiteral("DBGrid2"), &m_data->tamAruRead());
    splKokku = new QSplitter(Qt::Vertical, Splitter2);
    splKokku->setObjectName(QStringLiteral("splKokku"));
    panKokku = new QFrame(splKokku);
    panKokku->setObjectName(QStringLiteral("panKokku"));
    auto* kl = new QVBoxLayout(panKokku);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->addWidget(new QLabel(_("  Kokku:"), panKokku));
    DBGrid3 = zq::ui::makeFollowingGrid(panKokku, QStringLiteral("DBGrid3"), &m_data->tamKokku());
    DBGrid3->setItemDelegate(new RedNegativePrepayment(DBGrid3));
    kl->addWidget(DBGrid3);
    // Both children already have Splitter2 as their parent; adding them explicitly fixes their
    // order, the tax kinds above and the payees below.
    Splitter2->addWidget(DBGrid2);
    Splitter2->addWidget(splKokku);
    Splitter1->addWidget(Splitter2);
    // Hidden until showLayout learns from the module whether there are payee rows to show.
    splKokku->hide();
}

// Replaces the whole parameter set without recalculating; the grids follow at the next RunReport
// or RefreshData.
void TfmMaksuTeatisedAru::SetParams(const TMaksuTeatisParams& params) {
    m_data->Params = params;
}

zq::db::DataSet* TfmMaksuTeatisedAru::GetReportQuery() {
    return &m_data->tamAruPais();
}

// A false result from the module is reported to the user here and not passed on, since the method
// has no return value.
void TfmMaksuTeatisedAru::BuildReportSQL(QStringList& statementLines) {
    if (!m_data->BuildTaxNoticeSQL(statementLines))
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               _("Aruande arvutus kirjeldamata"), QString());
}

// The time of compilation is stamped here, so a later RefreshData keeps it, and the print header
// takes the same time. The title set here also becomes the description in FillServiceData.
void TfmMaksuTeatisedAru::SetReportParams() {
    m_data->Params.KoostamAeg = QDateTime::currentDateTime();
    lbAruParams->clear();
    lbAruParams->addItems(m_data->ParamLines());
    setWindowTitle(m_data->Caption());
}

void TfmMaksuTeatisedAru::RunReport() {
    zq::util::TMyHourGlassSQL wait;
    QStringList sql;
    BuildReportSQL(sql);
    SetReportParams();
    m_data->OpenReport();
    // Has to follow OpenReport, because it reads the module's payee flag and filters the rows just
    // opened.
    showLayout();
}

// Recalculates with the present parameters; the parameter list, the title and the time of
// compilation stay as they were.
void TfmMaksuTeatisedAru::RefreshData() {
    zq::util::TMyHourGlassSQL wait;
    m_data->OpenReport();
    showLayout();
}

void TfmMaksuTeatisedAru::showLayout() {
    splKokku->setVisible(m_data->NaitaKokkuRead);
    panKokku->setVisible(m_data->NaitaKokkuRead);
    // Called directly because the handler ignores scrolling while Building is set; without this
    // the second grid could show rows that don't belong to the current group.
    tamAruPaisAfterScroll();
}

// The filter depends on the current group, so it must be evaluated anew after each move; the first
// matching row then becomes current.
void TfmMaksuTeatisedAru::tamAruPaisAfterScroll() {
    if (m_data->Building)
        return;
    m_data->tamAruRead().refilter();
    m_data->tamAruRead().first();
}

void TfmMaksuTeatisedAru::RegisterSaveControls() {
    TfmLihtAruBaas::RegisterSaveControls();
    // The object names given in buildGrids serve as the keys here, so renaming a splitter there
    // changes the key its state is kept under.
    for (QSplitter* s : {Splitter1, Splitter2, splKokku})
        SaveList->AddComponent(s, s->objectName(), QString());
}

bool TfmMaksuTeatisedAru::CanPrint() {
    return m_data->tamAruPais().isActive() && m_data->tamAruPais().recordCount() > 0;
}

// The copy count of the caller is ignored, as the number comes from the print setup. Service work
// is registered only after an output, so an empty notice, a lacking form or a cancelled setup
// registers nothing.
void TfmMaksuTeatisedAru::Print(int /*count*/) {
    if (OutputPrintForm(1, QString()))
        RegisterServiceWork(QString(), QString(), QDate(), 1);
}

void TfmMaksuTeatisedAru::Preview() {
    if (OutputPrintForm(2, QString()))
        RegisterServiceWork(QString(), QString(), QDate(), 1);
}

// Unlike Print and Preview, this registers no service work itself.
bool TfmMaksuTeatisedAru::ExportPDF(const QString& fileName, bool /*forMail*/) {
    return OutputPrintForm(3, fileName);
}

QString TfmMaksuTeatisedAru::GetDefaultFileName(const QString& extension) {
    return m_data->GetDefaultFileName(extension);
}

QString TfmMaksuTeatisedAru::GetExportFileName() const {
    return TdmMaksuTeatised::GetExportFileName();
}

// Without a service article the method returns false and leaves data untouched; otherwise one unit
// is recorded under today's date.
bool TfmMaksuTeatisedAru::FillServiceData(zq::ui::TRegTeenusData& data) {
    const TMaksuTeatisParams& p = m_data->Params;
    if (p.TeenusArtId.trimmed().isEmpty())
        return false;
    data.TeenuseKood = p.TeenusArtId.trimmed();
    data.Tekst = p.TeenusArtNimi.trimmed();
    data.Kuupaev = QDate::currentDate();
    data.Kogus = 1;
    data.Kirjeldus = windowTitle();
    return true;
}

std::unique_ptr<TfmMaksuTeatisPrinterData> TfmMaksuTeatisedAru::PreparePrintData() {
    auto printData = std::make_unique<TfmMaksuTeatisPrinterData>(m_dm);
    // The print module's tables must be open before rows are appended below, and the form query
    // must be read before its count is tested. A lacking form thus ends the work before the user
    // is asked for a setup.
    printData->OpenData(0);
    if (printData->quTrykiVormKesk().recordCount() == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Trükivorm kirjeldamata !"),
                                               QString());
        return {};
    }
    TaxNoticePrintSetup setup(this, &Services(), m_dm.Flags().KasutaTeistKeelt);
    if (setup.exec() != QDialog::Accepted)
        return {};
    // The chosen printer and copies move into the print module, because the setup dialog is gone
    // by the time Run prints.
    if (zq::report::Report* report = setup.GetQuickRep()) {
        printData->ReportPrinterDialog1.PrinterName = report->printerName();
        printData->ReportPrinterDialog1.Copies = report->copies();
    }

    const TMaksuTeatisParams& p = m_data->Params;
    zq::db::MemDataSet& h = printData->DOKUMENDI_PAIS();
    h.append();
    h.setValue(QStringLiteral("PER_ALGUS"), p.PerAlgus());
    h.setValue(QStringLiteral("PER_LOPP"), p.PerLopp());
    h.setValue(QStringLiteral("KOOSTAM_AEG"), p.KoostamAeg);
    h.setValue(QStringLiteral("NIMI"), p.TeateNimi);
    h.setValue(QStringLiteral("NIMI_2"), p.TeateNimi2);
    h.setValue(QStringLiteral("KOOND"), p.KoikLiigid ? 1 : 0);
    // Optional dates and the country are set only when present, so the form finds an empty field
    // and not an invalid value.
    if (p.MaksuSaldoKuup.isValid())
        h.setValue(QStringLiteral("MAKSUSALDO_KUUP"), p.MaksuSaldoKuup);
    if (p.PrintedIntressiKuup().isValid())
        h.setValue(QStringLiteral("INTR_KUUP"), p.PrintedIntressiKuup());
    h.setValue(QStringLiteral("ETTEM_KONTO_JAAK_ARVUTATUD"), m_data->EttemKontoJaakOn ? 1 : 0);
    if (m_data->EttemKontoJaakOn)
        h.setValue(QStringLiteral("ETTEM_KONTO_JAAGI_KUUP"), p.EttemKontoJaagiKuup);
    h.setValue(QStringLiteral("NAITA_INTRESS"), static_cast<int>(p.IntressiValik));
    if (!p.RiigiKood.isEmpty())
        h.setValue(QStringLiteral("RIIGI_KOOD"), p.RiigiKood);
    h.setValue(QStringLiteral("NAITA_KOKKU_READ"), m_data->NaitaKokkuRead ? 1 : 0);
    // Set after append, so the user's choice replaces the company default that the print module's
    // new-record handler puts in.
    h.setValue(QStringLiteral("KASUTA_TEIST_KEELT"), setup.teineKeel() ? 1 : 0);
    h.setValue(QStringLiteral("ESITUS_VAL_KOOD"), p.EsitusValuuta);
    h.post();

    // Every tax kind of every line goes to the print data, whichever line is
    // current here; the window's rows stay where they were.
    copyRows(m_data->tamAruPais(), printData->DOKUMENDI_READ());
    // With Building set, the refilter lets the rows of all groups through for copying; the second
    // refilter, with the flag off, narrows them to the current group again. The controls are
    // disabled meanwhile so the grid doesn't show the full list.
    m_data->Building = true;
    m_data->tamAruRead().disableControls();
    m_data->tamAruRead().refilter();
    const int current = m_data->tamAruRead().recNo();
    copyRows(m_data->tamAruRead(), printData->DOKUMENDI_REA_DETAILID());
    m_data->Building = false;
    m_data->tamAruRead().refilter();
    // The narrowed list can be shorter than the full one, so a number past its end is not
    // restored: 7 is dropped when 3 rows remain.
    if (current > 0 && current <= m_data->tamAruRead().recordCount())
        m_data->tamAruRead().setRecNo(current);
    m_data->tamAruRead().enableControls();
    copyRows(m_data->tamKokku(), printData->DOK_KOKKU_READ());
    copyRows(m_data->MAKSUKOGUJA_PANGAKONTOD(), printData->MAKSUKOGUJA_PANGAKONTOD());
    printData->DOKUMENDI_READ().first();
    // Called explicitly because the lines were copied before their details; only now can the
    // details be filtered to the first line.
    printData->DOKUMENDI_READAfterScroll();
    return printData;
}

// Returns false when there is nothing to print, no form or a cancelled setup; errors raised by Run
// pass to the caller.
bool TfmMaksuTeatisedAru::OutputPrintForm(int kind, const QString& fileName) {
    if (!CanPrint())
        return false;
    std::unique_ptr<TfmMaksuTeatisPrinterData> printData = PreparePrintData();
    if (!printData)
        return false;
    printData->Run(kind, fileName);
    return true;
}

void TfmMaksuTeatisedAru::mnuLooMakseFailClick() {
    if (!CanPrint())
        return;
    TdmMaksuTeatised& d = *m_data;
    zq::db::MemDataSet& source = d.NaitaKokkuRead ? d.tamKokku() : d.tamAruPais();
    // Grid rows count from 0 and records from 1, so row 0 selects record 1. Without a current cell
    // the table's own current record is used.
    if (QTableView* grid = d.NaitaKokkuRead ? DBGrid3 : DBGrid1; grid->currentIndex().isValid())
        source.setRecNo(grid->currentIndex().row() + 1);
    const QString koguja = source.value(QStringLiteral("KOGUJA_NIMI")).toString();
    // The filter must be in place before the dialog is constructed, as its constructor takes the
    // collectors' accounts from the module.
    d.setKogujaFilter(koguja);
    // Clears the filter on every way out, exceptions included. Being declared before the dialog,
    // it is destroyed after it, so the filter holds for the dialog's whole life.
    struct ClearFilter {
        TdmMaksuTeatised& d;
        ~ClearFilter() { d.setKogujaFilter(QString()); }
    } clear{d};
    TfmMaksuTeatMakseFail dialog(m_dm, d, this, Services().dmOtsija);
    dialog.exec();
}

} // namespace zq::tax
