/*
 * Builds the button row that parameter dialogs share and, in the second function, lays out a whole
 * dialog around a given form.
 */
#include "ui/framework/dialog_buttons.h"

#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

OkCancelRow makeOkCancelRow(QWidget* dialog, const QString& cancelCaption, const QString& okCaption) {
    OkCancelRow row;
    row.ok = new QPushButton(okCaption.isEmpty() ? zq::util::_("&OK") : okCaption, dialog);
    row.ok->setObjectName(QStringLiteral("btOk"));
    row.ok->setDefault(true);
    row.cancel = new QPushButton(cancelCaption, dialog);
    row.cancel->setObjectName(QStringLiteral("btCancel"));
    // This layout has no parent yet, so it belongs to the caller until it is added to another
    // layout.
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

OkCancelRow placeFormWithOkCancel(QDialog* dialog, QLayout* form, const QString& cancelCaption,
                                  std::function<void()> ok) {
    const OkCancelRow row = makeOkCancelRow(dialog, cancelCaption);
    // Passing the dialog installs this as its top-level layout, so the dialog must not have a
    // layout yet.
    auto* outer = new QVBoxLayout(dialog);
    outer->addLayout(form);
    outer->addLayout(row.layout);
    // Nothing here accepts the dialog on OK: ok has to close it.
    connectGuarded(row.ok, &QPushButton::clicked, dialog, std::move(ok));
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

} // namespace zq::ui
