/*
 * Lists bank statement partners, filtered by name and sub-account while the user types, and edits
 * a row in a small form bound to the list's own dataset. A change in either search edit runs the
 * query again: BuildSelectSQL builds a select and keeps it, and BindSearchParams fills the
 * parameters from that kept object. The list window owns the dataset, while its data source and
 * the edit form only borrow it, so both must let go of it before it is destroyed.
 */
#include "finance/desktop_ui/fmpvvpartvasted.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/pvvpartvast_select.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using zq::util::_;

namespace zq::finance {

namespace {

QLineEdit* searchEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// Given a transaction, the list reads inside the caller's, which must then outlive the window;
// with null it uses the main data module's trBaasAndmed.
TfmPvvPartVasted::TfmPvvPartVasted(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : zq::ui::TfmListTransBaas(services, owner)
    , m_quPvvPartVast(std::make_unique<zq::db::QueryDataSet>(trans ? *trans : dm.trBaasAndmed(), QString())) {
    setObjectName(QStringLiteral("fmPvvPartVasted"));
    setWindowTitle(_("Pangaväljavõtte partnerid"));
    m_quPvvPartVast->setObjectName(QStringLiteral("quPvvPartVast"));
    posting::SetupPvvPartVast(*m_quPvvPartVast);
    DataSource1->setDataSet(m_quPvvPartVast.get());
    BrowseMode = browse;
    SetMode(mode);
    edPartnerNimi = searchEdit("edPartnerNimi");
    edAllkontoNr = searchEdit("edAllkontoNr");
    auto* lbPartner = new QLabel(_("Partner:"));
    lbPartner->setBuddy(edPartnerNimi);
    auto* lbAllkonto = new QLabel(_("Allkonto:"));
    lbAllkonto->setBuddy(edAllkontoNr);
    addSearchControls({lbPartner, edPartnerNimi, lbAllkonto, edAllkontoNr});
    // Unlike textEdited, textChanged also fires when code sets the text, so criteria filled in or
    // cleared by code run the query as well.
    for (QLineEdit* e : {edPartnerNimi, edAllkontoNr})
        zq::ui::connectGuarded(e, &QLineEdit::textChanged, this, &TfmPvvPartVasted::edPartnerNimiChange);
    resize(640, 480);
}

// The destructor body runs before the members are destroyed, so the data source lets go while the
// dataset still exists.
TfmPvvPartVasted::~TfmPvvPartVasted() {
    // The dataset goes with the window: nothing may reach it afterwards.
    DataSource1->setDataSet(nullptr);
}

void TfmPvvPartVasted::RegisterSaveControls() {
    zq::ui::TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edAllkontoNr, QStringLiteral("ALLKONTO_NR"), QString());
    AddSaveControl(edPartnerNimi, QStringLiteral("PVV_PARTNER"), QString());
}

// The dataset is fetched when the form is made, not when the class is asked for. The lambda holds
// this window's pointer and must not be called after the window is gone. The form edits the list's
// own dataset, with no copy between them.
zq::ui::TFormClass TfmPvvPartVasted::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmPvvPartVasteEdit(owner, GetDataSet()); };
}

void TfmPvvPartVasted::BuildSelectSQL(QStringList& lines) {
    // The select is kept because its parameters are bound in a later call. BindSearchParams reads
    // m_select and not the edits, so the values fit the statement even if the text has changed
    // since.
    m_select = posting::BuildPvvPartVastSelect(edPartnerNimi->text(), edAllkontoNr->text());
    lines << m_select.lines;
}

void TfmPvvPartVasted::BindSearchParams(zq::db::QueryDataSet& query) {
    zq::db::bindSearchParams(query, m_select);
}

// Without an open dataset or a row, ResultKey and ResultName keep their earlier values; they are
// not cleared.
void TfmPvvPartVasted::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("PVV_PART_V_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("PVV_PARTNER")).toString().trimmed();
}

void TfmPvvPartVasted::edPartnerNimiChange() {
    MarkSearchChanged();
    RunQuery(false);
}

// --- the edit form --------------------------------------------------------------------

TfmPvvPartVasteEdit::TfmPvvPartVasteEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : zq::ui::TfmBaasKoodNimi(owner) {
    setObjectName(QStringLiteral("fmPvvPartVasteEdit"));
    setWindowTitle(_("Pangaväljavõtte partner"));
    // The source is a child of the form and goes with it; the dataset stays the list's.
    m_source = new zq::db::DataSource(dataSet, this);
    // The labels are longer than the code dialog's: the edits move right.
    lblKood->setText(_("ID:"));
    lblNimi->setText(_("PVV partneri nimi:"));
    for (QLabel* l : {lblKood, lblNimi})
        l->resize(110, l->height());
    // The numbering runs against the layout: DBEdit2 is the ID on the upper line, DBEdit1 the name
    // below it.
    DBEdit2->setGeometry(120, 8, 89, 21);
    DBEdit2->setReadOnly(true);
    DBEdit1->setGeometry(120, 36, 281, 21);
    auto* more = new QWidget(this);
    auto* form = new QFormLayout(more);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    edAllkontoNr = new QLineEdit(more);
    edAllkontoNr->setObjectName(QStringLiteral("edAllkontoNr"));
    edKasutatud = new QLineEdit(more);
    edKasutatud->setObjectName(QStringLiteral("edKasutatud"));
    auto* lbAllkonto = new QLabel(_("Allkonto nr:"), more);
    // Lines the added edits up with those above: the block starts at 8, the label takes 106, and a
    // layout spacing of 6 brings the edit to 120.
    lbAllkonto->setMinimumWidth(106);
    form->addRow(lbAllkonto, edAllkontoNr);
    form->addRow(_("Kasutatud:"), edKasutatud);
    more->setGeometry(8, 64, 200, 52);
    // The name edit ends at 120 + 281 = 401, so a width of 410 leaves a margin of 9.
    setFixedSize(410, height());
    insertBelowName(more, 56);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->move(b->x() + 70, b->y());
    // DBEdit2 is left out of the bindings on purpose: updateRecord must not touch the ID, which
    // showEvent fills in as plain text.
    Controls.bind(DBEdit1, m_source, QStringLiteral("PVV_PARTNER"));
    Controls.bind(edAllkontoNr, m_source, QStringLiteral("ALLKONTO_NR"));
    Controls.bind(edKasutatud, m_source, QStringLiteral("KASUTATUD"));
}

// The dialog closes only when the edits were written to the record without an error. After a
// failure it stays open with the typed text, so the user can correct it.
void TfmPvvPartVasteEdit::accept() {
    if (zq::ui::runGuarded([this] { Controls.updateRecord(); }))
        QDialog::accept();
}

void TfmPvvPartVasteEdit::showEvent(QShowEvent* event) {
    // The base class goes first, so the key text and the position set below are the last to apply.
    // For an owner centred at (500, 400) and a dialog of 410 by 200, whose own centre is (204,
    // 99), the top left corner lands at (296, 301).
    zq::ui::TfmBaasKoodNimi::showEvent(event);
    // The key is the generator's: shown, never written back.
    if (zq::db::DataSet* ds = m_source->dataSet())
        DBEdit2->setText(ds->value(QStringLiteral("PVV_PART_V_ID")).toString());
    // Centred on the list that opened it.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

} // namespace zq::finance
