/*
 * Shows the distance sales VAT registrations in a list without a search and edits one of them in a
 * form. The dataset comes from a data module and is not owned by the list; the form binds its
 * edits to that same dataset, so it works on the row selected in the list.
 */
#include "registers/fmkaugmyykkmreglist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/kaugmyyk/kaugmyykkmreg.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmKaugMyykKmRegList::TfmKaugMyykKmRegList(zq::ui::TWindowServices& services, QWidget* owner,
                                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmKaugMyykKmRegList"));
    setWindowTitle(_("Kaugmüügipiirkonnnad kmkr"));
    Panel1->hide();
    DataSource1->setDataSet(
        &kaugMyykKmRegOf(services, _("kaugmüügipiirkondi ei saa avada")).quKaugMyykKmReg());
}

void TfmKaugMyykKmRegList::BuildSelectSQL(QStringList& lines) {
    // The dataset's own statement is used unchanged, since there are no search edits to add
    // conditions from.
    lines << InitialSQL;
}

void TfmKaugMyykKmRegList::SetResult() {
    // The country code serves as the key of the chosen row; ResultName is not set here.
    if (zq::db::DataSet* ds = GetDataSet())
        ResultKey = ds->value(QStringLiteral("RIIGI_KOOD")).toString();
}

zq::ui::TFormClass TfmKaugMyykKmRegList::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* { return new TfmKaugMyykKmRegEdit(owner, GetDataSet()); };
}

TfmKaugMyykKmRegEdit::TfmKaugMyykKmRegEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false) {
    setObjectName(QStringLiteral("fmKaugMyykKmRegEdit"));
    setWindowTitle(_("Kaugmüügipiirkond kmkr"));
    auto* form = new QFormLayout(Panel1);
    // Creates, binds and places one edit per call. The captures are references to locals and
    // members, so the lambda is for use inside this constructor only.
    const auto add = [&](const char* name, const QString& label, const char* field) {
        return addBoundFormRow(form, m_controls, MainDataSource, new QLineEdit(Panel1), name, label, field);
    };
    edRiigiKood = add("edRiigiKood", _("Riigi kood"), "RIIGI_KOOD");
    edRiigiNimi = add("edRiigiNimi", _("Riigi nimi"), "RIIGI_NIMI");
    // The country name is shown from the record but cannot be typed over; the country is entered
    // by its code.
    edRiigiNimi->setReadOnly(true);
    edKmRegNr = add("edKmRegNr", _("KM.reg.nr"), "KMREGNR");
    edKmRegKuup = add("edKmRegKuup", _("KM.reg.kuup"), "KMREG_KUUP");
    edKmRegKustutKuup = add("edKmRegKustutKuup", _("KM.reg.kustut.kuup"), "KMREG_KUSTUT_KUUP");
}

void showKaugMyykKmReg(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu) {
    TfmKaugMyykKmRegList list(services, nullptr, &ladu.trBaasAndmed(), true,
                              administratorOrOwnEmployeeMode(ladu.MainData()));
    // Runs after the constructor has finished, when virtual calls reach the list's own overrides,
    // and before the window is shown.
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
