/*
 * Shows the dates up to which the two sub-ledgers are in order and saves new ones typed by the
 * user. ShowReskontradKorras opens the dates in the main data module, runs the dialog and closes
 * them again. The dialog reads the current dates through that module, in its constructor and again
 * after a successful save, so they must be open for as long as it lives.
 */
#include "warehouse/subledger_ui/fmreskontradkorras.h"

#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/subledger/reskkorras.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::subledger {

namespace {

// Builds one group and hands its label and edit back through the reference parameters, so the
// caller's members are set on return. The widgets belong to the box, and the box to parent.
QGroupBox* dateGroup(const QString& title, QLabel*& current, QLineEdit*& edit, const char* labelName,
                     const char* editName, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    current = new QLabel(box);
    current->setObjectName(QString::fromLatin1(labelName));
    edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(editName));
    form->addRow(QStringLiteral("Korras kuni:"), current);
    form->addRow(QStringLiteral("Uus kuupäev:"), edit);
    return box;
}

} // namespace

TfmReskontradKorras::TfmReskontradKorras(zq::ledger::TdmZQMainData& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm) {
    setWindowTitle(QStringLiteral("Reskontrad korrastatud kuupaevani"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dateGroup(QStringLiteral("Ostureskontra"), dblbOstuKuupaev, edUusOstuKuupaev,
                                "dblbOstuKuupaev", "edUusOstuKuupaev", this));
    layout->addWidget(dateGroup(QStringLiteral("Müügireskontra"), dblbMyygiKuupaev, eduusMyygiKuupaev,
                                "dblbMyygiKuupaev", "eduusMyygiKuupaev", this));
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Salvesta"), this);
    save->setObjectName(QStringLiteral("BitBtn1"));
    save->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Sulge"), this);
    close->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { zq::ui::runGuarded([this] { BitBtn1Click(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    showDates();
}

void TfmReskontradKorras::showDates() {
    // A null date gives an empty label.
    const auto text = [this](int resOpt) {
        const QDateTime d = m_dm.GetReskKorrasKuni(resOpt);
        return d.isNull() ? QString() : d.date().toString(QStringLiteral("dd.MM.yyyy"));
    };
    // Kind 1 is the purchase side and 2 the sales side.
    dblbOstuKuupaev->setText(text(1));
    dblbMyygiKuupaev->setText(text(2));
}

// Both texts go to SalvestaReskKorras together. The labels are read afresh only when it returns
// true; otherwise they keep showing the earlier dates. The typed texts stay in their fields either
// way.
void TfmReskontradKorras::BitBtn1Click() {
    if (SalvestaReskKorras(m_dm, zq::util::getUserDialogs(), edUusOstuKuupaev->text(),
                           eduusMyygiKuupaev->text()))
        showDates();
}

void ShowReskontradKorras(zq::ledger::TdmZQMainData& dm, QWidget* parent) {
    dm.OpenReskKorras();
    // Closes the dates on every way out, including an exception from the dialog. It is declared
    // before the dialog and so destroyed after it, which keeps the dates open during the dialog's
    // whole life. If opening throws, this object does not exist yet and nothing is closed.
    struct Closer {
        zq::ledger::TdmZQMainData& dm;
        ~Closer() { dm.CloseReskKorras(); }
    } closer{dm};
    TfmReskontradKorras dialog(dm, parent);
    dialog.exec();
}

} // namespace zq::subledger
