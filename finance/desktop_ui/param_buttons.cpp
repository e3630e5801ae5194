/*
 * Builds a button row for a dialog and returns raw pointers that the caller wires up.
 */
#include "finance/desktop_ui/param_buttons.h"

#include "core/util/translation.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zq::finance {

TParamButtonRow makeParamButtonRow(QDialog* dialog) {
    using zq::util::_;
    TParamButtonRow row;
    // The layout has no parent yet and needs the caller to place it, while both buttons already
    // belong to the dialog.
    row.layout = new QHBoxLayout;
    row.ok = new QPushButton(_("OK"), dialog);
    row.ok->setObjectName(QStringLiteral("btOK"));
    row.ok->setDefault(true);
    row.cancel = new QPushButton(_("Loobu"), dialog);
    row.cancel->setObjectName(QStringLiteral("btCancel"));
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

} // namespace zq::finance
