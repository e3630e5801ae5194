/*
 * Creates a cell editor whose button commits the typed text, closes the editor and then runs the
 * caller's pick action.
 */
#include "ui/framework/grid_pick_editor.h"

#include "core/db/ui/editbtn.h"
#include "ui/framework/slot_guard.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace zq::ui {

zq::db::TEditBtn* makeGridPickEditor(QWidget* parent, const QString& fieldName, QAbstractItemView* grid,
                                     QObject* context, std::function<void()> pick) {
    auto* edit = new zq::db::TEditBtn(parent);
    edit->setObjectName(QStringLiteral("edCell") + fieldName);
    QObject::connect(edit, &zq::db::TEditBtn::btnClick, context, [grid, edit, pick = std::move(pick)] {
        zq::ui::runGuarded([&] {
            // The commit comes first because it needs the open editor; pick then starts with the
            // typed text already handed over.
            grid->itemDelegate()->commitData(edit);
            grid->itemDelegate()->closeEditor(edit);
            pick();
        });
    });
    return edit;
}

} // namespace zq::ui
