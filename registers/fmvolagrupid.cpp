/*
 * Shows the debt groups in a list and edits one group in a form. The list makes the form through
 * GetEditFormClass and hands it its own dataset, so both work on the same current row. The form's
 * fields are bound through m_controls, and what is typed has to be pushed into the record with
 * updateRecord before anything else uses it. The accounts of a group are changed in a further list
 * over quVolaGrKontod, not in the form itself.
 */
#include "registers/fmvolagrupid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmVolaGrupid::TfmVolaGrupid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                             zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_services(services)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmVolaGrupid"));
    setWindowTitle(_("Kontode võlagrupid"));
    // No search conditions: the panel would only hold the search buttons.
    Panel1->hide();
    DataSource1->setDataSet(&dm.quVolaGrupid());
}

// The list base kept the dataset's own statement before the first run.
void TfmVolaGrupid::BuildSelectSQL(QStringList& lines) {
    lines << InitialSQL;
}

// On a closed or empty dataset ResultKey and ResultName keep the values they had. The name is
// trimmed, the key is taken as it is.
void TfmVolaGrupid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("VOLA_GRUPP_ID")).toString();
    ResultName = ds->value(QStringLiteral("NIMI")).toString().trimmed();
}

zq::ui::TFormClass TfmVolaGrupid::GetEditFormClass() {
    // The dataset is asked for when the form is made, not when this function runs. The lambda
    // holds the list's pointer, so it must not be called after the list is gone.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmVolaGruppEdit(m_services, m_dm, owner, GetDataSet());
    };
}

TfmVolaGruppEdit::TfmVolaGruppEdit(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmVolaGruppEdit"));
    setWindowTitle(_("Kontode võlagrupp"));
    auto* form = new QFormLayout(Panel1);
    // Each row goes through this one helper, which ties the edit to its field and to m_controls;
    // an edit added without it would be missed by updateRecord.
    const auto add = [&](QLineEdit* edit, const char* name, const QString& label, const char* field) {
        return addBoundFormRow(form, m_controls, MainDataSource, edit, name, label, field);
    };
    dbedVOLA_GR_NIMI = add(new QLineEdit(Panel1), "dbedVOLA_GR_NIMI", _("Nimetus"), "NIMI");
    // The cast relies on the helper returning the same edit it was given, here a TEditBtn.
    dbedKONTOD = static_cast<zq::db::TEditBtn*>(
        add(new zq::db::TEditBtn(Panel1), "dbedKONTOD", _("Kontod"), "KONTOD"));
    // The accounts cannot be typed here; the button opens their list instead.
    dbedKONTOD->setReadOnly(true);
    dbedVOLA_GR_ID = add(new QLineEdit(Panel1), "dbedVOLA_GR_ID", _("ID"), "VOLA_GRUPP_ID");
    dbedVOLA_GR_ID->setReadOnly(true);
    dbedVOLA_KATMISE_PRIORITEET = add(new QLineEdit(Panel1), "dbedVOLA_KATMISE_PRIORITEET",
                                      _("Võla katmise prioriteet"), "VOLA_KATMISE_PRIORITEET");
    dbedVOLA_KATMISE_EELIS_JRK = add(new QLineEdit(Panel1), "dbedVOLA_KATMISE_EELIS_JRK",
                                     _("Võla katmise eelisjärjekord"), "VOLA_KATMISE_EELIS_JRK");
    dbedVOLA_KATMISE_EELIS_JRK->setToolTip(_("Suhteline eelisjärjekord sama maksekuupäeva sees"));
    for (QLineEdit* readOnly : {static_cast<QLineEdit*>(dbedKONTOD), dbedVOLA_GR_ID})
        if (zq::db::FieldBinding* b = m_controls.binding(readOnly))
            b->setReadOnly(true);
    zq::ui::connectGuarded(dbedKONTOD, &zq::db::TEditBtn::btnClick, this,
                           &TfmVolaGruppEdit::dbedKONTODBtnClick);
}

void TfmVolaGruppEdit::dbedKONTODBtnClick() {
    // A pending edit of the group is posted by the accounts' own events
    // before their first change, so the group has its key then.
    m_controls.updateRecord();
    zq::ui::TfmLihtEditList accounts(m_services, this, &m_dm.quVolaGrKontod(), _("Kontod"),
                                     QStringLiteral("KONTO_NR"), QStringLiteral("KONTO_NIMI"), QString(),
                                     true);
    accounts.exec();
}

void TfmVolaGruppEdit::SaveData() {
    m_controls.updateRecord(); // an edit still being typed in counts
    TfmDataEditForm::SaveData();
}

// Either reason is enough for read-only: an administrator under the read-only right may not edit,
// and neither may another user with full rights.
int volaGrupidMode(const zq::ledger::TdmZQMainData& dm) {
    if (readOnlyRightMode(dm) == kModeReadOnly || !isAdministratorUser(dm))
        return kModeReadOnly;
    return kModeEditable;
}

void showVolaGrupid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    // The list works in the data module's trBaasAndmed transaction and lives on the stack, so it
    // is gone when the modal loop of exec returns.
    TfmVolaGrupid list(services, dm, nullptr, &dm.trBaasAndmed(), true, volaGrupidMode(dm));
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
