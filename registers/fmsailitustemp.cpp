/*
 * Lists storage temperature ranges by description and edits the description and limits of one
 * range. The list owns its query dataset and lends it to the edit form, so the form works on the
 * grid's current row. The form's controls are bound to fields by name and reach the record when
 * SaveData runs.
 */
#include "registers/fmsailitustemp.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmSailitusTempList::TfmSailitusTempList(zq::ui::TWindowServices& services, QWidget* owner,
                                         zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmSailitusTempList"));
    setWindowTitle(_("Säilitustemperatuur"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Kirjeldus:"));
    // The list owns this dataset, while DataSource1 only points at it.
    m_quSailitusTemp = makeSailitusTempDataSet(nullptr);
    DataSource1->setObjectName(QStringLiteral("MainDataSource"));
    DataSource1->setDataSet(m_quSailitusTemp.get());
    resize(520, 360);
}

TfmSailitusTempList::~TfmSailitusTempList() {
    // Detaches the grid first: the dataset is a member here and is destroyed before the base class
    // part that holds DataSource1.
    DataSource1->setDataSet(nullptr);
}

void TfmSailitusTempList::BuildSelectSQL(QStringList& lines) {
    // The collation is looked up only with both a main data module and a transaction on the
    // dataset; otherwise an empty one is passed on.
    const QString collate = Services().dmMainData && m_quSailitusTemp->transaction()
                                ? Services().dmMainData->GetDbCollate(*m_quSailitusTemp)
                                : QString();
    lines << boundSearchLines(*this, sailitusTempSelect(edNimi->text(), collate));
}

void TfmSailitusTempList::SetResult() {
    zq::db::DataSet& ds = *m_quSailitusTemp;
    // With no current row the previous result stays as it was.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("SAILITUS_TEMP_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("SAILITUS_TEMP_NIMI")).toString().trimmed();
}

void TfmSailitusTempList::RegisterSaveControls() {
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmSailitusTempList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmSailitusTempEdit(owner, GetDataSet()); };
}

// Fills the edit and searches at once, unlike a plain setter, so the window must be ready to run
// its query.
void TfmSailitusTempList::searchName(const QString& text) {
    edNimi->setText(text);
    RunQuery(false);
}

TfmSailitusTempEdit::TfmSailitusTempEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmSailitusTempEdit"));
    setWindowTitle(_("Säilitustemperatuur"));
    auto* form = new QFormLayout(Panel1);
    // Each tuple gives the label, the object name and the bound field, so another field takes one
    // more line. All tuples must have the same type for the list to compile.
    for (const auto& [label, name, field] :
         {std::tuple{"Kirjeldus:", "dbedNimi", "SAILITUS_TEMP_NIMI"},
          std::tuple{"Temperatuur min:", "dbedMin", "SAILITUS_TEMP_MIN"},
          std::tuple{"Temperatuur maks:", "dbedMax", "SAILITUS_TEMP_MAX"}}) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
    }
}

void TfmSailitusTempEdit::SaveData() {
    // The controls are written to the record before the base class saves; in the reverse order it
    // would work with the old values.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showSailitusTemp(zq::ui::TWindowServices& services, int mode) {
    // Without a main data module the list gets a null transaction, and BuildSelectSQL then goes
    // without a collation.
    TfmSailitusTempList list(
        services, nullptr, services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
