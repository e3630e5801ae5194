/*
 * Maintains the definitions of stock-document balance calculations: a list searched by code and
 * name, and a dialog for one definition. List and dialog work on the same dataset, owned by the
 * main data module, so what the dialog writes appears in the list's current row. The dialog does
 * not post; its accept() only brings the typed values into the row, and the list finishes the
 * change afterwards. The calculation side is stored as a number that equals the position of the
 * checked radio button.
 */
#include "registers/fmldoksaldoarvutlist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "registers/ldok_register_search.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zq::util;

namespace zq::registers {

TfmLDokSaldoArvutList::TfmLDokSaldoArvutList(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                                             QWidget* owner, zq::db::Transaction* trans, bool browse,
                                             int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmLDokSaldoArvutList"));
    setWindowTitle(_("Laodok.rmtp.saldode arvutus"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    DataSource1->setDataSet(&dm.saldoArvutus().quLDokSaldoArvut());
}

TfmLDokSaldoArvutList::~TfmLDokSaldoArvutList() {
    // The dataset is the main data module's: the next opening searches anew.
    if (zq::db::DataSet* ds = GetDataSet(); ds && BrowseMode)
        ds->close();
    // The dataset lives on in the main data module, so the list's data source lets go of it before
    // the base class is destroyed.
    DataSource1->setDataSet(nullptr);
}

void TfmLDokSaldoArvutList::BuildSelectSQL(QStringList& lines) {
    // The select is built with the company database's collation, so the search has to be given the
    // same database the rows come from.
    lines << boundSearchLines(
        *this, ldokSaldoArvutSelect(edKood->text(), edNimi->text(), m_dm.GetDbCollate(m_dm.GetFirmaBaas())));
}

void TfmLDokSaldoArvutList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a current row the results stay as they were.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("LDSA_ID")).toString();
    ResultName = ds->value(QStringLiteral("LDSA_NIMI")).toString();
}

void TfmLDokSaldoArvutList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmLDokSaldoArvutList::GetEditFormClass() {
    // The dialog gets the list's own dataset rather than a copy, and the captured list must still
    // exist when the dialog is created.
    return [this](QWidget* owner) -> QDialog* { return new TfmLDokSaldoArvutEdit(owner, GetDataSet()); };
}

int TfmLDokSaldoArvutList::EditRecord() {
    // The dataset's own rule refuses a general row as soon as it is edited.
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive() && !ds->isEmpty() && !ds->isEditing())
        ds->edit();
    return TfmListTransBaas::EditRecord();
}

void TfmLDokSaldoArvutList::ClearSearch() {
    edKood->clear();
    edNimi->clear();
}

// --- one definition ------------------------------------------------------------------

TfmLDokSaldoArvutEdit::TfmLDokSaldoArvutEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmLDokSaldoArvutEdit"));
    setWindowTitle(_("Laodok.rmtp.saldo arvutus"));
    // The dialog has its own data source on the list's dataset, so its bindings end with the
    // dialog and leave the list's link untouched.
    DataSource1 = new zq::db::DataSource(this);
    DataSource1->setDataSet(dataSet);
    auto* form = new QFormLayout(this);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    dbedNIMI = edit("dbedNIMI");
    dbedNIMI_2 = edit("dbedNIMI_2");
    dbedNIMI_3 = edit("dbedNIMI_3");
    dbedKONTOD = edit("dbedKONTOD");
    lblNimi3 = new QLabel(_("Nimi 3 (kolmandas keeles):"), this);
    lblNimi3->setObjectName(QStringLiteral("lblNimi3"));
    form->addRow(_("Nimi:"), dbedNIMI);
    form->addRow(_("Nimi 2 (teises keeles):"), dbedNIMI_2);
    form->addRow(lblNimi3, dbedNIMI_3);
    form->addRow(_("Kontod:"), dbedKONTOD);
    auto* group = new QGroupBox(_("Arvuta"), this);
    group->setObjectName(QStringLiteral("rgrArvuta"));
    auto* row = new QHBoxLayout(group);
    // The order is part of the stored data: D-K is 0, D is 1, K is 2 and K-D is 3. Reordering the
    // captions or inserting one would change the meaning of rows already saved.
    for (const char* item : {"D-K", "D", "K", "K-D"})
        row->addWidget(new QRadioButton(QLatin1String(item), group));
    rgrArvuta = group;
    form->addRow(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_controls.bind(dbedNIMI, DataSource1, QStringLiteral("LDSA_NIMI"));
    m_controls.bind(dbedNIMI_2, DataSource1, QStringLiteral("LDSA_NIMI_2"));
    m_controls.bind(dbedNIMI_3, DataSource1, QStringLiteral("LDSA_NIMI_3"));
    m_controls.bind(dbedKONTOD, DataSource1, QStringLiteral("LDSA_KONTOD"));
    // The field's text is the side's name ("K-D"), so the buttons follow its
    // number: the button at that place is checked, and the place is written.
    const QList<QRadioButton*> buttons4 = group->findChildren<QRadioButton*>();
    if (dataSet && dataSet->isActive() && !dataSet->isEmpty()) {
        // A stored 3 checks "K-D". A number outside 0 to 3 checks nothing, so no button claims a
        // side the row does not have.
        const int side = dataSet->fieldByName(QStringLiteral("LDSA_D_K")).asInteger();
        if (side >= 0 && side < buttons4.size())
            buttons4[side]->setChecked(true);
    }
}

void TfmLDokSaldoArvutEdit::accept() {
    // What was typed reaches the row before the list posts it.
    const bool written = zq::ui::runGuarded([this] {
        // Runs inside the guard: if writing fails, written is false and the dialog stays open with
        // the typed values.
        m_controls.updateRecord();
        zq::db::DataSet* ds = DataSource1->dataSet();
        const QList<QRadioButton*> buttons = rgrArvuta->findChildren<QRadioButton*>();
        for (int i = 0; ds && i < buttons.size(); ++i) {
            // Only a checked button whose place differs from the stored number goes on. With 0
            // stored and "K" checked, i = 2 passes and 2 is written; with "D-K" still checked
            // nothing is touched, so an unchanged side does not put the row into edit state.
            if (!buttons[i]->isChecked() || ds->fieldByName(QStringLiteral("LDSA_D_K")).asInteger() == i)
                continue;
            // The row may still be in browse state when only the side was changed, and setValue
            // needs it in edit state.
            if (!ds->isEditing())
                ds->edit();
            ds->setValue(QStringLiteral("LDSA_D_K"), i);
        }
    });
    if (written)
        QDialog::accept();
}

} // namespace zq::registers
