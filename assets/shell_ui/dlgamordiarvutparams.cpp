#include "assets/shell_ui/dlgamordiarvutparams.h"

#include "assets/data/pvamordiarvutus.h"
#include "assets/data/pvresursikasutus.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::assets {

TdlgAmordiArvutParams::TdlgAmordiArvutParams(QWidget* owner, TAmordiArvutParams& params,
                                             zq::maindata::TdmMainData& mainData, zq::ui::KindLookup* otsija,
                                             zq::db::Transaction& transaction,
                                             std::function<bool(QLineEdit&)> pickDate)
    : QDialog(owner)
    , m_params(params)
    , m_mainData(mainData)
    , m_otsija(otsija)
    , m_transaction(transaction)
    , m_pickDate(std::move(pickDate)) {
    setObjectName(QStringLiteral("dlgAmordiArvutParams"));
    setWindowTitle(_("Arvuta amortisatsioon"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grid = new QGridLayout;
    edKUNI_KUUP = new zq::db::TEditBtn(this);
    edKUNI_KUUP->setObjectName(QStringLiteral("edKUNI_KUUP"));
    grid->addWidget(new QLabel(_("Arvuta kuni kuupäevani:"), this), 0, 0);
    grid->addWidget(edKUNI_KUUP, 0, 1, 1, 2);
    cbPvFiltTyyp = new QComboBox(this);
    cbPvFiltTyyp->setObjectName(QStringLiteral("cbPvFiltTyyp"));
    cbPvFiltTyyp->addItems({_("(kõik)"), _("Põhivara:"), _("Pv.grupp:")});
    edPvFilt = new zq::db::TEditBtn(this);
    edPvFilt->setObjectName(QStringLiteral("edPvFilt"));
    edPvFilt->setReadOnly(true);
    grid->addWidget(new QLabel(_("Põhivara valik:"), this), 1, 0);
    grid->addWidget(cbPvFiltTyyp, 1, 1);
    grid->addWidget(edPvFilt, 1, 2);
    cbArvutaKoikYle = new QCheckBox(_("Arvuta kõik varemarvutatu üle"), this);
    cbArvutaKoikYle->setObjectName(QStringLiteral("cbArvutaKoikYle"));
    grid->addWidget(cbArvutaKoikYle, 2, 0, 1, 3);

    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("Jä&ta"));
    btOk = buttons.ok;
    btCancel = buttons.cancel;
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);

    // The dialog opens on the last choices of the program run.
    if (m_params.kuniKuup.isValid())
        edKUNI_KUUP->setText(m_params.kuniKuup.toString(zq::util::getFormatSettings().shortDateFormat));
    cbArvutaKoikYle->setChecked(m_params.arvutaKoikYle);
    const int kind = int(m_params.valik);
    cbPvFiltTyyp->setCurrentIndex(kind < 1 || kind > 2 ? 0 : kind);
    cbPvFiltTyypChange();
    if (cbPvFiltTyyp->currentIndex() > 0 && !m_params.voti.isEmpty() && !m_params.nimi.isEmpty()) {
        edPvFilt->setText(m_params.nimi);
        edPvFilt->setToolTip(m_params.voti);
    }

    zq::ui::connectGuarded(cbPvFiltTyyp, &QComboBox::currentIndexChanged, this,
                           [this](int) { cbPvFiltTyypChange(); });
    zq::ui::connectGuarded(edPvFilt, &zq::db::TEditBtn::btnClick, this,
                           &TdlgAmordiArvutParams::edPvFiltBtnClick);
    zq::ui::connectGuarded(edKUNI_KUUP, &zq::db::TEditBtn::btnClick, this, [this] {
        if (m_pickDate)
            m_pickDate(*edKUNI_KUUP);
    });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), edPvFilt, nullptr, nullptr, Qt::WidgetShortcut);
    zq::ui::connectGuarded(f4, &QShortcut::activated, this, [this] {
        if (edPvFilt->isEnabled())
            edPvFiltBtnClick();
    });
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TdlgAmordiArvutParams::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgAmordiArvutParams::cbPvFiltTyypChange() {
    edPvFilt->clear();
    edPvFilt->setToolTip(QString());
    const bool chosen = cbPvFiltTyyp->currentIndex() > 0;
    edPvFilt->setEnabled(chosen);
    edPvFilt->setBackgroundRole(chosen ? QPalette::Base : QPalette::Window);
}

void TdlgAmordiArvutParams::edPvFiltBtnClick() {
    const int index = cbPvFiltTyyp->currentIndex();
    if (index <= 0 || !m_otsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = index == 1 ? kPohivaradOtsing : kPvGrupidOtsing;
    request.transaction = &m_transaction;
    request.keyIsCode = index == 2;
    request.searchText = edPvFilt->toolTip();
    if (index == 1)
        request.contextId = edPvFilt->toolTip().toInt();
    const QString key = m_otsija->LookupByKind(request);
    if (key.isEmpty())
        return;
    edPvFilt->setToolTip(key);
    edPvFilt->setText(request.name);
}

void TdlgAmordiArvutParams::btOkClick() {
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    const QString text = edKUNI_KUUP->text().trimmed();
    if (text.isEmpty()) {
        dialogs.Warning(_("Kuupäev on kohustuslik!"));
        return;
    }
    const QDate date = pvLoeKuupaev(m_mainData, text);
    if (!date.isValid()) {
        dialogs.Error(_("%s ei ole sobiv kuupäev").replace(QStringLiteral("%s"), text), _("Viga"));
        return;
    }
    const int index = cbPvFiltTyyp->currentIndex();
    if (index > 0 && edPvFilt->toolTip().isEmpty()) {
        dialogs.Warning(cbPvFiltTyyp->currentText() + _(" valik on tegemata!"));
        return;
    }
    m_params.kuniKuup = date;
    m_params.arvutaKoikYle = cbArvutaKoikYle->isChecked();
    m_params.valik = index > 0 ? TAmordiValik(index) : TAmordiValik::Koik;
    m_params.voti = index > 0 ? edPvFilt->toolTip() : QString();
    m_params.nimi = index > 0 ? edPvFilt->text() : QString();
    accept();
}

} // namespace zq::assets
