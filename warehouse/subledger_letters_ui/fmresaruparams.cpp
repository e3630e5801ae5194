/*
 * Collects the settings of the unpaid-invoices report in a dialog, and in its derived form a whole
 * period instead of one date. The constructor lays out the fields and loads the texts saved last.
 * OK runs the virtual CheckParams, which turns the typed dates into QDate members, then saves the
 * fields and accepts. The date getters therefore hold a result only after CheckParams has run,
 * while the other getters read the widgets directly.
 */
#include "warehouse/subledger_letters_ui/fmresaruparams.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/param_dialog_parts.h"
#include "ui/framework/savecomplist.h"
#include "warehouse/maindata/date_normalizer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

TfmResAruParams::TfmResAruParams(QWidget* owner, bool showDate, const QString& sectionName,
                                 std::function<QString()> iniFileName, const TDateNormalizer* normalizer)
    : QDialog(owner)
    , m_section(sectionName)
    , m_iniFileName(std::move(iniFileName))
    , m_dates(normalizer)
    , m_showDate(showDate) {
    setObjectName(QStringLiteral("fmResAruParams"));
    setWindowTitle(_("Maksmata arvete aruande parameetrid"));
    auto* form = new QFormLayout;
    edResKuupL = new QLineEdit(this);
    edResKuupL->setObjectName(QStringLiteral("edResKuupL"));
    edResKuupA = new QLineEdit(this);
    edResKuupA->setObjectName(QStringLiteral("edResKuupA"));
    // The start field is made here for both dialogs so that they share one layout. The explicit
    // hide() keeps it out of sight when the dialog is shown, and the period dialog calls show() on
    // it.
    edResKuupA->hide();
    auto* dates = new QHBoxLayout;
    dates->addWidget(edResKuupA);
    dates->addWidget(edResKuupL);
    auto* dateLabel = new QLabel(_("Kuupäev:"), this);
    dateLabel->setObjectName(QStringLiteral("lbKuupaev"));
    form->addRow(dateLabel, dates);
    dateLabel->setVisible(showDate);
    edResKuupL->setVisible(showDate);
    cbHalduriteKaupa = new QCheckBox(_("Näita haldurite kaupa"), this);
    cbHalduriteKaupa->setObjectName(QStringLiteral("cbHalduriteKaupa"));
    form->addRow(cbHalduriteKaupa);
    edPART_ID = new QLineEdit(this);
    edPART_ID->setObjectName(QStringLiteral("edPART_ID"));
    form->addRow(_("Partneri ID:"), edPART_ID);
    edPART_KOOD = new QLineEdit(this);
    edPART_KOOD->setObjectName(QStringLiteral("edPART_KOOD"));
    form->addRow(_("Partneri kood:"), edPART_KOOD);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(zq::ui::makeOkCancelButtons(*this, [this] { btOkClick(); }));
    loadSaved(false);
}

TfmResAruParams::~TfmResAruParams() = default;

// Each call makes a new list, so the second call from the period dialog registers no field twice.
// Without an ini function or a section name there is no list, and btOkClick then saves nothing.
void TfmResAruParams::loadSaved(bool withStart) {
    if (m_iniFileName && !m_section.isEmpty()) {
        m_saveList = std::make_unique<zq::ui::TSaveCompList>(m_iniFileName);
        m_saveList->AddComponent(edResKuupL, QStringLiteral("RES_KUUP_L"), QString());
        if (withStart)
            m_saveList->AddComponent(edResKuupA, QStringLiteral("RES_KUUP_A"), QString());
        m_saveList->AddComponent(cbHalduriteKaupa, QStringLiteral("HALDURI_KAUPA"), QString());
        m_saveList->AddComponent(edPART_ID, QStringLiteral("PART_ID"), QString());
        m_saveList->AddComponent(edPART_KOOD, QStringLiteral("PART_KOOD"), QString());
        m_saveList->LoadFromIni(m_section);
    }
    // Comes after the load, so a saved date wins and today fills only a field still empty.
    if (m_showDate && edResKuupL->text().trimmed().isEmpty())
        edResKuupL->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// An empty field means today. Other text goes through the date completion, if there is one, and
// must then fit one of the patterns below.
QDate TfmResAruParams::readDate(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return QDate::currentDate();
    const QString normal = m_dates ? m_dates->NormalizeDate(text) : text;
    // The first pattern that gives a valid date wins: 2024-03-05 fails both dotted patterns and is
    // read by the third, while 31.2.2024 fails all three and ends in the exception.
    for (const char* f : {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(normal, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    // Names the text as typed, not as completed. The exception leaves btOkClick before it saves or
    // accepts.
    throw zq::util::EZQError(QStringLiteral("'%1' ").arg(text) + _("ei ole korrektne kuupäev"));
}

bool TfmResAruParams::CheckParams() {
    // A dialog without a date leaves an invalid QDate, which ResKuupL then returns.
    m_kuupL = m_showDate ? readDate(edResKuupL) : QDate();
    return true;
}

void TfmResAruParams::btOkClick() {
    if (!CheckParams())
        return;
    if (m_saveList)
        m_saveList->SaveToIni(m_section);
    accept();
}

bool TfmResAruParams::HalduriteKaupa() const {
    return cbHalduriteKaupa->isChecked();
}
QString TfmResAruParams::PartIdFilter() const {
    return edPART_ID->text();
}
QString TfmResAruParams::PartKoodFilter() const {
    return edPART_KOOD->text();
}

TfmResPerAruParams::TfmResPerAruParams(QWidget* owner, const QString& sectionName,
                                       std::function<QString()> iniFileName,
                                       const TDateNormalizer* normalizer)
    : TfmResAruParams(owner, true, sectionName, {}, normalizer) {
    setObjectName(QStringLiteral("fmResPerAruParams"));
    setWindowTitle(_("Aruande parameetrid"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("lbKuupaev")))
        label->setText(_("Periood:"));
    edResKuupA->show();
    // The base registered nothing without the ini file: the period start
    // goes into the same section.
    m_iniFileName = std::move(iniFileName);
    // Needs m_iniFileName set first, because loadSaved reads the member.
    loadSaved(true);
}

bool TfmResPerAruParams::CheckParams() {
    TfmResAruParams::CheckParams();
    // Must be tested before readDate, which would turn an empty start into today.
    if (edResKuupA->text().trimmed().isEmpty()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                               _("Perioodi alguskuupäev väärtustamata !"), QString());
        return false;
    }
    m_kuupA = readDate(edResKuupA);
    return true;
}

} // namespace zq::warehouse
