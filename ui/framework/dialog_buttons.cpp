#include "ui/framework/dialog_buttons.h"

#include "core/util/translation.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zq::ui {

OkCancelRow makeOkCancelRow(QWidget* dialog, const QString& cancelCaption, const QString& okCaption) {
    OkCancelRow row;
    row.ok = new QPushButton(okCaption.isEmpty() ? zq::util::_("&OK") : okCaption, dialog);
    row.ok->setObjectName(QStringLiteral("btOk"));
    row.ok->setDefault(true);
    row.cancel = new QPushButton(cancelCaption, dialog);
    row.cancel->setObjectName(QStringLiteral("btCancel"));
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

} // namespace zq::ui
