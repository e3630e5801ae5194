/*
 * Passes the calls of the base drop target on to the window's receiver, with the target control
 * added; without a receiver they do nothing, and accept keeps the value it came in with.
 */
#include "ui/framework/textdroptarget.h"

namespace zq::ui {

TTextDropTarget::TTextDropTarget(TTextDropReceiver* receiver, QObject* parent)
    : TBaseTextDropTarget(receiver, parent)
    , m_receiver(receiver) {}

void TTextDropTarget::DoDragOver(QPoint point, TDropShift shift, bool& accept) {
    if (m_receiver)
        m_receiver->OnDragOver(TargetControl(), point, shift, accept);
}

void TTextDropTarget::DoDrop(QPoint point, TDropShift shift, const QString& text) {
    if (m_receiver)
        m_receiver->OnDrop(TargetControl(), point, shift, text);
}

void TTextDropTarget::DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual) {
    if (m_receiver)
        m_receiver->OnDropFiles(this, TargetControl(), point, shift, files, isVirtual);
}

} // namespace zq::ui
