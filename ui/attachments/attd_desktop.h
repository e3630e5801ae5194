#pragma once

#include "core/maindata/attd_files.h"
#include "ui/framework/textdroptarget.h"

#include <QObject>
#include <QStringList>

#include <functional>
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

// Makes widgets accept files dropped on them and hands the files to the
// window: local files of the file manager as they are, a message or an
// attachment dragged out of a mail client saved first under a safe name in
// a folder of the window's own, which goes with the window. Text is not
// taken. The handler runs guarded, so a failing drop shows its message.
class TAttdDropTarget : public QObject, private TTextDropReceiver {
    Q_OBJECT
public:
    using Handler = std::function<void(const QStringList& files)>;
    TAttdDropTarget(QObject* parent, Handler handler);
    void Watch(QWidget* widget);

private:
    // The receiver of the widgets' drop targets: files only.
    bool TakesFiles() const override { return true; }
    void OnDropFiles(TTextDropTarget* sender, QWidget* target, QPoint point, TDropShift shift,
                     const QStringList& files, bool isVirtual) override;
    void dropFiles(TTextDropTarget* target, const QStringList& files, bool isVirtual);

    Handler m_handler;
};

} // namespace zq::ui
