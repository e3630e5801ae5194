/*
 * Extends the base parameter dialog with check boxes for what to compute and a contract field,
 * placed above the buttons and registered in the parameter list. Two handlers keep the visible and
 * enabled widgets in step with the boxes; they run on each toggle and once at the end of the
 * constructor. CheckParams settles VordlusPeriood, lets the base check its own values and then
 * demands at least one thing to compute. The getters read the widgets directly, so they give the
 * present state and not the one last checked.
 */
#include "finance/tax_ui/fmfi_aru_par.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zq::tax {

using zq::util::_;

TfmFI_Aru_Par::TfmFI_Aru_Par(zq::ui::TWindowServices& services, const zq::ledger::TZQPreferences* preferences,
                             QWidget* owner, const QString& caption, const QString& aruTyyp,
                             bool vordlusPeriood)
    : TfmTytarSidusAruParams(services, preferences, owner, {}, aruTyyp, vordlusPeriood)
    , m_naitaVordlus(vordlusPeriood) {
    setObjectName(QStringLiteral("fmFI_Aru_Par"));
    setWindowTitle(caption.isEmpty() ? _("FI aruanded") : caption);
    auto* arvuta = new QGroupBox(_("Arvuta"), this);
    arvuta->setObjectName(QStringLiteral("gbArvuta"));
    auto* boxes = new QHBoxLayout(arvuta);
    // Each box starts ticked. This happens before registerOwn, which passes the state along as
    // text.
    auto box = [this, boxes](QCheckBox*& target, const char* name, const QString& text) {
        target = new QCheckBox(text, this);
        target->setObjectName(QString::fromLatin1(name));
        target->setChecked(true);
        boxes->addWidget(target);
    };
    box(cbArvutaBilanss, "cbArvutaBilanss", _("Bilanss"));
    box(cbArvutaKasumiaruanne, "cbArvutaKasumiaruanne", _("Kasumiaruanne"));
    box(cbArvutaMuud, "cbArvutaMuud", _("Muud aruanded"));
    cbVordlusPeriood = new QCheckBox(_("Arvuta võrdlusperiood"), this);
    cbVordlusPeriood->setObjectName(QStringLiteral("cbVordlusPeriood"));
    cbVordlusPeriood->setChecked(true);
    auto* lepingRow = new QHBoxLayout;
    auto* lblLeping = new QLabel(_("Leping"), this);
    lblLeping->setObjectName(QStringLiteral("lblLeping"));
    edLeping = new QLineEdit(this);
    edLeping->setObjectName(QStringLiteral("edLeping"));
    edLeping->setToolTip(_("Lepingu ID (testimiseks)"));
    lblLeping->setBuddy(edLeping);
    lepingRow->addWidget(lblLeping);
    lepingRow->addWidget(edLeping);
    lepingRow->addStretch(1);
    // Above the buttons, the last row of the base dialog.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        // The index of the button row. With 5 items it is 4: the three inserts take 4, 5 and 6,
        // and the buttons move down to 7.
        const int at = outer->count() - 1;
        outer->insertWidget(at, cbVordlusPeriood);
        outer->insertWidget(at + 1, arvuta);
        outer->insertLayout(at + 2, lepingRow);
    }
    // cbArvutaMuud is left out because the other reports have no say in which widgets are visible.
    for (QCheckBox* b : {cbArvutaBilanss, cbArvutaKasumiaruanne})
        zq::ui::connectGuarded(b, &QCheckBox::toggled, this, [this](bool) { cbArvutaBilanssClick(); });
    zq::ui::connectGuarded(cbVordlusPeriood, &QCheckBox::toggled, this,
                           [this](bool) { cbVordlusPerioodClick(); });
    // The base constructor registered its own values; these come after them.
    registerOwn();
    // The boxes were ticked before their signals were connected, so the handlers are called once
    // by hand to set the first state.
    cbArvutaBilanssClick();
    cbVordlusPerioodClick();
}

TfmFI_Aru_Par::~TfmFI_Aru_Par() = default;

// A virtual call made while the base constructor runs cannot reach this override, which is why the
// constructor calls registerOwn itself. Later calls come through here and keep the same order, the
// base's values first.
void TfmFI_Aru_Par::InitParamList() {
    TfmTytarSidusAruParams::InitParamList();
    registerOwn();
}

void TfmFI_Aru_Par::registerOwn() {
    zq::ui::TSaveCompList& l = *ParamList();
    auto flag = [](const QCheckBox* b) {
        return b->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    };
    // The text is the box's state at the moment of the call: "true" when called from the
    // constructor, later whatever the user has ticked.
    l.AddComponent(cbVordlusPeriood, QStringLiteral("cbVordlusPeriood"), flag(cbVordlusPeriood));
    for (QCheckBox* b : {cbArvutaBilanss, cbArvutaKasumiaruanne, cbArvutaMuud})
        l.AddComponent(b, b->objectName(), flag(b));
    l.AddComponent(edLeping, QStringLiteral("LEPING_ID"), QString());
}

// The rounding group needs only a chosen statement, while the comparison period's widgets also
// need m_naitaVordlus. With the balance sheet ticked and m_naitaVordlus false, the rounding alone
// is shown. The base's widgets are found by object name, and a name that is not found is skipped.
void TfmFI_Aru_Par::cbArvutaBilanssClick() {
    const bool statements = cbArvutaBilanss->isChecked() || cbArvutaKasumiaruanne->isChecked();
    for (const char* name : {"rgYmardTapsus", "edVPAlg", "edVPLopp", "lblVPAlg", "lblVPLopp"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(statements &&
                          (m_naitaVordlus || QLatin1String(name) == QLatin1String("rgYmardTapsus")));
    cbVordlusPeriood->setVisible(statements && m_naitaVordlus);
}

// Only enables or disables the two date fields; whether they are shown is decided in
// cbArvutaBilanssClick.
void TfmFI_Aru_Par::cbVordlusPerioodClick() {
    for (const char* name : {"edVPAlg", "edVPLopp"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(cbVordlusPeriood->isChecked());
}

bool TfmFI_Aru_Par::CheckParams() {
    // Whether the dialog is shown or accepted in code, the statements'
    // group decides.
    VordlusPeriood = !cbVordlusPeriood->isHidden() && cbVordlusPeriood->isChecked();
    if (!TfmTytarSidusAruParams::CheckParams())
        return false;
    if (!ArvutaBilanss() && !ArvutaKasumiaruanne() && !ArvutaMuud()) {
        zq::util::getUserDialogs().Error(_("Valige mida arvutada"));
        return false;
    }
    return true;
}

bool TfmFI_Aru_Par::ArvutaBilanss() const {
    return cbArvutaBilanss->isChecked();
}

bool TfmFI_Aru_Par::ArvutaKasumiaruanne() const {
    return cbArvutaKasumiaruanne->isChecked();
}

bool TfmFI_Aru_Par::ArvutaMuud() const {
    return cbArvutaMuud->isChecked();
}

int TfmFI_Aru_Par::LepingId() const {
    const QString text = edLeping->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // " 42 " gives 42. Besides letters, toInt refuses numbers outside the int range, so 3000000000
    // raises the same error as "4x"; a negative number passes.
    const int id = text.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(_("Sobimatu väärtus täisarvule:") + u' ' + text);
    return id;
}

} // namespace zq::tax
