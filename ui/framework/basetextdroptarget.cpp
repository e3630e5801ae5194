/*
 * Sorts what is dragged onto a control into local files, a virtual file (bytes with a suggested
 * name) or text, and passes it to the matching handler. DragEnter and Drop both decide through
 * findFormat, so a drop is judged by the same rules as the drag. A virtual file's bytes are not
 * read up front: while DoDropFiles runs, the handler fetches them with GetFileContent or
 * SaveFileContent, which depend on state that Drop sets and clears again when it ends.
 */
#include "ui/framework/basetextdroptarget.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"

#include <QMimeData>
#include <QUrl>

#include <cerrno>

namespace zq::ui {

namespace {

// How much of a virtual file is copied at a time.
constexpr qint64 kCopyPiece = 32768;

// Links that are not local files are skipped, so a drop of one file and one web link gives one
// path. Null data gives an empty list.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

// The first match in the order of virtualFileFormats() wins: data offered both as message/rfc822
// and as application/octet-stream is taken as a message.
QString contentFormat(const QMimeData* data) {
    if (!data)
        return {};
    for (const QString& format : TBaseTextDropTarget::virtualFileFormats())
        if (data->hasFormat(format))
            return format;
    return {};
}

// The name the source gives the file (the first line of the first naming
// format), else one for its kind. Still untrusted: made safe by the caller.
QString givenFileName(const QMimeData* data, const QString& format) {
    // A format that is missing or has a blank first line falls through to the next one. "a.pdf"
    // followed by a line break and "b.pdf" gives "a.pdf".
    for (const QString& nameFormat : TBaseTextDropTarget::virtualFileNameFormats()) {
        const QString name =
            QString::fromUtf8(data->data(nameFormat)).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return format == QLatin1String("message/rfc822") ? QStringLiteral("kiri.eml") : QStringLiteral("fail");
}

bool hasDropText(const QMimeData* data) {
    return data && (data->hasText() || data->hasUrls());
}

// The text of a drop: its plain text, else its links one per line (local
// files as paths).
QString dropText(const QMimeData* data) {
    // Needs no null check: Drop calls this only for DropFormat::Text, which findFormat returns
    // only after hasDropText has checked the pointer.
    if (data->hasText())
        return data->text();
    QStringList lines;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls)
        lines << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TBaseTextDropTarget::TBaseTextDropTarget(TBaseTextDropReceiver* receiver, QObject* parent)
    : TGenericVCLDropTarget(parent)
    , m_receiver(receiver) {}

TBaseTextDropTarget::~TBaseTextDropTarget() = default;

const QStringList& TBaseTextDropTarget::virtualFileFormats() {
    // A message dragged out of a mail client, an attachment's bytes.
    static const QStringList formats{QStringLiteral("message/rfc822"),
                                     QStringLiteral("application/vnd.ms-outlook"),
                                     QStringLiteral("application/octet-stream")};
    return formats;
}

const QStringList& TBaseTextDropTarget::virtualFileNameFormats() {
    static const QStringList formats{QStringLiteral("application/x-kde-suggestedfilename"),
                                     QStringLiteral("application/x-moz-file-promise-dest-filename")};
    return formats;
}

// These base versions ignore the drop and leave the accept flag as it was. With CanDropFiles()
// false, local files arrive in DoDrop as paths in text, and virtual files are not taken as files.
void TBaseTextDropTarget::DoDragOver(QPoint, TDropShift, bool&) {}
void TBaseTextDropTarget::DoDrop(QPoint, TDropShift, const QString&) {}
void TBaseTextDropTarget::DoDropFiles(QPoint, TDropShift, const QStringList&, bool) {}
bool TBaseTextDropTarget::CanDropFiles() const {
    return false;
}

TBaseTextDropTarget::DropFormat TBaseTextDropTarget::findFormat(const QMimeData* data) const {
    // The order matters, because a file drag can carry links or text as well: real paths come
    // first, then bytes, then text. Local files do not need CanDropFiles(), since Drop can pass
    // their paths as text; a virtual file has no path and does need it.
    if (m_acceptFiles && !localFiles(data).isEmpty())
        return DropFormat::LocalFiles;
    if (m_acceptFiles && CanDropFiles() && !contentFormat(data).isEmpty())
        return DropFormat::VirtualFile;
    if (AcceptText && hasDropText(data))
        return DropFormat::Text;
    return DropFormat::None;
}

bool TBaseTextDropTarget::DragEnter(const QMimeData* data, TDropShift shift, QPoint point,
                                    Qt::DropAction& effect) {
    if (findFormat(data) == DropFormat::None) {
        effect = Qt::IgnoreAction;
        return false;
    }
    if (m_receiver)
        m_receiver->OnDragEnter(TargetControl(), point, shift);
    return true;
}

bool TBaseTextDropTarget::DragOver(TDropShift shift, QPoint point, Qt::DropAction& effect) {
    // A refusal is expressed through effect alone; the return value is true either way.
    bool accept = true;
    DoDragOver(point, shift, accept);
    if (!accept)
        effect = Qt::IgnoreAction;
    return true;
}

void TBaseTextDropTarget::DragLeave() {
    if (m_receiver)
        m_receiver->OnDragLeave(TargetControl());
}

bool TBaseTextDropTarget::Drop(const QMimeData* data, TDropShift shift, QPoint point, Qt::DropAction&) {
    m_fileNames.clear();
    const DropFormat format = findFormat(data);
    if (format == DropFormat::None)
        return false;
    // The names and the drop belong to this drop only, whatever the events do.
    struct DropEnd {
        TBaseTextDropTarget* self;
        // Runs on a normal return and also when a handler throws. m_dropData is borrowed from the
        // caller, so it must not outlive this call.
        ~DropEnd() {
            self->m_dropData = nullptr;
            self->m_contentFormat.clear();
            self->m_fileNames.clear();
        }
    } end{this};
    switch (format) {
    case DropFormat::LocalFiles:
        m_fileNames = localFiles(data);
        // m_dropData stays null for local files, so GetFileContent returns false for them; the
        // handler works from the paths.
        if (CanDropFiles())
            DoDropFiles(point, shift, m_fileNames, false);
        else
            DoDrop(point, shift, m_fileNames.join(QStringLiteral("\r\n")));
        break;
    case DropFormat::VirtualFile:
        // All three members must be set before DoDropFiles, as the handler may ask for the content
        // at once. There is one name, so the only valid index is 0.
        m_contentFormat = contentFormat(data);
        m_fileNames << zq::maindata::SafeAttachmentFileName(givenFileName(data, m_contentFormat));
        m_dropData = data;
        DoDropFiles(point, shift, m_fileNames, true);
        break;
    case DropFormat::Text:
        DoDrop(point, shift, dropText(data));
        break;
    case DropFormat::None:
        break;
    }
    return true;
}

bool TBaseTextDropTarget::fail(int index, const QString& message, QString* errorText) {
    // A caller that passes errorText gets the message without a dialog. The result is false in
    // both cases, so callers can return it directly.
    if (errorText)
        *errorText = message;
    else
        zq::util::getUserDialogs().Error(message + QStringLiteral(" (") + m_fileNames.value(index) +
                                         QLatin1Char(')'));
    return false;
}

bool TBaseTextDropTarget::GetFileContent(int index, QIODevice& stream, QString* errorText) {
    if (index < 0 || index >= m_fileNames.size() || !m_dropData || m_contentFormat.isEmpty())
        return false;
    if (!m_dropData->hasFormat(m_contentFormat))
        return fail(index, QStringLiteral("Lohistatud faili sisu ei ole enam saadaval"), errorText);
    const QByteArray bytes = m_dropData->data(m_contentFormat);
    // In pieces, so a large message does not need a second whole copy in
    // the stream's buffer at once.
    for (qint64 done = 0; done < bytes.size();) {
        // 70000 bytes go out as 32768, 32768 and 4464. A short write is fine, since done grows by
        // what was really written; zero counts as failure, or the loop would never end. Empty
        // content skips the loop and succeeds.
        const qint64 piece = std::min(kCopyPiece, bytes.size() - done);
        const qint64 written = stream.write(bytes.constData() + done, piece);
        if (written <= 0)
            return fail(index, QStringLiteral("Lohistatud faili ei saa kirjutada: ") + stream.errorString(),
                        errorText);
        done += written;
    }
    return true;
}

QString TBaseTextDropTarget::SaveFileContent(int index, QString* errorText) {
    if (index < 0 || index >= m_fileNames.size() || !m_dropData)
        return {};
    QString path;
    try {
        path = m_folder.pathFor(m_fileNames.at(index));
    } catch (const zq::util::EZQError& e) {
        fail(index, e.message(), errorText);
        return {};
    }
    // The file takes its name whole or not at all (a new name: pathFor
    // gives one that is free).
    try {
        zq::util::AtomicFileWriter file(path);
        // GetFileContent has already reported its failure through errorText or a dialog, so
        // nothing is added here.
        if (!GetFileContent(index, file, errorText))
            return {};
        // The name was free when pathFor chose it but can be taken by now, so a false result is
        // reported as an existing file.
        if (!file.commitIfAbsent()) {
            fail(index,
                 QStringLiteral("Faili '%1' ei saa luua: %2").arg(path, zq::util::systemErrorText(EEXIST)),
                 errorText);
            return {};
        }
    } catch (const zq::util::EZQError& e) {
        fail(index, e.message(), errorText);
        return {};
    }
    return path;
}

} // namespace zq::ui
