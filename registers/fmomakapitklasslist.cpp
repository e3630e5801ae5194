/*
 * Shows the equity classifiers in two lists that share one base: the company's own, and the
 * general one that the base creates on request to choose additions from. The base supplies the
 * table and field names and the cursor placement, while each subclass fixes the firma flag and its
 * object name. The company list also provides an edit form in which only the name can be changed.
 */
#include "registers/fmomakapitklasslist.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/slot_guard.h"

#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmOmaKapitKlassListBaas::TfmOmaKapitKlassListBaas(zq::ui::TWindowServices& services,
                                                   zq::ledger::TdmZQMainData& dm, bool firma, QWidget* owner,
                                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmKlassListBaas(services, dm,
                       {QStringLiteral("OMAKAPIT_KLASS"), QStringLiteral("OMAKAPIT_KOOD"),
                        QStringLiteral("OMAKAPIT_NIMI"), _("Omakapitali klassifikaator '")},
                       firma, owner, trans, browse, mode) {
    setWindowTitle(_("Omakapitali klassifikaatorid"));
    // This is the company's data set, attached for both variants; the general list replaces it in
    // its own constructor, which runs after this one.
    DataSource1->setDataSet(&dm.companyLists().dsOmaKapitKl());
}

void TfmOmaKapitKlassListBaas::AfterQueryOpen() {
    // m_names holds the field names given to the constructor, so the cursor goes to the row whose
    // OMAKAPIT_KOOD is the typed code.
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive())
        positionOnExactCode(*ds, m_names.codeField, edKood->text());
}

std::unique_ptr<TfmKlassListBaas> TfmOmaKapitKlassListBaas::createGeneralList() {
    // The general list runs on the trValiKonto transaction and not on the one this list was given,
    // and is read-only, so choosing from it leaves the general classifiers unchanged.
    return std::make_unique<TfmOmaKapitKlassListYld>(Services(), m_dm, this, &m_dm.trValiKonto(), false,
                                                     kModeReadOnly);
}

TfmOmaKapitKlassListFirma::TfmOmaKapitKlassListFirma(zq::ui::TWindowServices& services,
                                                     zq::ledger::TdmZQMainData& dm, QWidget* owner,
                                                     zq::db::Transaction* trans, bool browse, int mode)
    : TfmOmaKapitKlassListBaas(services, dm, true, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmOmaKapitKlassListFirma"));
}

zq::ui::TFormClass TfmOmaKapitKlassListFirma::GetEditFormClass() {
    return [this](QWidget* owner) -> QDialog* {
        // The form is a generic code and name dialog, so its title, bindings and saving are all
        // set up here. It is bound to this list's DataSource1 and thus edits the row the cursor is
        // on.
        auto* form = new zq::ui::TfmBaasKoodNimi(owner);
        form->setWindowTitle(windowTitle());
        form->Controls.bind(form->codeEdit(), DataSource1, m_names.codeField);
        // The code identifies the row, so it is shown but can be neither typed in nor reached with
        // the Tab key.
        form->codeEdit()->setReadOnly(true);
        form->codeEdit()->setEnabled(false);
        form->codeEdit()->setFocusPolicy(Qt::NoFocus);
        form->Controls.bind(form->nameEdit(), DataSource1, m_names.nameField);
        // Moves a name still being typed into the row when the dialog is accepted; a cancelled
        // dialog does not get here. With the form as the context object, the connection ends when
        // the form is destroyed.
        zq::ui::connectGuarded(form, &QDialog::accepted, form, [form] { form->Controls.updateRecord(); });
        return form;
    };
}

TfmOmaKapitKlassListYld::TfmOmaKapitKlassListYld(zq::ui::TWindowServices& services,
                                                 zq::ledger::TdmZQMainData& dm, QWidget* owner,
                                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmOmaKapitKlassListBaas(services, dm, false, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmOmaKapitKlassListYld"));
    // Has to come after the base constructor, which has already attached the company's data set;
    // without this line the general list would show the company's rows.
    DataSource1->setDataSet(&dm.classifiers().dsYldOmaKapitKl());
    setGeneralCaption(_("Vali lisamiseks omakapitali klassifikaator"));
}

void showOmaKapitKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmOmaKapitKlassListFirma list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
