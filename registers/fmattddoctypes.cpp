/*
 * Shows the kinds of attached documents in a list without a search, and edits one kind on a form
 * bound to the same dataset. The dataset belongs to the warehouse data module; the list attaches
 * it on construction, detaches it on destruction and passes it to the edit form, which therefore
 * works on the current row.
 */
#include "registers/fmattddoctypes.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/register_list.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmAttdDocTypes::TfmAttdDocTypes(zq::ui::TWindowServices& services, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_ladu(laduMainDataOf(services, _("manusdokumentide tüüpe ei saa avada"))) {
    setObjectName(QStringLiteral("fmAttdDocTypes"));
    setWindowTitle(_("Manusdokumentide tüübid"));
    // Few kinds: every one is listed, there is nothing to search by.
    Panel1->hide();
    DataSource1->setDataSet(&m_ladu.quAttdDocTypes());
    resize(480, 360);
}

TfmAttdDocTypes::~TfmAttdDocTypes() {
    // The dataset is the module's and is not destroyed with the list, so the link is cut before
    // the base class takes the form down.
    DataSource1->setDataSet(nullptr);
}

void TfmAttdDocTypes::BuildSelectSQL(QStringList& lines) {
    // The base statement goes in unchanged, as there are no search edits to add conditions from.
    lines << InitialSQL;
}

void TfmAttdDocTypes::SetResult() {
    zq::db::DataSet& ds = m_ladu.quAttdDocTypes();
    // Without a current row the results keep their earlier values.
    if (!ds.isActive() || ds.isEmpty())
        return;
    ResultKey = ds.value(QStringLiteral("ATTD_DOC_TYPE_ID")).toString().trimmed();
    ResultName = ds.value(QStringLiteral("ATTD_DOC_TYPE_NAME")).toString().trimmed();
}

bool TfmAttdDocTypes::locateId(const QString& id) {
    bool ok = false;
    const int number = id.trimmed().toInt(&ok);
    zq::db::DataSet& ds = m_ladu.quAttdDocTypes();
    // Text that is not a whole number, such as "abc" or an empty string, returns false before the
    // dataset is asked, so the list does not move. " 7 " looks for id 7.
    return ok && ds.isActive() && ds.locate(QStringLiteral("ATTD_DOC_TYPE_ID"), number);
}

zq::ui::TFormClass TfmAttdDocTypes::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmAttdDocTypeEdit(owner, GetDataSet()); };
}

// --- one kind ------------------------------------------------------------------------

TfmAttdDocTypeEdit::TfmAttdDocTypeEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmAttdDocTypeEdit"));
    setWindowTitle(_("Manusdokumendi tüüp"));
    auto* form = new QFormLayout(Panel1);
    const auto edit = [this](const char* name, const char* field) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    QLineEdit* id = edit("dbedATTD_DOC_TYPE_ID", "ATTD_DOC_TYPE_ID");
    id->setReadOnly(true);
    form->addRow(_("ID:"), id);
    form->addRow(_("Kood:"), edit("dbedATTD_DOC_TYPE_CODE", "ATTD_DOC_TYPE_CODE"));
    form->addRow(_("Nimetus:"), edit("dbedATTD_DOC_TYPE_NAME", "ATTD_DOC_TYPE_NAME"));
    auto* isDefault = new QCheckBox(_("Vaikimisi"), Panel1);
    isDefault->setObjectName(QStringLiteral("cbIS_DEFAULT"));
    // Ticked is stored as "1" and unticked as "0".
    m_controls.bind(isDefault, MainDataSource, QStringLiteral("IS_DEFAULT"), QStringLiteral("1"),
                    QStringLiteral("0"));
    form->addRow(QString(), isDefault);
}

void TfmAttdDocTypeEdit::SaveData() {
    // The edits must reach the record before the base class saves it, or the last typed values
    // would be missed.
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::registers
