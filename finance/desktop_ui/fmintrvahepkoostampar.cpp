/*
 * Asks for a date and an optional contract number and holds the confirmed values for the caller to
 * read after the dialog is accepted. The constructor builds the form and connects its buttons, and
 * each edit has a side button that fills in its text from a picker. The pickers change nothing but
 * that text. Kuupaev and Leping are assigned in btOKClick alone, once the date text has passed its
 * check, so a cancelled dialog keeps the values of the last confirmation.
 */
#include "finance/desktop_ui/fmintrvahepkoostampar.h"
#include "finance/desktop_ui/param_buttons.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

using zq::util::_;

namespace zq::finance {

TfmIntrVahepKoostamPar::TfmIntrVahepKoostamPar(zq::ui::TWindowServices& services, QWidget* owner)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmIntrVahepKoostamPar"));
    setWindowTitle(_("Intressi vahepunkti kannete koostamine"));
    auto* form = new QFormLayout(this);
    auto* kuup = new zq::db::TEditBtn(this);
    kuup->setObjectName(QStringLiteral("edKuup"));
    auto* leping = new zq::db::TEditBtn(this);
    leping->setObjectName(QStringLiteral("edLeping"));
    edKuup = kuup;
    edLeping = leping;
    form->addRow(_("Kuupäev:"), edKuup);
    form->addRow(_("Leping:"), edLeping);
    const TParamButtonRow buttons = makeParamButtonRow(this);
    btOK = buttons.ok;
    btCancel = buttons.cancel;
    form->addRow(buttons.layout);
    zq::ui::connectGuarded(btOK, &QPushButton::clicked, this, &TfmIntrVahepKoostamPar::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(kuup, &zq::db::TEditBtn::btnClick, this, &TfmIntrVahepKoostamPar::edKuupBtnClick);
    zq::ui::connectGuarded(leping, &zq::db::TEditBtn::btnClick, this,
                           &TfmIntrVahepKoostamPar::edLepingBtnClick);
}

// An empty date is ignored without a message and a malformed one is reported; in both cases the
// dialog stays open and the results are unchanged.
void TfmIntrVahepKoostamPar::btOKClick() {
    const QString text = edKuup->text().trimmed();
    if (text.isEmpty())
        return;
    if (!zq::util::IsDateText(text)) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error,
                                               edKuup->text() + _("  ei ole sobiv kuupäev"), _("Viga"));
        return;
    }
    // Converted before either result is assigned, so a conversion that throws leaves both results
    // as they were. A blank contract gives 0.
    const QString lepingText = edLeping->text().trimmed();
    const int leping = lepingText.isEmpty() ? 0 : zq::util::TextToInt(lepingText);
    Kuupaev = zq::util::ParseDateText(text);
    Leping = leping;
    accept();
}

void TfmIntrVahepKoostamPar::edKuupBtnClick() {
    if (!m_services.dmMainData)
        return;
    QString text = edKuup->text();
    if (m_services.dmMainData->selectDateForText(text))
        edKuup->setText(text);
}

void TfmIntrVahepKoostamPar::edLepingBtnClick() {
    // A null dmOtsija ends here too, because dynamic_cast of a null pointer gives null.
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(m_services.dmOtsija);
    if (!broker)
        return;
    zq::ui::LookupRequest request;
    request.searchText = edLeping->text().trimmed();
    request.transaction = &broker->MainData().trBaasAndmed();
    const QString key = broker->Pick(QStringLiteral("PickLeping"), request).trimmed();
    // An empty key leaves the typed contract as it is.
    if (!key.isEmpty())
        edLeping->setText(key);
}

} // namespace zq::finance
