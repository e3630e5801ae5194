#pragma once

#include "ui/framework/basetextdroptarget.h"

#include <QStringList>

#include <optional>

class QTableView;

namespace zq::db {
class Field;
}

namespace zq::ui {

class TDBGridTextDropTarget;

// The window's side of a TDBGridTextDropTarget; the sender is the target
// control, the field the one under the mouse (nullptr when none). By
// default a drag is accepted, a drop does nothing and files are not taken.
class TDBGridTextDropReceiver : public TBaseTextDropReceiver {
public:
    // Leave accept true to take the drop here.
    virtual void OnDragOver(QWidget* /*sender*/, QPoint /*point*/, TDropShift /*shift*/,
                            zq::db::Field* /*field*/, bool& /*accept*/) {}
    virtual void OnDrop(QWidget* /*sender*/, QPoint /*point*/, TDropShift /*shift*/, zq::db::Field* /*field*/,
                        const QString& /*text*/) {}
    // Whether dropped files go to OnDropFiles; when not, files dropped from
    // the file manager arrive in OnDrop as their paths, one per line.
    virtual bool TakesFiles() const { return false; }
    virtual void OnDropFiles(TDBGridTextDropTarget* /*sender*/, QWidget* /*target*/, QPoint /*point*/,
                             TDropShift /*shift*/, zq::db::Field* /*field*/, const QStringList& /*files*/,
                             bool /*isVirtual*/) {}
};

// A drop target for a grid over a dataset (a QTableView on a
// zq::db::DataSetModel). Before each of its events the record under the
// mouse becomes current and its column the grid's current one, and the
// events get the field under the mouse (nullptr when the mouse is not over a
// data cell). Hovering over the column titles moves one record up (the one
// above the first visible row), hovering below the last row one record down,
// so a drag scrolls the grid; over the row headers the current column moves
// one to the left. For any other widget the field is nullptr and nothing
// moves. The events go to the window's receiver (null: nobody, and no files
// taken).
class TDBGridTextDropTarget : public TBaseTextDropTarget {
    Q_OBJECT
public:
    explicit TDBGridTextDropTarget(TDBGridTextDropReceiver* receiver, QObject* parent = nullptr);

protected:
    void DoDragOver(QPoint point, TDropShift shift, bool& accept) override;
    void DoDrop(QPoint point, TDropShift shift, const QString& text) override;
    void DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual) override;
    bool CanDropFiles() const override { return m_receiver && m_receiver->TakesFiles(); }
    QList<QWidget*> dropWidgets(QWidget* control) const override;

private:
    TDBGridTextDropReceiver* m_receiver;

    // Moves the grid to the point and gives the field under it.
    zq::db::Field* followMouse(QPoint point);
};

// Files dropped on a row to become its attachments: with more than one the
// user says whether they make one attachment or one each ("Tee üks manus
// kõikidele failidele"; Cancel gives nothing), and a mail client's
// attachments, which exist only in the drag, are saved in the target's own
// folder first.
struct TDroppedFiles {
    QStringList paths;
    bool oneForAll = true;
};
std::optional<TDroppedFiles> askDroppedFiles(TDBGridTextDropTarget* sender, const QStringList& files,
                                             bool isVirtual);

} // namespace zq::ui
