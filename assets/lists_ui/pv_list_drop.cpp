#include "assets/lists_ui/pv_list_drop.h"

#include "core/db/dataset.h"
#include "core/util/translation.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/slot_guard.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include <optional>

namespace zq::assets {

zq::ui::TDBGridTextDropTarget*
makeRowFileDropTarget(QWidget& list, QWidget* grid, std::function<bool()> canDrop,
                      std::function<void(zq::ui::TDBGridTextDropTarget*, const QStringList&, bool)> drop) {
    auto* target = new zq::ui::TDBGridTextDropTarget(&list);
    target->AcceptText = false;
    target->SetAcceptFiles(true);
    target->OnDragOver = [canDrop = std::move(canDrop)](QWidget*, QPoint, zq::ui::TDropShift, zq::db::Field*,
                                                        bool& accept) { accept = canDrop(); };
    target->OnDropFiles = [drop = std::move(drop)](zq::ui::TDBGridTextDropTarget* sender, QWidget*, QPoint,
                                                   zq::ui::TDropShift, zq::db::Field*,
                                                   const QStringList& files, bool isVirtual) {
        zq::ui::runGuarded([&] { drop(sender, files, isVirtual); });
    };
    target->SetDropTarget(grid);
    return target;
}

bool hasRowToAttachTo(zq::db::DataSet& rows) {
    return rows.isActive() && !rows.isEmpty();
}

int attachDroppedFiles(QWidget& list, zq::db::DataSet& rows, const QString& idField,
                       zq::ui::TDBGridTextDropTarget* sender, const QStringList& files, bool isVirtual,
                       const std::function<int(int id, const QStringList& paths, bool oneForAll)>& attach) {
    if (files.isEmpty() || !hasRowToAttachTo(rows))
        return 0;
    list.activateWindow();
    const std::optional<zq::ui::TDroppedFiles> dropped = zq::ui::askDroppedFiles(sender, files, isVirtual);
    if (!dropped)
        return 0;
    const int arv = attach(rows.value(idField).toInt(), dropped->paths, dropped->oneForAll);
    if (arv > 0)
        QToolTip::showText(QCursor::pos(), zq::util::_("Lisatud %1 manusdokument(i)").arg(arv), &list);
    return arv;
}

} // namespace zq::assets
