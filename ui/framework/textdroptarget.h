#pragma once

#include "ui/framework/basetextdroptarget.h"

namespace zq::ui {

class TTextDropTarget;

// The window's side of a TTextDropTarget; the sender is the target
// control. By default a drag is accepted, a drop does nothing and files are
// not taken.
class TTextDropReceiver : public TBaseTextDropReceiver {
public:
    // Leave accept true to take the drop here.
    virtual void OnDragOver(QWidget* /*sender*/, QPoint /*point*/, TDropShift /*shift*/, bool& /*accept*/) {}
    virtual void OnDrop(QWidget* /*sender*/, QPoint /*point*/, TDropShift /*shift*/,
                        const QString& /*text*/) {}
    // Whether dropped files go to OnDropFiles; when not, files dropped from
    // the file manager arrive in OnDrop as their paths, one per line, and a
    // file that exists only in the source program is no drop.
    virtual bool TakesFiles() const { return false; }
    // isVirtual: the files are the source program's own (read them with
    // GetFileContent or SaveFileContent), else they are local paths.
    virtual void OnDropFiles(TTextDropTarget* /*sender*/, QWidget* /*target*/, QPoint /*point*/,
                             TDropShift /*shift*/, const QStringList& /*files*/, bool /*isVirtual*/) {}
};

// A drop target for any widget that hands its drops to the window's
// receiver (null: nobody, and no files taken).
class TTextDropTarget : public TBaseTextDropTarget {
    Q_OBJECT
public:
    explicit TTextDropTarget(TTextDropReceiver* receiver, QObject* parent = nullptr);

protected:
    void DoDragOver(QPoint point, TDropShift shift, bool& accept) override;
    void DoDrop(QPoint point, TDropShift shift, const QString& text) override;
    void DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual) override;
    bool CanDropFiles() const override { return m_receiver && m_receiver->TakesFiles(); }

private:
    TTextDropReceiver* m_receiver;
};

} // namespace zq::ui
