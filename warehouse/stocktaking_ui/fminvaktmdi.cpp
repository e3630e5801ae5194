/*
 * The window of one stocktaking act: its head, a row filter, the editable rows and the action
 * buttons, with the first kind of act built on top of a common base. The head and the rows live in
 * the data module m_akt, and the window shows and changes them through it. A kind's constructor
 * finishes its layout and then calls UpdateState, which opens the rows and sets the controls by
 * the act's state. Actions that depend on the rows first call PostRowEdit, so a half-typed row is
 * neither lost nor overlooked.
 */
#include "warehouse/stocktaking_ui/fminvaktmdi.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invreatoimingud.h"
#include "warehouse/stocktaking_ui/dlginvlisapartii.h"
#include "warehouse/stocktaking_ui/fminvlehtprintsetup.h"
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"
#include "warehouse/stocktaking_ui/invlehtprint.h"
#include "warehouse/stocktaking_ui/invreadmodel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::stocktaking {

namespace {

// The columns left visible in the base window. The others are still read, since the code uses some
// of them, such as INV_REA_ID when a row is restored.
const char* const kRowColumns[] = {"DUPLIKAAT",
                                   "ART_ID",
                                   "ART_NIMI",
                                   "YHIK",
                                   "SN_NUM",
                                   "KOLBLIK_KUNI",
                                   "PARTII_LISAINFO",
                                   "PARTII_EAN",
                                   "YHIKU_HIND",
                                   "ARV_KOGUS",
                                   "LOET_KOGUS",
                                   "VAHE",
                                   "MAK_VAHE_OSTU_ALUSEL",
                                   "KASITSI_LISATUD",
                                   "MADE_BY",
                                   "DELETED",
                                   "DELETED_BY"};
// The fields handed to the model as the ones the user types into. They must also be in
// kRowColumns, or the user would have no column to type in.
const char* const kTyped[] = {"SN_NUM", "KOLBLIK_KUNI", "PARTII_LISAINFO", "PARTII_EAN", "LOET_KOGUS"};

// The lookup kind of the warehouse item picker.
constexpr int kArtikliValik = 9;

} // namespace

TfmInvAktMDI::TfmInvAktMDI(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : zq::ui::TfmMDIBaas(services.window, owner)
    , m_services(services)
    , m_akt(std::make_unique<TdmInvAktData>(services.dmZQMainData, invPaisId, false, this)) {
    TMyHourGlassSQL cursor;
    setObjectName(QStringLiteral("fmInvAktMDI"));
    setWindowTitle(_("Inventuuri lugemisakt"));
    buildLayout();
    // The shown columns of the base window, again after every filter opens
    // the rows; the second kind sets its own after these.
    zq::db::chainAfterOpen(m_akt->quInvRead(), [](zq::db::DataSet& rows) {
        // Hiding everything first means that a column added to the query stays out of sight until
        // it is listed in kRowColumns. A listed column that the query lacks is skipped.
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.field(i)->setVisible(false);
        for (const char* c : kRowColumns)
            if (zq::db::Field* f = rows.findField(QLatin1String(c)))
                f->setVisible(true);
    });
    QSet<QString> typed;
    for (const char* c : kTyped)
        typed.insert(QLatin1String(c));
    m_model->setTypedColumns(typed);
    // Set once here and not by UpdateState, so the text shows the conditions as they were when the
    // window opened.
    edAlgTingimused->setText(AlgTingimused());
}

// The model is a child of the grid and is deleted with the widgets, after the members of this
// class. It must drop the data set now, because m_akt goes first.
TfmInvAktMDI::~TfmInvAktMDI() {
    if (m_model)
        m_model->setDataSet(nullptr);
}

int TfmInvAktMDI::GetAktId() const {
    return m_akt->InvPaisId();
}

// Read from the head row at every call, so the answer is as fresh as the last refresh of
// quInvPais.
int TfmInvAktMDI::seis() const {
    return m_akt->quInvPais().value(QStringLiteral("KINNITATUD")).toInt();
}

// The parts are stacked in the order they are built. The cast is unchecked and relies on the base
// window having a QVBoxLayout.
void TfmInvAktMDI::buildLayout() {
    auto* main = static_cast<QVBoxLayout*>(layout());
    buildHead(main);
    buildFilter(main);
    ReadDBGrid = new QTableView(this);
    ReadDBGrid->setObjectName(QStringLiteral("ReadDBGrid"));
    m_model = new InvReadModel(ReadDBGrid);
    ReadDBGrid->setModel(m_model);
    ReadDBGrid->setItemDelegate(new zq::db::FieldItemDelegate(ReadDBGrid));
    main->addWidget(ReadDBGrid, 1);
    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier, it would listen to an object no longer in use.
    connect(ReadDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                zq::ui::runGuarded([&] {
                    // Grid rows count from 0 and record numbers from 1, so grid row 0 is record 1.
                    // Moving the data set along with the grid is what lets the buttons act on the
                    // current row.
                    if (current.isValid() && m_akt->quInvRead().isActive())
                        m_akt->quInvRead().setRecNo(current.row() + 1);
                    UpdateRemoveButton();
                });
            });
    buildButtons(main);
}

void TfmInvAktMDI::buildHead(QVBoxLayout* main) {
    HeadGrid = new QGridLayout;
    main->addLayout(HeadGrid);
    // Each caption and value pair takes two grid columns: c = 1 puts the caption in column 2 and
    // the value in column 3.
    const auto info = [&](int r, int c, const QString& caption, const char* name) {
        HeadGrid->addWidget(new QLabel(caption, this), r, c * 2);
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        HeadGrid->addWidget(l, r, c * 2 + 1);
        return l;
    };
    lbLadu = info(0, 0, _("Ladu:"), "lbLadu");
    lbKuupaev = info(0, 1, _("Arvestuskuup:"), "lbKuupaev");
    lbValuuta = info(0, 2, _("Valuuta:"), "lbValuuta");
    lbNimi = info(1, 0, _("Inventuuri nimi:"), "lbNimi");
    lbSeisund = info(1, 1, _("Seisund:"), "lbSeisund");
    lbKinnitAeg = new QLabel(this);
    lbKinnitAeg->setObjectName(QStringLiteral("lbKinnitAeg"));
    // Has no caption of its own and takes the grid cell below the currency's caption, next to the
    // state it belongs to.
    HeadGrid->addWidget(lbKinnitAeg, 1, 4);
    lbKoostatud = info(2, 0, _("Koostatud:"), "lbKoostatud");
    lbKoostaja = info(2, 1, _("Koostaja:"), "lbKoostaja");
    HeadGrid->addWidget(new QLabel(_("Algtingimused:"), this), 3, 0);
    edAlgTingimused = new QLineEdit(this);
    edAlgTingimused->setObjectName(QStringLiteral("edAlgTingimused"));
    edAlgTingimused->setReadOnly(true);
    HeadGrid->addWidget(edAlgTingimused, 3, 1, 1, 5);
}

void TfmInvAktMDI::buildFilter(QVBoxLayout* main) {
    gbOtsi = new QGroupBox(_("Otsi artiklid"), this);
    gbOtsi->setObjectName(QStringLiteral("gbOtsi"));
    main->addWidget(gbOtsi);
    FilterRow = new QHBoxLayout(gbOtsi);
    const auto edit = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(caption, gbOtsi);
        auto* e = new QLineEdit(gbOtsi);
        e->setObjectName(QLatin1String(name));
        l->setBuddy(e);
        FilterRow->addWidget(l);
        FilterRow->addWidget(e);
        // Enter in the field starts the search, as the button does; the check boxes below get the
        // same.
        otsiEnteriga(e);
        return e;
    };
    edArtKood = edit(_("Kood:"), "edArtKood");
    edArtKood->setToolTip(_("Artiklikood või joonkood"));
    edArtNimi = edit(_("Nimi:"), "edArtNimi");
    btOtsi = new QPushButton(_("O&tsi"), gbOtsi);
    btOtsi->setObjectName(QStringLiteral("btOtsi"));
    btOtsi->setAutoDefault(false);
    FilterRow->addWidget(btOtsi);
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this, &TfmInvAktMDI::btOtsiClick);
    const auto box = [&](const QString& caption, const char* name) {
        auto* b = new QCheckBox(caption, gbOtsi);
        b->setObjectName(QLatin1String(name));
        FilterRow->addWidget(b);
        otsiEnteriga(b);
        return b;
    };
    cbKogusPuudub = box(_("kogus puudub"), "cbKogusPuudub");
    cbHindPuudub = box(_("hind puudub"), "cbHindPuudub");
    cbKogusVale = box(_("kogus vale"), "cbKogusVale");
    cbKogusVale->setToolTip(_("Arvutatud ja loetud kogus erinevad"));
}

void TfmInvAktMDI::buildButtons(QVBoxLayout* main) {
    ButtonRow = new QHBoxLayout;
    main->addLayout(ButtonRow);
    const auto button = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        ButtonRow->addWidget(b);
        return b;
    };
    btLisaArtikkel = button(_("&Lisa"), "btLisaArtikkel", _("Artikli lisamine"));
    btKustutaArtikkel = button(_("Eemalda"), "btKustutaArtikkel", _("Artikli eemaldamine"));
    btTryki = button(_("Trüki"), "btTryki", _("Väljatrükk"));
    // The base UpdateState does not touch this button or btNaitaLaoDok; whether they can be used
    // is decided by the kind of act.
    btKinnita = button(_("&Kinnita ja tee laokanded"), "btKinnita", {});
    btTyhista = button(_("Tühista"), "btTyhista", _("Märgi lugemisakt tühistatuks"));
    btNaitaLaoDok = button(_("&Näita laokandeid"), "btNaitaLaoDok", {});
    ButtonRow->addStretch();
    zq::ui::connectGuarded(btLisaArtikkel, &QPushButton::clicked, this, &TfmInvAktMDI::btLisaArtikkelClick);
    zq::ui::connectGuarded(btKustutaArtikkel, &QPushButton::clicked, this,
                           &TfmInvAktMDI::btKustutaArtikkelClick);
    zq::ui::connectGuarded(btTryki, &QPushButton::clicked, this, &TfmInvAktMDI::btTrykiClick);
    zq::ui::connectGuarded(btTyhista, &QPushButton::clicked, this, &TfmInvAktMDI::btTyhistaClick);
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmInvAktMDI::btKinnitaTeeLaoDokClick);
    zq::ui::connectGuarded(btNaitaLaoDok, &QPushButton::clicked, this, &TfmInvAktMDI::btNaitaLaoDokClick);
}

// Only registers the window as the control's event filter; eventFilter decides which keys count.
void TfmInvAktMDI::otsiEnteriga(QWidget* control) {
    control->installEventFilter(this);
}

// Returning true keeps the key from the control and from whatever else would react to it. The
// conditions text is excepted, and everything not handled here goes on to the base class.
bool TfmInvAktMDI::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier && watched->parent() &&
            (qobject_cast<QLineEdit*>(watched) || qobject_cast<QCheckBox*>(watched)) &&
            watched != edAlgTingimused) {
            // An exception must not leave an event handler, so the search runs inside the guard.
            zq::ui::runGuarded([this] { btOtsiClick(); });
            return true;
        }
    }
    return zq::ui::TfmMDIBaas::eventFilter(watched, event);
}

// The rows open only after the kind's constructor has set its columns, so
// the kinds call this at the end of theirs.
void TfmInvAktMDI::UpdateState() {
    const zq::db::QueryDataSet& pais = m_akt->quInvPais();
    // The first call opens the rows, and the model gets the data set only once it is open. Later
    // calls skip this, so updating the state does not by itself reopen the rows.
    if (!m_akt->quInvRead().isActive()) {
        m_akt->quInvRead().open();
        m_model->setDataSet(&m_akt->quInvRead());
    }
    const int s = seis();
    const bool pooleli = s == int(InvAktSeis::Pooleli);
    btLisaArtikkel->setEnabled(pooleli);
    btKustutaArtikkel->setEnabled(pooleli);
    btTyhista->setEnabled(pooleli);
    // A confirmed act can still be printed; only a cancelled one cannot.
    btTryki->setEnabled(s != int(InvAktSeis::Tyhistatud));
    // Both the model and the grid are locked: the grid no longer starts an editor, and the model
    // is told that it is read-only.
    m_model->setReadOnly(!pooleli);
    ReadDBGrid->setEditTriggers(pooleli ? QAbstractItemView::AllEditTriggers
                                        : QAbstractItemView::NoEditTriggers);
    lbLadu->setText(pais.value(QStringLiteral("OMA_LADU_NIMI")).toString());
    lbKuupaev->setText(pais.fieldByName(QStringLiteral("ARV_KUUP")).displayText());
    lbValuuta->setText(pais.value(QStringLiteral("PVAL_KOOD")).toString().trimmed());
    lbNimi->setText(pais.value(QStringLiteral("INV_NIMI")).toString());
    lbSeisund->setText(pais.fieldByName(QStringLiteral("KINNITATUD")).displayText());
    lbKinnitAeg->setText(pais.fieldByName(QStringLiteral("KINNIT_AEG")).displayText());
    lbKoostatud->setText(pais.fieldByName(QStringLiteral("MADE")).displayText());
    lbKoostaja->setText(pais.value(QStringLiteral("MADE_BY")).toString().trimmed());
    setWindowTitle(_("Inventuuri lugemisakt - ") + pais.value(QStringLiteral("INV_NIMI")).toString() +
                   QStringLiteral(" - ") + pais.fieldByName(QStringLiteral("ARV_KUUP")).displayText());
    UpdateRemoveButton();
}

// Joins the conditions stored in the act's head, leaving out those not given. With ART_GR_FILT "5"
// and ARTIKKEL_FILT "A1" and the rest empty, the text is "Art.grupp='5' & Artikkel='A1'" before
// translation.
QString TfmInvAktMDI::AlgTingimused() const {
    const zq::db::QueryDataSet& pais = m_akt->quInvPais();
    if (!pais.isActive())
        return {};
    QStringList parts;
    const auto text = [&](const char* field, const QString& caption) {
        const QString t = pais.value(QLatin1String(field)).toString();
        if (!t.trimmed().isEmpty())
            parts << caption + QStringLiteral("='") + t + QLatin1Char('\'');
    };
    text("ART_GR_FILT", _("Art.grupp"));
    text("ARTIKKEL_FILT", _("Artikkel"));
    text("HANKIJA_FILT", _("Tarnija"));
    // The class and the general condition are tested for NULL, not for blank text.
    if (!pais.fieldByName(QStringLiteral("ART_KONT_KLASS_FILT")).isNull())
        parts << _("Artikliklass='") + pais.value(QStringLiteral("ART_KONT_KLASS_FILT")).toString() +
                     QLatin1Char('\'');
    if (!pais.fieldByName(QStringLiteral("ARTIKKEL_COND")).isNull())
        parts << _("Artiklid='") + pais.fieldByName(QStringLiteral("ARTIKKEL_COND")).displayText() +
                     QLatin1Char('\'');
    return parts.join(QStringLiteral(" & "));
}

// Changes only the caption. btKustutaArtikkelClick looks at DELETED itself, so a stale caption
// cannot make it do the opposite of what the row needs. It has to be called after anything that
// moves to another row or changes DELETED.
void TfmInvAktMDI::UpdateRemoveButton() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    const bool removed =
        rows.isActive() && !rows.isEmpty() && !rows.fieldByName(QStringLiteral("DELETED")).isNull();
    btKustutaArtikkel->setText(removed ? _("Taasta") : _("Eemalda"));
}

// The common window has no objection of its own; btTyhistaClick asks this before it puts its
// question to the user.
bool TfmInvAktMDI::CancelAct(bool) {
    return true;
}

// Asked before a row is removed, but not before it is restored.
bool TfmInvAktMDI::CanDeleteRow(bool) {
    return true;
}

// Does nothing when the rows are closed or not being edited, so callers need not check. Whatever
// post() throws passes through and stops the action that called it, before it works on data that
// was not saved.
void TfmInvAktMDI::PostRowEdit() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    if (rows.isActive() && rows.isEditing())
        rows.post();
}

InvReaFilter TfmInvAktMDI::baasFilter() const {
    InvReaFilter f;
    f.artKood = edArtKood->text().trimmed();
    f.artNimi = edArtNimi->text().trimmed();
    f.kogusPuudub = cbKogusPuudub->isChecked();
    f.hindPuudub = cbHindPuudub->isChecked();
    f.kogusVale = cbKogusVale->isChecked();
    return f;
}

void TfmInvAktMDI::ApplyFilter() {
    m_akt->RakendaReaFilter(baasFilter());
}

// Puts the values into the controls and then searches as the button does, so the controls show the
// filter that is in force. The unnamed parameters have no control in this window and are ignored.
void TfmInvAktMDI::SetFilter(const QString& kood, const QString& nimi, bool kogusPuudub, bool hindPuudub,
                             bool kogusVale, int, const QString&, const QString&, bool) {
    edArtKood->setText(kood);
    edArtNimi->setText(nimi);
    cbKogusPuudub->setChecked(kogusPuudub);
    cbHindPuudub->setChecked(hindPuudub);
    cbKogusVale->setChecked(kogusVale);
    btOtsiClick();
}

void TfmInvAktMDI::btOtsiClick() {
    // The edit is posted before the filter is applied, because the filter opens the rows anew.
    PostRowEdit();
    ApplyFilter();
    if (!m_akt->quInvRead().isActive())
        m_akt->quInvRead().open();
    UpdateRemoveButton();
}

// The order matters: the typed row is saved, the head is read again, the rows are filtered, and
// only then does UpdateState set the controls from the fresh head.
void TfmInvAktMDI::RefreshData() {
    PostRowEdit();
    m_akt->quInvPais().refresh();
    ApplyFilter();
    UpdateState();
}

void TfmInvAktMDI::btLisaArtikkelClick() {
    PostRowEdit();
    // The state is tested here too, since the method can be reached without the button that
    // UpdateState disables.
    if (seis() != int(InvAktSeis::Pooleli))
        return;
    if (!m_services.dmOtsija)
        throw EZQError(_("Artiklite valik ei ole avatud"));
    zq::ui::LookupRequest request;
    request.kind = kArtikliValik;
    request.transaction = &m_akt->trInvAkt();
    request.forceList = true;
    const QString kood = m_services.dmOtsija->LookupByKind(request).trimmed();
    // An empty code means that nothing was chosen, and the act is left as it is.
    if (kood.isEmpty())
        return;
    // Runs while the new batch row is being inserted: the dialog writes into that row through
    // dsInvRead, and the answer tells invLisaArtikkel whether to keep it.
    const auto lisaPartii = [this] {
        TdlgInvLisaPartii dialog(this, m_akt->dsInvRead());
        return m_services.runModal(dialog) == QDialog::Accepted;
    };
    // The result is not used, because the user has already been told of a refusal or an existing
    // row inside the call.
    invLisaArtikkel(*m_akt, kood, request.name, lisaPartii, windowTitle());
    UpdateRemoveButton();
}

// Works as a switch on the current row. Removing does not delete it but stamps DELETED with the
// current time, so the row stays in the act and can be restored by the same button.
void TfmInvAktMDI::btKustutaArtikkelClick() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    if (!rows.isActive() || rows.isEmpty() || seis() != int(InvAktSeis::Pooleli))
        return;
    PostRowEdit();
    const QString nimi = rows.value(QStringLiteral("ART_NIMI")).toString();
    if (rows.fieldByName(QStringLiteral("DELETED")).isNull()) {
        if (!CanDeleteRow(true))
            return;
        if (!getUserDialogs().askOkCancel(_("Eemaldame artikli '") + nimi + QStringLiteral("' ?"),
                                          windowTitle()))
            return;
        rows.edit();
        rows.setValue(QStringLiteral("DELETED"), QDateTime::currentDateTime());
        rows.post();
    } else {
        if (!getUserDialogs().askOkCancel(_("Lubame artikli '") + nimi + QStringLiteral("' ?"),
                                          windowTitle()))
            return;
        m_akt->TaastaRida(rows.value(QStringLiteral("INV_REA_ID")).toInt(), true);
        // TaastaRida works by row id and not through this row's edit, so the rows are read again
        // to show the result.
        rows.refresh();
    }
    UpdateRemoveButton();
}

// Two things can stop the cancelling before the data is touched: CancelAct and the user's answer.
// The controls change only when TyhistaAkt reports success.
void TfmInvAktMDI::btTyhistaClick() {
    PostRowEdit();
    if (!CancelAct(true))
        return;
    if (!getUserDialogs().askOkCancel(_("Tühistame inventuuriakti ?"), windowTitle(), DialogAnswer::Cancel))
        return;
    try {
        if (m_akt->TyhistaAkt())
            UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

bool TfmInvAktMDI::CanPrint() {
    return seis() != int(InvAktSeis::Tyhistatud);
}

void TfmInvAktMDI::btTrykiClick() {
    PostRowEdit();
    Print(1);
}

// The caller takes ownership of the returned report. A null result means there is nothing to
// print: the act is cancelled, or the setup dialog was left without OK.
zq::ui::TfmBaasQReport* TfmInvAktMDI::CreateReport() {
    if (!CanPrint())
        return nullptr;
    PostRowEdit();
    // Held by a unique_ptr until the end, so leaving the setup dialog or an exception frees the
    // sheet.
    std::unique_ptr<TfmInvLugemisLehtQRep> leht = teeLugemisleht(m_services.window, *m_akt);
    TfmInvLehtPrintSetup setup(this, &m_services.window);
    if (m_services.runModal(setup) != QDialog::Accepted)
        return nullptr;
    QString tingimused = AlgTingimused();
    // The row filter's description is added to the act's conditions, so the sheet tells why some
    // rows are not on it. The " & " goes in only when there is text before it.
    if (!m_akt->FiltriKirjeldus.isEmpty())
        tingimused += (tingimused.isEmpty() ? QString() : QStringLiteral(" & ")) + m_akt->FiltriKirjeldus;
    setup.TaidaLeht(*leht, tingimused);
    return leht.release();
}

void TfmInvAktMDI::FormClose() {
    // Called before the base class closes the window, while the data module and the window are
    // both still in place.
    m_akt->kinnitaSulgemisel();
    zq::ui::TfmMDIBaas::FormClose();
}

// EZQError carries its message as a QString; for other exceptions what() is read as UTF-8.
void TfmInvAktMDI::naitaViga(const std::exception& e) {
    const auto* z = dynamic_cast<const EZQError*>(&e);
    getUserDialogs().Error(QStringLiteral("VIGA: ") + (z ? z->message() : QString::fromUtf8(e.what())));
}

// --- the first kind ------------------------------------------------------------

TfmInvAktMDIEsimene::TfmInvAktMDIEsimene(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : TfmInvAktMDI(services, invPaisId, owner) {
    setObjectName(QStringLiteral("fmInvAktMDIEsimene"));
    auto* docs = new QHBoxLayout;
    // Goes in as the second item of the window's layout, above parts the base constructor has
    // already added.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, docs);
    const auto info = [&](const QString& caption, const char* name) {
        docs->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        docs->addWidget(l);
        return l;
    };
    lbPuudu = info(_("Puudujäägi dok:"), "lbPuudu");
    lbYle = info(_("Ülejäägi dok:"), "lbYle");
    docs->addStretch();
    // Has to be last: it opens the rows and fills the two labels made above.
    UpdateState();
}

void TfmInvAktMDIEsimene::UpdateState() {
    TfmInvAktMDI::UpdateState();
    // UpdateState may run before the constructor has made the labels; both are made together, so
    // testing one is enough.
    if (!lbPuudu)
        return;
    const zq::db::QueryDataSet& pais = dmInvAktData().quInvPais();
    const int s = seis();
    btKinnita->setEnabled(s == int(InvAktSeis::Pooleli));
    btTryki->setEnabled(s != int(InvAktSeis::Tyhistatud));
    // A missing document id is NULL and reads as 0, so the button works as soon as one of the two
    // documents exists.
    btNaitaLaoDok->setEnabled(pais.value(QStringLiteral("PUUDU_L_DOK_ID")).toInt() > 0 ||
                              pais.value(QStringLiteral("YLE_L_DOK_ID")).toInt() > 0);
    lbPuudu->setText(pais.fieldByName(QStringLiteral("PUUDU_DOK_NR")).displayText());
    lbYle->setText(pais.fieldByName(QStringLiteral("YLE_DOK_NR")).displayText());
}

// Confirms the act and makes its stock documents, then shows them. Errors, including the missing
// services thrown inside the try, end as one message and leave the window as it was.
void TfmInvAktMDIEsimene::MakeStockActs() {
    TMyHourGlassSQL cursor;
    PostRowEdit();
    if (!getUserDialogs().askOkCancel(_("Kinnitame inventuuriakti ja teeme laokanded ?"), windowTitle()))
        return;
    try {
        if (!m_services.dokDescSets || !m_services.dmOtsija)
            throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
        if (dmInvAktData().KinnitaAkt(*m_services.dokDescSets, *m_services.dmOtsija)) {
            // KinnitaAkt changes the act in the database, so the head is read again first;
            // UpdateState and ShowStockDocs both take the state and the document ids from it.
            dmInvAktData().quInvPais().refresh();
            UpdateState();
            ShowStockDocs();
        }
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

void TfmInvAktMDIEsimene::ShowStockDocs() {
    if (!m_services.host)
        return;
    const zq::db::QueryDataSet& pais = dmInvAktData().quInvPais();
    // An act may have a shortage document, a surplus document, both or neither; each one that
    // exists is opened, the shortage first.
    for (const char* field : {"PUUDU_L_DOK_ID", "YLE_L_DOK_ID"}) {
        const int id = pais.value(QLatin1String(field)).toInt();
        if (id > 0) {
            TMyHourGlassSQL cursor;
            m_services.host->OpenLDok(id, 0);
        }
    }
}

} // namespace zq::stocktaking
