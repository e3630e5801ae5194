/*
 * Runs the window in which a company's document types and transaction types are browsed and the
 * transaction types' settings changed. Two grids follow two datasets held by m_data, and the
 * signals of the transaction types lead through showTypeValues to UpdateControlStates, so names
 * and enabled buttons match the current row. Linking a description goes from a click handler
 * through runChooser to m_data.setKirjeldus; unlinking goes through korvalda. The constructor
 * opens the datasets, builds the controls and only then connects the signals, because the handlers
 * touch those controls. Closing commits, and a failed commit keeps the window open.
 */
#include "registers/autopost_ui/fmfirmatehingud.h"

#include "core/db/datasetmodel.h"
#include "core/db/ui/datacontrols.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "registers/autopost_ui/fmfirtehtrykivormid.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/fmdokumendimenyygrupp.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::ledger;

namespace zq::registers {

using zq::db::DataSet;
using zq::ui::connectGuarded;
using zq::util::_;

namespace {

// The classes whose first- and second-language print forms may be chosen.
bool printClass(int klass) {
    // UpdateControlStates asks this for the first two print-form choosers only. Class 0, which the
    // click handlers treat as "no class defined", falls to the default, as do 4, 5 and 8.
    switch (klass) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
        return true;
    default:
        return false;
    }
}

// The grid's current row is the dataset's, and the other way round.
void followDataSet(QTableView* grid, DataSet& ds) {
    // Needs a grid that already has its model, since setModel is what creates the selection model.
    // Grid rows count from 0 and recNo from 1, so grid row 4 is record 5. The comparison in both
    // handlers ends the ping-pong: once grid and dataset agree, neither moves the other.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&ds](const QModelIndex& current) {
                         if (current.isValid() && ds.isActive() && current.row() + 1 != ds.recNo())
                             zq::ui::runGuarded([&] { ds.setRecNo(current.row() + 1); });
                     });
    // The grid is the context object, so the connection ends with it and the dataset cannot call
    // into a deleted widget.
    QObject::connect(&ds, &DataSet::scrolled, grid, [grid, &ds] {
        const int row = ds.recNo() - 1;
        // A recNo of 0 gives row -1 and leaves the grid alone. The current column is kept across
        // the move; it is -1 while the grid has no current cell, hence the lower bound of 0.
        if (row >= 0 && grid->currentIndex().row() != row)
            grid->setCurrentIndex(grid->model()->index(row, std::max(0, grid->currentIndex().column())));
    });
}

} // namespace

TfmFirmaTehingud::TfmFirmaTehingud(TFirmaTehingudData& data, QWidget* owner)
    : QWidget(owner)
    , m_data(data) {
    setObjectName(QStringLiteral("fmFirmaTehingud"));
    setWindowTitle(_("Tehinguliigid"));
    m_data.open();
    buildLayout();
    // Connected after buildLayout, since showTypeValues writes to the controls made there.
    // runGuarded keeps an exception from passing through Qt's signal delivery.
    connect(&m_data.quFirTeh, &DataSet::scrolled, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    connect(&m_data.quFirTeh, &DataSet::recordChanged, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    connect(&m_data.quFirTeh, &DataSet::dataSetChanged, this,
            [this] { zq::ui::runGuarded([this] { showTypeValues(); }); });
    // The open() above happened before the handlers were connected, so the first row is shown by
    // hand. During construction the virtual UpdateControlStates resolves to this class's version,
    // also when an MDI window is being built.
    showTypeValues();
}

TfmFirmaTehingud::TfmFirmaTehingud(std::unique_ptr<TFirmaTehingudData> data, QWidget* owner)
    : TfmFirmaTehingud(*data, owner) {
    // m_data was bound to *data by the delegated constructor. Moving the unique_ptr does not move
    // the object, so the reference stays valid as long as m_owned lives.
    m_owned = std::move(data);
}

// Each model is a child of its grid and is deleted with it. Left to QWidget's destructor, the
// grids would go only after m_owned had freed the datasets, because members are destroyed before
// the base class.
TfmFirmaTehingud::~TfmFirmaTehingud() {
    // The grids' models read the datasets: they go first.
    delete DBGrid1;
    delete DBGrid2;
}

void TfmFirmaTehingud::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    // The open company, above everything; the MDI variant hides it.
    const zq::maindata::TFirmaInfo& firma = m_data.mainData().Firma();
    pnFirma = new QLabel(
        firma.NIMI.trimmed() + QStringLiteral("  (") + firma.FIR_KOOD.trimmed() + QStringLiteral(")"), this);
    pnFirma->setObjectName(QStringLiteral("pnFirma"));
    outer->addWidget(pnFirma);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);
    auto* grids = new QVBoxLayout;
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_dokModel = new zq::db::DataSetModel(&m_data.quFirDok, DBGrid1);
    DBGrid1->setModel(m_dokModel);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_tehModel = new zq::db::DataSetModel(&m_data.quFirTeh, DBGrid2);
    DBGrid2->setModel(m_tehModel);
    for (QTableView* g : {DBGrid1, DBGrid2}) {
        g->setItemDelegate(new zq::db::FieldItemDelegate(g));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    followDataSet(DBGrid1, m_data.quFirDok);
    followDataSet(DBGrid2, m_data.quFirTeh);
    DBNavigator3 = new zq::db::THDBNavigator(this);
    DBNavigator3->setObjectName(QStringLiteral("DBNavigator3"));
    DBNavigator3->setDataSource(&m_data.dsFirTeh);
    // Insert is not among the hidden buttons. Its handler below reads edKood at the click, not
    // now: the field is still null until buildPanel runs at the end of this method.
    for (zq::db::TNavigateBtn b :
         {zq::db::TNavigateBtn::nbFirst, zq::db::TNavigateBtn::nbPrior, zq::db::TNavigateBtn::nbNext,
          zq::db::TNavigateBtn::nbLast, zq::db::TNavigateBtn::nbEdit, zq::db::TNavigateBtn::nbRefresh})
        DBNavigator3->setButtonVisible(b, false);
    // A new transaction type starts at its code.
    connect(DBNavigator3->button(zq::db::TNavigateBtn::nbInsert), &QAbstractButton::clicked, this,
            [this] { edKood->setFocus(); });
    grids->addWidget(DBGrid1, 1);
    grids->addWidget(DBGrid2, 2);
    grids->addWidget(DBNavigator3);
    top->addLayout(grids, 2);
    top->addWidget(buildPanel(), 3);
}

// The id fields are bound to the row but the name fields are not, so the names are copied here
// after each signal and after each link change. Testing isEditing() as well covers a first row
// still being entered into an empty set. Without a row the names are emptied.
void TfmFirmaTehingud::showTypeValues() {
    const bool any = m_data.quFirTeh.isActive() && !m_data.quFirTeh.isEmpty();
    for (const DescControls& c : m_desc)
        c.name->setText(any || m_data.quFirTeh.isEditing() ? m_data.quFirTeh.value(c.columns.nimi).toString()
                                                           : QString());
    UpdateControlStates();
}

// Two questions decide the buttons: the document class says which descriptions may be chosen, and
// a non-null id column says whether there is a link to remove, edit or look up. For class 3 with a
// linked first print form, that form's four buttons are enabled, while the screen form's "...",
// the extra print forms and the e-mail template are disabled.
void TfmFirmaTehingud::UpdateControlStates() {
    const int klass = m_data.dokKlass();
    DataSet& teh = m_data.quFirTeh;
    const bool any = teh.isActive() && (!teh.isEmpty() || teh.isEditing());
    if (isVisible() && teh.isActive())
        cbManTyyplausend->setEnabled(any && !teh.value(QStringLiteral("KONT_ID")).isNull());
    for (DescControls& c : m_desc) {
        bool chooser = true;
        // Rows are told apart by their address in m_desc. The third print form and the posting
        // description match neither test, so their choosers stay enabled for any class; with class
        // 0 the print form's click ends in an error message instead.
        if (c.columns.kind == TehLiikDescKind::Ekraanivorm)
            chooser = klass == 1 || klass == 2;
        else if (&c == &desc(RowTrykivorm1) || &c == &desc(RowTrykivorm2))
            chooser = printClass(klass);
        c.vali->setEnabled(chooser);
        const bool linked = any && !teh.value(c.columns.id).isNull();
        c.korvalda->setEnabled(linked);
        c.edit->setEnabled(linked);
        c.kasutus->setEnabled(linked);
    }
    btFirTehTrykiVormid->setEnabled(klass == 1 || klass == 2);
    dblcEKirjaVorm->setEnabled(klass == 2);
}

std::optional<TfmFirmaTehingud::DescChoice> TfmFirmaTehingud::runChooser(TehLiikDescKind kind, int dokKlass,
                                                                         const QVariant& currentId,
                                                                         const QVariant& currentOma) {
    std::unique_ptr<zq::ui::TfmBaasOmaYld> chooser;
    // Each case makes its dialog over both the company and the central transaction. There is no
    // default, and the code below dereferences chooser, so a new kind needs a case of its own
    // here.
    switch (kind) {
    case TehLiikDescKind::Konteering:
        // Central descriptions of the company's chart of accounts only.
        chooser = std::make_unique<zq::ui::TfmKonteeringOmaYld>(this, m_data.trFirDok(), m_data.trYldDok(),
                                                                true, m_data.mainData().KPLAAN_ID());
        break;
    case TehLiikDescKind::Ekraanivorm:
        chooser =
            std::make_unique<zq::ui::TfmEkraanOmaYld>(this, m_data.trFirDok(), m_data.trYldDok(), dokKlass);
        break;
    case TehLiikDescKind::Trykivorm:
        chooser =
            std::make_unique<zq::ui::TfmTrykkOmaYld>(this, m_data.trFirDok(), m_data.trYldDok(), dokKlass);
        break;
    }
    // Starts the dialog at the present link, if there is one. The number in the row's source
    // column is cast straight to TChosenKind, so the two must use the same codes.
    if (!currentId.isNull())
        chooser->LocateCurrent(currentId.toInt(), zq::ui::TChosenKind(currentOma.toInt()));
    // Accepting without having picked a row counts as a cancel; callers then leave the link as it
    // was.
    if (chooser->exec() != QDialog::Accepted || chooser->ChosenKind == zq::ui::TChosenKind::None)
        return std::nullopt;
    return DescChoice{chooser->ChosenId,
                      chooser->ChosenKind == zq::ui::TChosenKind::Central ? DescStore::Central
                                                                          : DescStore::Company,
                      chooser->CopyToOwn};
}

// Shared by the posting description and the screen form. A set with no row is refused unless a new
// row is being entered, since there would be nothing to write the link to.
void TfmFirmaTehingud::vali(TehLiikDescKind kind, const DescColumns& columns) {
    DataSet& row = m_data.quFirTeh;
    const int klass = m_data.dokKlass();
    if (!row.isActive() || (row.isEmpty() && !row.isEditing()))
        return;
    const auto choice = runChooser(kind, klass, row.value(columns.id), row.value(columns.oma));
    if (!choice)
        return;
    m_data.setKirjeldus(row, columns, choice->id, choice->store, choice->copyToOwn);
    showTypeValues();
}

void TfmFirmaTehingud::btValiKonteeringClick() {
    vali(TehLiikDescKind::Konteering, zq::ledger::konteeringColumns());
}

void TfmFirmaTehingud::btValiEkraanivormClick() {
    // Checked before the chooser opens, because the list of screen forms is made for a document
    // class.
    if (m_data.dokKlass() == 0) {
        zq::util::getUserDialogs().Error(
            _("Ei saa määrata ekraanivormi, kuna pole defineeritud dokumendiklass"), _("Viga"));
        return;
    }
    vali(TehLiikDescKind::Ekraanivorm, zq::ledger::ekraanivormColumns());
}

// The row comes from the caller, so the method can also fill a dataset other than quFirTeh, while
// the class is still that of the selected document type. The language picks which id and source
// columns are read and written.
void TfmFirmaTehingud::btValiTrykivormClick(DataSet& row, TrykivormKeel keel) {
    const int klass = m_data.dokKlass();
    if (klass == 0) {
        zq::util::getUserDialogs().Error(
            _("Ei saa määrata trükivormi, kuna pole defineeritud dokumendiklass"), _("Viga"));
        return;
    }
    if (!row.isActive() || (row.isEmpty() && !row.isEditing()))
        return;
    const DescColumns columns = zq::ledger::trykivormColumns(keel);
    const auto choice =
        runChooser(TehLiikDescKind::Trykivorm, klass, row.value(columns.id), row.value(columns.oma));
    if (!choice)
        return;
    m_data.setKirjeldus(row, columns, choice->id, choice->store, choice->copyToOwn);
    showTypeValues();
}

// A row without a link returns before the question, so the user is not asked to confirm removing
// nothing. An empty set needs no test of its own, as its id is expected to be null.
void TfmFirmaTehingud::korvalda(const DescColumns& columns, const QString& question) {
    DataSet& row = m_data.quFirTeh;
    if (!row.isActive() || row.value(columns.id).isNull())
        return;
    if (!zq::util::getUserDialogs().askOkCancel(question, _("Kinnita")))
        return;
    m_data.korvalda(row, columns);
    showTypeValues();
}

void TfmFirmaTehingud::btKorvaldaTrykivormClick(TrykivormKeel keel) {
    korvalda(zq::ledger::trykivormColumns(keel), _("Eemaldame seose trükivormiga?"));
}

void TfmFirmaTehingud::btKorvaldaKonteeringClick() {
    korvalda(zq::ledger::konteeringColumns(), _("Eemaldame seose konteeringuga?"));
}

void TfmFirmaTehingud::btKorvaldaEkraanivormClick() {
    korvalda(zq::ledger::ekraanivormColumns(), _("Eemaldame seose ekraanivormiga?"));
}

void TfmFirmaTehingud::btEkrVormKasutusClick(const DescColumns& columns) {
    m_data.kasutuskohad(columns);
}

// Both callers prepare the menu group in m_data first, then the dialog works on dsMenyyGrupid.
// menyyGruppDone is called after a cancel too, so that what was prepared is finished either way.
void TfmFirmaTehingud::editMenyygrupp() {
    zq::ui::TfmDokumendiMenyygrupp dialog(this, &m_data.dsMenyyGrupid);
    m_data.menyyGruppDone(dialog.exec() == QDialog::Accepted);
}

void TfmFirmaTehingud::bMuudaMenyygruppClick() {
    m_data.menyyGruppMuuda();
    editMenyygrupp();
}

void TfmFirmaTehingud::btUusMenyygruppClick() {
    m_data.menyyGruppUus();
    editMenyygrupp();
}

void TfmFirmaTehingud::closeEvent(QCloseEvent* e) {
    // runGuarded returns false when the commit raised. Ignoring the event then keeps the window
    // open with its data instead of closing over a failed write.
    if (!zq::ui::runGuarded([this] { m_data.commit(); })) {
        e->ignore();
        return;
    }
    e->accept();
}

// Goes through the virtual method, so in the MDI variant the same button reaches the designer.
void TfmFirmaTehingud::btEditTrVorm1Click(DataSet& row, TrykivormKeel keel) {
    EditSelectedTrykivorm(row, keel);
}

void TfmFirmaTehingud::EditSelectedTrykivorm(DataSet&, TrykivormKeel) {}

void TfmFirmaTehingud::btFirTehTrykiVormidClick() {
    TfmFirTehTrykiVormid dialog(this, *this);
    dialog.exec();
}

std::optional<TrykivormKeel> TfmFirmaTehingud::keelForExtraField(const QString& field) {
    // The comparison ignores case: "trykivorm_nimi_2" gives Teine.
    const QString f = field.toUpper();
    if (f == QLatin1String("TRYKIVORM_ID") || f == QLatin1String("TRYKIVORM_NIMI") ||
        f == QLatin1String("TEH_LIIK_TRYKIVORM_NIMI"))
        return TrykivormKeel::Esimene;
    if (f == QLatin1String("TRYKIVORM_ID_2") || f == QLatin1String("TRYKIVORM_NIMI_2"))
        return TrykivormKeel::Teine;
    if (f == QLatin1String("TRYKIVORM_ID_3") || f == QLatin1String("TRYKIVORM_NIMI_3"))
        return TrykivormKeel::Kolmas;
    return std::nullopt;
}

// --- the MDI variant ---------------------------------------------------------

TfmFirmaTehingudMDI::TfmFirmaTehingudMDI(TFirmaTehingudData& data, TTehLiikEditors* editors, QWidget* owner,
                                         zq::lookup::TdmOtsija* otsija)
    : TfmFirmaTehingud(data, owner)
    , m_editors(editors)
    , m_otsija(otsija) {
    // Has to follow the base constructor, which creates the pnFirma and edPvkKood that setUp uses.
    setUp();
}

TfmFirmaTehingudMDI::TfmFirmaTehingudMDI(std::unique_ptr<TFirmaTehingudData> data, TTehLiikEditors* editors,
                                         QWidget* owner, zq::lookup::TdmOtsija* otsija)
    : TfmFirmaTehingud(std::move(data), owner)
    , m_editors(editors)
    , m_otsija(otsija) {
    setUp();
}

void TfmFirmaTehingudMDI::setUp() {
    setObjectName(QStringLiteral("fmFirmaTehingudMDI"));
    pnFirma->hide();
    setWindowTitle(_("Tehinguliigid"));
    // Qt deletes the window once a close is accepted, so it must be created with new. A close
    // refused in closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    connectGuarded(edPvkKood, &zq::db::TEditBtn::btnClick, this, &TfmFirmaTehingudMDI::DBEditBtn1BtnClick);
    // A typed class is resolved through the look-up, or cleared.
    if (m_otsija) {
        zq::db::Field* pvk = data().quFirTeh.findField(QStringLiteral("PVK_KOOD"));
        if (pvk)
            pvk->onSetText = [this](zq::db::Field& field, const QString& text) {
                m_otsija->CheckFieldText(field, text, &data().trFirDok());
            };
    }
}

void TfmFirmaTehingudMDI::DBEditBtn1BtnClick() {
    DataSet& row = data().quFirTeh;
    if (!m_otsija || !row.isActive() || (row.isEmpty() && !row.isEditing()))
        return;
    // The row is put into editing before the look-up gets its field. A row already being edited or
    // inserted is left in that state.
    if (!row.isEditing())
        row.edit();
    m_otsija->LookupForField(&row.fieldByName(QStringLiteral("PVK_KOOD")), QString(), true,
                             &data().trFirDok());
}

void TfmFirmaTehingudMDI::EditSelectedTrykivorm(DataSet& row, TrykivormKeel keel) {
    // Without an editor, a row or a linked form there is nothing to open. Otherwise the source
    // column tells the editor which database the id belongs to, since the id alone does not.
    if (!row.isActive() || row.isEmpty() || !m_editors)
        return;
    const QVariant id = row.value(trykivormIdField(keel));
    if (id.isNull())
        return;
    m_editors->EditTrykivorm(row.value(trykivormOmaField(keel)).toInt(), id.toInt(), data().dokKlass());
}

void TfmFirmaTehingudMDI::btEditKonteeringClick() {
    DataSet& row = data().quFirTeh;
    if (!m_editors || !row.isActive() || row.isEmpty() || row.value(QStringLiteral("KONT_ID")).isNull())
        return;
    m_editors->EditKonteering(row.value(QStringLiteral("KONT_OMA")).toInt(),
                              row.value(QStringLiteral("KONT_ID")).toInt());
}

void TfmFirmaTehingudMDI::btEditEkrVormClick() {
    DataSet& row = data().quFirTeh;
    if (!m_editors || !row.isActive() || row.isEmpty() || row.value(QStringLiteral("EKR_VORMI_ID")).isNull())
        return;
    m_editors->EditEkraanivorm(row.value(QStringLiteral("EKR_OMA")).toInt(),
                               row.value(QStringLiteral("EKR_VORMI_ID")).toInt(), data().dokKlass());
}

void TfmFirmaTehingudMDI::closeEvent(QCloseEvent* e) {
    // Replaces the base handler, so it commits the company's data itself. Both commits share one
    // guard: if the central one raises, the company's is not tried. If the second raises, the
    // central commit already stands and the window stays open.
    if (!zq::ui::runGuarded([this] {
            data().commitCentral();
            data().commit();
        })) {
        e->ignore();
        return;
    }
    // The flag is cleared before the call, so a failing rebuild is not announced again. Its result
    // is ignored on purpose of order: the data is already committed, and the window closes
    // regardless.
    if (data().TehLiigidChanged && m_editors) {
        data().TehLiigidChanged = false;
        zq::ui::runGuarded([this] { m_editors->TehLiigidMuutunud(); });
    }
    e->accept();
}

} // namespace zq::registers
