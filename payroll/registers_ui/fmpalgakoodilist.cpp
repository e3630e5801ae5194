/*
 * Supplies a two-field search list and a bound edit form on which the payroll registers build
 * their windows. A derived list passes its dataset and the names of its code and name fields; the
 * same two search edits then feed the query parameters, the positioning on an exact code and the
 * saved search. The form's helpers each add a row to one layout and bind it to the data source in
 * the same step. SaveData moves the controls' contents into the row before the inherited save
 * runs.
 */
#include "payroll/registers_ui/fmpalgakoodilist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "payroll/calc/registriotsing.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::payroll {

// The dataset is held by reference and must outlive the list. The two field names are used later
// to place the cursor and to read the result, so they must match columns of the query a derived
// class builds.
TfmPalgaKoodiList::TfmPalgaKoodiList(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::db::Transaction* trans, bool browse, int mode,
                                     zq::db::QueryDataSet& ds, const QString& koodiVali,
                                     const QString& nimeVali, QSize suurus)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ds(ds)
    , m_koodiVali(koodiVali)
    , m_nimeVali(nimeVali) {
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_ds);
    resize(suurus);
}

TfmPalgaKoodiList::~TfmPalgaKoodiList() {
    DataSource1->setDataSet(nullptr);
}

QString TfmPalgaKoodiList::otsinguCollate() const {
    zq::maindata::TdmMainData* dm = Services().dmMainData;
    // Without a transaction the database is not asked, and the search gets an empty collation
    // text.
    return dm && m_ds.transaction() ? dm->GetDbCollate(m_ds) : QString();
}

void TfmPalgaKoodiList::BindSearchParams(zq::db::QueryDataSet& query) {
    bindRegistriOtsing(query, edKood->text(), edNimi->text());
}

void TfmPalgaKoodiList::veeruNimed(std::initializer_list<std::pair<const char*, QString>> nimed) {
    // Labels for columns missing from the result are skipped, so a derived class may name fields
    // that are not in every query.
    for (const auto& [field, label] : nimed)
        if (zq::db::Field* f = m_ds.findField(QString::fromLatin1(field)))
            f->setDisplayLabel(label);
}

void TfmPalgaKoodiList::koodiReale() {
    zq::registers::positionOnExactCode(m_ds, m_koodiVali, edKood->text());
}

// Runs one or two searches. If typed text such as "Lisa" begins no code, edKood is emptied, "Lisa"
// moves to edNimi and the query runs again.
void TfmPalgaKoodiList::otsiKoodiVoiNime(const QString& typed) {
    edKood->setText(typed);
    RunQuery(false);
    zq::db::DataSet* ds = GetDataSet();
    // A dataset that did not open counts as no rows and also leads to the search by name.
    if (!ds || !ds->isActive() || ds->isEmpty()) {
        // Both edits are bound to the query, so a code left here would still restrict the second
        // search.
        edKood->clear();
        edNimi->setText(typed);
        RunQuery(false);
        edNimi->setFocus();
    } else {
        edKood->setFocus();
    }
}

void TfmPalgaKoodiList::SetResult() {
    // With no current row, ResultKey and ResultName keep the values they had.
    if (!m_ds.isActive() || m_ds.isEmpty())
        return;
    // Trimming takes off the blanks that pad fixed-length columns, so "AB  " is returned as "AB".
    ResultKey = m_ds.value(m_koodiVali).toString().trimmed();
    ResultName = m_ds.value(m_nimeVali).toString().trimmed();
}

void TfmPalgaKoodiList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

TfmPalgaRegistriVorm::TfmPalgaRegistriVorm(zq::db::DataSet& ds, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false)
    , m_form(new QFormLayout(Panel1)) {}

QLineEdit* TfmPalgaRegistriVorm::uusVali(const char* name, const QString& label) {
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString::fromLatin1(name));
    m_form->addRow(label, e);
    return e;
}

QLineEdit* TfmPalgaRegistriVorm::lisaVali(const char* name, const QString& label, const char* field) {
    QLineEdit* e = uusVali(name, label);
    m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    return e;
}

QLineEdit* TfmPalgaRegistriVorm::lisaKuupaev(const char* name, const QString& label, const char* field) {
    QLineEdit* e = uusVali(name, label);
    m_controls.bindDate(e, MainDataSource, QString::fromLatin1(field));
    return e;
}

// The click handler works in a fixed order: row into edit, typed values into the row, pick, then
// reload. The pick function moves into the handler and lives as long as the connection.
zq::db::TEditBtn* TfmPalgaRegistriVorm::lisaNupuga(const char* name, const QString& label, const char* field,
                                                   bool date, std::function<bool(zq::db::Field&)> pick) {
    auto* e = new zq::db::TEditBtn(Panel1);
    e->setObjectName(QString::fromLatin1(name));
    m_form->addRow(label, e);
    if (date)
        m_controls.bindDate(e, MainDataSource, QString::fromLatin1(field));
    else
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    // The name is kept instead of the field, which is looked up in the dataset anew at each click.
    const QString fieldName = QString::fromLatin1(field);
    zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this, [this, fieldName, pick = std::move(pick)] {
        zq::db::DataSet* ds = MainDataSource->dataSet();
        if (!ds || !pick)
            return;
        if (ds->state() == zq::db::DataSetState::Browse)
            ds->edit();
        // The reload below overwrites all bound controls from the row, so text not yet written
        // there would be lost.
        m_controls.updateRecord();
        // After a pick that returns false the controls are left as they are.
        if (pick(ds->fieldByName(fieldName)))
            m_controls.reset();
    });
    return e;
}

QCheckBox* TfmPalgaRegistriVorm::lisaKast(const char* name, const QString& label, const char* field) {
    auto* b = new QCheckBox(label, Panel1);
    b->setObjectName(QString::fromLatin1(name));
    // The box carries its own caption, so the form row's label stays empty.
    m_form->addRow(QString(), b);
    m_controls.bind(b, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"), QStringLiteral("0"));
    return b;
}

void TfmPalgaRegistriVorm::SaveData() {
    // Must come first: the inherited save works on the row, which does not yet hold what was last
    // typed.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
