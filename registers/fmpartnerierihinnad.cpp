/*
 * Shows and edits the special prices of one partner and the delivery terms tied to each price, in
 * two list windows with an edit dialog apiece. The windows hold no rows of their own: they work on
 * two datasets of the price list module, so the current row of the price dataset is what the
 * buttons, the edit dialog and the look-ups act on. The price list rebuilds its statement from
 * InitialSQL plus the search edits and puts the original back when it closes. The two show
 * functions at the end build a list on the stack, run its query and keep it open until the user
 * closes it.
 */
#include "registers/fmpartnerierihinnad.h"
#include "registers/fmparterihindadeajalugu.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/filter_sql.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/register_list.h"
#include "ui/framework/shared_dataset_sql.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

namespace {

// An edit with a button beside it that runs the given look-up.
QLineEdit* pickedEdit(QWidget* parent, QFormLayout* layout, const char* name, const QString& label,
                      QPushButton** button) {
    // The button's object name is the edit's plus "Btn", so "edArtNimi" gives "edArtNimiBtn". The
    // button is handed back unconnected through the pointer, and the caller has to attach the
    // look-up.
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLineEdit(row);
    e->setObjectName(QString::fromLatin1(name));
    *button = new QPushButton(QStringLiteral("..."), row);
    (*button)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
    // Stretch 1 gives the spare width to the edit, while the button stays at its own size.
    box->addWidget(e, 1);
    box->addWidget(*button);
    layout->addRow(label, row);
    return e;
}

} // namespace

// Both module pointers in services are dereferenced in the initialiser list, so they must be set
// before this window is built. The print service is the optional one and is tested for null.
TfmPartneriEriHinnad::TfmPartneriEriHinnad(TWindowServices& services, QWidget* owner,
                                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(*services.dmLaduMainData)
    , m_hinnakirjad(*services.dmHinnakirjad) {
    setObjectName(QStringLiteral("fmPartneriEriHinnad"));
    setWindowTitle(_("Partneri erihinnad"));
    edArtKood = addSearchEdit(*this, QStringLiteral("edArtKood"), _("Art.kood:"), 90);
    edArtNimi = addSearchEdit(*this, QStringLiteral("edArtNimi"), _("Art.nimi:"), 140);
    edKehtivKuup = addSearchEdit(*this, QStringLiteral("edKehtivKuup"), _("Kehtivuskuup:"), 80);
    // The list shows the module's shared dataset, not a copy: moving the current row here moves it
    // for the edit dialog and the delivery terms too.
    DataSource1->setDataSet(&m_hinnakirjad.quPartnEriHinnad());
    btTarnetingimused = new QPushButton(_("Ta&rnetingimused"), Panel2);
    btTarnetingimused->setObjectName(QStringLiteral("btTarnetingimused"));
    // The button goes right after btKustuta when there is one. Without it, position 0 makes it the
    // first in the row.
    if (auto* row = qobject_cast<QHBoxLayout*>(Panel2->layout()))
        row->insertWidget(btKustuta ? row->indexOf(btKustuta) + 1 : 0, btTarnetingimused);
    connectGuarded(btTarnetingimused, &QPushButton::clicked, this,
                   &TfmPartneriEriHinnad::btTarnetingimusedClick);
    btAjalugu = new QPushButton(_("Ajalugu"), Panel2);
    btAjalugu->setObjectName(QStringLiteral("btAjalugu"));
    btAjalugu->setToolTip(_("Partneri erihindade ajalugu"));
    // The printout is the warehouse program's (its print library); without
    // it the button is not offered.
    btPrintEriHinnad = new QPushButton(_("Trüki"), Panel2);
    btPrintEriHinnad->setObjectName(QStringLiteral("btPrintEriHinnad"));
    btPrintEriHinnad->setToolTip(_("Väljatrükk"));
    btPrintEriHinnad->setVisible(services.partEriHinnadPrint != nullptr);
    if (auto* row = qobject_cast<QHBoxLayout*>(Panel2->layout())) {
        // Each position is looked up from the button placed before it, so this must run after
        // btTarnetingimused is in the layout. The order becomes terms, history, print.
        row->insertWidget(row->indexOf(btTarnetingimused) + 1, btAjalugu);
        row->insertWidget(row->indexOf(btAjalugu) + 1, btPrintEriHinnad);
    }
    connectGuarded(btAjalugu, &QPushButton::clicked, this, &TfmPartneriEriHinnad::btAjaluguClick);
    connectGuarded(btPrintEriHinnad, &QPushButton::clicked, this,
                   &TfmPartneriEriHinnad::btPrintEriHinnadClick);
    resize(900, 420);
}

// The module's rows serve the partner card after this window: they get the
// module's own statement back, still open when they were.
TfmPartneriEriHinnad::~TfmPartneriEriHinnad() {
    // An exception leaving a destructor would end the program, so the restore runs inside
    // runGuarded. It uses InitialSQL, which therefore has to stay as it was first taken.
    runGuarded([&] { zq::ui::restoreSharedStatement(m_hinnakirjad.quPartnEriHinnad(), InitialSQL); });
}

// The partner's rows (the master's PART_ID stays a parameter); the typed
// code, name and date reach the statement only as checked criteria or
// bound parameters.
void TfmPartneriEriHinnad::BuildSelectSQL(QStringList& lines) {
    // The statement is put together in a fixed order: the original without its sorting, then a
    // condition for each search in use, then a new ORDER BY. A condition added after the sorting
    // would not be valid SQL.
    zq::db::SearchSelect select;
    // Keeps the text before the first " ORDER BY ", matched in capitals with single spaces; a
    // statement without one is kept whole. For example "... WHERE X = :P ORDER BY Y" becomes "...
    // WHERE X = :P".
    select.lines << InitialSQL.section(QStringLiteral(" ORDER BY "), 0, 0);
    // InitialSQL already carries its WHERE with the partner's parameter, so the conditions below
    // have to extend it rather than open a second one.
    select.hasWhere = true;
    const QString kood = edArtKood->text().trimmed();
    // An empty code adds no condition. The parentheses hold the whole criteria expression
    // together, so that an OR inside it could not loosen the partner condition it is joined to.
    if (!kood.isEmpty())
        zq::db::appendCondition(select, QStringLiteral("(") +
                                            zq::util::FilterExprToSql(kood, QStringLiteral("E.ART_ID"), true,
                                                                      zq::util::fvkText, true) +
                                            QStringLiteral(")"));
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    // Without a main data module the collation is simply left empty.
    const QString collate = dm ? dm->GetDbCollate(m_hinnakirjad.quPartnEriHinnad()) : QString();
    zq::db::appendCondition(select, zq::db::nameContainingCondition(select, {QStringLiteral("A.NIMI")},
                                                                    collate, edArtNimi->text()));
    const QString kuup = edKehtivKuup->text().trimmed();
    if (!kuup.isEmpty()) {
        // The typed text is normalised first and only then parsed to a date. The one parameter
        // made from it is used in both halves of the condition.
        const QDate d = zq::util::ParseDateText(m_ladu.NormalizeDateFilter(kuup));
        const QString p = select.param(d);
        // Both bounds are inclusive and a NULL bound is open. A price valid from the 1st to the
        // 10th is found for the 10th but not for the 11th; one with no end is found for any day
        // from its start.
        zq::db::appendCondition(select,
                                QStringLiteral("(E.KEHTIV_ALATES IS NULL OR E.KEHTIV_ALATES <= ") + p +
                                    QStringLiteral(") AND (E.KEHTIV_KUNI IS NULL OR E.KEHTIV_KUNI >= ") + p +
                                    QStringLiteral(")"));
    }
    select.lines << QStringLiteral("ORDER BY E.ART_ID");
    lines << boundSearchLines(*this, select);
}

void TfmPartneriEriHinnad::AfterQueryOpen() {
    // The columns shared with the history come first, then these four, which belong to this list
    // alone.
    zq::db::showGridColumns(m_hinnakirjad.quPartnEriHinnad(),
                            eriHinnaColumns({{"YHIK", "Ühik"},
                                             {"MADE", "Lisatud"},
                                             {"MADE_BY", "Kasutaja"},
                                             {"ON_AKTIIVNE", "ArtikkelAktiivne"}}));
}

zq::db::FieldCaptions eriHinnaColumns(const zq::db::FieldCaptions& tail) {
    // Each pair is a field name and its caption. The order here is the order of the result, so a
    // change shows in every grid built from it.
    zq::db::FieldCaptions columns = {{"ART_ID", "ArtKood"},         {"ART_NIMI", "ArtikliNimi"},
                                     {"VAL_KOOD", "Val"},           {"HIND", "Hind"},
                                     {"HIND_KM", "Hind KM-ga"},     {"FIX_HIND", "FiksHind"},
                                     {"SOODUSTUS", "Soodustus %"},  {"KEHTIV_ALATES", "KehtivAlates"},
                                     {"KEHTIV_KUNI", "KehtivKuni"}, {"MAX_MAKSE_PAEVI", "MaxMaksePäevi"},
                                     {"MIN_KOGUS", "MinKogus"}};
    columns.insert(columns.end(), tail.begin(), tail.end());
    return columns;
}

// The base's own controls are registered first, then the three search edits under the names their
// values are kept by.
void TfmPartneriEriHinnad::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edArtKood, QStringLiteral("ART_ID"), QString());
    AddSaveControl(edArtNimi, QStringLiteral("ART_NIMI"), QString());
    AddSaveControl(edKehtivKuup, QStringLiteral("KEHTIV_KUUP"), QString());
}

TFormClass TfmPartneriEriHinnad::GetEditFormClass() {
    // The returned function captures plain pointers and not this window, so the services and the
    // dataset must outlive it. Each call makes a new dialog with the given owner.
    TWindowServices* services = &Services();
    zq::db::DataSet* ds = GetDataSet();
    return [services, ds](QWidget* owner) -> QDialog* {
        return new TfmPartneriEriHindEdit(owner, *services, ds);
    };
}

void TfmPartneriEriHinnad::btTarnetingimusedClick() {
    // The terms belong to the current price, so nothing opens while the dataset is closed or has
    // no rows. The terms window inherits this list's transaction and mode.
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHinnad();
    if (!ds.isActive() || ds.isEmpty())
        return;
    showPartEriHinTarneTing(Services(), this, GetTransaction(), Mode);
}

// The history of the partner, on the version of the current price when
// it has been saved (a new row has no key yet: then its item's).
void TfmPartneriEriHinnad::btAjaluguClick() {
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHinnad();
    // With no current row the history still opens, with key 0 and an empty item code.
    int key = 0;
    QString artId;
    if (ds.isActive() && !ds.isEmpty()) {
        key = ds.fieldByName(QStringLiteral("PA_AR_ER_ID")).asInteger();
        artId = ds.fieldByName(QStringLiteral("ART_ID")).asString();
    }
    showPartEriHindadeAjalugu(Services(), this, GetTransaction(), key, artId);
}

// The special prices of the partner the rows belong to; none shown: no
// partner to print for.
void TfmPartneriEriHinnad::btPrintEriHinnadClick() {
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHinnad();
    // The print service is tested again here, besides hiding the button, because it is
    // dereferenced below. The partner is read from the current row, hence the need for one.
    if (!Services().partEriHinnadPrint || !ds.isActive() || ds.isEmpty())
        return;
    Services().partEriHinnadPrint->PrintPartEriHinnad(this,
                                                      ds.fieldByName(QStringLiteral("PART_ID")).asInteger());
}

TfmPartneriEriHindEdit::TfmPartneriEriHindEdit(QWidget* owner, TWindowServices& services,
                                               zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet)
    , m_services(services)
    , m_ladu(*services.dmLaduMainData)
    , m_hinnakirjad(*services.dmHinnakirjad) {
    setObjectName(QStringLiteral("fmPartneriEriHindEdit"));
    setWindowTitle(_("Partneri erihind"));
    auto* form = new QFormLayout(Panel1);
    const auto add = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    };
    QLineEdit* artId = add("edArtId", _("ArtikliKood"));
    QPushButton* btArtikkel = nullptr;
    QLineEdit* artNimi = pickedEdit(Panel1, form, "edArtNimi", _("ArtikliNimi"), &btArtikkel);
    QLineEdit* valKood = add("edValKood", _("Valuuta"));
    QLineEdit* hind = add("edHind", _("Hind"));
    QLineEdit* hindKm = add("edHindKM", _("Hind KMga"));
    QLineEdit* soodustus = add("edSoodustus", _("Soodustuse %"));
    QLineEdit* alates = add("edKehtivAlates", _("KehtivAlatesKuup"));
    QLineEdit* kuni = add("edKehtivKuni", _("KehtivKuniKuup"));
    QLineEdit* maksePaevi = add("edMaxMaksePaevi", _("MaxMaksepäevi"));
    QLineEdit* minKogus = add("edMinKogus", _("MinKogus"));
    // Pending edits are written in the order they are bound: the start date
    // before the price (whose rule takes the currency of that date), the
    // discount before the price (each empties the other, a typed price
    // wins) and the currency last, so that what the user typed there is
    // never overwritten by the price's rule.
    Controls.bind(artId, MainDataSource, QStringLiteral("ART_ID"));
    Controls.bind(artNimi, MainDataSource, QStringLiteral("ART_NIMI"));
    Controls.bindDate(alates, MainDataSource, QStringLiteral("KEHTIV_ALATES"));
    Controls.bindDate(kuni, MainDataSource, QStringLiteral("KEHTIV_KUNI"));
    Controls.bind(soodustus, MainDataSource, QStringLiteral("SOODUSTUS"));
    Controls.bind(hind, MainDataSource, QStringLiteral("HIND"));
    Controls.bind(hindKm, MainDataSource, QStringLiteral("HIND_KM"));
    Controls.bind(valKood, MainDataSource, QStringLiteral("VAL_KOOD"));
    Controls.bind(maksePaevi, MainDataSource, QStringLiteral("MAX_MAKSE_PAEVI"));
    Controls.bind(minKogus, MainDataSource, QStringLiteral("MIN_KOGUS"));
    auto* fix = new QCheckBox(_("Fikseeritud hind"), Panel1);
    fix->setObjectName(QStringLiteral("cbFixHind"));
    fix->setToolTip(
        _("Fikseeritud kokkuleppehind: üldhinnakirjast/soodushinnakirjast soodsama hinna otsimine ei "
          "ole lubatud"));
    // The field holds 1 for a ticked box and 0 for an unticked one.
    Controls.bind(fix, MainDataSource, QStringLiteral("FIX_HIND"), QStringLiteral("1"), QStringLiteral("0"));
    form->addRow(QString(), fix);
    auto* btTarne = new QPushButton(_("Tarnetingimused"), Panel1);
    btTarne->setObjectName(QStringLiteral("btTarnetingimused"));
    form->addRow(QString(), btTarne);
    connectGuarded(btArtikkel, &QPushButton::clicked, this, &TfmPartneriEriHindEdit::btArtikkelClick);
    connectGuarded(btTarne, &QPushButton::clicked, this, &TfmPartneriEriHindEdit::btTarnetingimusedClick);
}

void TfmPartneriEriHindEdit::btArtikkelClick() {
    // What was typed so far is written to the row before the look-up changes it. A row being added
    // or already edited keeps its state; one in Browse is put into edit first, since the look-up
    // is given the field to fill.
    Controls.updateRecord();
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHinnad();
    if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    m_ladu.LookupField(ds.fieldByName(QStringLiteral("ART_ID")), QString());
}

// The terms hang on a saved row: a new or changed price is saved first.
void TfmPartneriEriHindEdit::btTarnetingimusedClick() {
    // The typed values must reach the row before its state is tested, or a change still sitting in
    // an edit could be missed. If post throws, the terms window does not open.
    Controls.updateRecord();
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHinnad();
    if (ds.state() != zq::db::DataSetState::Browse)
        ds.post();
    // The dialog has no transaction of its own and borrows the price dataset's, so the terms are
    // handled together with the price. The cast holds only while that dataset really is a
    // QueryDataSet. The terms open as editable here, whatever the list's mode.
    showPartEriHinTarneTing(m_services, this, static_cast<zq::db::QueryDataSet&>(ds).transaction(),
                            kModeEditable);
}

TfmPartEriHinTarneTing::TfmPartEriHinTarneTing(TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(*services.dmLaduMainData)
    , m_hinnakirjad(*services.dmHinnakirjad) {
    setObjectName(QStringLiteral("fmPartEriHinTarneTing"));
    setWindowTitle(_("Partneri erihinna tarnetingimused"));
    // There is nothing to search by in this list, so the search panel is hidden.
    Panel1->hide();
    DataSource1->setDataSet(&m_hinnakirjad.quPartnEriHTarneTing());
    resize(520, 320);
}

void TfmPartEriHinTarneTing::BuildSelectSQL(QStringList& lines) {
    // The module's statement is used unchanged, with its own conditions and order, so this window
    // needs no restoring destructor like the price list's.
    lines << InitialSQL;
}

void TfmPartEriHinTarneTing::AfterQueryOpen() {
    zq::db::showGridColumns(
        m_hinnakirjad.quPartnEriHTarneTing(),
        {{"TARNE_T_NIMI", "TarneTingimus"}, {"MADE", "Lisatud"}, {"MADE_BY", "Kasutaja"}});
}

TFormClass TfmPartEriHinTarneTing::GetEditFormClass() {
    // The modules are captured as pointers to objects that outlive the window, not through this.
    // The terms dataset is asked for when a dialog is made.
    zq::ledger::TdmLaduMainData* ladu = &m_ladu;
    zq::ledger::pricelists::TdmHinnakirjad* hinnakirjad = &m_hinnakirjad;
    return [ladu, hinnakirjad](QWidget* owner) -> QDialog* {
        return new TfmPartEriHTarneTEdit(owner, *ladu, *hinnakirjad, &hinnakirjad->quPartnEriHTarneTing());
    };
}

TfmPartEriHTarneTEdit::TfmPartEriHTarneTEdit(QWidget* owner, zq::ledger::TdmLaduMainData& ladu,
                                             zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad,
                                             zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet)
    , m_ladu(ladu)
    , m_hinnakirjad(hinnakirjad) {
    setObjectName(QStringLiteral("fmPartEriHTarneTEdit"));
    setWindowTitle(_("Erihinna tarnetingimus"));
    auto* form = new QFormLayout(Panel1);
    QPushButton* button = nullptr;
    edTarneT = pickedEdit(Panel1, form, "edTarneT", _("Tarnetingimus"), &button);
    // The edit shows the term's name while the look-up works on TARNE_T_ID. Typing here would
    // change the name without the key, so the button is the way to choose a term.
    edTarneT->setReadOnly(true);
    Controls.bind(edTarneT, MainDataSource, QStringLiteral("TARNE_T_NIMI"));
    connectGuarded(button, &QPushButton::clicked, this, &TfmPartEriHTarneTEdit::btTarneTClick);
}

void TfmPartEriHTarneTEdit::btTarneTClick() {
    // The same steps as for choosing an item: pending edits first, then edit state if the row is
    // in Browse, then the look-up on the key field.
    Controls.updateRecord();
    zq::db::DataSet& ds = m_hinnakirjad.quPartnEriHTarneTing();
    if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    m_ladu.LookupField(ds.fieldByName(QStringLiteral("TARNE_T_ID")), QString());
}

void showPartneriEriHinnad(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode) {
    // The window lives on the stack, so its destructor gives the module its statement back as soon
    // as exec returns. AfterConstruction is called on the finished object, where the overrides of
    // the derived class take effect, and the query runs before the window is shown.
    TfmPartneriEriHinnad list(services, owner, trans, true, mode);
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

void showPartEriHinTarneTing(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                             int mode) {
    // The rows follow the price that is current in the module, so the caller must stand on the
    // right one before calling this.
    TfmPartEriHinTarneTing list(services, owner, trans, true, mode);
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

} // namespace zq::registers
