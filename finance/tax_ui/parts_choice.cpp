/*
 * Shows a tick list and copies the answer back to the caller only when it is confirmed, so
 * cancelling leaves ticks unchanged.
 */
#include "finance/tax_ui/parts_choice.h"

#include "ui/framework/dlgvalimitu.h"

#include <QString>
#include <QStringList>

namespace zq::tax {

bool chooseTickedParts(QWidget* owner, const QString& caption, const QStringList& items,
                       std::vector<bool>& ticks) {
    zq::ui::TdlgValiMitu dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.AllowNone = true;
    // ticks needs an element for each item, because the index is not checked.
    for (int i = 0; i < items.size(); ++i)
        dialog.addItem(items[i], ticks[static_cast<size_t>(i)]);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (int i = 0; i < items.size(); ++i)
        ticks[static_cast<size_t>(i)] = dialog.isChecked(i);
    return true;
}

} // namespace zq::tax
