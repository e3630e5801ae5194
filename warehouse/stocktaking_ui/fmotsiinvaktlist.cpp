/*
 * Builds a criteria panel into the base list's Panel1, turns its values into a select with
 * parameters and shows the stocktaking acts found, with readable texts in place of the stored
 * codes. BuildSelectSQL leaves the built statement in m_select and BindSearchParams takes the
 * parameters from there, so the statement has to be built before it is bound. RunQuery then sets
 * up the labels and display texts of the result. AcceptChoice reads the current row through
 * SetResult and passes the act to the host, if there is one. A modal window ends with a result
 * code, while a non-modal one is only hidden and keeps its rows.
 */
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/stocktaking/invaktkoodid.h"
#include "warehouse/stocktaking/invvalik.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zq::util;

namespace zq::stocktaking {

// Passes no transaction, so the constructor below makes one that this window owns.
TfmOtsiInvAktList::TfmOtsiInvAktList(TInvAknadServices& services, QWidget* owner)
    : TfmOtsiInvAktList(services, owner, nullptr, false, 0) {}

TfmOtsiInvAktList::TfmOtsiInvAktList(TInvAknadServices& services, QWidget* owner, zq::db::Transaction* trans,
                                     bool browse, int mode)
    : TfmListTransBaas(services.window, owner, nullptr, browse, mode)
    , m_services(services) {
    setObjectName(QStringLiteral("fmOtsiInvAktList"));
    setWindowTitle(_("Otsi inventuuriakt"));
    if (!trans) {
        // The search's own read-committed transaction sees every act as
        // soon as it is stored.
        m_trOtsiInvAkt = std::make_unique<zq::db::Transaction>(
            services.dmZQMainData.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        trans = m_trOtsiInvAkt.get();
    }
    // The condition 1=0 makes this a valid statement without rows, so the data source has a data
    // set to hold before the first search.
    m_query =
        std::make_unique<zq::db::QueryDataSet>(*trans, QStringLiteral("select * from INV_PAIS where 1=0"));
    m_query->setObjectName(QStringLiteral("quOtsiInvAkt"));
    m_query->setReadOnly(true);
    DataSource1->setDataSet(m_query.get());
    SetTransaction(trans);
    buildSearchPanel();
    btOk->setText(_("&Ava"));
    // Acts are only found and opened here, never added, changed or deleted from the list.
    // SetupEditButtons is overridden as empty and ShowEditForm just returns Rejected, to match
    // these hidden buttons.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b) {
            b->hide();
            b->setEnabled(false);
        }
}

TfmOtsiInvAktList::~TfmOtsiInvAktList() {
    // The members are destroyed before the base class, so the data source has to let go of m_query
    // first or it would point to a freed data set. Among the members m_query is declared after
    // m_trOtsiInvAkt and therefore goes before the transaction it runs in.
    DataSource1->setDataSet(nullptr);
}

void TfmOtsiInvAktList::buildSearchPanel() {
    // The result is null when Panel1 has no box layout; the fields are then still made, since
    // other methods use them, but are not inserted into a layout.
    auto* row = qobject_cast<QBoxLayout*>(Panel1->layout());
    auto* fields = new QWidget(Panel1);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [&](int r, int c, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, fields);
        l->setBuddy(buddy);
        grid->addWidget(l, r, c);
    };
    dblcOmaLadu = new QComboBox(fields);
    dblcOmaLadu->setObjectName(QStringLiteral("dblcOmaLadu"));
    // The blank entry with id 0 stands for no chosen warehouse. It has to stay at index 0, because
    // ClearSearch and OtsiArtiklit go back to it by position.
    dblcOmaLadu->addItem(QString(), 0);
    for (const auto& [id, nimi] : invOmaLaod(m_services.dmZQMainData.trBaasAndmed()))
        dblcOmaLadu->addItem(nimi, id);
    label(0, 0, _("Ladu:"), dblcOmaLadu);
    grid->addWidget(dblcOmaLadu, 0, 1);
    // The caption goes to column c and the edit to c + 1: edArtKood with c = 2 has its label in
    // column 2 and its edit in column 3, which leaves column 4 for the pick button. textChanged
    // also fires on setText, so values put in by code mark the search as changed too.
    const auto edit = [&](int r, int c, const QString& caption, const char* name) {
        auto* e = new QLineEdit(fields);
        e->setObjectName(QLatin1String(name));
        label(r, c, caption, e);
        grid->addWidget(e, r, c + 1);
        connect(e, &QLineEdit::textChanged, this, [this, e] { MarkSearchChanged(e); });
        return e;
    };
    edKuupaev = edit(0, 2, _("Arvestuskuup:"), "edKuupaev");
    edNimi = edit(1, 0, _("Inv.nimi:"), "edNimi");
    edArtKood = edit(1, 2, _("Artikkel:"), "edArtKood");
    auto* pick = new QToolButton(fields);
    pick->setObjectName(QStringLiteral("edArtKoodBtn"));
    pick->setText(QStringLiteral("..."));
    pick->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(pick, 1, 4);
    zq::ui::connectGuarded(pick, &QToolButton::clicked, this, &TfmOtsiInvAktList::edArtKoodBtnClick);
    // textEdited fires only when the user types. The tooltip of a picked item is thus dropped once
    // its code is edited by hand, but survives the setText in edArtKoodBtnClick.
    connect(edArtKood, &QLineEdit::textEdited, edArtKood, [this] { edArtKood->setToolTip(QString()); });
    const auto box = [&](int c, const QString& caption, const char* name) {
        auto* b = new QCheckBox(caption, fields);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, 2, c);
        connect(b, &QCheckBox::toggled, this, [this, b] { MarkSearchChanged(b); });
        return b;
    };
    cbNaitaPooleli = box(0, _("Näita: Pooleli"), "cbNaitaPooleli");
    cbNaitaKinnitatud = box(1, _("Kinnitatud"), "cbNaitaKinnitatud");
    cbNaitaTyhistatud = box(2, _("Tühistatud"), "cbNaitaTyhistatud");
    // Connected only after the combo box is filled, so that adding the warehouses does not count
    // as a change of the search.
    connect(dblcOmaLadu, &QComboBox::currentIndexChanged, this, [this] { MarkSearchChanged(dblcOmaLadu); });
    if (row)
        row->insertWidget(0, fields, 1);
}

// Copies the controls into an InvOtsing and lets buildInvOtsingSelect make the statement. It can
// also change the window, since ticking the state boxes below emits toggled and so calls
// MarkSearchChanged.
void TfmOtsiInvAktList::BuildSelectSQL(QStringList& lines) {
    InvOtsing o;
    o.kuupaev = edKuupaev->text();
    o.omaLaduId = dblcOmaLadu->currentData().toInt();
    o.nimi = edNimi->text();
    // None ticked counts as all three, and shows so.
    if (!cbNaitaPooleli->isChecked() && !cbNaitaKinnitatud->isChecked() && !cbNaitaTyhistatud->isChecked())
        for (QCheckBox* b : {cbNaitaPooleli, cbNaitaKinnitatud, cbNaitaTyhistatud})
            b->setChecked(true);
    // Read only after the boxes may have been ticked above, so at least one of the three flags is
    // true.
    o.pooleli = cbNaitaPooleli->isChecked();
    o.kinnitatud = cbNaitaKinnitatud->isChecked();
    o.tyhistatud = cbNaitaTyhistatud->isChecked();
    o.artKood = edArtKood->text();
    o.collate = m_services.dmZQMainData.GetDbCollate(m_services.dmZQMainData.GetFirmaBaas());
    // Kept in a member because the parameters are bound in a separate call, BindSearchParams, and
    // must belong to the same statement as the lines.
    m_select = buildInvOtsingSelect(o);
    lines << m_select.lines;
}

void TfmOtsiInvAktList::BindSearchParams(zq::db::QueryDataSet& query) {
    // The parameters can differ from one search to the next, so those of the previous statement
    // are removed before the new ones are set.
    query.clearParams();
    for (auto it = m_select.params.cbegin(); it != m_select.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// The texts are installed after every run, once the base has opened the query. The check matters
// when the query did not open and no exception came out of the base: there is then no result to
// set up.
void TfmOtsiInvAktList::RunQuery(bool reraise) {
    TfmListTransBaas::RunQuery(reraise);
    if (m_query->isActive())
        installTexts();
}

// Hides every field and then shows the listed ones. The hidden fields stay readable, which
// SetResult needs for the act's id and docText for the type and state of the documents.
void TfmOtsiInvAktList::installTexts() {
    const struct {
        const char* field;
        const char* label;
    } labels[] = {{"ARV_KUUP", "Arvest.kuup"},       {"OMA_LADU_NIMI", "Ladu"},
                  {"INV_NIMI", "Inv.nimi"},          {"KINNITATUD", "Seisund"},
                  {"INV_TYYP", "Inv.tüüp"},          {"MADE", "Koostatud"},
                  {"MADE_BY", "Koostaja"},           {"PUUDU_DOK_NR", "Puudujäägi laodok."},
                  {"YLE_DOK_NR", "Ülejäägi laodok."}};
    for (int i = 0; i < m_query->fieldCount(); ++i)
        m_query->field(i)->setVisible(false);
    // A listed field that the result lacks is skipped here, but KINNITATUD, INV_TYYP, PUUDU_DOK_NR
    // and YLE_DOK_NR are taken by reference further down, so the select has to deliver them.
    for (const auto& l : labels)
        if (zq::db::Field* f = m_query->findField(QLatin1String(l.field))) {
            f->setDisplayLabel(QString::fromUtf8(l.label));
            f->setVisible(true);
        }
    m_query->fieldByName(QStringLiteral("KINNITATUD")).onGetText = [](zq::db::Field& f, QString& t, bool) {
        t = invAktSeisText(f.value());
    };
    m_query->fieldByName(QStringLiteral("INV_TYYP")).onGetText = [](zq::db::Field& f, QString& t, bool) {
        t = invAktTyypText(f.value());
    };
    // Makes the display text of a document number out of three fields of the row. With type "AB",
    // number 125 and state 2 the cell shows "AB 125 (kustutatud)"; with another state the ending
    // is left out, and a null number gives an empty cell. The closure keeps the two name pointers,
    // so they must outlive it, as string literals do.
    const auto docText = [](const char* type, const char* state) {
        return [type, state](zq::db::Field& f, QString& t, bool) {
            const zq::db::DataSet& ds = *f.dataSet();
            t.clear();
            if (f.isNull())
                return;
            t = ds.value(QLatin1String(type)).toString().trimmed() + QLatin1Char(' ') +
                QString::number(f.asInteger());
            if (ds.value(QLatin1String(state)).toInt() == 2)
                t += _(" (kustutatud)");
        };
    };
    m_query->fieldByName(QStringLiteral("PUUDU_DOK_NR")).onGetText =
        docText("PUUDU_DOK_TYYP", "PUUDU_DOK_STATE");
    m_query->fieldByName(QStringLiteral("YLE_DOK_NR")).onGetText = docText("YLE_DOK_TYYP", "YLE_DOK_STATE");
}

// The old choice is cleared first, so an inactive or empty list leaves an empty ResultKey, which
// AcceptChoice takes as nothing chosen.
void TfmOtsiInvAktList::SetResult() {
    ResultKey.clear();
    ResultName.clear();
    ResultTyyp = 0;
    if (!m_query->isActive() || m_query->isEmpty())
        return;
    ResultKey = m_query->value(QStringLiteral("INV_PAIS_ID")).toString();
    ResultName = m_query->value(QStringLiteral("INV_NIMI")).toString();
    ResultTyyp = m_query->value(QStringLiteral("INV_TYYP")).toInt();
}

// With no current act the window stays open. Without a host no act is opened, but the Result
// fields are still filled for a caller that showed the window modally.
void TfmOtsiInvAktList::AcceptChoice() {
    SetResult();
    if (ResultKey.isEmpty())
        return;
    if (m_services.host)
        m_services.host->OpenInvAkt(ResultKey.toInt(), ResultTyyp);
    // done() ends the modal loop and gives the caller its code; a window shown without such a loop
    // needs only hiding.
    if (isModal())
        done(QDialog::Accepted);
    else
        hide();
}

void TfmOtsiInvAktList::CancelChoice() {
    if (isModal())
        done(QDialog::Rejected);
    else
        hide();
}

// The names given here are tied to the controls by hand and need not match them: ART_ID goes with
// edArtKood, which holds the item code as text.
void TfmOtsiInvAktList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    SaveList->AddComponent(this, QStringLiteral("fmOtsiInvAktList"), QString());
    AddSaveControl(edKuupaev, QStringLiteral("KUUPAEV"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(dblcOmaLadu, QStringLiteral("LADU"), QString());
    AddSaveControl(cbNaitaPooleli, QStringLiteral("cbNaitaPooleli"), QString());
    AddSaveControl(cbNaitaKinnitatud, QStringLiteral("cbNaitaKinnitatud"), QString());
    AddSaveControl(cbNaitaTyhistatud, QStringLiteral("cbNaitaTyhistatud"), QString());
    AddSaveControl(edArtKood, QStringLiteral("ART_ID"), QString());
}

// An empty section name means that the search values are not kept. That is the case without a host
// or when its preference is off.
QString TfmOtsiInvAktList::GetSaveSection() {
    if (!m_services.host || !m_services.host->KeepSearches())
        return {};
    return QStringLiteral("INV_OTSING");
}

// Leaves all three state boxes unticked, which BuildSelectSQL treats as all states at the next
// search.
void TfmOtsiInvAktList::ClearSearch() {
    for (QLineEdit* e : {edKuupaev, edNimi, edArtKood})
        e->clear();
    dblcOmaLadu->setCurrentIndex(0);
    for (QCheckBox* b : {cbNaitaPooleli, cbNaitaKinnitatud, cbNaitaTyhistatud})
        b->setChecked(false);
}

// The reset has to come first, or it would wipe the item and warehouse again. Ticking
// cbNaitaPooleli alone also keeps BuildSelectSQL from ticking all three boxes.
void TfmOtsiInvAktList::OtsiArtiklit(const QString& artKood, int omaLaduId) {
    ClearSearch();
    edArtKood->setText(artKood);
    // findData gives -1 for an id that is not in the list; the blank entry is chosen then, so the
    // search runs without a warehouse.
    const int at = dblcOmaLadu->findData(omaLaduId);
    dblcOmaLadu->setCurrentIndex(at < 0 ? 0 : at);
    cbNaitaPooleli->setChecked(true);
    DoSearch();
}

// Looks the item up in the list's own transaction, which may not be started yet if nothing has
// been searched. A look-up that gives no key leaves the edit as it was.
void TfmOtsiInvAktList::edArtKoodBtnClick() {
    if (!m_services.window.dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = 9;
    request.searchText = edArtKood->text();
    zq::db::Transaction* tr = GetTransaction();
    tr->ensureStarted();
    request.transaction = tr;
    const QString chosen = m_services.window.dmOtsija->LookupByKind(request).trimmed();
    if (chosen.isEmpty())
        return;
    edArtKood->setText(chosen);
    // The name is not set in this method; it is what the look-up wrote into the request.
    edArtKood->setToolTip(request.name);
}

} // namespace zq::stocktaking
