/*
 * Searches the projects, adds one by name and edits one in a form with a comment and attachments.
 * List and form both work on the main data module's project dataset, so the form shows the row the
 * list stands on. Adding goes another way: it runs the module's insert statement directly, then
 * sets the search to the new name and queries again. The insert belongs to the module and is only
 * borrowed, so its transaction has to be put back on every way out.
 */
#include "registers/fmprojektidlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/list_transaction.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/contract_search.h"
#include "registers/fmallkontonimi.h"
#include "registers/manused_page.h"
#include "registers/register_context.h"
#include "registers/register_list.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

TfmProjektidList::TfmProjektidList(TWindowServices& services, QWidget* owner)
    : TfmProjektidList(services, owner, nullptr, false, 0) {}

TfmProjektidList::TfmProjektidList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                   bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmProjektidList"));
    setWindowTitle(_("Projektid"));
    edID = addSearchEdit(*this, "edID", _("ID:"), 50);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 160);
    DataSource1->setDataSet(&m_dm.quProjekt());
}

void TfmProjektidList::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_dm.quProjekt();
    // The optional tells an id that was not given from a number, so no special value such as 0 is
    // needed for "no id".
    const std::optional<int> id = typedWholeNumber(edID->text(), _("ID:"));
    statementLines << boundSearchLines(*this, projektidSelect(id, edNimi->text(), m_dm.GetDbCollate(q)));
}

void TfmProjektidList::AfterQueryOpen() {
    zq::db::showGridColumns(
        m_dm.quProjekt(),
        {{"PROJEKT_ID", "Projekt nr"}, {"NIMI", "Nimi"}, {"ALGUS", "Alates"}, {"LOPP", "Kuni"}});
}

// The values come straight from the module's dataset, which is held by reference, so unlike a
// GetDataSet result it needs no null test.
void TfmProjektidList::SetResult() {
    ResultKey = m_dm.quProjekt().value(QStringLiteral("PROJEKT_ID")).toString();
    ResultName = m_dm.quProjekt().value(QStringLiteral("NIMI")).toString();
}

void TfmProjektidList::RegisterSaveControls() {
    // The base class registers its own controls first; the two search edits are added to them.
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

TFormClass TfmProjektidList::GetEditFormClass() {
    // Pointers to the services and the module are captured, not the list, so the function does not
    // depend on the list's lifetime. Both objects must outlive it.
    TWindowServices* services = &Services();
    zq::ledger::TdmZQMainData* dm = &m_dm;
    return
        [services, dm](QWidget* owner) -> QDialog* { return new TfmProjektiAndmed(*services, *dm, owner); };
}

// The module's insert runs in the list's transaction for this add and is
// given its own back afterwards.
void TfmProjektidList::AddRecord() {
    // The dialog starts with the text of the name search, so a name searched for in vain need not
    // be typed again. Cancelling leaves the database and the search untouched.
    TfmAllkontoNimi dialog(this);
    dialog.setWindowTitle(_("Projekti nimi"));
    dialog.EmptyNameMessage = _("Projektil peab olema nimi!");
    dialog.setNimi(edNimi->text());
    if (dialog.exec() != QDialog::Accepted)
        return;
    zq::db::Transaction* tr = GetTransaction();
    zq::db::Query& insert = m_dm.sqLisaProjekt();
    // The statement's own transaction is remembered before the switch, since afterwards it could
    // not be read back from the statement.
    zq::db::Transaction& own = insert.transaction();
    insert.setTransaction(*tr);
    try {
        // The code is passed as null: a new project is given nothing but its name here.
        insert.setParam(QStringLiteral("KOOD"), QVariant());
        insert.setParam(QStringLiteral("NIMI"), dialog.nimi());
        insert.execute();
    } catch (...) {
        // Without this a failed insert would leave the module's statement tied to this list's
        // transaction, and its next user would write there. The error still goes on to the caller.
        insert.setTransaction(own);
        throw;
    }
    insert.setTransaction(own);
    // Reached only when the insert succeeded; a failure has already left through the rethrow.
    zq::db::listtransaction::keepChanges(tr);
    // An old id in the search would hide the new row: with 5 left in the edit, the query would
    // still ask for project 5. The id is therefore emptied and the new name put in its place
    // before querying.
    edID->clear();
    edNimi->setText(dialog.nimi());
    RunQuery(false);
}

TfmProjektiAndmed::TfmProjektiAndmed(TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : TfmDataEditForm(owner, &dm.quProjekt(), false) {
    setObjectName(QStringLiteral("fmProjektiAndmed"));
    setWindowTitle(_("Projekt"));
    auto* outer = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    edProjektId = new QLineEdit(Panel1);
    // The id is shown but cannot be typed over.
    edProjektId->setEnabled(false);
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    edAlgus = new QLineEdit(Panel1);
    edLopp = new QLineEdit(Panel1);
    form->addRow(_("ID:"), edProjektId);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Alguskuup:"), edAlgus);
    form->addRow(_("Lõpukuup:"), edLopp);
    outer->addLayout(form);
    pcProjekt = new QTabWidget(Panel1);
    pcProjekt->setObjectName(QStringLiteral("pcProjekt"));
    mmKommentaar = new QPlainTextEdit(pcProjekt);
    pcProjekt->addTab(mmKommentaar, _("Kommentaar"));
    tsManused = new TManusedPage(services, dm.quProjektiManused(), pcProjekt);
    pcProjekt->addTab(tsManused, _("Manused"));
    pcProjekt->setCurrentIndex(0);
    outer->addWidget(pcProjekt, 1);
    m_controls.bind(edProjektId, MainDataSource, QStringLiteral("PROJEKT_ID"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("NIMI"));
    // The two month edits are bound as dates, unlike the plain text bindings around them.
    m_controls.bindDate(edAlgus, MainDataSource, QStringLiteral("ALGUS"));
    m_controls.bindDate(edLopp, MainDataSource, QStringLiteral("LOPP"));
    m_controls.bind(mmKommentaar, MainDataSource, QStringLiteral("KOMMENT"));
}

void TfmProjektiAndmed::SaveData() {
    // The edits are flushed into the record before the base class saves, or the text of the edit
    // still in focus could be missed.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::registers
