/*
 * Shows one line edit bound to a field of the caller's data source, with OK and Cancel. The text
 * reaches the field through the data controls, and OK forces that write before the dialog closes.
 */
#include "ui/framework/fmdokumendimenyygrupp.h"

#include "core/db/ui/datacontrols.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TfmDokumendiMenyygrupp::TfmDokumendiMenyygrupp(QWidget* owner, zq::db::DataSource* source)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmDokumendiMenyygrupp"));
    setWindowTitle(QStringLiteral("Menüügrupi nimi"));
    resize(340, 90);
    auto* layout = new QVBoxLayout(this);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    layout->addWidget(DBEdit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(zq::util::_("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    m_controls = new zq::db::DataControls(this);
    m_controls->bind(DBEdit1, source, QStringLiteral("DOK_MENYYGRUPP_TIITEL"));
    // okClick can be left by an exception, hence the guarded connection; Cancel runs no code of
    // this class.
    connectGuarded(btOk, &QPushButton::clicked, this, &TfmDokumendiMenyygrupp::okClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Subtracting half the dialog's size turns a centre into a top-left corner: at 340 x 90, an owner
// centred on (800, 500) gives (631, 456).
void TfmDokumendiMenyygrupp::showEvent(QShowEvent* event) {
    // Centred on its owner.
    if (QWidget* owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfmDokumendiMenyygrupp::okClick() {
    // A refused title keeps the dialog open with the field's message.
    m_controls->updateRecord();
    // Reached only when updateRecord returns normally, as no result is checked.
    accept();
}

} // namespace zq::ui
