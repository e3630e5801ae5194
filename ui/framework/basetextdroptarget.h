#pragma once

#include "core/maindata/attd_files.h"
#include "ui/framework/genericvcldroptarget.h"

#include <QStringList>

class QIODevice;

namespace zq::ui {

// What a text drop target tells its window of a drag that enters and
// leaves; the sender is the target control. By default nothing is done.
class TBaseTextDropReceiver {
public:
    virtual ~TBaseTextDropReceiver() = default;
    // A drag with a format the target takes entered.
    virtual void OnDragEnter(QWidget* /*sender*/, QPoint /*point*/, TDropShift /*shift*/) {}
    // The drag left without a drop.
    virtual void OnDragLeave(QWidget* /*sender*/) {}
};

// A drop target that takes text and files. What a drop may carry, in the
// order it is looked for:
//   - files of the file manager: the local files of text/uri-list (when
//     AcceptFiles);
//   - a file that exists only inside the source program, as a mail client
//     offers a message or an attachment: its bytes in one of
//     virtualFileFormats() and its name, when one is given, in one of
//     virtualFileNameFormats() (when AcceptFiles and the target takes files);
//   - text: text/plain, else the links of text/uri-list, one per line (when
//     AcceptText).
// A link from a browser is never a file: it arrives as text.
//
// The names of such virtual files are never paths: FileNames() holds them as
// base names made valid (SafeAttachmentFileName), and SaveFileContent writes
// them only into this target's own temporary folder, which goes with the
// target.
class TBaseTextDropTarget : public TGenericVCLDropTarget {
    Q_OBJECT
public:
    // receiver: told of the drag's entering and leaving; null: nobody.
    explicit TBaseTextDropTarget(TBaseTextDropReceiver* receiver, QObject* parent = nullptr);
    ~TBaseTextDropTarget() override;

    bool AcceptText = true;
    bool AcceptFiles() const { return m_acceptFiles; }
    void SetAcceptFiles(bool value) { m_acceptFiles = value; }

    // The files of the drop in progress (empty outside the drop events).
    const QStringList& FileNames() const { return m_fileNames; }

    // Copies the bytes of virtual file index of the drop in progress into
    // stream; for the file events with isVirtual true. false at once for an
    // index outside FileNames or outside a drop. Another failure is told in
    // errorText when one is given, otherwise shown with the file's name.
    bool GetFileContent(int index, QIODevice& stream, QString* errorText = nullptr);
    // Writes virtual file index into this target's temporary folder under
    // its safe name (a free one: "(1)" ... when taken) and gives the path;
    // empty on failure, told as GetFileContent does.
    QString SaveFileContent(int index, QString* errorText = nullptr);

    // The formats whose bytes are a dropped file, first found first taken.
    static const QStringList& virtualFileFormats();
    // The formats that name such a file.
    static const QStringList& virtualFileNameFormats();

protected:
    virtual void DoDragOver(QPoint point, TDropShift shift, bool& accept);
    virtual void DoDrop(QPoint point, TDropShift shift, const QString& text);
    virtual void DoDropFiles(QPoint point, TDropShift shift, const QStringList& files, bool isVirtual);
    virtual bool CanDropFiles() const;

    bool DragEnter(const QMimeData* data, TDropShift shift, QPoint point, Qt::DropAction& effect) override;
    bool DragOver(TDropShift shift, QPoint point, Qt::DropAction& effect) override;
    void DragLeave() override;
    bool Drop(const QMimeData* data, TDropShift shift, QPoint point, Qt::DropAction& effect) override;

private:
    enum class DropFormat { None, LocalFiles, VirtualFile, Text };
    DropFormat findFormat(const QMimeData* data) const;
    bool fail(int index, const QString& message, QString* errorText);

    TBaseTextDropReceiver* m_receiver;
    bool m_acceptFiles = false;
    QStringList m_fileNames;
    const QMimeData* m_dropData = nullptr; // only while the file event runs
    QString m_contentFormat;               // the format holding the virtual file's bytes
    zq::maindata::TAttdTempFolder m_folder;
};

} // namespace zq::ui
