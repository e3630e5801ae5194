/*
 * Asks for the date or period and the grouping of two fixed-asset reports. The base class supplies
 * the checkbox, the buttons and the date edits; a derived constructor creates its edits, hands
 * their layout to finish and then fills in the last confirmed choices. Those choices live in the
 * caller's TPvAruandeValikud, which is held by reference and so must outlive the dialog. They are
 * written only after every date has been read, so Cancel or a bad date leaves them as they were.
 */
#include "assets/lists_ui/dlgpvaruparams.h"

#include "core/db/ui/editbtn.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ui/framework/dialog_buttons.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::assets {

using zq::util::_;

namespace {

// The text made here is read back by readDate on OK, so the short date format has to be one the
// date parser understands.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

} // namespace

TPvAruParamsBaas::TPvAruParamsBaas(QWidget* owner, const QString& caption,
                                   zq::maindata::TdmMainData& mainData, TPvKuupaevaValik pickDate)
    : QDialog(owner)
    , m_mainData(mainData)
    , m_pickDate(std::move(pickDate)) {
    setWindowTitle(caption);
    cbGrupeeriPvGrupp = new QCheckBox(_("Grupeeri põhivara grupid"), this);
    cbGrupeeriPvGrupp->setObjectName(QStringLiteral("cbGrupeeriPvGrupp"));
    const zq::ui::OkCancelRow buttons = zq::ui::makeOkCancelRow(this, _("&Loobu"), _("&Ok"));
    btOk = buttons.ok;
    btLoobu = buttons.cancel;
    // The row is only kept here; finish places it under the fields, so a derived constructor has
    // to call finish to get a layout at all.
    m_buttons = buttons.layout;
    btOk->setDefault(true);
    connect(btLoobu, &QPushButton::clicked, this, &QDialog::reject);
}

zq::db::TEditBtn* TPvAruParamsBaas::dateEdit(const char* name) {
    auto* edit = new zq::db::TEditBtn(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->installEventFilter(this);
    // The pick function may be empty, as it is by default in both derived dialogs, and calling an
    // empty std::function throws. The button then does nothing.
    zq::ui::connectGuarded(edit, &zq::db::TEditBtn::btnClick, this, [this, edit] {
        if (m_pickDate)
            m_pickDate(*edit);
    });
    return edit;
}

// An empty edit is left empty, so the user can tab through it without a date appearing. The event
// always goes on to the base class, so the edit still handles its own loss of focus.
bool TPvAruParamsBaas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        if (auto* edit = qobject_cast<zq::db::TEditBtn*>(watched); edit && !edit->text().trimmed().isEmpty())
            edit->setText(m_mainData.NormalizeDateText(edit->text().trimmed()));
    return QDialog::eventFilter(watched, event);
}

// Normalises again because Enter can press the default button while the edit keeps the focus, and
// then eventFilter has not run. The edit shows the normalised text before it is parsed, so the
// error names what the user sees.
QDate TPvAruParamsBaas::readDate(zq::db::TEditBtn& edit) {
    const QString text = m_mainData.NormalizeDateText(edit.text().trimmed());
    edit.setText(text);
    const std::optional<QDate> date = zq::util::TryParseDateText(text);
    if (!date || !date->isValid())
        throw zq::util::EZQError(_("'%1' ei ole sobiv kuupäev").arg(text));
    return *date;
}

void TPvAruParamsBaas::finish(QLayout* fields) {
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(cbGrupeeriPvGrupp);
    root->addLayout(m_buttons);
    // Centred on the main window.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        // The size has to be settled from the finished layout first, or the centre would be worked
        // out from a provisional size.
        adjustSize();
        move(main->geometry().center() - rect().center());
    }
}

QDate TPvAruParamsBaas::lastOfPreviousMonth() {
    const QDate today = QDate::currentDate();
    // Going back one day from the first handles month lengths and the turn of the year: on 15
    // March 2024 it gives 29 February 2024, and in January 31 December of the year before.
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

TfmPvKompListParams::TfmPvKompListParams(QWidget* owner, TPvAruandeValikud& valikud,
                                         zq::maindata::TdmMainData& mainData, TPvKuupaevaValik pickDate)
    : TPvAruParamsBaas(owner, _("Põhivarade nimekiri"), mainData, std::move(pickDate))
    , m_valikud(valikud) {
    setObjectName(QStringLiteral("fmPvKompListParams"));
    edP_KUUP_LOPP = dateEdit("edP_KUUP_LOPP");
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(_("Kuupäev: "), this));
    fields->addWidget(edP_KUUP_LOPP);
    finish(fields);
    edP_KUUP_LOPP->setText(shortDate(valikud.listKuup.isValid() ? valikud.listKuup : lastOfPreviousMonth()));
    cbGrupeeriPvGrupp->setChecked(valikud.listGrupeeri);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmPvKompListParams::btOkClick);
}

void TfmPvKompListParams::btOkClick() {
    // Throws on a bad date before anything is stored or accept is reached, so the dialog stays
    // open.
    const QDate kuup = readDate(*edP_KUUP_LOPP);
    m_valikud.listKuup = kuup;
    m_valikud.listGrupeeri = cbGrupeeriPvGrupp->isChecked();
    accept();
}

TfmPvAmortPerParams::TfmPvAmortPerParams(QWidget* owner, TPvAruandeValikud& valikud,
                                         zq::maindata::TdmMainData& mainData, TPvKuupaevaValik pickDate)
    : TPvAruParamsBaas(owner, _("Põhivarade amortisatsioon perioodil"), mainData, std::move(pickDate))
    , m_valikud(valikud) {
    setObjectName(QStringLiteral("fmPvAmortPerParams"));
    edP_KUUP_ALG = dateEdit("edP_KUUP_ALG");
    edP_KUUP_LOPP = dateEdit("edP_KUUP_LOPP");
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(_("Periood: "), this));
    fields->addWidget(edP_KUUP_ALG);
    fields->addWidget(new QLabel(QStringLiteral("-"), this));
    fields->addWidget(edP_KUUP_LOPP);
    finish(fields);
    QDate alg = valikud.perAlgus, lopp = valikud.perLopp;
    // The end date alone decides whether a period was confirmed, since btOkClick stores both
    // together. On 15 March 2024 the first proposal is 1 to 29 February 2024.
    if (!lopp.isValid()) {
        lopp = lastOfPreviousMonth();
        alg = QDate(lopp.year(), lopp.month(), 1);
    }
    edP_KUUP_ALG->setText(alg.isValid() ? shortDate(alg) : QString());
    edP_KUUP_LOPP->setText(shortDate(lopp));
    cbGrupeeriPvGrupp->setChecked(valikud.perGrupeeri);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmPvAmortPerParams::btOkClick);
}

void TfmPvAmortPerParams::btOkClick() {
    // Both dates are read before either is stored, so a bad end date cannot leave a new start
    // beside the old end.
    const QDate alg = readDate(*edP_KUUP_ALG);
    const QDate lopp = readDate(*edP_KUUP_LOPP);
    m_valikud.perAlgus = alg;
    m_valikud.perLopp = lopp;
    m_valikud.perGrupeeri = cbGrupeeriPvGrupp->isChecked();
    accept();
}

} // namespace zq::assets
