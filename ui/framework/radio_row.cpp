/*
 * Builds a group box with a row of radio buttons and finds which button of a list is checked.
 */
#include "ui/framework/radio_row.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zq::ui {

QGroupBox* radioRow(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                    int checked, QList<QRadioButton*>& buttons) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    // The list may already hold another row's buttons, so checked counts from here: with 3
    // present, checked 1 means index 4.
    const qsizetype first = buttons.size();
    for (const QString& caption : items) {
        auto* b = new QRadioButton(caption, box);
        row->addWidget(b);
        buttons << b;
    }
    // A checked that is negative or too large leaves the new row unchecked.
    if (checked >= 0 && first + checked < buttons.size())
        buttons.at(first + checked)->setChecked(true);
    return box;
}

int checkedIndex(const QList<QRadioButton*>& buttons) {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i;
    return 0;
}

} // namespace zq::ui
