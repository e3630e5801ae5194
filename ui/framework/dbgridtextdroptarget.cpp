/*
 * Makes a grid follow the mouse during a drag and hands the events on to the window's receiver.
 * Each event first runs followMouse, which moves the dataset's record and the grid's current cell
 * and returns the field, or null outside the data cells. The move therefore happens even when
 * there is no receiver. askDroppedFiles is a helper for the receiver's file event.
 */
#include "ui/framework/dbgridtextdroptarget.h"

#include "core/db/datasetmodel.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QHeaderView>
#include <QTableView>

#include <optional>

using zq::db::DataSetModel;
using zq::db::Field;

namespace zq::ui {

TDBGridTextDropTarget::TDBGridTextDropTarget(TDBGridTextDropReceiver* receiver, QObject* parent)
    : TBaseTextDropTarget(receiver, parent)
    , m_receiver(receiver) {}

QList<QWidget*> TDBGridTextDropTarget::dropWidgets(QWidget* control) const {
    QList<QWidget*> widgets = TBaseTextDropTarget::dropWidgets(control);
    // The headers paint in viewports of their own, outside the grid's, so the title and row header
    // hovering needs them listed too.
    if (auto* grid = qobject_cast<QTableView*>(control))
        widgets << grid->horizontalHeader()->viewport() << grid->verticalHeader()->viewport();
    return widgets;
}

namespace {

// Where the point is, in a header's viewport: the section under it, or
// nullopt when the header is hidden or the point is elsewhere.
std::optional<int> headerSection(QHeaderView* header, QPoint point) {
    if (!header->isVisible())
        return std::nullopt;
    const QPoint local = header->viewport()->mapFromGlobal(point);
    if (!header->viewport()->rect().contains(local))
        return std::nullopt;
    // Past the last section this is -1, which is different from nullopt: the point is still in the
    // header.
    return header->logicalIndexAt(header->orientation() == Qt::Horizontal ? local.x() : local.y());
}

} // namespace

Field* TDBGridTextDropTarget::followMouse(QPoint point) {
    auto* grid = qobject_cast<QTableView*>(TargetControl());
    auto* model = grid ? qobject_cast<DataSetModel*>(grid->model()) : nullptr;
    zq::db::DataSet* data = model ? model->dataSet() : nullptr;
    if (!data || !data->isActive() || data->fetchedCount() == 0)
        return nullptr;
    // Without a current cell the column is -1; the first column is used then.
    const int column = std::max(grid->currentIndex().column(), 0);
    // The row becomes current in the dataset (posting an edit of another row
    // as any move does) and the grid follows with the column.
    auto moveTo = [&](int row, int col) {
        if (row >= 0)
            model->setCurrentRow(row);
        // The row is read back from the dataset, so the grid shows the record the dataset really
        // stands on. A negative col, as from empty space beside the titles, keeps the present
        // column.
        const QModelIndex index = model->index(data->currentRow(), col < 0 ? column : col);
        if (!index.isValid())
            return;
        grid->setCurrentIndex(index);
        grid->scrollTo(index);
    };
    // With row 12 at the top of the view, record 11 becomes current and is scrolled into sight, so
    // the next event goes on to 10. At the top, max keeps the row at 0.
    if (const auto title = headerSection(grid->horizontalHeader(), point)) {
        // The record above the first visible one: hovering the titles scrolls up.
        moveTo(std::max(grid->rowAt(0) - 1, 0), *title);
        return nullptr;
    }
    if (const auto rowHeader = headerSection(grid->verticalHeader(), point)) {
        // Below the last row header the section is -1 and nothing moves.
        if (*rowHeader >= 0)
            moveTo(*rowHeader, std::max(column - 1, 0));
        return nullptr;
    }
    const QPoint local = grid->viewport()->mapFromGlobal(point);
    if (!grid->viewport()->rect().contains(local))
        return nullptr;
    const int row = grid->rowAt(local.y());
    const int col = grid->columnAt(local.x());
    if (row >= 0 && col >= 0) {
        moveTo(row, col);
        return model->fieldAt(col);
    }
    if (row < 0 && col >= 0) {
        // Below the last row: one record on, so hovering there scrolls down.
        data->next();
        // Row -1 skips setCurrentRow: next() has already moved the dataset and the grid only has
        // to follow.
        moveTo(-1, col);
    }
    return nullptr;
}

void TDBGridTextDropTarget::DoDragOver(QPoint point, TDropShift shift, bool& accept) {
    Field* field = followMouse(point);
    if (m_receiver)
        m_receiver->OnDragOver(TargetControl(), point, shift, field, accept);
}

// The drop moves the grid once more, so a drop on the titles also steps one record up and arrives
// with a null field.
void TDBGridTextDropTarget::DoDrop(QPoint point, TDropShift shift, const QString& text) {
    Field* field = followMouse(point);
    if (m_receiver)
        m_receiver->OnDrop(TargetControl(), point, shift, field, text);
}

void TDBGridTextDropTarget::DoDropFiles(QPoint point, TDropShift shift, const QStringList& files,
                                        bool isVirtual) {
    Field* field = followMouse(point);
    if (m_receiver)
        m_receiver->OnDropFiles(this, TargetControl(), point, shift, field, files, isVirtual);
}

std::optional<TDroppedFiles> askDroppedFiles(TDBGridTextDropTarget* sender, const QStringList& files,
                                             bool isVirtual) {
    TDroppedFiles out;
    if (files.size() > 1) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::YesNoCancel;
        q.caption = zq::util::_("Kinnita");
        q.text = zq::util::_("Tee üks manus kõikidele failidele");
        const zq::util::DialogAnswer a = zq::util::getUserDialogs().Ask(q);
        // Cancel leaves before any virtual file is written.
        if (a == zq::util::DialogAnswer::Cancel)
            return std::nullopt;
        out.oneForAll = a == zq::util::DialogAnswer::Yes;
    }
    out.paths = files;
    // Virtual files can be read only while the drop event runs, so this has to be called from
    // within OnDropFiles. A file that fails is left out after SaveFileContent has told the user,
    // so paths may be shorter than files, or empty. The saved copies go with the sender's
    // temporary folder.
    if (isVirtual && sender) {
        out.paths.clear();
        for (int i = 0; i < files.size(); ++i)
            if (const QString path = sender->SaveFileContent(i); !path.isEmpty())
                out.paths << path;
    }
    return out;
}

} // namespace zq::ui
