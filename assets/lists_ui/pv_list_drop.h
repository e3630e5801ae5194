#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zq::db {
class DataSet;
}
namespace zq::ui {
class TDBGridTextDropTarget;
}

namespace zq::assets {

// The asset and act lists take files dropped on their grid as attachments of
// the current row.

// A drop target over the list's grid that takes files only: a drag is
// welcome while canDrop says so; a drop goes to drop through the slot guard.
zq::ui::TDBGridTextDropTarget*
makeRowFileDropTarget(QWidget& list, QWidget* grid, std::function<bool()> canDrop,
                      std::function<void(zq::ui::TDBGridTextDropTarget*, const QStringList&, bool)> drop);

// Whether the list has a current row to attach to.
bool hasRowToAttachTo(zq::db::DataSet& rows);

// The files made attachments of the current row (its idField): none without
// a row; the user says whether one document takes all files; a tool tip over
// the list tells how many were added. attach makes them; gives the count.
int attachDroppedFiles(QWidget& list, zq::db::DataSet& rows, const QString& idField,
                       zq::ui::TDBGridTextDropTarget* sender, const QStringList& files, bool isVirtual,
                       const std::function<int(int id, const QStringList& paths, bool oneForAll)>& attach);

} // namespace zq::assets
