/*
 * Asks which posting and recalculation steps a mass run should perform, and hands the answers to
 * the caller through plain getters. Three of the choices are restored from an ini section when the
 * dialog is built and written back only when OK is accepted. SyncOptions() keeps one rule between
 * them: recalculation implies reposting what was posted before. It has to run after each change of
 * the recalculation box, because setting a box from code does not trigger the click handlers.
 */
#include "registers/autopost_ui/fmkysikonteeringarvutus.h"

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::autopost {

TfmKysiKonteeringArvutus::TfmKysiKonteeringArvutus(zq::ui::TWindowServices& services, QWidget* owner,
                                                   const QString& subTitle, const QString& sectionName)
    : QDialog(owner)
    , m_services(services)
    , m_sectionName(sectionName) {
    setObjectName(QStringLiteral("fmKysiKonteeringArvutus"));
    setWindowTitle(_("Masskonteerimise ja arvutuse seaded"));
    auto* layout = new QVBoxLayout(this);
    // A subtitle "Arved" is shown as "Arved:"; an empty one leaves the label blank, without a
    // stray colon.
    lbSubTitle = new QLabel(subTitle.isEmpty() ? QString() : subTitle + u':', this);
    lbSubTitle->setObjectName(QStringLiteral("lbSubTitle"));
    layout->addWidget(lbSubTitle);
    const auto box = [this, layout](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    cbKonteeriKonteerimata = box("cbKonteeriKonteerimata", _("Konteeri konteerimata"));
    cbVarasemKonteering = box("cbVarasemKonteering", _("Konteeri varem konteeritud üle"));
    cbArvutaYle = box("cbArvutaYle", _("Teosta ülearvutused"));
    cbEsimesest = box("cbEsimesest", _("Alusta esimesest dokumendist"));
    // This option is hidden, so the user cannot change it: alustaEsimesest() answers true unless
    // lockAlustaEsimesest() was called. It is also left out of the stored options below.
    cbEsimesest->setChecked(true);
    cbEsimesest->hide();
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(_("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(_("Loobu"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    // The handlers listen to clicked, which setChecked() does not emit, so the changes made by
    // SyncOptions() do not re-enter them.
    zq::ui::connectGuarded(cbKonteeriKonteerimata, &QCheckBox::clicked, this,
                           &TfmKysiKonteeringArvutus::cbKonteeriKonteerimataClick);
    zq::ui::connectGuarded(cbVarasemKonteering, &QCheckBox::clicked, this,
                           &TfmKysiKonteeringArvutus::cbVarasemKonteeringClick);
    zq::ui::connectGuarded(cbArvutaYle, &QCheckBox::clicked, this,
                           &TfmKysiKonteeringArvutus::cbArvutaYleClick);
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, &TfmKysiKonteeringArvutus::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The file name is supplied as a callback to GetIniFileName(), not as a fixed string.
    m_options = std::make_unique<zq::ui::TSaveCompList>([this] { return GetIniFileName(); });
    m_options->AddComponent(cbKonteeriKonteerimata, QStringLiteral("KONT_KONTEERIMATA"), QString());
    m_options->AddComponent(cbVarasemKonteering, QStringLiteral("KONT_KONTEERITUD"), QString());
    m_options->AddComponent(cbArvutaYle, QStringLiteral("ARVUTA_YLE"), QString());
    m_options->LoadFromIni(m_sectionName);
    // Loading can restore recalculation as ticked without a click, so the dependent box is brought
    // into line by hand.
    SyncOptions();
}

TfmKysiKonteeringArvutus::~TfmKysiKonteeringArvutus() = default;

QString TfmKysiKonteeringArvutus::GetIniFileName() const {
    // Empty: the option store falls back to the program-wide file.
    if (m_services.isPerCompanySearchValues() && m_services.dmMainData)
        return m_services.dmMainData->GetFirmaIniFileName();
    return {};
}

// While recalculation is ticked, the reposting box is ticked and disabled, so the user cannot
// break the pair. Unticking it only enables the box again and leaves its tick in place;
// cbArvutaYleClick() decides whether that tick stays.
void TfmKysiKonteeringArvutus::SyncOptions() {
    if (cbArvutaYle->isChecked())
        cbVarasemKonteering->setChecked(true);
    cbVarasemKonteering->setEnabled(!cbArvutaYle->isChecked());
}

bool TfmKysiKonteeringArvutus::konteeriKonteerimata() const {
    return cbKonteeriKonteerimata->isChecked();
}

bool TfmKysiKonteeringArvutus::varasemKonteering() const {
    return cbVarasemKonteering->isChecked();
}

bool TfmKysiKonteeringArvutus::arvutaYle() const {
    return cbArvutaYle->isChecked();
}

bool TfmKysiKonteeringArvutus::alustaEsimesest() const {
    return cbEsimesest->isChecked();
}

// Overrides the value loaded by the constructor. The other boxes need no update, since
// SyncOptions() does not depend on this one.
void TfmKysiKonteeringArvutus::setKonteeriKonteerimata(bool on) {
    cbKonteeriKonteerimata->setChecked(on);
}

// Makes alustaEsimesest() answer false from here on; nothing in this dialog ticks the box again.
void TfmKysiKonteeringArvutus::lockAlustaEsimesest() {
    cbEsimesest->setChecked(false);
    cbEsimesest->setEnabled(false);
}

// Example: with only recalculation ticked, reposting is forced on as well. Unticking recalculation
// then clears reposting too, so it is not left behind as the sole choice. If posting of unposted
// documents is ticked, reposting keeps its tick and the user may change it.
void TfmKysiKonteeringArvutus::cbArvutaYleClick() {
    SyncOptions();
    if (!cbArvutaYle->isChecked() && !cbKonteeriKonteerimata->isChecked() && cbVarasemKonteering->isChecked())
        cbVarasemKonteering->setChecked(false);
}

void TfmKysiKonteeringArvutus::BitBtn1Click() {
    // At least one action must be chosen. The hidden start option does not count, and after the
    // warning the dialog stays open with nothing saved.
    if (!cbKonteeriKonteerimata->isChecked() && !cbVarasemKonteering->isChecked() &&
        !cbArvutaYle->isChecked()) {
        getUserDialogs().ShowMessage(MessageKind::Warning, _("Tegevus valimata !"), windowTitle());
        return;
    }
    // Choices are stored only on this path; leaving through BitBtn2 keeps the previously saved
    // ones.
    m_options->SaveToIni(m_sectionName);
    accept();
}

} // namespace zq::autopost
