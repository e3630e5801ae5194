#include "ui/framework/dlgvalimitu.h"

#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

TdlgValiMitu::TdlgValiMitu(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("dlgValiMitu"));
    setFont(QApplication::font());
    auto* layout = new QVBoxLayout(this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    layout->addWidget(CheckListBox1, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btOk = new QPushButton(QStringLiteral("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(zq::util::_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);
    row->addWidget(btOk);
    row->addWidget(btCancel);
    layout->addLayout(row);
    connectGuarded(btOk, &QPushButton::clicked, this, &TdlgValiMitu::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgValiMitu::addItem(const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TdlgValiMitu::isChecked(int index) const {
    const QListWidgetItem* item = CheckListBox1->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TdlgValiMitu::btOkClick() {
    bool any = AllowNone;
    for (int i = 0; !any && i < CheckListBox1->count(); ++i)
        any = isChecked(i);
    if (any)
        accept();
}

void TdlgValiMitu::showEvent(QShowEvent* event) {
    // Centred on the main window.
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr; main && main->isVisible())
        move(main->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace zq::ui
