#pragma once

#include "ui/framework/basetextdroptarget.h"

namespace zq::ui {

// A drop target for any widget that hands its drops to the window's
// handlers. It takes files exactly when OnDropFiles is set; without it,
// files dropped from the file manager arrive in OnDrop as their paths, one
// per line.
class TTextDropTarget : public TBaseTextDropTarget {
    Q_OBJECT
public:
    explicit TTextDropTarget(QObject* parent = nullptr);

    // The sender is the target control.
    std::function<void(QWidget* sender, QPoint point, TDropShift shift, bool& accept)> OnDragOver;
    std::function<void(QWidget* sender, QPoint point, TDropShift shift, const QString& text)> OnDrop;
    // isVirtual: the files are the source program's own (read them with
    // GetFileContent or SaveFileContent), else they are local paths.
    std::function<void(TTextDropTarget* sender, QWidget* target, QPoint point, TDropShift shift,
                       const QStringList& files, bool isVirtual)>
        OnDropFiles;

protected:
    void DoDragOver(QPoint point, TDropShift shift, bool& accept) override;
    void DoDrop(QPoint point, TDropShift shift, const QString& text) override;
    void DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual) override;
    bool CanDropFiles() const override { return bool(OnDropFiles); }
};

} // namespace zq::ui
