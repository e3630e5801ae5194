#pragma once

#include "core/maindata/attd_files.h"

#include <QObject>
#include <QStringList>

#include <functional>
class QMimeData;
class QWidget;
namespace zq::maindata {
class TdmMainData;
}

namespace zq::ui {

// Opens a file with the desktop's handler for its kind.
class TAttdDesktopOpener : public zq::maindata::TAttdFileOpener {
public:
    bool OpenFile(const QString& path) override;
    // The program's one instance, for windows that were given none.
    static TAttdDesktopOpener& Instance();
};

// The local files a drag from the desktop carries as file URLs; empty when it
// carries none (a text, a remote URL). The virtual-file formats of the other
// platform's mail programs have no counterpart here and are not read.
QStringList droppedLocalFiles(const QMimeData* mime);

// Makes widgets accept files dropped on them and hands the files to the
// window; the handler runs guarded, so a failing drop shows its message.
class TAttdDropTarget : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QStringList& files)>;
    TAttdDropTarget(QObject* parent, Handler handler);
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

} // namespace zq::ui
