/*
 * Lets the user choose the print form, the scope (all partners or the selected ones) and the
 * printer before a balance confirmation is output. The constructor loads the remembered choices
 * and has the print data check the form against the stored lists. The buttons then change m_formId
 * and m_own, which stay inside the dialog until OK. OK passes them to the print data as VormId and
 * VormOma and saves them for next time, while cancelling does neither.
 */
#include "finance/statements_ui/fmsaldoteatisprintsetup.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/fmsaldoteatisprinterdata.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::statements {

// An empty sectionName turns remembering off: nothing is loaded or saved, and printAll decides
// which radio button starts out checked. Without printData there is no form check, form chooser or
// printer set-up.
TfmSaldoTeatisPrintSetup::TfmSaldoTeatisPrintSetup(QWidget* owner, const QString& sectionName,
                                                   const QString& iniFileName, bool& printAll, int kind,
                                                   TfmSaldoTeatisPrinterData* printData)
    : QDialog(owner)
    , m_printData(printData)
    , m_printAll(printAll)
    , m_section(sectionName)
    , m_iniFile(iniFileName) {
    setObjectName(QStringLiteral("fmSaldoTeatisPrintSetup"));
    setWindowTitle(_("Printimise seaded"));
    auto* outer = new QVBoxLayout(this);
    auto* formRow = new QHBoxLayout;
    outer->addLayout(formRow);
    formRow->addWidget(new QLabel(_("Trükivorm: "), this));
    lbVorm = new QLabel(_("(valige trükivorm)"), this);
    lbVorm->setObjectName(QStringLiteral("lbVorm"));
    formRow->addWidget(lbVorm, 1);
    btValiTrykiVorm = new QToolButton(this);
    btValiTrykiVorm->setObjectName(QStringLiteral("btValiTrykiVorm"));
    btValiTrykiVorm->setText(QStringLiteral("..."));
    btValiTrykiVorm->setToolTip(_("Trükivormi valik"));
    formRow->addWidget(btValiTrykiVorm);
    rgTryki = new QGroupBox(_("Trüki"), this);
    rgTryki->setObjectName(QStringLiteral("rgTryki"));
    auto* choices = new QHBoxLayout(rgTryki);
    // The order matters: index 0 is read as "all" both here and in BitBtn1Click. The count is
    // taken before the button is added, which gives the names rgTryki0 and rgTryki1.
    for (const QString& caption : {_("Kõik"), _("Valitud")}) {
        auto* b = new QRadioButton(caption, rgTryki);
        b->setObjectName(QStringLiteral("rgTryki") + QString::number(choices->count()));
        choices->addWidget(b);
    }
    outer->addWidget(rgTryki);
    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    okButton = new QPushButton(_("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    btCancel = new QPushButton(_("Loobu"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btPrinter = new QPushButton(_("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    // A PDF file needs no printer, so kind 3 hides the button.
    btPrinter->setVisible(printData && kind != 3);
    buttons->addWidget(okButton);
    buttons->addWidget(btCancel);
    buttons->addWidget(btPrinter);
    zq::ui::connectGuarded(btValiTrykiVorm, &QToolButton::clicked, this,
                           &TfmSaldoTeatisPrintSetup::btValiTrykiVormClick);
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, &TfmSaldoTeatisPrintSetup::btPrinterClick);
    zq::ui::connectGuarded(okButton, &QPushButton::clicked, this, &TfmSaldoTeatisPrintSetup::BitBtn1Click);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    const QList<QRadioButton*> radios = rgTryki->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    radios.at(printAll ? 0 : 1)->setChecked(true);
    // The remembered choices replace the initial ones at once; an empty
    // remembered choice of what to print means "Kõik".
    m_saveList = std::make_unique<zq::ui::TSaveCompList>();
    // The list is given the addresses of the two strings, so loading fills them and saving reads
    // them; they must live as long as the list.
    m_saveList->AddParameter(&m_savedId, QStringLiteral("TRYKIVORM_ID"), QString());
    m_saveList->AddParameter(&m_savedOma, QStringLiteral("TRYKIVORM_OMA"), QString());
    m_saveList->AddComponent(rgTryki, QStringLiteral("TRYKI_KOIK"), QString());
    if (!m_section.isEmpty()) {
        // With a section in use, "Kõik" replaces the caller's printAll before the remembered
        // choice is loaded over it.
        radios.at(0)->setChecked(true);
        m_saveList->LoadFromIni(m_section, m_iniFile);
    }
    // Text that is not a number converts to 0, which counts as no form chosen.
    if (!m_savedId.trimmed().isEmpty())
        m_formId = m_savedId.trimmed().toInt();
    // Only "1" means a company form; a blank value leaves m_own as it was.
    if (!m_savedOma.trimmed().isEmpty())
        m_own = m_savedOma.trimmed() == QLatin1String("1");
    if (m_printData) {
        QString name;
        // Kept because the check may reset the id to 0. If form 7 was remembered and both lists
        // are now empty, the label is still refreshed and shows the prompt.
        const bool hadId = m_formId != 0;
        m_printData->ChooseDefaultForm(m_formId, m_own, name);
        if (hadId || m_formId != 0)
            showForm(name);
    }
}

// Defined here, where the type held by m_saveList is complete, as deleting it requires.
TfmSaldoTeatisPrintSetup::~TfmSaldoTeatisPrintSetup() = default;

// The prefix tells company forms from central ones, whose names may coincide: a company form
// "Saldoteatis" shows as "Oma: Saldoteatis".
void TfmSaldoTeatisPrintSetup::showForm(const QString& name) {
    if (m_formId == 0) {
        lbVorm->setText(_("(valige trükivorm)"));
        return;
    }
    lbVorm->setText((m_own ? _("Oma: ") : _("Üld: ")) + name);
}

// The chooser reads both lists through the print data's transactions, hence the early return
// without it.
void TfmSaldoTeatisPrintSetup::btValiTrykiVormClick() {
    if (!m_printData)
        return;
    zq::ui::TfmTrykkOmaYld chooser(this, m_printData->trFirma(), m_printData->trKesk(),
                                   TfmSaldoTeatisPrinterData::kDokKlass);
    if (auto* copy = chooser.findChild<QPushButton*>(QStringLiteral("btKopeeriJaKasuta")))
        copy->hide();
    // Ids are looked up per list, so the kind goes along with the id.
    if (m_formId != 0)
        chooser.LocateCurrent(m_formId, m_own ? zq::ui::TChosenKind::Company : zq::ui::TChosenKind::Central);
    // Cancelling, or accepting without a form, keeps the earlier choice.
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId == 0)
        return;
    m_formId = chooser.ChosenId;
    m_own = chooser.ChosenKind == zq::ui::TChosenKind::Company;
    showForm(chooser.ChosenName);
}

// The settings go straight into the print data's own printer dialog object, from which Run takes
// them; they do not wait for OK.
void TfmSaldoTeatisPrintSetup::btPrinterClick() {
    if (m_printData)
        m_printData->ReportPrinterDialog1.PrinterSetup(this);
}

// Without a form the dialog stays open and nothing is passed on.
void TfmSaldoTeatisPrintSetup::BitBtn1Click() {
    if (m_formId == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Valige trükivorm!"),
                                               QString());
        return;
    }
    if (m_printData) {
        m_printData->VormId = m_formId;
        m_printData->VormOma = m_own;
    }
    m_printAll = rgTryki->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(0)->isChecked();
    // The strings must be set before SaveToIni, which writes what they hold at that moment.
    m_savedId = QString::number(m_formId);
    m_savedOma = m_own ? QStringLiteral("1") : QStringLiteral("0");
    if (!m_section.isEmpty())
        m_saveList->SaveToIni(m_section, m_iniFile);
    accept();
}

} // namespace zq::statements
