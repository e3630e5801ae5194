/*
 * Builds the panel that shows a sub-ledger module's debts, payments and splits and passes the
 * user's actions on to it. SetReskontraKanne binds the three grids and registers ModuleRefreshed
 * as the module's refresh callback, which renews the proposal, the amounts and the button states.
 * m_olek steers the split editor: in state 1 the lists can be browsed and splits made, in state 2
 * they are locked until the edit is saved or given up. Amounts go from m_cover and m_taken to the
 * edit fields through showAmounts and return through readAmounts before a save. A bound module
 * must outlive the frame or be unbound first.
 */
#include "warehouse/subledger_ui/frreskontravormisisu.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/text_parse.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger_ui/fmreseditbaas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace zq::subledger {

namespace {

// The hint defaults to an empty string, which leaves the button without a tooltip. The parent owns
// the button.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    return b;
}

// Uses the Estonian locale whatever the system's is, so 12.5 shows as "12,50". The conversion to
// double is for display; the stored amount stays a Decimal.
QString money(const zq::Decimal& d) {
    return QLocale(QLocale::Estonian).toString(d.toDouble(), 'f', 2);
}

// The view's current row moves the dataset's; the dataset's moves the view.
void followCurrentRow(QTableView* grid, zq::db::DataSetModel* model) {
    // The selection model is created by setModel, so the grid must have its model before this
    // runs.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [model](const QModelIndex& current) {
                         // An invalid index comes when the current cell is cleared, for instance
                         // by a model reset; the dataset then keeps its row.
                         if (current.isValid())
                             zq::ui::runGuarded([&] { model->setCurrentRow(current.row()); });
                     });
    // The row comparison ends the echo between the two connections: a move that began in the view
    // finds the view already on that row and stops here. A grid without a current cell reports row
    // -1 and column -1, so row 0 still passes the comparison and std::max turns the column into 0.
    QObject::connect(model, &zq::db::DataSetModel::currentRowChanged, grid, [grid, model](int row) {
        if (row >= 0 && row < model->rowCount() && grid->currentIndex().row() != row)
            grid->setCurrentIndex(model->index(row, std::max(0, grid->currentIndex().column())));
    });
}

} // namespace

// Creates the widgets from top to bottom, then connects the buttons, and calls UpdateButtons last
// because that method dereferences the buttons, the rows panel and the splits grid. No module is
// bound yet, so the buttons start disabled.
TfrReskontraVormiSisu::TfrReskontraVormiSisu(QWidget* parent, TReskontraDokOpener* opener)
    : QWidget(parent)
    , m_opener(opener) {
    setObjectName(QStringLiteral("frReskontraVormiSisu"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    layout->addWidget(splitter);

    // Debts and payments share one panel so that UpdateButtons can lock both sides with a single
    // call while a split is being edited.
    m_rowsPanel = new QWidget(splitter);
    auto* rows = new QHBoxLayout(m_rowsPanel);
    auto* volad = new QGroupBox(QStringLiteral("Võlad"), m_rowsPanel);
    auto* vl = new QVBoxLayout(volad);
    auto* vTop = new QHBoxLayout;
    // The constructor connects no signal of the filter check boxes: a tick takes effect when the
    // lists are next opened or refreshed, where its state is read.
    cbVoladJaagiga = new QCheckBox(QStringLiteral("Ainult jäägiga"), volad);
    cbVoladJaagiga->setObjectName(QStringLiteral("cbVoladAinultJaagiga"));
    cbTahtaegSaabunud = new QCheckBox(QStringLiteral("Tähtaeg saabunud"), volad);
    cbTahtaegSaabunud->setObjectName(QStringLiteral("cbTahtaegSaabunud"));
    btLisaVolg = button(volad, "btLisaVolg", QStringLiteral("Lisa"),
                        QStringLiteral("Lisa uus võlga tekitava dokumendi rida"));
    btVolgMuuda = button(volad, "btVolgMuuda", QStringLiteral("Muuda"),
                         QStringLiteral("Muuda võlga tekitava dokumendi rida"));
    btKustutaVolg = button(volad, "btKustutaVolg", QStringLiteral("Kustuta"),
                           QStringLiteral("Kustuta võlga tekitava dokumendi rida"));
    btVarskendaVolad = button(volad, "btVarskendaVolad", QStringLiteral("Värskenda"));
    // The casts give the braced list one element type; check box and button pointers mixed would
    // not deduce to a single initializer list.
    for (QWidget* w : {static_cast<QWidget*>(cbVoladJaagiga), static_cast<QWidget*>(cbTahtaegSaabunud),
                       static_cast<QWidget*>(btLisaVolg), static_cast<QWidget*>(btKustutaVolg),
                       static_cast<QWidget*>(btVolgMuuda), static_cast<QWidget*>(btVarskendaVolad)})
        vTop->addWidget(w);
    vl->addLayout(vTop);
    // makeGrid also fills in the model pointer, which SetReskontraKanne later uses to attach the
    // dataset. Adding the grid to the layout moves it from the frame to the group box as its
    // parent.
    grVolad = makeGrid("grVolad", m_voladModel);
    vl->addWidget(grVolad);
    rows->addWidget(volad);

    auto* maksed = new QGroupBox(QStringLiteral("Maksed"), m_rowsPanel);
    auto* ml = new QVBoxLayout(maksed);
    auto* mTop = new QHBoxLayout;
    cbMaksedJaagiga = new QCheckBox(QStringLiteral("Ainult jäägiga"), maksed);
    cbMaksedJaagiga->setObjectName(QStringLiteral("cbMaksedAinultJaagiga"));
    btLisaLaekumine =
        button(maksed, "btLisaLaekumine", QStringLiteral("Lisa"), QStringLiteral("Lisa maksedokumendi rida"));
    btMakseMuuda =
        button(maksed, "btMakseMuuda", QStringLiteral("Muuda"), QStringLiteral("Muuda maksedokumendi rida"));
    btKustutaLaekumine = button(maksed, "btKustutaLaekumine", QStringLiteral("Kustuta"),
                                QStringLiteral("Kustuta maksedokumendi rida"));
    btVarskendaMaksed = button(maksed, "btVarskendaMaksed", QStringLiteral("Värskenda"));
    for (QWidget* w : {static_cast<QWidget*>(cbMaksedJaagiga), static_cast<QWidget*>(btKustutaLaekumine),
                       static_cast<QWidget*>(btLisaLaekumine), static_cast<QWidget*>(btMakseMuuda),
                       static_cast<QWidget*>(btVarskendaMaksed)})
        mTop->addWidget(w);
    ml->addLayout(mTop);
    grMaksed = makeGrid("grMaksed", m_maksedModel);
    ml->addWidget(grMaksed);
    rows->addWidget(maksed);

    // The split editor lies outside m_rowsPanel, so it stays usable when the rows are locked.
    auto* lower = new QWidget(splitter);
    auto* ll = new QVBoxLayout(lower);
    auto* editor = new QGridLayout;
    lbKatteks = new QLabel(QStringLiteral("Katteks:"), lower);
    lbLaekumisestMaha = new QLabel(QStringLiteral("Laekumisest maha:"), lower);
    edKatteks = new QLineEdit(lower);
    edKatteks->setObjectName(QStringLiteral("edKatteks"));
    edLaekumisestMaha = new QLineEdit(lower);
    edLaekumisestMaha->setObjectName(QStringLiteral("edLaekumisestMaha"));
    edSelgitus = new QLineEdit(lower);
    edSelgitus->setObjectName(QStringLiteral("edSelgitus"));
    // Qt applies this limit to typed text and to text put in with setText alike.
    edSelgitus->setMaxLength(50);
    editor->addWidget(lbKatteks, 0, 0);
    editor->addWidget(edKatteks, 0, 1);
    editor->addWidget(lbLaekumisestMaha, 0, 2);
    editor->addWidget(edLaekumisestMaha, 0, 3);
    editor->addWidget(new QLabel(QStringLiteral("Selgitus:"), lower), 0, 4);
    editor->addWidget(edSelgitus, 0, 5);
    ll->addLayout(editor);
    auto* buttons = new QHBoxLayout;
    btMoodusta = button(lower, "btMoodusta", QStringLiteral("Moodusta"));
    btKustuta = button(lower, "btKustuta", QStringLiteral("Kustuta"));
    btEditJagunemine = button(lower, "btEditJagunemine", QStringLiteral("Muuda"));
    btPostJagunemine = button(lower, "btPostJagunemine", QStringLiteral("Salvesta"));
    btPostJagunemine->setDefault(true);
    btCancelJagunemine = button(lower, "btCancelJagunemine", QStringLiteral("Loobu"));
    buttons->addStretch();
    for (QPushButton* b : {btMoodusta, btKustuta, btEditJagunemine, btPostJagunemine, btCancelJagunemine})
        buttons->addWidget(b);
    buttons->addStretch();
    ll->addLayout(buttons);
    auto* jag = new QGroupBox(QStringLiteral("Jagunemised"), lower);
    auto* jl = new QVBoxLayout(jag);
    grJagunemised = makeGrid("grJagunemised", m_jagModel);
    jl->addWidget(grJagunemised);
    ll->addWidget(jag);

    // Each click runs its handler inside runGuarded. The inner lambda copies the member pointer,
    // as it lives on in the connection after this helper has gone out of scope.
    const auto guarded = [this](QPushButton* b, void (TfrReskontraVormiSisu::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { zq::ui::runGuarded([&] { (this->*handler)(); }); });
    };
    guarded(btLisaVolg, &TfrReskontraVormiSisu::btLisaVolgClick);
    guarded(btVolgMuuda, &TfrReskontraVormiSisu::btVolgMuudaClick);
    guarded(btLisaLaekumine, &TfrReskontraVormiSisu::btLisaLaekumineClick);
    guarded(btMakseMuuda, &TfrReskontraVormiSisu::btMakseMuudaClick);
    guarded(btKustutaVolg, &TfrReskontraVormiSisu::btKustutaVolgClick);
    guarded(btVarskendaVolad, &TfrReskontraVormiSisu::btVarskendaVoladClick);
    guarded(btKustutaLaekumine, &TfrReskontraVormiSisu::btKustutaLaekumineClick);
    guarded(btVarskendaMaksed, &TfrReskontraVormiSisu::btVarskendaMaksedClick);
    guarded(btMoodusta, &TfrReskontraVormiSisu::btMoodustaClick);
    guarded(btKustuta, &TfrReskontraVormiSisu::btKustutaClick);
    guarded(btEditJagunemine, &TfrReskontraVormiSisu::btEditJagunemineClick);
    guarded(btPostJagunemine, &TfrReskontraVormiSisu::btPostJagunemineClick);
    guarded(btCancelJagunemine, &TfrReskontraVormiSisu::btCancelJagunemineClick);
    UpdateButtons();
}

// The registered callback captures this, so it has to be taken off before the frame goes;
// otherwise the module's next refresh would call into a destroyed object.
TfrReskontraVormiSisu::~TfrReskontraVormiSisu() {
    if (m_dm)
        m_dm->SetAfterRefresh({});
}

// Creates a read-only grid with single row selection and returns its model through the reference.
// The name is more than a label: it decides which grids open documents on a double click.
QTableView* TfrReskontraVormiSisu::makeGrid(const char* name, zq::db::DataSetModel*& model) {
    auto* grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is the model's parent and deletes it, so the frame's model pointers must not be
    // deleted separately.
    model = new zq::db::DataSetModel(grid);
    grid->setModel(model);
    followCurrentRow(grid, model);
    // The splits grid is left out. The lambda copies the model pointer's value, which is already
    // set at this point, and does not hold on to the reference parameter.
    if (qstrcmp(name, "grVolad") == 0 || qstrcmp(name, "grMaksed") == 0)
        connect(grid, &QTableView::doubleClicked, this, [this, model](const QModelIndex& index) {
            zq::ui::runGuarded([&] {
                zq::db::DataSet* ds = model->dataSet();
                // Without an opener, or with the list closed or empty, the double click does
                // nothing; ds is tested before it is used.
                if (!m_opener || !index.isValid() || !ds || !ds->isActive() || ds->isEmpty())
                    return;
                // The dataset must stand on the clicked row first, because the two values below
                // are read from its current record.
                model->setCurrentRow(index.row());
                m_opener->OpenDokByClass(ds->value(QStringLiteral("ALUSDOK_ID")).toInt(),
                                         ds->value(QStringLiteral("ALUSDOK_LIIK")).toInt());
            });
        });
    return grid;
}

// Binds another module, or none when dm is null: the models then get a null dataset and the
// buttons go off. Binding the same module again changes nothing.
void TfrReskontraVormiSisu::SetReskontraKanne(TdmReskontraKanne* dm) {
    if (dm == m_dm)
        return;
    // The old module must lose its callback before m_dm is replaced, or its refreshes would go on
    // driving this frame, which by then shows another module's data.
    if (m_dm)
        m_dm->SetAfterRefresh({});
    m_dm = dm;
    m_voladModel->setDataSet(dm ? &dm->quResVolad() : nullptr);
    m_maksedModel->setDataSet(dm ? &dm->quResLaekumised() : nullptr);
    m_jagModel->setDataSet(dm ? &dm->quResjagunemised() : nullptr);
    if (dm)
        dm->SetAfterRefresh([this] { ModuleRefreshed(); });
    UpdateButtons();
}

// Adds the three check box states to the caller's filters. The arguments this frame does not offer
// go to the module as 0. Without a module the call has no effect.
void TfrReskontraVormiSisu::OpenLists(int flags, int partnerIdFilter, const QString& codeFilter,
                                      const QString& nameFilter, bool onlyWithDebt, bool onlyWithPrepayment,
                                      const QString& currencyFilter, bool allPartners) {
    if (!m_dm)
        return;
    m_dm->OpenLists(flags, cbVoladJaagiga->isChecked(), cbTahtaegSaabunud->isChecked(),
                    cbMaksedJaagiga->isChecked(), partnerIdFilter, codeFilter, nameFilter, 0, onlyWithDebt,
                    onlyWithPrepayment, 0, 0, currencyFilter, allPartners);
}

void TfrReskontraVormiSisu::SetPartner(int partId, const QString& kood, const QString& nimi) {
    if (m_dm)
        m_dm->SetPartner(partId, kood, nimi, 0);
}

// With no module bound the title is the sales one, since the purchase title needs OstuPool to be
// true.
QString TfrReskontraVormiSisu::GetPealkiri() const {
    return m_dm && m_dm->OstuPool() ? QStringLiteral("Ostureskontra") : QStringLiteral("Müügireskontra");
}

// Fetches the module's suggested split for display and keeps its two rates for a later save. The
// return value is the module's ok flag, or false without a module.
bool TfrReskontraVormiSisu::ProposeJagunemine() {
    // Clearing first means that without a module the fields show 0,00 and btMoodusta stays
    // disabled, with no amounts left from an earlier proposal.
    m_cover = m_taken = zq::Decimal(0, 2);
    m_debtRate = m_paymentRate = 0;
    bool ok = false;
    if (m_dm) {
        const ResSplitProposal p = m_dm->ProposeJagunemine();
        // The figures are taken over even when p.ok is false; only the return value tells the two
        // cases apart.
        m_cover = p.cover;
        m_taken = p.taken;
        m_debtRate = p.debtRate;
        m_paymentRate = p.paymentRate;
        ok = p.ok;
    }
    showAmounts();
    UpdateButtons();
    return ok;
}

// Called by the module after a refresh. It renews the proposal first, then puts the currency of
// each list's current row into the captions, such as "Katteks: EUR".
void TfrReskontraVormiSisu::ModuleRefreshed() {
    ProposeJagunemine();
    const auto currency = [](zq::db::DataSet& ds) {
        // The active and empty tests come before the field read, so a closed or empty list gives a
        // caption without a currency.
        return ds.isActive() && !ds.isEmpty() ? ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed()
                                              : QString();
    };
    lbKatteks->setText(QStringLiteral("Katteks: ") + (m_dm ? currency(m_dm->quResVolad()) : QString()));
    lbLaekumisestMaha->setText(QStringLiteral("Laekumisest maha: ") +
                               (m_dm ? currency(m_dm->quResLaekumised()) : QString()));
}

void TfrReskontraVormiSisu::showAmounts() {
    edKatteks->setText(money(m_cover));
    edLaekumisestMaha->setText(money(m_taken));
}

// Takes over what the user typed, rounded to two decimals, and writes it back so that the fields
// show the amounts about to be saved.
void TfrReskontraVormiSisu::readAmounts() {
    m_cover = zq::Decimal::fromDouble(zq::util::TextToFloat(edKatteks->text().trimmed()), 2);
    m_taken = zq::Decimal::fromDouble(zq::util::TextToFloat(edLaekumisestMaha->text().trimmed()), 2);
    showAmounts();
}

// State 1 is browsing and state 2 editing an existing split. The buttons are updated before the
// signal, so the owning window's slots find them in their new state.
void TfrReskontraVormiSisu::SetJagamiseOlek(int state) {
    m_olek = state;
    UpdateButtons();
    Q_EMIT jagamiseOlekChanged();
}

// Derives the enabled states from the module, its lists, m_olek and the two amounts, so it must
// run again after a change to one of them.
void TfrReskontraVormiSisu::UpdateButtons() {
    const auto hasRows = [](zq::db::DataSet& ds) { return ds.isActive() && !ds.isEmpty(); };
    const bool debts = m_dm && hasRows(m_dm->quResVolad());
    const bool payments = m_dm && hasRows(m_dm->quResLaekumised());
    const bool splits = m_dm && hasRows(m_dm->quResjagunemised());
    btLisaVolg->setEnabled(m_dm != nullptr);
    btLisaLaekumine->setEnabled(m_dm != nullptr);
    btVolgMuuda->setEnabled(debts);
    btMakseMuuda->setEnabled(payments);
    btKustutaVolg->setEnabled(debts);
    btKustutaLaekumine->setEnabled(payments);
    btVarskendaVolad->setEnabled(m_dm != nullptr);
    btVarskendaMaksed->setEnabled(m_dm != nullptr);
    const bool browsing = m_olek == 1;
    // Locking the rows and the splits grid keeps the user from moving to another debt, payment or
    // split through them in the middle of an edit.
    m_rowsPanel->setEnabled(browsing);
    grJagunemised->setEnabled(browsing);
    // Both amounts must be non-zero: a cover of 10.00 with a taken amount of 0.00 leaves the
    // button disabled.
    btMoodusta->setEnabled(browsing && !m_cover.isZero() && !m_taken.isZero());
    btKustuta->setEnabled(browsing && splits);
    btEditJagunemine->setEnabled(browsing && splits);
    btPostJagunemine->setEnabled(!browsing);
    btCancelJagunemine->setEnabled(!browsing);
}

// Shared by the four add and change handlers. The row is overwritten only on OK, so after a cancel
// the caller's values are as before and the false result skips the save.
bool TfrReskontraVormiSisu::editRow(TfmResEditBaas& dialog, const QString& caption, ResRowValues& row,
                                    bool summaMuudetav) {
    dialog.setWindowTitle(caption);
    dialog.SetValues(row);
    dialog.SetSummaMuudetav(summaMuudetav);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    row = dialog.Values();
    return true;
}

void TfrReskontraVormiSisu::btLisaVolgClick() {
    if (!m_dm)
        return;
    // The module supplies the starting values, and nothing is handed back to it for saving until
    // the dialog is accepted.
    ResRowValues row = m_dm->NewVolg();
    TfmResEditVolg dialog(this);
    if (editRow(dialog, QStringLiteral("Sisesta arve andmed"), row, true))
        m_dm->SaveVolg(row);
}

void TfrReskontraVormiSisu::btVolgMuudaClick() {
    if (!m_dm || m_dm->quResVolad().isEmpty())
        return;
    // The debt handler passes 1 here and the payment handler 2, each before asking for the current
    // row's values.
    m_dm->SelectKumb(1);
    ResRowValues row = m_dm->CurrentVolg();
    TfmResEditVolg dialog(this);
    // The amount can be edited only while HasSplits reports none for the debt.
    if (editRow(dialog, QStringLiteral("Muuda arve andmeid"), row, !m_dm->HasSplits(true)))
        m_dm->SaveVolg(row);
}

void TfrReskontraVormiSisu::btLisaLaekumineClick() {
    if (!m_dm)
        return;
    ResRowValues row = m_dm->NewLaekumine();
    TfmResEditLaek dialog(this);
    if (editRow(dialog, QStringLiteral("Sisesta laekumise andmed"), row, true))
        m_dm->SaveLaekumine(row);
}

void TfrReskontraVormiSisu::btMakseMuudaClick() {
    if (!m_dm || m_dm->quResLaekumised().isEmpty())
        return;
    m_dm->SelectKumb(2);
    ResRowValues row = m_dm->CurrentLaekumine();
    TfmResEditLaek dialog(this);
    // HasSplits gets false for the payment side and true for the debt side; existing splits lock
    // the amount here too.
    if (editRow(dialog, QStringLiteral("Muuda laekumise andmeid"), row, !m_dm->HasSplits(false)))
        m_dm->SaveLaekumine(row);
}

void TfrReskontraVormiSisu::btKustutaVolgClick() {
    // The module test comes first, so without a module no question is asked.
    if (m_dm && zq::util::getUserDialogs().askYesNo(QStringLiteral("Kas soovid võla rea kusututada?"),
                                                    QStringLiteral("Kinnita")))
        m_dm->DeleteVolg();
}

void TfrReskontraVormiSisu::btKustutaLaekumineClick() {
    if (m_dm && zq::util::getUserDialogs().askYesNo(QStringLiteral("Kas soovid laekumise rea kusututada?"),
                                                    QStringLiteral("Kinnita")))
        m_dm->DeleteLaekumine();
}

void TfrReskontraVormiSisu::btVarskendaVoladClick() {
    // ResDebts names the debts list as the one to refresh, yet all three check box states are
    // passed, just as for the payments.
    if (m_dm)
        m_dm->RefreshListsFiltered(ResDebts, cbVoladJaagiga->isChecked(), cbTahtaegSaabunud->isChecked(),
                                   cbMaksedJaagiga->isChecked());
}

void TfrReskontraVormiSisu::btVarskendaMaksedClick() {
    if (m_dm)
        m_dm->RefreshListsFiltered(ResPayments, cbVoladJaagiga->isChecked(), cbTahtaegSaabunud->isChecked(),
                                   cbMaksedJaagiga->isChecked());
}

void TfrReskontraVormiSisu::btMoodustaClick() {
    if (!m_dm)
        return;
    // The user may have typed over the proposed amounts, so the fields are read just before
    // saving. The rates are still those of the last proposal; false marks a new split, true in
    // btPostJagunemineClick a changed one.
    readAmounts();
    m_dm->SaveJagunemine(edSelgitus->text(), false, m_cover, m_taken, m_debtRate, m_paymentRate);
}

void TfrReskontraVormiSisu::btEditJagunemineClick() {
    if (!m_dm || m_dm->quResjagunemised().isEmpty())
        return;
    zq::db::DataSet& jag = m_dm->quResjagunemised();
    // The kind is read from the current debt row, not from the split. An empty debts list counts
    // as 0 and leads to the ordinary amount fields.
    const int opt =
        m_dm->quResVolad().isEmpty() ? 0 : m_dm->quResVolad().value(QStringLiteral("RES_OPT")).toInt();
    // Kinds 5 and 6 keep their split amounts in separate fields: RES_OPT 5 reads
    // ETTEM_OOTUS_KATTEKS, while RES_OPT 1 reads KATTEKS_SUMMA.
    const bool ootus = opt == 5 || opt == 6;
    // A value that yields no decimal becomes a default Decimal instead of stopping the edit.
    m_cover = zq::Decimal::fromVariant(
                  jag.value(ootus ? QStringLiteral("ETTEM_OOTUS_KATTEKS") : QStringLiteral("KATTEKS_SUMMA")))
                  .value_or(zq::Decimal());
    m_taken = zq::Decimal::fromVariant(jag.value(ootus ? QStringLiteral("ETTEM_OOTUS_KASUTATUD")
                                                       : QStringLiteral("KASUTATUD_SUMMA")))
                  .value_or(zq::Decimal());
    edSelgitus->setText(jag.value(QStringLiteral("SELGITUS")).toString());
    showAmounts();
    // The state changes last, when the fields already hold the split's values.
    SetJagamiseOlek(2);
}

void TfrReskontraVormiSisu::btPostJagunemineClick() {
    if (!m_dm)
        return;
    readAmounts();
    m_dm->SaveJagunemine(edSelgitus->text(), true, m_cover, m_taken, m_debtRate, m_paymentRate);
    // Reached only when the save did not throw; after an exception the frame stays in the editing
    // state with the typed values.
    SetJagamiseOlek(1);
}

void TfrReskontraVormiSisu::btCancelJagunemineClick() {
    SetJagamiseOlek(1);
    // Replaces the abandoned figures with a fresh proposal, which also updates btMoodusta for the
    // new amounts.
    ProposeJagunemine();
}

void TfrReskontraVormiSisu::btKustutaClick() {
    if (m_dm)
        m_dm->DeleteJagunemine();
}

} // namespace zq::subledger
