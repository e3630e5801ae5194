/*
 * Lists a company's cash-flow classifiers and adds new ones by copying them from a central list.
 * Both lists share the search edits, the select and the result fields, and differ in dataset,
 * collation and whether the chart kind limits the rows. To add, the company list runs the central
 * one as a modal picker, posts its ResultKey and ResultName as a new row, then searches for that
 * number. The small form edits one row through bound controls and writes them back before it
 * closes.
 */
#include "registers/fmrvklass.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmRVKlassListBaas::TfmRVKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                       QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setWindowTitle(_("Rahavoogude klassifikaatorid"));
    edID = addSearchEdit(*this, QStringLiteral("edID"), _("Nr:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
}

void TfmRVKlassListBaas::BuildSelectSQL(QStringList& lines) {
    // The chart kind is read once and kept for later searches of this window; a value set before
    // the first search is left alone.
    if (KPlaanId.isEmpty())
        KPlaanId = m_dm.KPLAAN_ID();
    // With WholeTable set the select gets nullopt, meaning no chart kind at all, which is not the
    // same as an empty one. collate() is virtual, so each list supplies the collation of the
    // database it reads.
    lines << boundSearchLines(*this,
                              rvKlassSelect(WholeTable ? std::nullopt : std::optional<QString>(KPlaanId),
                                            edID->text(), edNimi->text(), collate()));
}

// Trimming drops blank padding, so a number made of blanks becomes empty and AddRecord takes it as
// nothing chosen.
void TfmRVKlassListBaas::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->value(QStringLiteral("RVK_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("NIMI")).toString().trimmed();
}

void TfmRVKlassListBaas::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// --- the company's classifiers ------------------------------------------------

TfmRVKlassListFirma::TfmRVKlassListFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                         QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmRVKlassListBaas(services, dm, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmRVKlassListFirma"));
    setWindowTitle(_("Rahavoo klassifikaatorid"));
    // The company list shows its whole table; the chart kind limits just the central list.
    WholeTable = true;
    DataSource1->setDataSet(&dm.quFRVKlass());
    // The button is shown to administrators alone; CanExport repeats the test for an export asked
    // for in another way.
    btEkspordi->setVisible(isAdministratorUser(dm));
    btEkspordi->setEnabled(isAdministratorUser(dm));
}

QString TfmRVKlassListFirma::collate() const {
    return m_dm.GetDbCollate(m_dm.GetFirmaBaas());
}

bool TfmRVKlassListFirma::CanExport() {
    return isAdministratorUser(m_dm) && TfmRVKlassListBaas::CanExport();
}

zq::ui::TFormClass TfmRVKlassListFirma::GetEditFormClass() {
    // The factory captures the list, so it must not be used after the list is gone. The dataset is
    // fetched when the form is made, not when the factory is.
    return [this](QWidget* owner) -> QDialog* { return new TfmRVKlass(owner, GetDataSet()); };
}

// Adds a row by picking from the central list instead of opening the edit form. The picker stays
// alive to the end of the method, because its result is read again after the post.
void TfmRVKlassListFirma::AddRecord() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    TfmRVKlassListYld central(Services(), m_dm, this);
    central.AfterConstruction();
    central.SetMode(kModeReadOnly);
    // The picker starts with the search already typed here, so a number not found in the company
    // list can be looked up at once.
    central.setSearchId(edID->text());
    central.setSearchName(edNimi->text());
    central.RunQuery(false);
    // A cancelled picker, or one accepted without a key, leaves the company list untouched.
    if (central.exec() != QDialog::Accepted || central.ResultKey.isEmpty())
        return;
    // append needs an open dataset, so a list that has not been searched yet is queried first.
    if (!ds->isActive())
        RunQuery(true);
    ds->append();
    ds->setValue(QStringLiteral("RVK_ID"), central.ResultKey);
    ds->setValue(QStringLiteral("NIMI"), central.ResultName);
    try {
        PostCurrent();
    } catch (...) {
        // Without the cancel the dataset would be left with the unposted row. The rethrow passes
        // the same exception on, and the search below is skipped.
        CancelCurrent(); // the server's refusal is shown; the row is not kept
        throw;
    }
    // Searches for the new row: after copying number 120 the number edit holds 120 and the name
    // edit is empty. A name left from the earlier search could hide the row just added.
    setSearchId(central.ResultKey);
    setSearchName(QString());
    RunQuery(false);
}

// --- the central classifiers ----------------------------------------------------

TfmRVKlassListYld::TfmRVKlassListYld(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                     QWidget* owner)
    : TfmRVKlassListBaas(services, dm, owner, nullptr, false, kModeReadOnly)
    , m_quYldRVKlass(std::make_unique<zq::db::QueryDataSet>()) {
    setObjectName(QStringLiteral("fmRVKlassListYld"));
    setWindowTitle(_("Vali lisamiseks rahavoo klassifikaator"));
    WholeTable = false;
    btEkspordi->hide();
    btPrint->hide();
    m_quYldRVKlass->setSql(QStringLiteral("select RVK_ID, NIMI from RV_KLASS"));
    // The query and the list are put on the same transaction. The base constructor was given none,
    // so it is set here, once the query exists.
    m_quYldRVKlass->setTransaction(&dm.trDefault());
    DataSource1->setDataSet(m_quYldRVKlass.get());
    SetTransaction(&dm.trDefault());
}

TfmRVKlassListYld::~TfmRVKlassListYld() {
    // Members of this class are destroyed before the base part, so DataSource1 would otherwise
    // still point at a deleted query.
    DataSource1->setDataSet(nullptr);
}

QString TfmRVKlassListYld::collate() const {
    return m_dm.GetDbCollate(m_dm.GetKeskbaas());
}

// --- the classifier form ----------------------------------------------------------

TfmRVKlass::TfmRVKlass(QWidget* owner, zq::db::DataSet* dataSet)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmRVKlass"));
    setWindowTitle(_("Rahavoo klassifikaator"));
    // The data source is a child of the form and goes with it; the dataset belongs to the list.
    m_source = new zq::db::DataSource(dataSet, this);
    auto* form = new QFormLayout(this);
    edRvkId = new QLineEdit(this);
    edRvkId->setObjectName(QStringLiteral("edRvkId"));
    // The number is the key of the row, so it is displayed through the binding but cannot be typed
    // over.
    edRvkId->setEnabled(false);
    edNimi = new QLineEdit(this);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    form->addRow(_("Nr:"), edRvkId);
    form->addRow(_("Nimi:"), edNimi);
    m_controls.bind(edRvkId, m_source, QStringLiteral("RVK_ID"));
    m_controls.bind(edNimi, m_source, QStringLiteral("NIMI"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // accept is virtual, so this connection reaches the override below and not QDialog's own
    // version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Writes the edits to the record first and closes only if that succeeded; otherwise the form stays
// open with what was typed.
void TfmRVKlass::accept() {
    if (zq::ui::runGuarded([this] { m_controls.updateRecord(); }))
        QDialog::accept();
}

// Unlike the picker in AddRecord, the list is opened without a RunQuery call here. The mode comes
// from the user's rights.
void showRVKlassFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    auto list = std::make_unique<TfmRVKlassListFirma>(services, dm, nullptr, &dm.trBaasAndmed(), true,
                                                      readOnlyRightMode(dm));
    list->AfterConstruction();
    list->exec();
}

// Sets the text without searching; the caller runs the query once both edits are filled.
void TfmRVKlassListBaas::setSearchId(const QString& text) {
    edID->setText(text);
}

void TfmRVKlassListBaas::setSearchName(const QString& text) {
    edNimi->setText(text);
}

} // namespace zq::registers
