/*
 * Builds the widgets of two print option dialogs and hands their state to callers as booleans and
 * 0/1 indexes. The base dialog adds the choice between all and selected and prepares a hidden,
 * flat group, m_extra, below the shared options; the derived dialog fills that group and shows it.
 * Two rarely needed options start hidden until a caller asks for them. In the derived dialog the
 * details box decides which of the other options can be changed.
 */
#include "finance/statements_ui/fmpaevarprint.h"

#include "core/util/translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

namespace {

QCheckBox* box(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A group of two choices; each button is named after the member that holds it.
QGroupBox* radios(QWidget* parent, const char* name, const QString& caption, const QString& first,
                  const QString& second, QRadioButton*& a, QRadioButton*& b, const char* aName,
                  const char* bName) {
    // Both buttons get the group as parent because Qt makes radio buttons exclusive among
    // siblings: two pairs in one dialog stay independent only while each pair has its own group.
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(group);
    a = new QRadioButton(first, group);
    b = new QRadioButton(second, group);
    a->setObjectName(QString::fromLatin1(aName));
    b->setObjectName(QString::fromLatin1(bName));
    a->setChecked(true);
    layout->addWidget(a);
    layout->addWidget(b);
    return group;
}

} // namespace

TfmPaevarPrint::TfmPaevarPrint(QWidget* owner, zq::ui::TWindowServices* services)
    : zq::ui::TfmBaasPrintSetup(owner, services) {
    setObjectName(QStringLiteral("fmPaevarPrint"));
    // The same widget under a second name, so hiding cbArhiiviRtykk also hides cbArhiiv, and
    // arhiiviTrykk() still reads its tick afterwards.
    cbArhiiv = cbArhiiviRtykk;
    rgTryki = radios(this, "rgTryki", _("Trüki"), _("Kõik"), _("Valitud"), rbKoik, rbValitud, "rbKoik",
                     "rbValitud");
    cbInteractive = box(this, "cbInteractive", _("Küsi puuduvad firmad"));
    cbInteractive->hide();
    topOptions()->addWidget(rgTryki);
    bottomOptions()->addWidget(cbInteractive);
    m_extra = new QGroupBox(this);
    m_extra->setFlat(true);
    m_extra->setLayout(new QVBoxLayout);
    m_extra->hide();
    bottomOptions()->addWidget(m_extra);
}

bool TfmPaevarPrint::arhiiviTrykk() const {
    return cbArhiiv->isChecked();
}

int TfmPaevarPrint::trykiIndex() const {
    return rbValitud->isChecked() ? 1 : 0;
}

// Checking one button clears the other through Qt's exclusivity. Only 1 picks the selected entry;
// 0, -1 or 2 all fall back to rbKoik.
void TfmPaevarPrint::setTrykiIndex(int index) {
    (index == 1 ? rbValitud : rbKoik)->setChecked(true);
}

void TfmPaevarPrint::setTrykiVisible(bool visible) {
    rgTryki->setVisible(visible);
}

void TfmPaevarPrint::hideTextPrintBoxes() {
    cbArhiiviRtykk->hide();
    cbSelgitusMitmelReal->hide();
}

TfmDetPrint::TfmDetPrint(QWidget* owner, zq::ui::TWindowServices* services)
    : TfmPaevarPrint(owner, services) {
    setObjectName(QStringLiteral("fmDetPrint"));
    // The cast relies on the base constructor having given m_extra a QVBoxLayout; another layout
    // type there would make it invalid.
    auto* layout = static_cast<QVBoxLayout*>(m_extra->layout());
    cbDetailid = box(m_extra, "cbDetailid", _("Trüki detailid"));
    cbLeheVahetus = box(m_extra, "cbLeheVahetus", _("Sunnitud lehevahetus"));
    rgSummadeValik = radios(m_extra, "rgSummadeValik", _("Trüki detailidel summad"), _("Põhivaluutas"),
                            _("Valuutas"), rbPohivaluutas, rbValuutas, "rbPohivaluutas", "rbValuutas");
    // Hidden explicitly, so the later m_extra->show() leaves it hidden until showSummadeValik() is
    // called. The same holds for cbNaitaNullised.
    rgSummadeValik->hide();
    cbNaitaNullised = box(m_extra, "cbNaitaNullised", _("Näita nullised"));
    cbNaitaNullised->hide();
    layout->addWidget(cbDetailid);
    layout->addWidget(cbLeheVahetus);
    layout->addWidget(rgSummadeValik);
    layout->addWidget(cbNaitaNullised);
    m_extra->show();
    connect(cbDetailid, &QCheckBox::toggled, this, [this] { cbDetailidClick(); });
}

// Page breaks and the currency choice go with details, the empty-row box with their absence.
// Disabling does not clear a tick: the getters still return it, whatever trykiDetailid() says.
void TfmDetPrint::cbDetailidClick() {
    const bool details = cbDetailid->isChecked();
    cbLeheVahetus->setEnabled(details);
    rgSummadeValik->setEnabled(details);
    cbNaitaNullised->setEnabled(!details);
}

void TfmDetPrint::showSummadeValik() {
    rgSummadeValik->show();
}

void TfmDetPrint::showNaitaNullised() {
    cbNaitaNullised->show();
}

bool TfmDetPrint::trykiDetailid() const {
    return cbDetailid->isChecked();
}

bool TfmDetPrint::sunnitudLehevahetus() const {
    return cbLeheVahetus->isChecked();
}

int TfmDetPrint::summadeValik() const {
    return rbValuutas->isChecked() ? 1 : 0;
}

bool TfmDetPrint::naitaNullised() const {
    return cbNaitaNullised->isChecked();
}

// toggled fires only on a change, so a box left unchecked since construction has never run the
// handler. Running it here brings the enabled states in line before the dialog appears.
void TfmDetPrint::showEvent(QShowEvent* event) {
    cbDetailidClick();
    TfmPaevarPrint::showEvent(event);
}

} // namespace zq::statements
