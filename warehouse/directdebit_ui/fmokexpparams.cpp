/*
 * Asks for the period, number filter and action of a claims export and returns them as a
 * TOkExpValik. The constructor builds the controls, restores the saved choices and then brings the
 * action and the folder labels into a consistent state. OK runs CheckParams, which parses the
 * dates and stores them in the members; only then are the choices saved and the dialog accepted.
 * Valik reads those stored dates, so it is meaningful only after an accepted dialog.
 */
#include "warehouse/directdebit_ui/fmokexpparams.h"

#include "warehouse/maindata/date_normalizer.h"

#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::directdebit {

using namespace zq::util;

namespace {

const QString kSection = QStringLiteral("OK_EXPORT");

} // namespace

TfmOkExpParams::TfmOkExpParams(Setup setup, QWidget* owner)
    : QDialog(owner)
    , m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("fmOkExpParams"));
    setWindowTitle(_("Otsekorralduste eksport"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edKuupA = new zq::db::TEditBtn(this);
    edKuupA->setObjectName(QStringLiteral("edKuupA"));
    edKuupL = new zq::db::TEditBtn(this);
    edKuupL->setObjectName(QStringLiteral("edKuupL"));
    form->addRow(_("Arvekuupäev:"), edKuupA);
    form->addRow(_("kuni:"), edKuupL);
    edDokNrFilt = new QLineEdit(this);
    edDokNrFilt->setObjectName(QStringLiteral("edDokNrFilt"));
    edDokNrFilt->setToolTip(_("Täiendav arvenumbrite (dok.nr) filter ( loetelu / vahemik / välistus)"));
    form->addRow(_("Arvenumber:"), edDokNrFilt);
    layout->addLayout(form);
    cbNaitaArveteEelvaade = new QCheckBox(_("Näita arvete eelvaadet"), this);
    cbNaitaArveteEelvaade->setObjectName(QStringLiteral("cbNaitaArveteEelvaade"));
    layout->addWidget(cbNaitaArveteEelvaade);
    rgrValjund = new QGroupBox(_("Tegevus"), this);
    rgrValjund->setObjectName(QStringLiteral("rgrValjund"));
    auto* rl = new QVBoxLayout(rgrValjund);
    m_valjund = new QButtonGroup(rgrValjund);
    m_valjund->setExclusive(false);
    const QString items[] = {_("Salvesta vanas pangaspetsiifilises formaadis"),
                             _("Salvesta e-arve xml formaadis "), _("Saada")};
    // The button id equals the item's position, and Valik returns it unchanged as the action: 0
    // bank files, 1 e-invoice files, 2 sending. Reordering the items would change what the export
    // does.
    for (int i = 0; i < 3; ++i) {
        m_items[size_t(i)] = new QRadioButton(items[i], rgrValjund);
        m_items[size_t(i)]->setObjectName(QStringLiteral("rgrValjund%1").arg(i));
        m_valjund->addButton(m_items[size_t(i)], i);
        rl->addWidget(m_items[size_t(i)]);
    }
    m_valjund->setExclusive(true);
    layout->addWidget(rgrValjund);
    lblSihtKataloogTitle = new QLabel(_("Sihtkataloog: "), this);
    lblSihtKataloogTitle->setObjectName(QStringLiteral("lblSihtKataloogTitle"));
    lblSihtKataloog = new QLabel(m_setup.sihtKataloog, this);
    lblSihtKataloog->setObjectName(QStringLiteral("lblSihtKataloog"));
    layout->addWidget(lblSihtKataloogTitle);
    layout->addWidget(lblSihtKataloog);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOk"));
    QPushButton* cancel = buttons->addButton(_("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    layout->addWidget(buttons);
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmOkExpParams::btOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(m_valjund, &QButtonGroup::idClicked, this, [this](int) { rgrValjundClick(); });
    zq::ui::connectGuarded(edKuupA, &zq::db::TEditBtn::btnClick, this, [this] { edKuupBtnClick(edKuupA); });
    zq::ui::connectGuarded(edKuupL, &zq::db::TEditBtn::btnClick, this, [this] { edKuupBtnClick(edKuupL); });

    // Sending needs the company's sending mode; its caption names it.
    QRadioButton* saada = m_items[2];
    saada->setEnabled(m_setup.saatmisViis >= 1);
    // With mode 0 and an empty caption the button keeps its general text, so it is never left
    // blank.
    if (m_setup.saatmisViis >= 1 || !m_setup.saatmiseNimi.isEmpty())
        saada->setText(m_setup.saatmiseNimi);
    // The number filter is not added to the list, so it starts empty each time, while the dates,
    // the preview box and the action are restored.
    m_save = std::make_unique<zq::ui::TSaveCompList>([this] { return m_setup.iniFileName; });
    m_save->AddComponent(edKuupA, QStringLiteral("ALATES_KUUP"), QString());
    m_save->AddComponent(edKuupL, QStringLiteral("KUNI_KUUP"), QString());
    m_save->AddComponent(cbNaitaArveteEelvaade, QString(), QString());
    m_save->AddComponent(rgrValjund, QString(), QStringLiteral("-1"));
    m_save->LoadFromIni(kSection, m_setup.iniFileName);
    // The saved action may be sending although the company can no longer send. An exclusive group
    // does not let its checked button be unchecked, so exclusivity is lifted for a moment. No
    // action is then chosen, and CheckParams insists on a new choice.
    if (m_valjund->checkedId() == 2 && !saada->isEnabled()) {
        m_valjund->setExclusive(false);
        saada->setChecked(false);
        m_valjund->setExclusive(true);
    }
    // idClicked is emitted for the user's clicks only, so after loading the labels have to be
    // matched to the restored action here.
    rgrValjundClick();
}

TfmOkExpParams::~TfmOkExpParams() = default;

void TfmOkExpParams::rgrValjundClick() {
    const int id = m_valjund->checkedId();
    const bool toFolder = id == 0 || id == 1;
    lblSihtKataloogTitle->setVisible(toFolder);
    lblSihtKataloog->setVisible(toFolder);
}

void TfmOkExpParams::edKuupBtnClick(zq::db::TEditBtn* edit) {
    // An empty field opens the calendar on today's date. Text that is no date throws in dateOf,
    // and the calendar does not open.
    const std::optional<QDate> start = dateOf(edit);
    if (const std::optional<QDate> d = zq::ui::TdlgCalendar::pickDate(
            this, QDateTime(start.value_or(QDate::currentDate()), QTime(0, 0))))
        edit->setText(d->toString(QStringLiteral("dd.MM.yyyy")));
}

// Has three outcomes: no value for an empty field, the date, or an EZQError for text such as
// 31.2.2024. With a normalizer the field's text is also replaced by the normalized form, so the
// user sees what was understood.
std::optional<QDate> TfmOkExpParams::dateOf(zq::db::TEditBtn* edit) {
    QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (m_setup.dates) {
        text = m_setup.dates->NormalizeDate(text);
        edit->setText(text);
    }
    const QDate d = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        throw EZQError(_("'%1' ei ole korrektne kuupäev").arg(text));
    return d;
}

// The members are set only when both dates and the action are there, so a refused attempt leaves
// the earlier values. A malformed date leaves through dateOf's exception instead of returning
// false.
bool TfmOkExpParams::CheckParams() {
    const std::optional<QDate> a = dateOf(edKuupA);
    const std::optional<QDate> l = dateOf(edKuupL);
    if (!a || !l) {
        getUserDialogs().Error(_("Määra arvete perioodi otspunktid!"));
        return false;
    }
    if (m_valjund->checkedId() < 0) {
        getUserDialogs().Error(_("Vali tegevus!"));
        return false;
    }
    m_alates = *a;
    m_kuni = *l;
    return true;
}

void TfmOkExpParams::btOkClick() {
    if (!CheckParams())
        return;
    // Saving comes after the check, so neither a cancelled dialog nor refused input changes the
    // stored choices.
    m_save->SaveToIni(kSection, m_setup.iniFileName);
    accept();
}

TOkExpValik TfmOkExpParams::Valik() const {
    TOkExpValik v;
    v.alates = m_alates;
    v.kuni = m_kuni;
    v.eelvaade = cbNaitaArveteEelvaade->isChecked();
    v.arveNrFilter = edDokNrFilt->text();
    v.tegevus = m_valjund->checkedId();
    return v;
}

} // namespace zq::directdebit
