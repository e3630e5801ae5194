/*
 * Shows fixed-asset classes in two lists, the company's own and the general ones, over a common
 * base that does the searching. The shared constructor names the table and fields and attaches the
 * company dataset; the general list then swaps in its own. The company list can create the general
 * one, and it opens a small dialog in which only the name of a class can be changed. That dialog
 * is bound to the list's data source, so it edits the row the list stands on.
 */
#include "registers/fmpvklasslist.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/slot_guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

namespace {

// The table, its code and name fields, and the start of a caption. The caption ends in an open
// quote, so it is a fragment to be continued and not a whole text.
TfmKlassListBaas::Names pvNames() {
    return {QStringLiteral("PV_KLASS"), QStringLiteral("PVK_KOOD"), QStringLiteral("PVK_NIMI"),
            _("Põhivara klassifikaator '")};
}

} // namespace

TfmPVKlassListBaas::TfmPVKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                       bool firma, QWidget* owner, zq::db::Transaction* trans, bool browse,
                                       int mode)
    : TfmKlassListBaas(services, dm, pvNames(), firma, owner, trans, browse, mode) {
    setWindowTitle(_("Põhivara klassifikaatorid"));
    // This is the starting dataset for both lists, whatever firma says; TfmPVKlassListYld replaces
    // it in its own constructor body, which runs after this one.
    DataSource1->setDataSet(&dm.quPVKlassFir());
}

// The general list gets the module's trValiKonto transaction instead of this list's, and is opened
// read-only. The caller owns the returned object.
std::unique_ptr<TfmKlassListBaas> TfmPVKlassListBaas::createGeneralList() {
    return std::make_unique<TfmPVKlassListYld>(Services(), m_dm, this, &m_dm.trValiKonto(), false,
                                               kModeReadOnly);
}

TfmPVKlassListFirma::TfmPVKlassListFirma(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                         QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmPVKlassListBaas(services, dm, true, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmPVKlassListFirma"));
}

zq::ui::TFormClass TfmPVKlassListFirma::GetEditFormClass() {
    // The list is captured and its data source passed on, so the function is usable only while the
    // list lives.
    return [this](QWidget* owner) -> QDialog* { return new TfmPVKlass(owner, DataSource1); };
}

TfmPVKlassListYld::TfmPVKlassListYld(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                     QWidget* owner, zq::db::Transaction* trans, bool browse, int mode)
    : TfmPVKlassListBaas(services, dm, false, owner, trans, browse, mode) {
    setObjectName(QStringLiteral("fmPVKlassListYld"));
    // Must follow the base constructor, which has just attached the company dataset; without this
    // line the general list would show company classes.
    DataSource1->setDataSet(&dm.classifiers().dsPVKlassYld());
    setGeneralCaption(_("Vali lisamiseks põhivara klassifikaator"));
}

TfmPVKlass::TfmPVKlass(QWidget* owner, zq::db::DataSource* source)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmPVKlass"));
    setWindowTitle(_("Põhivara klassifikaator"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edKood = new QLineEdit(this);
    edKood->setObjectName(QStringLiteral("edKood"));
    // The code identifies the class and stays fixed; the edit only displays it.
    edKood->setEnabled(false);
    edNimi = new QLineEdit(this);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    btOk = buttons->addButton(_("OK"), QDialogButtonBox::AcceptRole);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = buttons->addButton(_("Loobu"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The lambda calls the virtual accept, so OK passes through the override below and stores the
    // typed name. Cancel goes to reject, where updateRecord is not called.
    zq::ui::connectGuarded(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    zq::ui::connectGuarded(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    m_controls.bind(edKood, source, QStringLiteral("PVK_KOOD"));
    m_controls.bind(edNimi, source, QStringLiteral("PVK_NIMI"));
}

void TfmPVKlass::accept() {
    m_controls.updateRecord(); // the name still being typed counts
    QDialog::accept();
}

// The list runs as a modal window on the stack and is gone when this returns. AfterConstruction is
// called separately, once the object is complete and before it is shown. The user's rights, read
// through the module, decide the mode.
void showPVKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmPVKlassListFirma list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
