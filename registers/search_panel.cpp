/*
 * Adds a label and its edit to the search panel of a list form and ties typing in the edit to the
 * form's stale-results mark. Panel1 must already have a box layout, and it owns both widgets.
 */
#include "registers/search_panel.h"

#include "ui/framework/fmlistbaas.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace zq::registers {

QLineEdit* addSearchEdit(zq::ui::TfmListBaas& list, const char* objectName, const QString& caption,
                         int width) {
    auto* row = qobject_cast<QBoxLayout*>(list.Panel1->layout());
    auto* label = new QLabel(caption, list.Panel1);
    auto* edit = new QLineEdit(list.Panel1);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(width);
    label->setBuddy(edit);
    // After the edits added so far, before the stretch and the buttons.
    int at = 0;
    // The scan stops at a button, at an item without a widget such as a stretch, or at the end.
    // With label, edit, stretch and button it stops at 2, so repeated calls keep their order.
    while (at < row->count() && row->itemAt(at)->widget() &&
           !qobject_cast<QAbstractButton*>(row->itemAt(at)->widget()))
        ++at;
    row->insertWidget(at, label);
    row->insertWidget(at + 1, edit);
    // textEdited fires for user input but not for setText, so filling the edit from code does not
    // mark the results.
    QObject::connect(edit, &QLineEdit::textEdited, &list, [&list, edit] { list.MarkSearchChanged(edit); });
    return edit;
}

} // namespace zq::registers
