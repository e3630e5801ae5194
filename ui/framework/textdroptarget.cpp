#include "ui/framework/textdroptarget.h"

namespace zq::ui {

TTextDropTarget::TTextDropTarget(QObject* parent)
    : TBaseTextDropTarget(parent) {}

void TTextDropTarget::DoDragOver(QPoint point, TDropShift shift, bool& accept) {
    if (OnDragOver)
        OnDragOver(TargetControl(), point, shift, accept);
}

void TTextDropTarget::DoDrop(QPoint point, TDropShift shift, const QString& text) {
    if (OnDrop)
        OnDrop(TargetControl(), point, shift, text);
}

void TTextDropTarget::DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual) {
    if (OnDropFiles)
        OnDropFiles(this, TargetControl(), point, shift, files, isVirtual);
}

} // namespace zq::ui
