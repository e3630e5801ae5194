/*
 * Asks which rows to print and on which designed form, starting from the choice remembered in the
 * ini section. The constructor restores the form's id and kind and has them resolved against the
 * print data; the chooser can replace them. Only OK hands the result on, to the print data, to the
 * printAll flag and back to the ini file, so cancelling changes none of these.
 */
#include "warehouse/reports_ui/fmistatprintsetup.h"

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/reports/fmistatprinterdata.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::util::_;

TfmIStatPrintSetup::TfmIStatPrintSetup(QWidget* owner, const QString& section, bool& printAll, int option,
                                       TfmIStatPrinterData* printData, std::function<QString()> iniFileName)
    : QDialog(owner)
    , m_section(section)
    , m_printAll(printAll)
    , m_data(printData) {
    setObjectName(QStringLiteral("fmIStatPrintSetup"));
    setWindowTitle(_("Printimise seaded"));
    auto* rgTryki = new QGroupBox(_("Trüki"), this);
    rgTryki->setObjectName(QStringLiteral("rgTryki"));
    auto* rl = new QVBoxLayout(rgTryki);
    m_koik = new QRadioButton(_("Kõik"), rgTryki);
    m_koik->setObjectName(QStringLiteral("rbKoik"));
    m_valitud = new QRadioButton(_("Valitud"), rgTryki);
    m_valitud->setObjectName(QStringLiteral("rbValitud"));
    rl->addWidget(m_koik);
    rl->addWidget(m_valitud);
    (printAll ? m_koik : m_valitud)->setChecked(true);
    lblTrykiVormNimi = new QLabel(_("(valige trükivorm)"), this);
    lblTrykiVormNimi->setObjectName(QStringLiteral("lblTrykiVormNimi"));
    auto* btVali = new QPushButton(QStringLiteral("..."), this);
    btVali->setObjectName(QStringLiteral("btValiTrykiVorm"));
    btVali->setToolTip(_("Trükivormi valik"));
    auto* formRow = new QHBoxLayout;
    formRow->addWidget(lblTrykiVormNimi, 1);
    formRow->addWidget(btVali);
    auto* ok = new QPushButton(_("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(_("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    btPrinter = new QPushButton(_("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    // Option 3 writes a PDF file, which needs no printer, so the button is hidden there and also
    // when there is no print data.
    btPrinter->setVisible(printData && option != 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPrinter);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgTryki);
    layout->addLayout(formRow);
    layout->addLayout(buttons);
    zq::ui::connectGuarded(btVali, &QPushButton::clicked, this, &TfmIStatPrintSetup::btValiTrykiVormClick);
    zq::ui::connectGuarded(ok, &QPushButton::clicked, this, &TfmIStatPrintSetup::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, &TfmIStatPrintSetup::btPrinterClick);

    m_save = std::make_unique<zq::ui::TSaveCompList>(std::move(iniFileName));
    // The id and the kind are registered as text fields by address. LoadFromIni fills them and
    // SaveToIni reads them, so they must live as long as the list is used.
    m_save->AddParameter(&m_savedId, QStringLiteral("TRYKIVORM_ID"), QString());
    m_save->AddParameter(&m_savedOma, QStringLiteral("TRYKIVORM_OMA"), QString());
    m_save->AddComponent(rgTryki, QStringLiteral("TRYKI_KOIK"), QString());
    // Runs after the radio buttons got their state from printAll, so a remembered choice can
    // replace the caller's.
    m_save->LoadFromIni(m_section);
    // With nothing saved, VormId and VormOma keep their initial values. A saved text that is no
    // number converts to 0, which the rest of the dialog treats as no form chosen.
    if (!m_savedId.trimmed().isEmpty()) {
        VormId = m_savedId.trimmed().toInt();
        if (!m_savedOma.trimmed().isEmpty())
            VormOma = m_savedOma.trimmed().toInt() == 1;
    }
    // The ini file keeps only the id and the kind, so the form's name has to come from the print
    // data before showName can display it.
    if (m_data)
        ResolveIStatPrintForm(*m_data, VormId, VormOma, VormNimi);
    showName();
}

TfmIStatPrintSetup::~TfmIStatPrintSetup() = default;

// With id 0 the label keeps its prompt "(valige trükivorm)". Otherwise the prefix tells the
// company's own form ("Oma: ") from a central one ("Üld: ").
void TfmIStatPrintSetup::showName() {
    if (VormId != 0)
        lblTrykiVormNimi->setText((VormOma ? _("Oma: ") : _("Üld: ")) + VormNimi);
}

void TfmIStatPrintSetup::btValiTrykiVormClick() {
    if (!m_data)
        return;
    zq::ui::TfmTrykkOmaYld chooser(this, m_data->trFirma(), m_data->trKesk(),
                                   TfmIStatPrinterData::kIntrastatFormClass);
    // The button is found by its object name, and the null test covers a chooser that has no such
    // button.
    if (auto* copy = chooser.findChild<QPushButton*>(QStringLiteral("btKopeeriJaKasuta")))
        copy->hide();
    chooser.LocateCurrent(VormId, VormOma ? zq::ui::TChosenKind::Company : zq::ui::TChosenKind::Central);
    // Cancelling, or accepting without a positive id, keeps the earlier choice untouched.
    if (chooser.exec() != QDialog::Accepted || chooser.ChosenId <= 0)
        return;
    // Id, kind and name are replaced together, because an id points to a form only along with the
    // kind it belongs to.
    VormId = chooser.ChosenId;
    VormOma = chooser.ChosenKind == zq::ui::TChosenKind::Company;
    VormNimi = chooser.ChosenName;
    showName();
}

// The caller assigns PrinterDialog after construction; while it is null the button does nothing.
void TfmIStatPrintSetup::btPrinterClick() {
    // The designed form's own printer set-up: what is chosen here is what
    // the form prints on, not a dialog whose choice goes nowhere.
    if (PrinterDialog)
        PrinterDialog->PrinterSetup(this);
}

// Without a form the dialog warns and stays open, so an accepted dialog always has a nonzero
// VormId.
void TfmIStatPrintSetup::BitBtn1Click() {
    if (VormId == 0) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, _("Valige trükivorm!"),
                                               windowTitle());
        return;
    }
    // The print data must know the form before accept returns control to the caller, which goes on
    // to fill and print with it.
    if (m_data) {
        m_data->VormId = VormId;
        m_data->VormOma = VormOma;
    }
    m_printAll = m_koik->isChecked();
    m_savedId = QString::number(VormId);
    // Written as "1" or "0" because the constructor takes exactly the value 1 as a company form.
    m_savedOma = VormOma ? QStringLiteral("1") : QStringLiteral("0");
    m_save->SaveToIni(m_section);
    accept();
}

} // namespace zq::warehouse
