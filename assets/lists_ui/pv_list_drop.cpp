/*
 * Turns files dropped on a list's grid into attachments of its current record.
 * makeRowFileDropTarget ties a target to the grid and asks the list's canDrop during a drag and
 * its drop on release. attachDroppedFiles does the work of a drop, with hasRowToAttachTo as its
 * precondition, and leaves the storing to the attach callback.
 */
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

namespace {

using TRowFileDrop = std::function<void(zq::ui::TDBGridTextDropTarget*, const QStringList&, bool)>;

// The target is its own receiver (the receiver part made first, so the
// target's part is handed a whole one).
class TRowFileDropTarget final : private zq::ui::TDBGridTextDropReceiver,
                                 public zq::ui::TDBGridTextDropTarget {
public:
    // Both callbacks are called without a test, so each must hold a function; an empty
    // std::function throws when called.
    TRowFileDropTarget(QWidget& list, std::function<bool()> canDrop, TRowFileDrop drop)
        : TDBGridTextDropTarget(this, &list)
        , m_canDrop(std::move(canDrop))
        , m_drop(std::move(drop)) {}

private:
    // Position and field are ignored: the whole grid either accepts or refuses.
    void OnDragOver(QWidget*, QPoint, zq::ui::TDropShift, zq::db::Field*, bool& accept) override {
        accept = m_canDrop();
    }
    bool TakesFiles() const override { return true; }
    void OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget*, QPoint, zq::ui::TDropShift,
                     zq::db::Field*, const QStringList& files, bool isVirtual) override {
        zq::ui::runGuarded([&] { m_drop(sender, files, isVirtual); });
    }

    std::function<bool()> m_canDrop;
    TRowFileDrop m_drop;
};

} // namespace

zq::ui::TDBGridTextDropTarget*
makeRowFileDropTarget(QWidget& list, QWidget* grid, std::function<bool()> canDrop,
                      std::function<void(zq::ui::TDBGridTextDropTarget*, const QStringList&, bool)> drop) {
    auto* target = new TRowFileDropTarget(list, std::move(canDrop), std::move(drop));
    target->AcceptText = false;
    target->SetAcceptFiles(true);
    target->SetDropTarget(grid);
    return target;
}

// The open state is tested first, so a closed data set is never asked whether it is empty.
bool hasRowToAttachTo(zq::db::DataSet& rows) {
    return rows.isActive() && !rows.isEmpty();
}

// Gives 0 when there are no files, no row or no answer from the user; otherwise it passes on
// whatever count attach reports.
int attachDroppedFiles(QWidget& list, zq::db::DataSet& rows, const QString& idField,
                       zq::ui::TDBGridTextDropTarget* sender, const QStringList& files, bool isVirtual,
                       const std::function<int(int id, const QStringList& paths, bool oneForAll)>& attach) {
    if (files.isEmpty() || !hasRowToAttachTo(rows))
        return 0;
    // A drag from another program leaves that program active, so the list's window is brought
    // forward before the user is asked.
    list.activateWindow();
    const std::optional<zq::ui::TDroppedFiles> dropped = zq::ui::askDroppedFiles(sender, files, isVirtual);
    if (!dropped)
        return 0;
    const int arv = attach(rows.value(idField).toInt(), dropped->paths, dropped->oneForAll);
    // A count of 3 shows "Lisatud 3 manusdokument(i)"; with 0 no tip appears.
    if (arv > 0)
        QToolTip::showText(QCursor::pos(), zq::util::_("Lisatud %1 manusdokument(i)").arg(arv), &list);
    return arv;
}

} // namespace zq::assets
