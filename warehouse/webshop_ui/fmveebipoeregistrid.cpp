/*
 * Shows the three web-shop registers as lists, opens a one-row edit window from them, and lets
 * warehouse lookups pick a transport method. A list builds its own registers module, and its
 * subclass constructor then binds one dataset of that module to the list through bindDataSet. The
 * edit window receives that same dataset and module by reference, so both windows work on one
 * current row and the list must outlive the editor. Controls of the editor write into the dataset
 * when their record is updated, which has to happen before a lookup or a save reads the row. The
 * choice made in a list travels back as ResultKey and ResultName, filled by SetResult.
 */
#include "warehouse/webshop_ui/fmveebipoeregistrid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/webshop/veebipoeregistrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

namespace zq::webshop {

using zq::util::_;

namespace {

// Turns a missing company into an error the user can read instead of a null dereference. The list
// constructor calls it in its initializer list, so without an open company no list object comes
// into being.
zq::ledger::TdmLaduMainData& laduOf(zq::ui::TWindowServices& services) {
    if (!services.dmLaduMainData)
        throw zq::util::EZQError(_("Firma pole avatud: veebipoe registrit ei saa avada"));
    return *services.dmLaduMainData;
}

// The caller's transaction wins; only a null one falls back to the base-data transaction of the
// warehouse module, and only that path can raise the error of laduOf.
zq::db::Transaction& transOf(zq::ui::TWindowServices& services, zq::db::Transaction* trans) {
    if (trans)
        return *trans;
    return laduOf(services).MainData().trBaasAndmed();
}

} // namespace

// The base class gets trans as passed, possibly null, while the registers module gets the resolved
// transaction. No dataset is bound yet at this point: the subclass constructor must call
// bindDataSet, and until then m_ds stays null.
TfmVeebiPoeRegisterList::TfmVeebiPoeRegisterList(zq::ui::TWindowServices& services, QWidget* owner,
                                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_registrid(std::make_unique<TdmVeebiPoeRegistrid>(laduOf(services), transOf(services, trans))) {
    Panel1->hide();
}

// The register's dataset closes with its window.
TfmVeebiPoeRegisterList::~TfmVeebiPoeRegisterList() {
    // Detach first: DataSource1 belongs to the base class and outlives m_registrid, which owns the
    // dataset, so a pointer left in it would dangle while the base is torn down. The null check
    // covers a list that was never bound.
    DataSource1->setDataSet(nullptr);
    if (m_ds && m_ds->isActive())
        m_ds->close();
}

// Called from the subclass constructors, because the module that holds ds exists only once this
// class is constructed. The list keeps a plain pointer; ownership of ds stays with the module.
void TfmVeebiPoeRegisterList::bindDataSet(zq::db::QueryDataSet& ds, const QString& objectName,
                                          const QString& caption) {
    setObjectName(objectName);
    setWindowTitle(caption);
    m_ds = &ds;
    DataSource1->setDataSet(m_ds);
    resize(700, 380);
}

// The select goes in unchanged, with no condition lines, since these lists have no filters to turn
// into SQL.
void TfmVeebiPoeRegisterList::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

TfmVeebiPoeMakseViisid::TfmVeebiPoeMakseViisid(zq::ui::TWindowServices& services, QWidget* owner,
                                               zq::db::Transaction* trans, bool browse, int mode)
    : TfmVeebiPoeRegisterList(services, owner, trans, browse, mode) {
    bindDataSet(Registrid().quVeebiPoeMakseViisid(), QStringLiteral("fmVeebiPoeMakseViisid"),
                _("Veebipoe makseviisid"));
}

// On a closed or empty list the result fields keep their previous values. The key is trimmed, so a
// stored "AB  " is handed back as "AB"; the name is passed on as stored.
void TfmVeebiPoeMakseViisid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("PAYMENT_METHODS_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("NAME")).toString();
}

// Returns a factory, not a window. The lambda holds this and asks for the dataset when it runs, so
// it may be called only while the list is alive.
zq::ui::TFormClass TfmVeebiPoeMakseViisid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmVeebiPoeMakseViis(Registrid(), owner, GetDataSet());
    };
}

TfmVeebiPoeTranspordiViisid::TfmVeebiPoeTranspordiViisid(zq::ui::TWindowServices& services, QWidget* owner,
                                                         zq::db::Transaction* trans, bool browse, int mode)
    : TfmVeebiPoeRegisterList(services, owner, trans, browse, mode) {
    bindDataSet(Registrid().quVeebiPoeTranspordiViisid(), QStringLiteral("fmVeebiPoeTranspordiViisid"),
                _("Transpordiviisid"));
}

void TfmVeebiPoeTranspordiViisid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    // The key is handed over as text even though the identifier is generated, since ResultKey is a
    // string for the registers alike.
    ResultKey = ds->value(QStringLiteral("W_TRANSPORT_METHODS_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("NAME")).toString();
}

zq::ui::TFormClass TfmVeebiPoeTranspordiViisid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmVeebiPoeTranspordiViis(Registrid(), owner, GetDataSet());
    };
}

TfmVeebiPoeTehinguLiigid::TfmVeebiPoeTehinguLiigid(zq::ui::TWindowServices& services, QWidget* owner,
                                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmVeebiPoeRegisterList(services, owner, trans, browse, mode) {
    bindDataSet(Registrid().quVeebiPoeTehinguLiigid(), QStringLiteral("fmVeebiPoeTehinguLiigid"),
                _("Veebipoe tehinguliigid"));
}

void TfmVeebiPoeTehinguLiigid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("ORDER_TYPE")).toString().trimmed();
    // Cleared explicitly so that a name from an earlier choice cannot accompany the new code.
    ResultName.clear();
}

zq::ui::TFormClass TfmVeebiPoeTehinguLiigid::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        return new TfmVeebiPoeTehinguLiik(Registrid(), owner, GetDataSet());
    };
}

// The layout is installed on Panel1 and rows are appended as the helpers are called, so the order
// of calls in a subclass constructor is the order of fields on screen. registrid is kept as a
// reference and must outlive the window.
TfmVeebiPoeRegisterEdit::TfmVeebiPoeRegisterEdit(TdmVeebiPoeRegistrid& registrid, QWidget* owner,
                                                 zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_registrid(registrid)
    , m_form(new QFormLayout(Panel1)) {}

// Returns the edit so that the caller can adjust it further, for example make it read-only or add
// a tooltip. Panel1 is the parent and deletes it.
QLineEdit* TfmVeebiPoeRegisterEdit::edit(const char* name, const QString& label, const char* field) {
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString::fromLatin1(name));
    m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    m_form->addRow(label, e);
    return e;
}

// The caption sits on the box itself, so the row's label is left empty and the box lines up with
// the edits above it.
QCheckBox* TfmVeebiPoeRegisterEdit::check(const char* name, const QString& caption, const char* field) {
    auto* box = new QCheckBox(caption, Panel1);
    box->setObjectName(QString::fromLatin1(name));
    m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                    QStringLiteral("0"));
    m_form->addRow(QString(), box);
    return box;
}

// The three widgets take their object names from one base: "edArtikkel" gives "edArtikkel",
// "edArtikkelBtn" and "edArtikkelNimi". The key can be typed directly, while the name beside it is
// display only and comes from nameField of the same row.
void TfmVeebiPoeRegisterEdit::picked(const char* name, const QString& label, const char* field,
                                     const char* nameField) {
    auto* row = new QHBoxLayout;
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString::fromLatin1(name));
    m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Btn"));
    button->setText(QStringLiteral("..."));
    // The lambda stores the field pointer, not a copy of the text, and uses it long after this
    // method has returned. Pass string literals, as the constructors here do; the buffer of a
    // temporary string would be gone by the time of the click.
    zq::ui::connectGuarded(button, &QToolButton::clicked, this, [this, field] { lookup(field); });
    auto* shown = new QLineEdit(Panel1);
    shown->setObjectName(QString::fromLatin1(name) + QStringLiteral("Nimi"));
    shown->setReadOnly(true);
    m_controls.bind(shown, MainDataSource, QString::fromLatin1(nameField));
    row->addWidget(e, 1);
    row->addWidget(button);
    row->addWidget(shown, 2);
    m_form->addRow(label, row);
}

void TfmVeebiPoeRegisterEdit::lookup(const char* field) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    // Text typed but not yet written goes into the row first, so the lookup starts from what the
    // user sees.
    m_controls.updateRecord();
    // Only a row in browse state is switched to editing; one already being inserted or edited
    // keeps its state, and the lookup can then write to the field.
    if (ds->state() == zq::db::DataSetState::Browse)
        ds->edit();
    m_registrid.Ladu().LookupField(ds->fieldByName(QString::fromLatin1(field)), QString());
}

// The controls are flushed before the base class saves; otherwise the last text typed could be
// missing from the saved row.
void TfmVeebiPoeRegisterEdit::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

TfmVeebiPoeMakseViis::TfmVeebiPoeMakseViis(TdmVeebiPoeRegistrid& registrid, QWidget* owner,
                                           zq::db::DataSet* dataSet)
    : TfmVeebiPoeRegisterEdit(registrid, owner, dataSet) {
    setObjectName(QStringLiteral("fmVeebiPoeMakseViis"));
    setWindowTitle(_("Veebipoe makseviis"));
    edit("edKood", _("Kood"), "PAYMENT_METHODS_ID");
    edit("edNimi", _("Nimi"), "NAME");
    check("cbAktiivne", _("Aktiivne"), "ON_AKTIIVNE");
    picked("edPangakonto", _("Pangakonto"), "PKONTO_ID", "PANGA_NIMI");
    picked("edMakseT", _("Maksetingimuse liik"), "MAKSE_T_ID", "MAKSE_T_NIMI");
    edit("edMall", _("Makseselgituse mall:"), "PAYMENT_DESCR_TEMPLATE")
        ->setToolTip(_("Toetab tag-i <#DOK_NR#>"));
}

TfmVeebiPoeTranspordiViis::TfmVeebiPoeTranspordiViis(TdmVeebiPoeRegistrid& registrid, QWidget* owner,
                                                     zq::db::DataSet* dataSet)
    : TfmVeebiPoeRegisterEdit(registrid, owner, dataSet) {
    setObjectName(QStringLiteral("fmVeebiPoeTranspordiViis"));
    setWindowTitle(_("Transpordiviis"));
    QLineEdit* id = edit("edID", _("ID"), "W_TRANSPORT_METHODS_ID");
    // The identifier comes from the generator when the row is saved.
    id->setReadOnly(true);
    // The palette is changed on a copy and takes effect only through setPalette. The button colour
    // as background shows that the field cannot be typed into.
    QPalette pal = id->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    id->setPalette(pal);
    edit("edNimi", _("Nimi"), "NAME");
    check("cbAktiivne", _("Aktiivne"), "ON_AKTIIVNE");
    picked("edArtikkel", _("Transpordikulu artikkel:"), "ART_ID", "ART_NIMI");
    picked("edTarneT", _("Tarnetingimus:"), "TARNE_T_ID", "TARNE_T_NIMI");
}

TfmVeebiPoeTehinguLiik::TfmVeebiPoeTehinguLiik(TdmVeebiPoeRegistrid& registrid, QWidget* owner,
                                               zq::db::DataSet* dataSet)
    : TfmVeebiPoeRegisterEdit(registrid, owner, dataSet) {
    setObjectName(QStringLiteral("fmVeebiPoeTehinguLiik"));
    setWindowTitle(_("Veebipoe tehinguliik"));
    edit("edKood", _("Kood"), "ORDER_TYPE");
    check("cbVaikimisi", _("Kasuta vaikimisi"), "KASUTA_VAIKIMISI");
    picked("edTehLiik", _("Kauba väljastuse tehinguliik"), "TEH_LIIK_KOOD", "TEH_LIIK_NIMI");
    picked("edEttemTehLiik", _("Ettemaksuteate tehinguliik"), "ETTEM_TEH_LIIK_KOOD", "ETTEM_TEH_LIIK_NIMI");
    picked("edTehLiikKM", _("Kauba väljastuse tehinguliik KMga"), "TEH_LIIK_KOOD_KM", "TEH_LIIK_NIMI_KM");
    picked("edEttemTehLiikKM", _("Ettemaksuteate tehinguliik KMga"), "ETTEM_TEH_LIIK_KOOD_KM",
           "ETTEM_TEH_LIIK_NIMI_KM");
    // Kept as a member, unlike the other boxes, because its state drives the prefix edit.
    m_tellNrDokNr = check("cbTellNrDokNr", _("Tell.nr -> kauba väljast.dok.teg.nr"), "TELL_NR_TO_DOK_NR");
    check("cbTellNrEttemDokNr", _("Tell.nr -> ettem.teate dok.teg.nr"), "TELL_NR_TO_ETTEM_DOK_NR");
    check("cbAutom", _("Koosta kauba väljastus automaatselt"), "TEE_L_DOK_AUTOM")
        ->setToolTip(_("Täidetuks märgitud veebitellimusele koostada kauba väljastus automaatselt"));
    check("cbSourcePrefix", _("ORDER_SOURCE -> tellimuse nr prefiks"), "ORDER_SOURCE_TO_DOK_NR_PREFIX");
    m_prefiks = edit("edPrefiks", _("prefiks"), "DOK_NR_PREFIKS");
    m_prefiks->setToolTip(_("Kauba väljast.dok.teg.nr prefiks"));
    // The layout created this label from the text given to addRow, so it has to be fetched back to
    // be greyed together with the edit.
    m_prefiksLabel = qobject_cast<QLabel*>(m_form->labelForField(m_prefiks));
    if (m_prefiksLabel)
        m_prefiksLabel->setObjectName(QStringLiteral("lblPrefiks"));
    // Starts disabled, which is what remains when there is no row to read the flag from.
    updatePrefiks(false);
    // Follows the user's click at once, before the flag is saved.
    connect(m_tellNrDokNr, &QCheckBox::toggled, this, [this](bool on) { updatePrefiks(on); });
    // A row moved to or read again sets the edit from its stored flag.
    connect(MainDataSource, &zq::db::DataSource::dataChanged, this, [this] {
        zq::db::DataSet* ds = MainDataSource->dataSet();
        updatePrefiks(ds && ds->isActive() && ds->value(QStringLiteral("TELL_NR_TO_DOK_NR")).toInt() > 0);
    });
    // The row may have been loaded before the connections above were made, so its flag is read
    // once here: 1 enables the prefix, 0 leaves it disabled.
    if (zq::db::DataSet* ds = MainDataSource->dataSet(); ds && ds->isActive() && !ds->isEmpty())
        updatePrefiks(ds->value(QStringLiteral("TELL_NR_TO_DOK_NR")).toInt() > 0);
}

// Only the enabled state changes; a prefix already entered stays in the field and in the row when
// the box is unticked.
void TfmVeebiPoeTehinguLiik::updatePrefiks(bool on) {
    m_prefiks->setEnabled(on);
    if (m_prefiksLabel)
        m_prefiksLabel->setEnabled(on);
}

namespace {

// List needs the common constructor of the register lists. The window lives on the stack for the
// length of the modal exec, and its result is ignored because nothing is being picked.
// AfterConstruction is a separate step, run when the object is complete and its virtual overrides
// are in effect.
template <class List>
void showRegister(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode) {
    List list(services, nullptr, trans, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace

void showVeebiPoeMakseViisid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode) {
    showRegister<TfmVeebiPoeMakseViisid>(services, trans, mode);
}

void showVeebiPoeTranspordiViisid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode) {
    showRegister<TfmVeebiPoeTranspordiViisid>(services, trans, mode);
}

void showVeebiPoeTehinguLiigid(zq::ui::TWindowServices& services, zq::db::Transaction* trans, int mode) {
    showRegister<TfmVeebiPoeTehinguLiigid>(services, trans, mode);
}

// The broker keeps the lambda, which holds a plain pointer to services, so services must stay
// alive as long as the picker can be called. The company and the transaction are looked up at each
// call, not at installation.
void installTranspordiViisPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                                 std::function<int()> listMode) {
    // Held through a shared pointer, so copies of the picker share one function object.
    auto mode = std::make_shared<std::function<int()>>(std::move(listMode));
    auto* s = &services;
    broker.setPicker(QStringLiteral("ChooseTranspordiViis"),
                     [s, mode](zq::ui::LookupRequest& r, const QString&) {
                         // Without an open company the lookup ends with an empty key, the same
                         // answer as a cancelled choice, before the list constructor could raise
                         // its error.
                         if (!s->dmLaduMainData)
                             return QString();
                         // The lookup's own transaction comes first, then the base-data one; if
                         // both are missing, null is passed on and transOf makes the final
                         // fallback.
                         zq::db::Transaction* tr = r.transaction;
                         if (!tr && s->dmMainData)
                             tr = &s->dmMainData->trBaasAndmed();
                         // Browse is false here, unlike in showRegister. The mode is asked anew at
                         // each opening, and 1 is used when no mode function was given.
                         TfmVeebiPoeTranspordiViisid list(*s, nullptr, tr, false, *mode ? (*mode)() : 1);
                         list.AfterConstruction();
                         // Must follow AfterConstruction; it runs the query before the window is
                         // shown.
                         list.RunQuery(false);
                         if (list.exec() != QDialog::Accepted)
                             return QString();
                         // Reached only after an accepted choice, so a cancelled one leaves the
                         // request's name untouched.
                         r.name = list.ResultName;
                         return list.ResultKey;
                     });
}

} // namespace zq::webshop
