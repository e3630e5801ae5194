#include "ui/attachments/attd_desktop.h"

#include "ui/framework/slot_guard.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

using namespace zq::util;
using namespace zq::maindata;

namespace zq::ui {

bool TAttdDesktopOpener::OpenFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TAttdDesktopOpener& TAttdDesktopOpener::Instance() {
    static TAttdDesktopOpener opener;
    return opener;
}

QStringList droppedLocalFiles(const QMimeData* mime) {
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

TAttdDropTarget::TAttdDropTarget(QObject* parent, Handler handler)
    : QObject(parent)
    , m_handler(std::move(handler)) {}

void TAttdDropTarget::Watch(QWidget* widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool TAttdDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (droppedLocalFiles(e->mimeData()).isEmpty())
            return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList files = droppedLocalFiles(e->mimeData());
        if (files.isEmpty())
            return false;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        zq::ui::runGuarded([&] { m_handler(files); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace zq::ui
