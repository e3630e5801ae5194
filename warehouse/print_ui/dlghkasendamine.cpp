/*
 * Edits the replacing price list and its start date in the current head row of the price list
 * module, through bound controls. The constructor binds them, and btOkClick checks the row and
 * accepts. Posting or cancelling the row is not done here: the caller learns the outcome from exec
 * and acts on it.
 */
#include "warehouse/print_ui/dlghkasendamine.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/util/translation.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::warehouse::print {

TfdlgHkAsendamine::TfdlgHkAsendamine(QWidget* owner, zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad,
                                     bool* asendaPartnerid)
    : QDialog(owner)
    , m_hinnakirjad(hinnakirjad)
    , m_asendaPartnerid(asendaPartnerid)
    , m_pais(std::make_unique<zq::db::DataSource>(&hinnakirjad.quHKPais()))
    , m_list(std::make_unique<zq::db::DataSource>(&hinnakirjad.quHinnakiriLU())) {
    setObjectName(QStringLiteral("dlgHkAsendamine"));
    setWindowTitle(_("Asendushinnakirja määramine"));
    // The data set belongs to the module, so it is opened only when closed and is left open
    // afterwards.
    if (!hinnakirjad.quHinnakiriLU().isActive())
        hinnakirjad.quHinnakiriLU().open();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edAsendatav = new QLineEdit(this);
    edAsendatav->setObjectName(QStringLiteral("edAsendatav"));
    edAsendatav->setReadOnly(true);
    // Copied once, not bound: the name only tells which list is being replaced.
    edAsendatav->setText(hinnakirjad.quHKPais().value(QStringLiteral("NIMI")).toString());
    form->addRow(_("Asendatav hinnakiri:"), edAsendatav);
    dblcbAsendav = new QComboBox(this);
    dblcbAsendav->setObjectName(QStringLiteral("dblcbAsendav"));
    m_controls.bindLookup(dblcbAsendav, m_pais.get(), QStringLiteral("ASENDUS_HK_ID"), m_list.get(),
                          QStringLiteral("HK_ID"), QStringLiteral("NIMI"));
    zq::db::FetchLookupDropDownRows(dblcbAsendav);
    form->addRow(_("Asendav hinnakiri"), dblcbAsendav);
    edAlates = new QLineEdit(this);
    edAlates->setObjectName(QStringLiteral("edAlates"));
    m_controls.bindDate(edAlates, m_pais.get(), QStringLiteral("ASENDUS_HK_ALATES"));
    form->addRow(_("Asendab alates"), edAlates);
    layout->addLayout(form);
    cbAsendaPartnerid = new QCheckBox(_("Asenda partnerite ja lepingute juures"), this);
    cbAsendaPartnerid->setObjectName(QStringLiteral("cbAsendaPartnerid"));
    cbAsendaPartnerid->setVisible(asendaPartnerid != nullptr);
    cbAsendaPartnerid->setChecked(asendaPartnerid && *asendaPartnerid);
    layout->addWidget(cbAsendaPartnerid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    auto* btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    row->addWidget(btOk);
    row->addWidget(btCancel);
    layout->addLayout(row);
    // OK goes through btOkClick rather than straight to accept, so an incomplete row cannot close
    // the dialog as accepted.
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfdlgHkAsendamine::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// m_controls is declared after the two data sources and so is destroyed before them, while what it
// was bound to still exists.
TfdlgHkAsendamine::~TfdlgHkAsendamine() = default;

void TfdlgHkAsendamine::btOkClick() {
    // Must come before the checks: Enter presses the default button without the focus leaving the
    // edit, so a date just typed may not be in the row yet.
    m_controls.updateRecord();
    zq::db::DataSet& pais = m_hinnakirjad.quHKPais();
    const QVariant asendus = pais.value(QStringLiteral("ASENDUS_HK_ID"));
    // A list id of 0 counts as no choice, just like null; the dialog then stays open with what was
    // entered.
    if (asendus.isNull() || asendus.toInt() == 0 || pais.value(QStringLiteral("ASENDUS_HK_ALATES")).isNull())
        return;
    // Written only on success, so Cancel leaves the caller's flag as it was.
    if (m_asendaPartnerid)
        *m_asendaPartnerid = cbAsendaPartnerid->isChecked();
    accept();
}

} // namespace zq::warehouse::print
