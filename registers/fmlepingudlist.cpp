/*
 * Lists the contracts, lets one be chosen, and opens the form that edits it. The list and its
 * forms share the main data module's contract dataset, so a form works on the row current in the
 * grid. Whether contract data sit in LEPING or in LEPING_ISE is settled by contractTable, and the
 * search statement, the grid columns and the edit form all follow that one answer. PartnerFilter
 * narrows the search, is checked again on choosing, and then takes over the chosen contract's
 * partner. The basic contract form at the end is also the base of the warehouse form, which adds
 * rows and a page to it.
 */
#include "registers/fmlepingudlist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/contract_search.h"
#include "registers/fmlepinguandmedladu.h"
#include "registers/manused_page.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "registers/struckrowsdelegate.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace zq::ui;
using zq::util::_;

namespace zq::registers {

// Opens the list without a given transaction, not in browse mode and with mode 0.
TfmLepingudList::TfmLepingudList(TWindowServices& services, QWidget* owner)
    : TfmLepingudList(services, owner, nullptr, false, 0) {}

TfmLepingudList::TfmLepingudList(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                                 bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmLepingudList"));
    setWindowTitle(_("Lepingud"));
    edID = addSearchEdit(*this, "edID", _("ID:"), 50);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 140);
    edPartNimi = addSearchEdit(*this, "edPartNimi", _("Partneri nimi:"), 140);
    edViiteNumber = addSearchEdit(*this, "edViiteNumber", _("Viitenumber:"), 90);
    DataSource1->setDataSet(&m_dm.quLeping());
    // The grid owns the delegate. It asks for each row while painting, so the strike-out follows
    // the data without being stored anywhere.
    DBGrid1->setItemDelegate(new TStruckRowsDelegate([this](int r) { return IsStruckRow(r); }, DBGrid1));
}

// Reads the given row without moving the dataset's current one. A select without a STATE column
// strikes nothing out, and neither does a null STATE, which converts to 0.
bool TfmLepingudList::IsStruckRow(int row) const {
    const zq::db::QueryDataSet& contracts = m_dm.quLeping();
    const zq::db::Field* f = contracts.findField(QStringLiteral("STATE"));
    return f && contracts.rowValue(row, *f).toInt() == 2;
}

ContractTable TfmLepingudList::contractTable() const {
    return m_dm.HasLepingIse() ? ContractTable::LepingIse : ContractTable::Leping;
}

// PartnerFilter is read anew for each search, so a partner taken over by SetResult narrows the
// next one. The id is an optional, which keeps "no id given" apart from an id of 0.
void TfmLepingudList::BuildSelectSQL(QStringList& statementLines) {
    zq::db::QueryDataSet& q = m_dm.quLeping();
    const std::optional<int> id = typedWholeNumber(edID->text(), _("ID:"));
    statementLines << boundSearchLines(*this, lepingudSelect(id, edNimi->text(), edPartNimi->text(),
                                                             edViiteNumber->text(), PartnerFilter,
                                                             m_dm.GetDbCollate(q), contractTable()));
}

void TfmLepingudList::AfterQueryOpen() {
    zq::db::QueryDataSet& q = m_dm.quLeping();
    const ContractTable table = contractTable();
    if (table == ContractTable::LepingIse) {
        // A changed contract is read again with the columns of the list.
        zq::db::UpdateSql update = q.updateSql();
        // Only the refresh statement is replaced in the copy; the dataset's other update
        // statements go back unchanged.
        update.refreshSql = lepingudRefresh(table);
        q.setUpdateSql(update);
        zq::db::showGridColumns(q, {{"LEPING_ID", "ID"},
                                    {"NIMI", "NIMI"},
                                    {"PART_NIMI", "PARTNER"},
                                    {"VIITE_NR", "VIITE_NR"},
                                    {"SOLMITUD", "SOLMITUD"},
                                    {"LOPETATUD", "LOPETATUD"}});
    } else {
        // The headings match the other branch though the columns differ: VIITENUMBER, ALGUS and
        // LOPP appear as VIITE_NR, SOLMITUD and LOPETATUD. A column added to one branch needs its
        // counterpart in the other.
        zq::db::showGridColumns(q, {{"LEPING_ID", "ID"},
                                    {"NIMI", "NIMI"},
                                    {"PART_NIMI", "PARTNER"},
                                    {"VIITENUMBER", "VIITE_NR"},
                                    {"ALGUS", "SOLMITUD"},
                                    {"LOPP", "LOPETATUD"}});
    }
    DBGrid1->viewport()->update();
}

// The partner check comes before any assignment, so a refused choice leaves the earlier result as
// it was. With PartnerFilter 7, a contract of partner 9 is refused, while one without a partner is
// accepted and the filter stays 7. With PartnerFilter 0, choosing a contract of partner 9 sets it
// to 9.
void TfmLepingudList::SetResult() {
    zq::db::QueryDataSet& q = m_dm.quLeping();
    const QVariant part = q.value(QStringLiteral("PART_ID"));
    if (PartnerFilter > 0 && !part.isNull() && part.toInt() != PartnerFilter)
        throw zq::util::EZQError(_("Ei ole sobiv leping"));
    ResultKey = q.value(QStringLiteral("LEPING_ID")).toString();
    ResultName = q.value(QStringLiteral("NIMI")).toString();
    if (!part.isNull())
        PartnerFilter = part.toInt();
}

void TfmLepingudList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edID, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edPartNimi, QStringLiteral("PART_NIMI"), QString());
    AddSaveControl(edViiteNumber, QStringLiteral("VIITE_NR"), QString());
}

// The user's preference is asked on each call, so a change of it applies without reopening the
// list.
QString TfmLepingudList::GetSaveSection() {
    return preferenceChecked(QStringLiteral("cbSalvestaLeping")) ? QStringLiteral("ALEPINGUD_OTSING")
                                                                 : QString();
}

// A leasing company keeps the contract's data in its versions, which this
// form does not edit; elsewhere the warehouse contract form edits them.
TFormClass TfmLepingudList::GetEditFormClass() {
    // The returned function captures the services and the module, not the list, so it does not
    // depend on this window still existing.
    TWindowServices* services = &Services();
    zq::ledger::TdmZQMainData* dm = &m_dm;
    if (contractTable() == ContractTable::LepingIse)
        return [services, dm](QWidget* owner) -> QDialog* {
            return new TfmLepinguAndmed(*services, *dm, owner);
        };
    return [services, dm](QWidget* owner) -> QDialog* {
        // The two modules are read from the services when the form opens. Either may be null, and
        // the form then leaves out what depends on it.
        return new TfmLepinguAndmedLadu(*services, *dm, services->dmLaduMainData, services->dmTingimused,
                                        owner);
    };
}

// The cast gives null for the basic form, so Replacement reaches only the warehouse form. A new
// contract starts with the name that was searched for; an existing one is never renamed, and a
// blank search leaves the name alone.
void TfmLepingudList::InitEditForm(QDialog* form) {
    if (auto* ladu = qobject_cast<TfmLepinguAndmedLadu*>(form))
        ladu->Replacement = Replacement;
    zq::db::QueryDataSet& q = m_dm.quLeping();
    if (q.state() == zq::db::DataSetState::Insert && !edNimi->text().trimmed().isEmpty())
        q.setValue(QStringLiteral("NIMI"), edNimi->text());
}

// A derived form's constructor runs after this one and relies on Panel1's layout, frmLeping and
// pcLeping being in place. The stretch of 1 gives the pages the spare height.
TfmLepinguAndmed::TfmLepinguAndmed(TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner)
    : TfmDataEditForm(owner, &dm.quLeping(), false) {
    setObjectName(QStringLiteral("fmLepinguAndmed"));
    setWindowTitle(_("Leping"));
    auto* outer = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    frmLeping = form;
    edLepingId = new QLineEdit(Panel1);
    edLepingId->setObjectName(QStringLiteral("edLepingId"));
    // The id is shown but cannot be typed over.
    edLepingId->setEnabled(false);
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    form->addRow(_("ID:"), edLepingId);
    form->addRow(_("Nimi:"), edNimi);
    outer->addLayout(form);
    pcLeping = new QTabWidget(Panel1);
    pcLeping->setObjectName(QStringLiteral("pcLeping"));
    tsManused = new TManusedPage(services, dm.quLepingManus(), pcLeping);
    pcLeping->addTab(tsManused, _("Manused"));
    outer->addWidget(pcLeping, 1);
    m_controls.bind(edLepingId, MainDataSource, QStringLiteral("LEPING_ID"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("NIMI"));
}

// The edits are written to the record before the base class saves it. A derived form must write
// its own controls before calling this.
void TfmLepinguAndmed::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::registers
