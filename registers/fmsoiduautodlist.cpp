/*
 * Shows the register of cars and edits one car. The list displays a dataset that belongs to the
 * main data module, and its factory passes that same dataset on to the edit form together with the
 * module, the look-up broker and the transaction. In the form, edits are bound to fields through
 * m_controls, while each button edit also carries its field's name as a property, from which the
 * shared click handlers learn what to fill. Typed text is moved into the record before a picker
 * opens and before saving.
 */
#include "registers/fmsoiduautodlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

TfmSoiduAutodList::TfmSoiduAutodList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                     QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmSoiduAutodList"));
    setWindowTitle(_("Sõiduautod"));
    Panel1->hide(); // the register is small: every car is shown
    // The dataset is the module's own and the window only points at it, so its current row is
    // shared with other users of quSoiduAutod().
    DataSource1->setDataSet(&dm.quSoiduAutod());
}

void TfmSoiduAutodList::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

void TfmSoiduAutodList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a current row ResultKey and ResultName keep the values they had.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("SOIDUAUTOD_ID")).toString();
    ResultName = ds->value(QStringLiteral("REGISTRIMARK")).toString().trimmed();
}

zq::ui::TFormClass TfmSoiduAutodList::GetEditFormClass() {
    // The lambda keeps this, so it may be called only while the list exists. The cast gives null
    // when the broker is absent or of another type, which the form accepts.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmSoiduAutodEdit(owner, GetDataSet(), m_dm,
                                     dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija),
                                     GetTransaction());
    };
}

// --- the car form --------------------------------------------------------------

TfmSoiduAutodEdit::TfmSoiduAutodEdit(QWidget* owner, zq::db::DataSet* dataSet, zq::ledger::TdmZQMainData& dm,
                                     zq::lookup::TdmOtsija* broker, zq::db::Transaction* trans)
    : TfmDataEditForm(owner, dataSet, false)
    , m_dm(dm)
    , m_broker(broker)
    , m_trans(trans) {
    setObjectName(QStringLiteral("fmSoiduAutodEdit"));
    setWindowTitle(_("Sõiduauto"));
    auto* form = new QFormLayout(Panel1);

    dbedREGISTRIMARK = new QLineEdit(Panel1);
    dbedREGISTRIMARK->setObjectName(QStringLiteral("dbedREGISTRIMARK"));
    m_controls.bind(dbedREGISTRIMARK, MainDataSource, QStringLiteral("REGISTRIMARK"));
    form->addRow(_("Registrimärk"), dbedREGISTRIMARK);

    dbedSEOTUD_ALATES = buttonEdit("dbedSEOTUD_ALATES", QStringLiteral("ALATES_KUUP"));
    form->addRow(_("Alates.kuup"), dbedSEOTUD_ALATES);
    dbedSEOTUD_KUNI = buttonEdit("dbedSEOTUD_KUNI", QStringLiteral("KUNI_KUUP"));
    form->addRow(_("Kuni.kuup"), dbedSEOTUD_KUNI);
    // Each lambda copies its own pointer, so one handler serves both buttons and still knows which
    // edit was clicked.
    for (zq::db::TEditBtn* date : {dbedSEOTUD_ALATES, dbedSEOTUD_KUNI})
        zq::ui::connectGuarded(date, &zq::db::TEditBtn::btnClick, this,
                               [this, date] { dbedSEOTUD_ALATESBtnClick(date); });

    dbedMARK_MUDEL = new QLineEdit(Panel1);
    dbedMARK_MUDEL->setObjectName(QStringLiteral("dbedMARK_MUDEL"));
    m_controls.bind(dbedMARK_MUDEL, MainDataSource, QStringLiteral("MARK_MUDEL"));
    form->addRow(_("Mark ja mudel"), dbedMARK_MUDEL);

    rgKasutusotstarve = new QWidget(Panel1);
    rgKasutusotstarve->setObjectName(QStringLiteral("rgKasutusotstarve"));
    auto* radios = new QVBoxLayout(rgKasutusotstarve);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addWidget(new QRadioButton(_("100% ettevõtluseks"), rgKasutusotstarve));
    radios->addWidget(new QRadioButton(_("ettevõtlus/mitteettevõtlus"), rgKasutusotstarve));
    // The values follow the order in which the radio buttons were added: the first stores "1", the
    // second "2". Adding or moving a button means changing this list as well.
    m_controls.bindRadioGroup(rgKasutusotstarve, MainDataSource, QStringLiteral("KASUTUSOTSTARVE"),
                              {QStringLiteral("1"), QStringLiteral("2")});
    form->addRow(_("Kasutusotstarve"), rgKasutusotstarve);

    dbedKasutaja = buttonEdit("dbedKasutaja", QStringLiteral("ALLKONTO_NR"));
    lbKasutajaNimi = new QLabel(Panel1);
    lbKasutajaNimi->setObjectName(QStringLiteral("lbKasutajaNimi"));
    // Shows ALLKONTO_NIMI, which pickUser sets together with the number so that the two stay in
    // step.
    m_controls.bind(lbKasutajaNimi, MainDataSource, QStringLiteral("ALLKONTO_NIMI"));
    auto* user = new QHBoxLayout;
    user->addWidget(dbedKasutaja);
    user->addWidget(lbKasutajaNimi, 1);
    form->addRow(_("Kasutaja"), user);
    dbedObkl = buttonEdit("dbedObkl", QStringLiteral("OBJKL_KOOD"));
    form->addRow(_("Obkl"), dbedObkl);
    for (zq::db::TEditBtn* lookup : {dbedKasutaja, dbedObkl})
        zq::ui::connectGuarded(lookup, &zq::db::TEditBtn::btnClick, this,
                               [this, lookup] { DBEditBtn1BtnClick(lookup); });

    dbedSelgitus = new QLineEdit(Panel1);
    dbedSelgitus->setObjectName(QStringLiteral("dbedSelgitus"));
    m_controls.bind(dbedSelgitus, MainDataSource, QStringLiteral("SELGITUS"));
    form->addRow(_("Märkus"), dbedSelgitus);
}

zq::db::TEditBtn* TfmSoiduAutodEdit::buttonEdit(const char* name, const QString& field) {
    auto* edit = new zq::db::TEditBtn(Panel1);
    edit->setObjectName(QString::fromLatin1(name));
    // Both click handlers read this property back to find the field; an edit made without it would
    // ask the dataset for a field with no name.
    edit->setProperty("fieldName", field);
    // The suffix of the field name decides the binding: ALATES_KUUP is bound as a date,
    // ALLKONTO_NR as plain text. A new date field with another ending would be treated as text.
    if (field.endsWith(QLatin1String("_KUUP")))
        m_controls.bindDate(edit, MainDataSource, field);
    else
        m_controls.bind(edit, MainDataSource, field);
    return edit;
}

void TfmSoiduAutodEdit::SaveData() {
    m_controls.updateRecord(); // an edit still being typed in counts
    TfmDataEditForm::SaveData();
}

void TfmSoiduAutodEdit::dbedSEOTUD_ALATESBtnClick(zq::db::TEditBtn* edit) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!ds)
        return;
    // Whatever is still being typed goes into the record first, so the calendar starts from the
    // current value and no other edit is lost.
    m_controls.updateRecord();
    m_dm.SelectDateForField(ds->fieldByName(edit->property("fieldName").toString()));
}

void TfmSoiduAutodEdit::DBEditBtn1BtnClick(zq::db::TEditBtn* edit) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!m_broker || !ds)
        return;
    m_controls.updateRecord();
    // pickUser writes its fields directly, so the record has to be in an editing state before
    // either way of choosing begins.
    if (!ds->isEditing())
        ds->edit();
    const QString field = edit->property("fieldName").toString();
    // Only the user field has its own picker. When that reports false, because no account was
    // found for the group, control falls through to the general look-up below.
    if (field == QStringLiteral("ALLKONTO_NR") && pickUser(*ds))
        return;
    m_broker->LookupForField(&ds->fieldByName(field), QString(), true, m_trans);
}

// The user is one of the sub-accounts of the car's group (the car users'
// group 7 for a new car): the list of the group's first account opens.
// False when the group has no account.
bool TfmSoiduAutodEdit::pickUser(zq::db::DataSet& ds) {
    const int group =
        ds.fieldByName(QStringLiteral("AKG_ID")).isNull() ? 7 : ds.value(QStringLiteral("AKG_ID")).toInt();
    bool numeric = false;
    // The account arrives as text, and the flag tells a real number from none: "1234" gives 1234
    // and true, an empty text gives 0 and false.
    const int konto = m_dm.GetAkgEsimeneKonto(group).toInt(&numeric);
    if (!numeric)
        return false;
    zq::ui::LookupRequest request;
    request.kind = 2;
    request.contextId = konto;
    request.forceList = true;
    request.transaction = m_trans;
    const QString chosen = m_broker->LookupByKind(request);
    // Closing the list without a choice still counts as handled. Returning false here would open
    // the general look-up straight after the user had cancelled.
    if (chosen.isEmpty())
        return true;
    ds.setValue(QStringLiteral("ALLKONTO_NR"), chosen.toInt());
    // The name is read from the request only after the call, as the broker puts the chosen row's
    // name there.
    ds.setValue(QStringLiteral("ALLKONTO_NIMI"), request.name);
    return true;
}

void showSoiduAutod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmSoiduAutodList list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    // Called once the object is complete, since virtual calls made inside a base constructor would
    // not reach this class's overrides.
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
