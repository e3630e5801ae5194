/*
 * Carries the shared behaviour of the report parameter dialogs: edits with look-ups, the warehouse
 * pair, the currency combo, and the loading and saving of the entries. A derived constructor adds
 * its rows to m_form, registers its own widgets with m_saveList and calls loadSaved last. OK then
 * runs the derived CheckParams, saves the set and accepts, in that order. The currency passes
 * through m_esitusVal, which the save list holds by pointer.
 */
#include "warehouse/itemhistory_ui/itemreportdialog.h"

#include "core/db/field.h"
#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/itemhistory/reportterms.h"
#include "warehouse/maindata/date_normalizer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

// The form and the save list are made here so that derived constructors can use them at once. The
// data module, the look-up broker and the date normalizer are kept as plain pointers and must
// outlive the dialog.
TItemReportDialog::TItemReportDialog(QWidget* owner, const QString& paramSetName,
                                     zq::maindata::TdmMainData* dm, zq::ui::KindLookup* lookup,
                                     std::function<QString()> iniFileName, const TDateNormalizer* dates)
    : QDialog(owner)
    , ParamSetName(paramSetName)
    , m_dm(dm)
    , m_lookup(lookup)
    , m_iniFileName(std::move(iniFileName))
    , m_dates(dates) {
    m_form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    m_saveList = std::make_unique<zq::ui::TSaveCompList>(m_iniFileName);
    m_baseCurrency = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    m_esitusVal = m_baseCurrency;
}

TItemReportDialog::~TItemReportDialog() = default;

zq::db::TEditBtn* TItemReportDialog::addDateEdit(const QString& name) {
    return zq::ui::makeCalendarDateEdit(*this, name);
}

zq::db::TEditBtn* TItemReportDialog::addLookupEdit(const QString& name, int kind,
                                                   zq::db::TEditBtn* contextEdit) {
    auto* e = new zq::db::TEditBtn(this);
    e->setObjectName(name);
    zq::ui::connectGuarded(e, &zq::db::TEditBtn::btnClick, this,
                           [this, e, kind, contextEdit] { lookupClick(e, kind, contextEdit); });
    // A typed value is no longer the one the hint names.
    connect(e, &QLineEdit::textEdited, this, [e] { e->setToolTip(QString()); });
    return e;
}

// Without a broker the button does nothing, and an empty key leaves the edit and its hint as they
// were. The hint set at the end survives setText, because Qt emits textEdited only for the user's
// own typing.
void TItemReportDialog::lookupClick(zq::db::TEditBtn* edit, int kind, zq::db::TEditBtn* contextEdit) {
    if (!m_lookup)
        return;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = edit->text().trimmed();
    if (contextEdit)
        request.contextId = contextEdit->text().trimmed().toInt(); // 0 when it is no number
    const QString key = m_lookup->LookupByKind(request).trimmed();
    if (key.isEmpty())
        return;
    edit->setText(key);
    edit->setToolTip(request.name);
}

void TItemReportDialog::addWarehouse(QFormLayout* form, const QString& label) {
    edOmaLadu = addLookupEdit(QStringLiteral("edOmaLadu"), 8);
    cbKoikLaod = new QCheckBox(_("Kõik laod"), this);
    cbKoikLaod->setObjectName(QStringLiteral("cbKoikLaod"));
    auto* row = new QHBoxLayout;
    row->addWidget(edOmaLadu);
    row->addWidget(cbKoikLaod);
    form->addRow(label, row);
    // Ticking the box only disables the edit; its text stays and is usable again when the box is
    // cleared.
    connect(cbKoikLaod, &QCheckBox::toggled, this, [this](bool all) { edOmaLadu->setEnabled(!all); });
}

void TItemReportDialog::addCurrency(QFormLayout* form) {
    cbEsitusValuuta = new QComboBox(this);
    cbEsitusValuuta->setObjectName(QStringLiteral("cbEsitusValuuta"));
    zq::ui::fillPresentationCurrencies(*cbEsitusValuuta, m_dm, m_baseCurrency);
    form->addRow(_("Esitusval:"), cbEsitusValuuta);
}

void TItemReportDialog::addButtons() {
    static_cast<QVBoxLayout*>(layout())->addWidget(
        zq::ui::makeOkCancelButtons(*this, [this] { btOkClick(); }));
}

// The order matters: values are registered, then loaded, and only then carried over to the combo
// and the warehouse edit. Without an ini file name nothing is loaded and the defaults stand.
void TItemReportDialog::loadSaved() {
    if (edOmaLadu) {
        m_saveList->AddComponent(edOmaLadu, QStringLiteral("OMA_LADU"), QString());
        m_saveList->AddComponent(cbKoikLaod, QStringLiteral("KOIK_LAOD"), QString());
    }
    if (cbEsitusValuuta)
        m_saveList->AddParameter(&m_esitusVal, QStringLiteral("ESITUS_VAL"), m_baseCurrency);
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->LoadFromIni(ParamSetName);
    if (cbEsitusValuuta)
        if (const int i = cbEsitusValuuta->findData(m_esitusVal.trimmed()); i >= 0)
            cbEsitusValuuta->setCurrentIndex(i);
    if (edOmaLadu) {
        if (edOmaLadu->text().trimmed().isEmpty())
            cbKoikLaod->setChecked(true);
        // Set directly because toggled fires only on a change: a box that was already in its final
        // state would not have updated the edit.
        edOmaLadu->setEnabled(!cbKoikLaod->isChecked());
    }
}

// Empty in a dialog that never called addCurrency, such as the cost error one.
QString TItemReportDialog::GetEsitusValuuta() const {
    return cbEsitusValuuta ? cbEsitusValuuta->currentData().toString() : QString();
}

QDate TItemReportDialog::readDate(QLineEdit* edit) {
    return zq::ui::readParamDate(*edit, dateNormalizing(m_dates), zq::ui::TDateEcho::Rewrite);
}

// Usable only after addWarehouse, as the box is read without a null check. With "5" in the edit a
// ticked box still gives an empty ladu; with the box cleared it gives "5".
bool TItemReportDialog::readWarehouse(QString& ladu) {
    ladu.clear();
    if (cbKoikLaod->isChecked())
        return true;
    ladu = edOmaLadu->text().trimmed();
    if (ladu.isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, _("Lao valik määramata!"),
                                               QString());
        return false;
    }
    wholeNumberId(ladu); // anything else is refused here, before a report runs
    return true;
}

// A refused check returns before anything is saved or closed. The currency is copied to
// m_esitusVal before the save, because the save list writes that string and not the combo. With no
// ini file name the save is skipped, but the dialog is still accepted.
void TItemReportDialog::btOkClick() {
    if (!CheckParams())
        return;
    m_esitusVal = GetEsitusValuuta();
    if (m_iniFileName && !m_iniFileName().isEmpty())
        m_saveList->SaveToIni(ParamSetName);
    accept();
}

} // namespace zq::warehouse
