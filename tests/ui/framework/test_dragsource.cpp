// Dragging text out of a window: the data offered and a drag started with
// the mouse on an offscreen widget (where no window takes the drop).

#include "ui/framework/textdragsource.h"
#include "ui/framework/textdroptarget.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zq::ui;

namespace {

TEST(TextDrag, OffersOnlyPlainTextAndEveryReadIsItsOwnCopy) {
    const std::unique_ptr<QMimeData> data(textDragData(QStringLiteral("[Aruanne 3; Sum1]")));
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_FALSE(data->hasFormat(QStringLiteral("text/html")));
    EXPECT_TRUE(data->data(QStringLiteral("application/octet-stream")).isEmpty());
    QByteArray first = data->data(QStringLiteral("text/plain"));
    first[0] = 'X';
    EXPECT_EQ(data->text(), QStringLiteral("[Aruanne 3; Sum1]"));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), QByteArray("[Aruanne 3; Sum1]"));
}

TEST(TextDrag, TheDraggedTextIsWhatADropTargetReceives) {
    QWidget receiver;
    receiver.show();
    struct Log final : TTextDropReceiver {
        QString received;
        void OnDrop(QWidget*, QPoint, TDropShift, const QString& text) override { received = text; }
    } log;
    const QString& received = log.received;
    TTextDropTarget target(&log);
    target.SetDropTarget(&receiver);
    const std::unique_ptr<QMimeData> data(textDragData(QStringLiteral("Sum2: õ")));
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&receiver, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(&receiver, &drop);
    EXPECT_EQ(received, QStringLiteral("Sum2: õ"));
}

TEST(TextDrag, APressAndAMoveDragTheProvidersTextAndAClickDragsNothing) {
    QLabel label(QStringLiteral("Sum1:"));
    label.resize(120, 30);
    label.show();
    int asked = 0;
    TTextDragSource source(&label, [&] {
        ++asked;
        return QStringLiteral("[Sum1]");
    });
    // A click without moving is no drag.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(asked, 0);

    // A move shorter than the drag distance is none either.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent small(QEvent::MouseMove, QPointF(6, 5), label.mapToGlobal(QPointF(6, 5)), Qt::NoButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&label, &small);
    EXPECT_EQ(asked, 0);
    const QPointF far(5 + QApplication::startDragDistance() + 5, 5);
    QMouseEvent move(QEvent::MouseMove, far, label.mapToGlobal(far), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&label, &move);
    EXPECT_EQ(asked, 1);
    // Nothing here takes the drop: the drag ends as cancelled.
    EXPECT_EQ(source.lastOutcome().result, DragResult::Cancelled);
    EXPECT_EQ(source.lastOutcome().effect, Qt::IgnoreAction);
    // Further moves of the same press start nothing new.
    QApplication::sendEvent(&label, &move);
    EXPECT_EQ(asked, 1);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, far.toPoint());
}

} // namespace
