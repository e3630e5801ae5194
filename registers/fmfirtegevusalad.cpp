/*
 * Lists and edits a register whose rows carry a code, a name and a default flag, and sets it up
 * for activity areas. The list takes its table and field names as a Table value, builds the search
 * from them and from its two search edits, and after the query opens moves to the row of the typed
 * code. The edit form binds its controls to the dataset the list hands it, so both work on the
 * same current row. The activity area classes add only names, titles and the dataset.
 */
#include "registers/fmfirtegevusalad.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmKoodNimiVaikimisiList::TfmKoodNimiVaikimisiList(zq::ui::TWindowServices& services,
                                                   zq::ledger::TdmZQMainData& dm, Table table, QWidget* owner,
                                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm)
    , m_table(std::move(table)) {
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
}

// Every name in the select comes from m_table except KASUTA_VAIKIMISI, so a register built on this
// class must have that column. For activity areas the column list becomes TEGEVUSALA_KOOD,
// TEGEVUSALA_NIMI, KASUTA_VAIKIMISI.
void TfmKoodNimiVaikimisiList::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = m_table.table;
    search.columns = QStringLiteral("%1, %2, KASUTA_VAIKIMISI").arg(m_table.codeField, m_table.nameField);
    search.codeField = m_table.codeField;
    search.codeMatch = CodeMatch::Prefix;
    search.nameFields = QStringList{m_table.nameField};
    search.collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

// The key handed to the caller is the code field's text, not a separate row id. Without a dataset
// the earlier result stays as it was.
void TfmKoodNimiVaikimisiList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->value(m_table.codeField).toString();
    ResultName = ds->value(m_table.nameField).toString();
}

void TfmKoodNimiVaikimisiList::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// A prefix search for 62 can also bring 620 and 6201, so the list is moved to the row whose code
// is 62.
void TfmKoodNimiVaikimisiList::AfterQueryOpen() {
    if (zq::db::DataSet* ds = GetDataSet())
        positionOnExactCode(*ds, m_table.codeField, edKood->text());
}

TfmFirTegevusalad::TfmFirTegevusalad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                     QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmKoodNimiVaikimisiList(services, dm,
                               {QStringLiteral("TEGEVUSALAD"), QStringLiteral("TEGEVUSALA_KOOD"),
                                QStringLiteral("TEGEVUSALA_NIMI")},
                               owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmFirTegevusalad"));
    setWindowTitle(_("Tegevusala klassifikaatorid"));
    // The dataset belongs to the data module and is only attached here.
    DataSource1->setDataSet(&dm.quFirTegevusalad());
}

// The factory captures this list and asks for its dataset only when the form is made, so it must
// not be called once the list is gone.
zq::ui::TFormClass TfmFirTegevusalad::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmFirTegevusala(owner, GetDataSet()); };
}

// --- the edit forms ----------------------------------------------------------------

TfmKoodNimiVaikimisiEdit::TfmKoodNimiVaikimisiEdit(QWidget* owner, zq::db::DataSet* dataSet,
                                                   const QString& codeField, const QString& nameField)
    : TfmDataEditForm(owner, dataSet, false) {
    auto* form = new QFormLayout(Panel1);
    edKood = new QLineEdit(Panel1);
    edKood->setObjectName(QStringLiteral("edKood"));
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    cbKasutaVaikimisi = new QCheckBox(_("Kasuta vaikimisi"), Panel1);
    cbKasutaVaikimisi->setObjectName(QStringLiteral("cbKasutaVaikimisi"));
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(QString(), cbKasutaVaikimisi);
    m_controls.bind(edKood, MainDataSource, codeField);
    m_controls.bind(edNimi, MainDataSource, nameField);
    // A ticked box is stored as 1 and an unticked one as 0. The field name is fixed here, unlike
    // the code and name fields that the derived form passes in.
    m_controls.bind(cbKasutaVaikimisi, MainDataSource, QStringLiteral("KASUTA_VAIKIMISI"),
                    QStringLiteral("1"), QStringLiteral("0"));
}

TfmFirTegevusala::TfmFirTegevusala(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmKoodNimiVaikimisiEdit(owner, dataSet, QStringLiteral("TEGEVUSALA_KOOD"),
                               QStringLiteral("TEGEVUSALA_NIMI")) {
    setObjectName(QStringLiteral("fmFirTegevusala"));
    setWindowTitle(_("Tegevusala"));
}

} // namespace zq::registers
