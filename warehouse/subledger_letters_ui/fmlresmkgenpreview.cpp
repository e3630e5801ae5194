/*
 * Two dialogs frame a reminder-letter run: the first collects and checks its parameters, the
 * second shows the proposed debtors and ends with the user's choice. The parameter dialog works on
 * a reference to the caller's values and overwrites them only once the typed texts have passed the
 * check. The preview keeps no copy of the debtors: its grid, exclusion button and type filter all
 * work on the dataset of the generator object passed in, so the dataset's current row is shared by
 * all of them. No letter is written here; the choice is left in m_valik, and cancelling does not
 * take back exclusions or the filter.
 */
#include "warehouse/subledger_letters_ui/fmlresmkgenpreview.h"

#include "core/db/datasetmodel.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/window_export.h"
#include "ui/framework/window_services.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

namespace {

// The field gets the dialog as its parent at once, so it is owned even though the form layout is
// not yet installed in the dialog.
QLineEdit* addEdit(QWidget* owner, QFormLayout* form, const char* name, const QString& caption,
                   const QString& text) {
    auto* e = new QLineEdit(text, owner);
    e->setObjectName(QLatin1String(name));
    form->addRow(caption, e);
    return e;
}

// Zero and negative amounts give an empty text, so an unset threshold shows as a blank field and
// not as 0.00. The whole-number fields get the same treatment from the "> 0" tests in the
// constructor.
QString amountText(const zq::Decimal& d) {
    return d > zq::Decimal() ? zq::db::formatNumber(QStringLiteral("#,##0.00"), d) : QString();
}

// Excluded debtors are drawn struck out in every cell.
class ExcludedDelegate : public QStyledItemDelegate {
public:
    // The generator is held by reference and must outlive the grid that uses this delegate.
    ExcludedDelegate(TdmLResMeeldetuletused& gen, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_gen(gen) {}

protected:
    // The exclusion mark can be asked only for the dataset's current row, so painting another row
    // moves the dataset there and back. With row 4 current and row 7 being painted, it goes to
    // record 8, reads the mark and returns to record 5. Without the return, mere painting would
    // change which debtor the exclusion button acts on.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        zq::db::QueryDataSet& ds = m_gen.quOtsiLResProbl();
        const int keep = ds.currentRow();
        // The current row needs no move, which spares the dataset two repositionings for its
        // cells.
        if (keep == index.row())
            option->font.setStrikeOut(m_gen.IsMkValistatud());
        else {
            // Model rows count from 0 and record numbers from 1, hence the + 1 here and on the way
            // back.
            ds.setRecNo(index.row() + 1);
            option->font.setStrikeOut(m_gen.IsMkValistatud());
            ds.setRecNo(keep + 1);
        }
    }

private:
    TdmLResMeeldetuletused& m_gen;
};

} // namespace

// The params reference is kept for the dialog's whole life and is written only by CheckParams, so
// a cancelled dialog leaves the caller's values as they were.
TfmLResProblMemoGenPar::TfmLResProblMemoGenPar(QWidget* owner, TMkGenParams& params,
                                               std::function<QString()> iniFileName)
    : QDialog(owner)
    , m_params(params) {
    setObjectName(QStringLiteral("fmLResProblMemoGenPar"));
    setWindowTitle(_("Võlglastele meenutuskirjade koostamine"));
    auto* form = new QFormLayout;
    edProblSaldoKuupaev = new zq::db::TEditBtn(this);
    edProblSaldoKuupaev->setObjectName(QStringLiteral("edProblSaldoKuupaev"));
    // An invalid date gives a blank field. The dd.MM.yyyy pattern must stay the same as in
    // edProblSaldoKuupaevBtnClick, which parses this text again.
    edProblSaldoKuupaev->setText(params.kuup.isValid() ? params.kuup.toString(QStringLiteral("dd.MM.yyyy"))
                                                       : QString());
    form->addRow(_("Kuupäeva seisuga:"), edProblSaldoKuupaev);
    zq::ui::connectGuarded(edProblSaldoKuupaev, &zq::db::TEditBtn::btnClick, this,
                           &TfmLResProblMemoGenPar::edProblSaldoKuupaevBtnClick);
    edEelmMeenutKiriVanemKui = addEdit(this, form, "edEelmMeenutKiriVanemKui",
                                       _("Eelmisest meenutuskirjast möödas rohkem kui (päevi):"),
                                       params.paevi > 0 ? QString::number(params.paevi) : QString());
    edSaldoLavi = addEdit(this, form, "edSaldoLavi", _("Saldolävi:"), amountText(params.saldoLavi));
    edVolasArveidLavi = addEdit(this, form, "edVolasArveidLavi", _("Võlas arvete arvu lävi:"),
                                params.arveidLavi > 0 ? QString::number(params.arveidLavi) : QString());
    edArveLoendurSaldoLavi =
        addEdit(this, form, "edArveLoendurSaldoLavi", _("Arvete loendamisel üksiku arve võlasaldo lävi:"),
                amountText(params.arveSaldoLavi));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(_("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(_("Loobu"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmLResProblMemoGenPar::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // An empty function means no ini file: m_saveList then stays null, and BitBtn1Click skips the
    // saving.
    if (iniFileName) {
        // The values last accepted replace the kept ones where saved.
        m_saveList = std::make_unique<zq::ui::TSaveCompList>(std::move(iniFileName));
        // The keys name the values in the ini file and are independent of the widget names, so a
        // widget can be renamed without touching them.
        const struct {
            QLineEdit* edit;
            const char* key;
        } saved[] = {{edProblSaldoKuupaev, "SALDO_KUUP"},
                     {edEelmMeenutKiriVanemKui, "EELM_MK_VANEM_KUI"},
                     {edSaldoLavi, "SALDO_LAVI"},
                     {edVolasArveidLavi, "ARVEID_LAVI"},
                     {edArveLoendurSaldoLavi, "ARVELOENDUR_SALDO_LAVI"}};
        // The fields are registered with the text they hold now, so this loop has to come after
        // they are filled and before the load overwrites them.
        for (const auto& s : saved)
            m_saveList->AddComponent(s.edit, QLatin1String(s.key), s.edit->text());
        m_saveList->LoadFromIni(QStringLiteral("L_RES_MK_GEN_PARAMS"));
    }
}

// Defined here because the header only forward-declares TSaveCompList, and the unique_ptr needs
// the complete type to delete it.
TfmLResProblMemoGenPar::~TfmLResProblMemoGenPar() = default;

// The calendar starts from the typed date if it can be read, otherwise from a null date. Closing
// it without a pick leaves the typed text alone.
void TfmLResProblMemoGenPar::edProblSaldoKuupaevBtnClick() {
    const QDate shown =
        QDate::fromString(edProblSaldoKuupaev->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (const auto picked =
            zq::ui::TdlgCalendar::pickDate(this, shown.isValid() ? QDateTime(shown, QTime()) : QDateTime()))
        edProblSaldoKuupaev->setText(picked->toString(QStringLiteral("dd.MM.yyyy")));
}

// The assignment happens only after checkMkGenParams has returned, so when it throws the kept
// values stay unchanged, the message is shown and the dialog remains open. Only EZQError is
// handled here; other exceptions go on to the caller.
bool TfmLResProblMemoGenPar::CheckParams() {
    try {
        m_params = checkMkGenParams(edProblSaldoKuupaev->text(), edEelmMeenutKiriVanemKui->text(),
                                    edSaldoLavi->text(), edVolasArveidLavi->text(),
                                    edArveLoendurSaldoLavi->text(), QDate::currentDate());
        return true;
    } catch (const zq::util::EZQError& e) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, e.message(), _("Viga"));
        return false;
    }
}

// The order matters: values are saved only after they have passed the check, so rejected input
// never reaches the ini file, and the dialog closes last.
void TfmLResProblMemoGenPar::BitBtn1Click() {
    if (!CheckParams())
        return;
    if (m_saveList)
        m_saveList->SaveToIni(QStringLiteral("L_RES_MK_GEN_PARAMS"));
    accept();
}

// The first entry of kinds must be the one that stands for all types, because
// cbUueKirjaLiikFiltChange treats index 0 as no filter.
TfmLResMkGenPreview::TfmLResMkGenPreview(QWidget* owner, TdmLResMeeldetuletused& gen,
                                         const QStringList& kinds)
    : QDialog(owner)
    , m_gen(gen) {
    setObjectName(QStringLiteral("fmLResMkGenPreview"));
    setWindowTitle(_("Võlglastele meenutuskirjade koostamine"));
    zq::db::QueryDataSet& ds = gen.quOtsiLResProbl();
    const struct {
        const char* field;
        const char* label;
    } labels[] = {{"PART_ID", "PartID"},
                  {"PART_KOOD", "PartKood"},
                  {"PART_NIMI", "PartneriNimi"},
                  {"VAL_KOOD", "Val"},
                  {"ETTEMAKS", "Ettemaks"},
                  {"VOLG_KOKKU", "VõlgKokku"},
                  {"VOLG_YLE_AJA", "VõlgTähtaeg"},
                  {"ARVEID_KOKKU", "ArveidKokku"},
                  {"ARVEID_YLE_AJA", "ArveidTähtaeg"},
                  {"ARVEID_YLE_AJA_SALDO_LAVE", "ArveidTähtaegLävi"},
                  {"UUS_MK_LIIK_ID_USE", "UueKirjaLiik"},
                  {"EELM_MK_KUUP", "EelmKirjaKp"},
                  {"EELM_MK_LIIK_ID", "EelmKirjaLiik"},
                  {"VOLA_SEIS_KOOD", "PartnVõlaSeisund"},
                  {"VS_SAAB_MEENUTUSKIRJU", "VsSaabMeenutusi"},
                  {"PART_LEPING_PEATATUD", "PartnLepingPeatatud"}};
    // A column the query does not return is skipped, so the list may name more fields than the
    // dataset has.
    for (const auto& l : labels)
        if (zq::db::Field* f = ds.findField(QLatin1String(l.field)))
            f->setDisplayLabel(_(l.label));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_model = new zq::db::DataSetModel(m_grid);
    m_model->setReadOnly(true);
    m_model->setDataSet(&ds);
    m_grid->setModel(m_model);
    // A view does not take ownership of its delegate; the grid is given as parent so that the
    // delegate is deleted with it.
    m_grid->setItemDelegate(new ExcludedDelegate(gen, m_grid));
    zq::db::DataSetModel* m = m_model;
    // The grid's selection drives the model's current row, which is how the buttons come to act on
    // the row the user sees selected. The connection must follow setModel, since that call creates
    // the selection model. An invalid index, as when no row is current, is ignored.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_grid,
            [m](const QModelIndex& current) {
                if (current.isValid())
                    m->setCurrentRow(current.row());
            });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(_("Uue kirja liik:"), this));
    cbUueKirjaLiikFilt = new QComboBox(this);
    cbUueKirjaLiikFilt->setObjectName(QStringLiteral("cbUueKirjaLiikFilt"));
    cbUueKirjaLiikFilt->addItems(kinds);
    top->addWidget(cbUueKirjaLiikFilt);
    top->addStretch();
    auto* btValista = new QPushButton(_("Välista"), this);
    btValista->setObjectName(QStringLiteral("btValista"));
    btValista->setToolTip(_("Valitud rea välistamine / sissevõtmine"));
    auto* btOk = new QPushButton(_("Koost&a"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setToolTip(_("Meenutuskiri valitud partnerile"));
    auto* btAll = new QPushButton(_("&Koosta kõik"), this);
    btAll->setObjectName(QStringLiteral("btAll"));
    btAll->setToolTip(_("Meenutuskirjad kõigile"));
    auto* btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btPrint = new QPushButton(_("Trüki"), this);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btExport = new QPushButton(_("Ekspordi"), this);
    btExport->setObjectName(QStringLiteral("btExport"));
    // Both stay off until SetServices supplies the text outputs.
    for (QPushButton* b : {btPrint, btExport})
        b->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btValista);
    bottom->addWidget(btPrint);
    bottom->addWidget(btExport);
    bottom->addStretch();
    bottom->addWidget(btOk);
    bottom->addWidget(btAll);
    bottom->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    layout->addLayout(bottom);
    resize(900, 500);

    zq::ui::connectGuarded(btValista, &QPushButton::clicked, this, &TfmLResMkGenPreview::btValistaClick);
    zq::ui::connectGuarded(btPrint, &QPushButton::clicked, this, &TfmLResMkGenPreview::btPrintClick);
    zq::ui::connectGuarded(btExport, &QPushButton::clicked, this, &TfmLResMkGenPreview::btExportClick);
    // Connected after the box is filled: adding the first items makes index 0 current, and that
    // change must not reach the filter handler.
    zq::ui::connectGuarded(cbUueKirjaLiikFilt, &QComboBox::currentIndexChanged, this,
                           &TfmLResMkGenPreview::cbUueKirjaLiikFiltChange);
    // The choice is stored before the dialog closes, so that it is there when exec returns. Every
    // way of rejecting leaves m_valik at its initial Loobu.
    connect(btOk, &QPushButton::clicked, this, [this] {
        m_valik = TMkGenValik::Koosta;
        accept();
    });
    connect(btAll, &QPushButton::clicked, this, [this] {
        m_valik = TMkGenValik::KoostaKoik;
        accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// May be called with null, which turns both buttons off. The pointer is kept but not owned, so the
// services must live as long as the dialog uses them.
void TfmLResMkGenPreview::SetServices(zq::ui::TWindowServices* services) {
    m_services = services;
    btPrint->setEnabled(services && services->txtOutputs);
    btExport->setEnabled(services && services->txtOutputs);
}

void TfmLResMkGenPreview::btPrintClick() {
    zq::ui::TTxtPrintModule* print = m_services ? m_services->getTxtPrint(true) : nullptr;
    if (!print)
        return;
    zq::ui::TdmBaasTxtExport& module = print->ExportModule();
    // The grid is added only when BindForm returns true, while the titles are set before each
    // print, so that no subtitle from an earlier one remains.
    if (module.BindForm(this))
        module.AddGrid(m_grid, windowTitle(), false, true, false, true);
    module.ReportTitle = windowTitle();
    module.ReportSubTitle.clear();
    print->Print();
}

void TfmLResMkGenPreview::btExportClick() {
    if (!m_services)
        return;
    // The grid is handed over in a callback, so it is added when the export asks for it and not
    // before.
    zq::ui::exportWindowText(*m_services, this, QString(), [this](zq::ui::TdmBaasTxtExport& module) {
        module.AddGrid(m_grid, windowTitle(), false, true, false, true);
        return true;
    });
}

// Toggles the mark of the current row, so a second press takes the debtor in again. An inactive or
// empty dataset has no row to mark.
void TfmLResMkGenPreview::btValistaClick() {
    zq::db::QueryDataSet& ds = m_gen.quOtsiLResProbl();
    if (!ds.isActive() || ds.isEmpty())
        return;
    m_gen.SetMkValistatud(!m_gen.IsMkValistatud());
    // The strike-out comes from the delegate and not from the model's data, so the grid has to be
    // told to repaint.
    m_grid->viewport()->update();
}

// Index 0 is the entry for all types and -1 means that nothing is selected; both give an empty
// filter. Other entries pass their trimmed text. The filter is set only when it differs from the
// present one.
void TfmLResMkGenPreview::cbUueKirjaLiikFiltChange(int index) {
    const QString kind = index <= 0 ? QString() : cbUueKirjaLiikFilt->itemText(index).trimmed();
    if (kind != m_gen.KindFilter())
        m_gen.SetKindFilter(kind);
}

} // namespace zq::warehouse
