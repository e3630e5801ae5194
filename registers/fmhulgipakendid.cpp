/*
 * Lists the bulk package kinds in a searchable window and edits one of them in a small form. The
 * list owns its dataset and hands it to the form, so both work on the same current row and an edit
 * needs no copying back. showHulgiPakendid opens the list on its own, while SetResult gives the
 * chosen code and name to a caller.
 */
#include "registers/fmhulgipakendid.h"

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

TfmHulgiPakendid::TfmHulgiPakendid(zq::ui::TWindowServices& services, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmHulgiPakendid"));
    setWindowTitle(_("Hulgipakendid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    m_quHulgiPakend = makeHulgiPakendDataSet(nullptr);
    DataSource1->setDataSet(m_quHulgiPakend.get());
    resize(520, 360);
}

TfmHulgiPakendid::~TfmHulgiPakendid() {
    // DataSource1 belongs to the base class and outlives m_quHulgiPakend, which is destroyed right
    // after this body. Detaching here keeps the source from pointing at a dead dataset.
    DataSource1->setDataSet(nullptr);
}

void TfmHulgiPakendid::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, hulgiPakendSelect(edKood->text(), edNimi->text()));
}

void TfmHulgiPakendid::SetResult() {
    zq::db::DataSet& ds = *m_quHulgiPakend;
    // Without a current row the previous ResultKey and ResultName stay as they were.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("HULGI_PAK_KOOD")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("HULGI_PAK_NIMI")).toString().trimmed();
}

void TfmHulgiPakendid::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    TfmListTransBaas::RegisterSaveControls();
}

zq::ui::TFormClass TfmHulgiPakendid::GetEditFormClass() {
    // The dataset is fetched when the form is made, not when the factory is returned. The factory
    // captures the list and may be used only while the list lives.
    return [this](QWidget* owner) -> QDialog* { return new TfmHulgiPakendEdit(owner, GetDataSet()); };
}

void TfmHulgiPakendid::searchTyped(const QString& text, bool asCode) {
    searchCodeThenOther(*this, edKood, edNimi, text, asCode);
}

TfmHulgiPakendEdit::TfmHulgiPakendEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmHulgiPakendEdit"));
    setWindowTitle(_("Hulgipakend"));
    auto* form = new QFormLayout(Panel1);
    for (const auto& [label, name, field] : {std::tuple{"Kood:", "dbedKood", "HULGI_PAK_KOOD"},
                                             std::tuple{"Nimi:", "dbedNimi", "HULGI_PAK_NIMI"}}) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        form->addRow(_(QString::fromUtf8(label)), e);
    }
}

void TfmHulgiPakendEdit::SaveData() {
    // Moves the typed texts into the record first; the base class would otherwise save a record
    // without the latest input.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

void showHulgiPakendid(zq::ui::TWindowServices& services, int mode) {
    // Without a main data module the list is given no transaction.
    TfmHulgiPakendid list(services, nullptr,
                          services.dmMainData ? &services.dmMainData->trBaasAndmed() : nullptr, true, mode);
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
