#include "ui/attachments/attd_desktop.h"

#include "ui/framework/textdroptarget.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

using namespace zq::maindata;

namespace zq::ui {

bool TAttdDesktopOpener::OpenFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TAttdDesktopOpener& TAttdDesktopOpener::Instance() {
    static TAttdDesktopOpener opener;
    return opener;
}

TAttdDropTarget::TAttdDropTarget(QObject* parent, Handler handler)
    : QObject(parent)
    , m_handler(std::move(handler)) {}

void TAttdDropTarget::Watch(QWidget* widget) {
    auto* target = new TTextDropTarget(this, this);
    target->AcceptText = false;
    target->SetAcceptFiles(true);
    target->SetDropTarget(widget);
}

void TAttdDropTarget::OnDropFiles(TTextDropTarget* sender, QWidget*, QPoint, TDropShift,
                                  const QStringList& files, bool isVirtual) {
    dropFiles(sender, files, isVirtual);
}

void TAttdDropTarget::dropFiles(TTextDropTarget* target, const QStringList& files, bool isVirtual) {
    if (!isVirtual) {
        m_handler(files);
        return;
    }
    // A file of the mail client exists only in the drag: it is written into
    // the target's own folder under its safe name, and that file is added.
    QStringList saved;
    for (int i = 0; i < files.size(); ++i)
        if (const QString path = target->SaveFileContent(i); !path.isEmpty())
            saved << path;
    if (!saved.isEmpty())
        m_handler(saved);
}

} // namespace zq::ui
