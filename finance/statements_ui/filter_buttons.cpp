/*
 * Builds the bottom row of a filter dialog as plain widgets and returns the pointers for the
 * caller to place, fill and show or hide. The widgets are children of the dialog or of the
 * currency panel, while the layout has no parent until the caller adds it to one.
 */
#include "finance/statements_ui/filter_buttons.h"

#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using zq::util::_;

namespace zq::statements {

namespace {

QPushButton* button(QDialog* dialog, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(name);
    return b;
}

} // namespace

FilterButtonRow makeFilterButtonRow(QDialog* dialog, std::function<void()> onOk,
                                    std::function<void()> onClear) {
    FilterButtonRow row;
    row.layout = new QHBoxLayout;
    row.currencyPanel = new QWidget(dialog);
    row.currencyPanel->setObjectName(QStringLiteral("panEsitusValuuta"));
    // The layout sits on the panel itself, so hiding currencyPanel takes the label and the list
    // away together.
    auto* cur = new QHBoxLayout(row.currencyPanel);
    cur->setContentsMargins(0, 0, 0, 0);
    cur->addWidget(new QLabel(_("Esitusval:"), row.currencyPanel));
    row.currency = new QComboBox(row.currencyPanel);
    row.currency->setObjectName(QStringLiteral("cbEsitusValuuta"));
    cur->addWidget(row.currency);
    row.layout->addWidget(row.currencyPanel);
    // The stretch keeps the three buttons at the right even when the currency panel is hidden.
    row.layout->addStretch();
    row.ok = button(dialog, _("&OK"), QStringLiteral("btOk"));
    row.ok->setDefault(true);
    row.cancel = button(dialog, _("&Cancel"), QStringLiteral("btCancel"));
    row.clear = button(dialog, _("&Puhasta"), QStringLiteral("btPuhasta"));
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    row.layout->addWidget(row.clear);
    // The handler moves into the connection, so it lives as long as the button and the dialog do.
    // It must call accept() itself, as nothing here closes the dialog on OK.
    QObject::connect(row.ok, &QPushButton::clicked, dialog,
                     [onOk = std::move(onOk)] { zq::ui::runGuarded([&] { onOk(); }); });
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(row.clear, &QPushButton::clicked, dialog,
                     [onClear = std::move(onClear)] { zq::ui::runGuarded([&] { onClear(); }); });
    return row;
}

} // namespace zq::statements
