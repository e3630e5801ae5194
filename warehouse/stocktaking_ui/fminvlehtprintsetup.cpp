/*
 * Asks what a count sheet shall show and hands the answers to the report. The constructor creates
 * the controls with their starting values, and showing the window registers them for saving and
 * loads the remembered choices over them. OK stores the choices and closes the dialog, after which
 * TaidaLeht copies the control states into the sheet. The ini file and section are worked out at
 * the time of use, and an empty section turns remembering off.
 */
#include "warehouse/stocktaking_ui/fminvlehtprintsetup.h"

#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zq::stocktaking {

using zq::util::_;

// Spaces around the number are ignored, so " 12 " gives 12, while "abc", an empty text or a number
// too big for int gives 0. A negative number passes through; the sheet's feed prints no empty rows
// for it.
int tyhjeRiduTekstist(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TfmInvLehtPrintSetup::TfmInvLehtPrintSetup(QWidget* owner, zq::ui::TWindowServices* services)
    : TfmBaasPrintSetup(owner, services)
    , m_services(services) {
    setObjectName(QStringLiteral("fmInvLehtPrintSetup"));
    setWindowTitle(_("Lugemisakti trükk"));
    cbArhiiviRtykk->hide();
    cbSelgitusMitmelReal->hide();
    const auto box = [this](const char* name, const QString& text, bool on) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        b->setChecked(on);
        topOptions()->addWidget(b);
        return b;
    };
    cbArvKogus = box("cbArvKogus", _("Arvutatud kogus"), true);
    cbLoetKogus = box("cbLoetKogus", _("Loetud kogus"), true);
    cbVahe = box("cbVahe", _("Koguste vahe"), true);
    cbEan = box("cbEan", _("Joonkoodid (EAN)"), false);
    auto* rida = new QHBoxLayout;
    edTyhjeRidu = new QLineEdit(QStringLiteral("0"), this);
    edTyhjeRidu->setObjectName(QStringLiteral("edTyhjeRidu"));
    udTyhjeRidu = new QSpinBox(this);
    udTyhjeRidu->setObjectName(QStringLiteral("udTyhjeRidu"));
    udTyhjeRidu->setRange(0, 999);
    udTyhjeRidu->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    udTyhjeRidu->setMaximumWidth(20);
    // The text field holds the value that is saved and printed; the spin box only writes into it.
    connect(udTyhjeRidu, &QSpinBox::valueChanged, this,
            [this](int v) { edTyhjeRidu->setText(QString::number(v)); });
    rida->addWidget(edTyhjeRidu);
    rida->addWidget(udTyhjeRidu);
    rida->addWidget(new QLabel(_("tühja rida"), this));
    topOptions()->addLayout(rida);

    // The OK button sets the result itself, then saves the choices.
    okButton = btOk;
    // Drops the connections from this button to the dialog, so that one click does not also run a
    // handler connected earlier.
    okButton->disconnect(this);
    connect(okButton, &QPushButton::clicked, this,
            [this] { zq::ui::runGuarded([this] { BitBtn1Click(); }); });
    // The list gets a callback instead of a path, so the file name is not fixed while the dialog
    // is being built.
    m_saveList = std::make_unique<zq::ui::TSaveCompList>([this] { return GetIniFileName(); });
}

// Defined here because the header only declares TSaveCompList, and unique_ptr needs the full type
// to delete it.
TfmInvLehtPrintSetup::~TfmInvLehtPrintSetup() = default;

QString TfmInvLehtPrintSetup::GetIniFileName() const {
    zq::maindata::TdmMainData* dm = m_services ? m_services->dmMainData : nullptr;
    // A non-null dm implies that m_services is set, so it needs no test of its own.
    if (dm && m_services->isPerCompanySearchValues())
        return dm->GetFirmaIniFileName();
    return zq::maindata::GetMainIniFileName();
}

QString TfmInvLehtPrintSetup::GetSaveSection() const {
    const zq::ledger::TZQIniPreferences prefs;
    return prefs.CheckedPreference(QStringLiteral("cbSalvInvAktiTrykiSeaded"), true)
               ? QStringLiteral("INV_LEHT_PRINT_SETUP")
               : QString();
}

void TfmInvLehtPrintSetup::RegisterSaveControls() {
    // FormShow runs on each show; without this guard the controls would be added to the list again
    // each time.
    if (m_registered)
        return;
    m_registered = true;
    m_saveList->AddComponent(cbArvKogus, QStringLiteral("ARV_KOGUS"), QString());
    m_saveList->AddComponent(cbLoetKogus, QStringLiteral("LOET_KOGUS"), QString());
    m_saveList->AddComponent(cbVahe, QStringLiteral("VAHE"), QString());
    m_saveList->AddComponent(edTyhjeRidu, QStringLiteral("TYHJE_RIDU"), QString());
    m_saveList->AddComponent(cbEan, QStringLiteral("NAITA_EAN"), QString());
}

void TfmInvLehtPrintSetup::showEvent(QShowEvent* event) {
    TfmBaasPrintSetup::showEvent(event);
    zq::ui::runGuarded([this] { FormShow(); });
}

void TfmInvLehtPrintSetup::FormShow() {
    RegisterSaveControls();
    // With no section the controls keep what they hold: the constructor's values on the first
    // show.
    const QString section = GetSaveSection();
    if (section.isEmpty())
        return;
    // A value the file lacks reads as empty: boxes off, no row count.
    cbArvKogus->setChecked(false);
    cbLoetKogus->setChecked(false);
    cbVahe->setChecked(false);
    cbEan->setChecked(false);
    edTyhjeRidu->clear();
    // Must follow both the registration and the clearing above, or old states would remain for
    // values the file lacks.
    m_saveList->LoadFromIni(section);
}

void TfmInvLehtPrintSetup::BitBtn1Click() {
    setResult(QDialog::Accepted);
    m_saveList->SaveToIni(GetSaveSection());
    accept();
}

// Reads the controls directly, so the choices apply to this print even when nothing is saved.
void TfmInvLehtPrintSetup::TaidaLeht(TfmInvLugemisLehtQRep& leht, const QString& tingimused) const {
    leht.NaitaArvutatudKogus = cbArvKogus->isChecked();
    leht.NaitaLoetudKogus = cbLoetKogus->isChecked();
    leht.NaitaVahe = cbVahe->isChecked();
    leht.NaitaEan = cbEan->isChecked();
    leht.TyhjeRidu = tyhjeRiduTekstist(edTyhjeRidu->text());
    leht.Tingimused = tingimused;
}

} // namespace zq::stocktaking
