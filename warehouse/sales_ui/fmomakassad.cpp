/*
 * Lists the own cash boxes with a search by name and code, and edits one box with its responsible
 * user. Unlike a list that makes its own query, this one shows quOmaKassa of the TdmLaduMainData
 * module, and the edit form works on that same dataset. The module must therefore outlive both
 * windows. The search texts become SQL and parameters through omaKassadOtsing, and a chosen row is
 * handed back as id and name.
 */
#include "warehouse/sales_ui/fmomakassad.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"
#include "warehouse/sales/kassaaparaadid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

using zq::util::_;

namespace zq::sales {

TfmOmaKassadList::TfmOmaKassadList(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu,
                                   QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_ladu(ladu) {
    build();
}

// The transaction goes to the base window only; the dataset shown is the module's, whichever
// constructor is used.
TfmOmaKassadList::TfmOmaKassadList(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu,
                                   QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(ladu) {
    build();
}

void TfmOmaKassadList::build() {
    setObjectName(QStringLiteral("fmOmaKassadList"));
    setWindowTitle(_("Oma kassad"));
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 60);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 160);
    DataSource1->setDataSet(&m_ladu.quOmaKassa());
    resize(480, 380);
}

// The dataset belongs to the module and lives on after the window, so it is only detached here.
TfmOmaKassadList::~TfmOmaKassadList() {
    DataSource1->setDataSet(nullptr);
}

void TfmOmaKassadList::BuildSelectSQL(QStringList& lines) {
    lines = omaKassadOtsing(edNimi->text(), edKood->text()).lines;
}

// Builds the search anew from the same texts, in the same argument order (name, then code) as
// BuildSelectSQL; swapping them in one place would part the parameters from the SQL.
void TfmOmaKassadList::BindSearchParams(zq::db::QueryDataSet& query) {
    const OmaKassadOtsing s = omaKassadOtsing(edNimi->text(), edKood->text());
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// An empty or closed list leaves the earlier result as it was.
void TfmOmaKassadList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("KASSA_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("KASSA_NIMI")).toString().trimmed();
}

void TfmOmaKassadList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edKood, QStringLiteral("ID"), QString());
}

// Captures the module's address by value, so the function does not refer to the list window
// itself.
zq::ui::TFormClass TfmOmaKassadList::GetEditFormClass() {
    zq::ledger::TdmLaduMainData* ladu = &m_ladu;
    return [ladu](QWidget* owner) -> QDialog* { return new TfmOmaKassa(*ladu, owner); };
}

void TfmOmaKassadList::SetupEditButtons() {
    // A register: the edit buttons only in the editable mode.
    TfmListTransBaas::SetupEditButtons();
    // Runs after the base has set the buttons up, so this visibility is the one that stays. A
    // button that was not created is skipped.
    for (QPushButton* b : {btLias, btMuuda, btKustuta})
        if (b)
            b->setVisible(Mode == 0);
}

void TfmOmaKassadList::AfterQueryOpen() {
    zq::db::setDisplayLabels(m_ladu.quOmaKassa(),
                             {{"KASSA_ID", "ID"}, {"KASSA_NIMI", "Nimi"}, {"KAS_KOOD", "Vastutav kasutaja"}});
}

void TfmOmaKassadList::SetSearchText(const QString& text) {
    const QString t = text.trimmed();
    // Empty text starts as not digits; otherwise the loop would leave it counted as a code. "12"
    // goes into the code, while "Kassa 2" and "-5" go into the name, since one other character is
    // enough.
    bool digits = !t.isEmpty();
    for (QChar c : t)
        digits = digits && c.isDigit();
    (digits ? edKood : edNimi)->setText(t);
    DoSearch();
}

TfmOmaKassa::TfmOmaKassa(zq::ledger::TdmLaduMainData& ladu, QWidget* owner)
    : TfmDataEditForm(owner, &ladu.quOmaKassa(), false) {
    setObjectName(QStringLiteral("fmOmaKassa"));
    setWindowTitle(_("Kassa"));
    auto* form = new QFormLayout(Panel1);
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    lcbKasutaja = new QComboBox(Panel1);
    lcbKasutaja->setObjectName(QStringLiteral("lcbKasutaja"));
    form->addRow(_("Nimi:"), edNimi);
    form->addRow(_("Vastutav kasutaja:"), lcbKasutaja);
    // The user look-up is shared through the module, so it is opened only if nobody has done so,
    // and the form does not close it again.
    zq::db::QueryDataSet& users = ladu.quKassaKasutajaLU();
    if (!users.isActive())
        users.open();
    m_kasutajad = new zq::db::DataSource(&users, this);
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("KASSA_NIMI"));
    // The box's KAS_KOOD is matched with KAS_KOOD among the users, and NIMI supplies the text
    // shown; the record keeps the code, not the name.
    m_controls.bindLookup(lcbKasutaja, MainDataSource, QStringLiteral("KAS_KOOD"), m_kasutajad,
                          QStringLiteral("KAS_KOOD"), QStringLiteral("NIMI"));
}

// Moves the name and the picked user into the record before the base form saves it.
void TfmOmaKassa::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::sales
