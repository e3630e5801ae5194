/*
 * Keeps two registers of the same shape, logistics rounds and geographic regions, each with a list
 * window and an edit form over one dataset. A list owns its dataset and shows it through
 * DataSource1; BuildSelectSQL turns the search texts into the select, and SetResult copies the
 * current row's code and name out for the caller. GetEditFormClass hands the same dataset to the
 * edit form, so the form works on the list's own rows. The two registers meet in pickRing, where a
 * region's default round is chosen through PickLogistikaRing. AfterConstruction is called on a
 * list before exec.
 */
#include "registers/fmlogistikaringid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/register_list.h"
#include "registers/terms_registers.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace zq::util;

namespace zq::registers {

namespace {

// Binds through the controls object passed in, which has to be the form's own member: SaveData
// flushes that object, and an edit bound elsewhere would miss the save.
QLineEdit* boundEdit(QWidget* parent, QFormLayout* form, zq::db::DataControls& controls,
                     zq::db::DataSource* source, const char* name, const QString& label, const char* field) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    controls.bind(e, source, QString::fromLatin1(field));
    form->addRow(label, e);
    return e;
}

// Gives null when the services carry no main data module, so the list constructors must accept a
// null transaction.
zq::db::Transaction* baseTransaction(zq::ui::TWindowServices& services) {
    return services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr;
}

} // namespace

// --- logistics rounds ------------------------------------------------------------------

TfmLogistikaRingid::TfmLogistikaRingid(zq::ui::TWindowServices& services, QWidget* owner,
                                       zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmLogistikaRingid"));
    setWindowTitle(_("Logistikaring"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_quLogistikaRing = makeLogistikaRingDataSet(nullptr);
    DataSource1->setDataSet(m_quLogistikaRing.get());
    resize(560, 340);
}

TfmLogistikaRingid::~TfmLogistikaRingid() {
    // The dataset is a member of this class while DataSource1 comes from the base, so the dataset
    // is destroyed first. Detaching it here keeps the data source from pointing at a dead object
    // while the base is torn down.
    DataSource1->setDataSet(nullptr);
}

void TfmLogistikaRingid::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, logistikaRingidSelect(edKood->text(), edNimi->text()));
}

void TfmLogistikaRingid::SetResult() {
    zq::db::DataSet& ds = *m_quLogistikaRing;
    // With a closed or empty dataset there is no current row, so ResultKey and ResultName keep
    // what they held.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("LOG_RING_KOOD")).toString();
    ResultName = ds.value(QStringLiteral("LOG_RING_NIMI")).toString();
}

void TfmLogistikaRingid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

void TfmLogistikaRingid::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

zq::ui::TFormClass TfmLogistikaRingid::GetEditFormClass() {
    // The lambda holds this list by pointer, so it may be called only while the list lives.
    return [this](QWidget* owner) -> QDialog* { return new TfmLogistikaRingEdtit(owner, GetDataSet()); };
}

TfmLogistikaRingEdtit::TfmLogistikaRingEdtit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmLogistikaRingEdtit"));
    setWindowTitle(_("Logistikaring"));
    auto* form = new QFormLayout(Panel1);
    boundEdit(Panel1, form, m_controls, MainDataSource, "edNimi", _("Nimi:"), "LOG_RING_NIMI");
    boundEdit(Panel1, form, m_controls, MainDataSource, "edKood", _("Kood:"), "LOG_RING_KOOD");
    auto* selgitus = new QPlainTextEdit(Panel1);
    selgitus->setObjectName(QStringLiteral("meSelgitus"));
    m_controls.bind(selgitus, MainDataSource, QStringLiteral("LOG_RING_SELGITUS"));
    form->addRow(_("Selgitus:"), selgitus);
}

void TfmLogistikaRingEdtit::SaveData() {
    // Moves what is typed in the bound controls into the record before the base saves it; in the
    // other order the last edits could be left out.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

QString PickLogistikaRing(zq::ui::TWindowServices& services, zq::db::Transaction* tr, QString& name) {
    // A caller's transaction is preferred, so the list reads in the same context as the caller's
    // data; a null one falls back to the base-data transaction. The list is read-only here, as it
    // serves only for choosing.
    TfmLogistikaRingid list(services, nullptr, tr ? tr : baseTransaction(services), true, kModeReadOnly);
    list.AfterConstruction();
    if (list.exec() != QDialog::Accepted)
        return {};
    // Written only after acceptance, so a cancelled choice leaves the caller's name as it was.
    name = list.ResultName;
    return list.ResultKey;
}

void showLogistikaRingid(zq::ui::TWindowServices& services, int mode) {
    TfmLogistikaRingid list(services, nullptr, baseTransaction(services), true, mode);
    list.AfterConstruction();
    list.exec();
}

// --- geographic regions ------------------------------------------------------------------

TfmGeoPiirkonnad::TfmGeoPiirkonnad(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_services(services) {
    setObjectName(QStringLiteral("fmGeoPiirkonnad"));
    setWindowTitle(_("Geopiirkonnad"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_quGeoPiirkond = makeGeoPiirkondDataSet(nullptr);
    DataSource1->setDataSet(m_quGeoPiirkond.get());
    resize(560, 340);
}

TfmGeoPiirkonnad::~TfmGeoPiirkonnad() {
    DataSource1->setDataSet(nullptr);
}

void TfmGeoPiirkonnad::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, geoPiirkonnadSelect(edKood->text(), edNimi->text()));
}

void TfmGeoPiirkonnad::SetResult() {
    zq::db::DataSet& ds = *m_quGeoPiirkond;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("GEO_PIIRKOND_KOOD")).toString();
    ResultName = ds.value(QStringLiteral("GEO_PIIRKOND_NIMI")).toString();
}

void TfmGeoPiirkonnad::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("GEO_PIIRKOND_KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("GEO_PIIRKOND_NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

void TfmGeoPiirkonnad::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

zq::ui::TFormClass TfmGeoPiirkonnad::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // The services go along because the form opens the rounds list itself.
        return new TfmGeoPiirkondEdit(m_services, owner, GetDataSet());
    };
}

TfmGeoPiirkondEdit::TfmGeoPiirkondEdit(zq::ui::TWindowServices& services, QWidget* owner,
                                       zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services) {
    setObjectName(QStringLiteral("fmGeoPiirkondEdit"));
    setWindowTitle(_("Geopiirkond"));
    auto* form = new QFormLayout(Panel1);
    boundEdit(Panel1, form, m_controls, MainDataSource, "edNimi", _("Nimi:"), "GEO_PIIRKOND_NIMI");
    boundEdit(Panel1, form, m_controls, MainDataSource, "edKood", _("Kood:"), "GEO_PIIRKOND_KOOD");
    auto* row = new QHBoxLayout;
    auto* ring = new QLineEdit(Panel1);
    ring->setObjectName(QStringLiteral("edLogRing"));
    // Shows the round's name only; the round is changed through the button, which stores a code
    // and not this text.
    ring->setReadOnly(true);
    m_controls.bind(ring, MainDataSource, QStringLiteral("LOG_RING_NIMI"));
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QStringLiteral("edLogRingBtn"));
    button->setText(QStringLiteral("..."));
    zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this] { pickRing(); });
    row->addWidget(ring, 1);
    row->addWidget(button);
    form->addRow(_("Vaikimisi logistikaring:"), row);
}

void TfmGeoPiirkondEdit::pickRing() {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    // Puts the typed name and code into the record before another window opens and a field is set
    // from code.
    m_controls.updateRecord();
    // The cast gives null for a dataset that is not a QueryDataSet; PickLogistikaRing then uses
    // the base-data transaction.
    auto* q = qobject_cast<zq::db::QueryDataSet*>(ds);
    QString name;
    const QString kood = PickLogistikaRing(m_services, q ? q->transaction() : nullptr, name);
    // An empty code means nothing was chosen, and the record is left without being put into edit
    // state.
    if (kood.isEmpty())
        return;
    // Only a browsed record needs edit(); one already being edited or inserted keeps its state.
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    ds->fieldByName(QStringLiteral("LOG_RING_KOOD")).setAsString(kood);
}

void TfmGeoPiirkondEdit::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showGeoPiirkonnad(zq::ui::TWindowServices& services, int mode) {
    TfmGeoPiirkonnad list(services, nullptr, baseTransaction(services), true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
