/*
 * Carries text links between running programs of one user over local sockets, and can start the
 * target program when nobody listens under its name. A receiving channel binds a named socket
 * (RegisterAtom, Listen); a connection then passes acceptPending, takeConnection with its peer
 * check, and readFrame, which asks the receiver and answers a complete frame with one byte.
 * Sending runs through SendLink, sendToInstance and sendFrame, with StartTargetProgram between two
 * attempts. Both directions rely on serverNameFor, socketFolder and the frame format, so a change
 * to these must reach all the programs together. Sending blocks the caller.
 */
#include "core/ipc/linkchannel.h"

#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn, so a started program inherits this process's environment.
extern char** environ;

namespace zq::ipc {

using zq::util::_;

namespace {

Q_LOGGING_CATEGORY(lcLinkChannel, "zq.linkchannel")

constexpr quint32 kFrameMagic = 0x5A514C4B; // "ZQLK"
// Limits the payload alone; the 4-byte length in front comes on top, as the read buffer size in
// takeConnection allows for.
constexpr qint64 kMaxFrame = 64 * 1024;
// The only answer that sendFrame counts as success; another byte, or none in time, means the link
// was not taken.
constexpr char kTaken = 2;
constexpr char kRefused = 0;
// Accepting again after the process ran out of descriptors.
constexpr int kAcceptRetryMs = 100;
// Connections taken in one go before the event loop gets its turn.
constexpr int kAcceptBatch = 256;

QString suffix() {
    return QString::fromLatin1(kLinkChannelSuffix);
}

// Only the characters a company code may have end up in a socket name.
QString nameSafe(const QString& text) {
    // Drops the other characters instead of replacing them, so "A.B/C" becomes "ABC". No dot or
    // slash can come from a code, which keeps the '.' in serverNameFor a clear separator.
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (c == u'_' || c == u'-')
            out += c;
    return out;
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// The owner of the listening end of a connected socket, as the kernel
// recorded it when the listener began to listen.
std::optional<uid_t> listenerUid(qintptr fd) {
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return std::nullopt;
    return cred.uid;
}

// Connects, checks that the listener runs as this user, writes one frame
// and waits for the answer byte. peer names the listener in messages.
bool sendFrame(const QString& serverName, const QString& peer, const QString& senderCompany,
               const QString& link, QString* error, bool* reached) {
    // Each wait below has its own limit, 1, 2 and 5 seconds, so one attempt can hold the calling
    // thread for about 8 seconds.
    QString why;
    const QString folder = TMessageSenderMrlTs::socketFolder(&why);
    if (folder.isEmpty()) {
        setError(error, why);
        return false;
    }
    QLocalSocket socket;
    // An absolute path makes QLocalSocket use exactly this file and not look for the name in its
    // default temporary folder.
    socket.connectToServer(folder + u'/' + serverName);
    if (!socket.waitForConnected(1000))
        return false;
    // Set before the owner check, and never cleared here: a listener that is turned down or
    // refuses the link still counts as reached, which keeps SendLink from starting a program. The
    // caller must set it to false beforehand.
    if (reached)
        *reached = true;
    const std::optional<uid_t> owner = listenerUid(socket.socketDescriptor());
    // An owner that cannot be read is handled like a wrong one: nothing has been written yet, and
    // the link stays here.
    why = owner ? TMessageSenderMrlTs::peerProblem(peer, *owner, ::geteuid())
                : _("Programmi %1 ühenduse omanikku ei saa kontrollida: linki ei saadetud").arg(peer);
    if (!why.isEmpty()) {
        socket.abort();
        qCWarning(lcLinkChannel).noquote() << why;
        setError(error, why);
        return false;
    }
    socket.write(buildLinkFrame(senderCompany, link));
    if (!socket.waitForBytesWritten(2000))
        return false;
    if (!socket.waitForReadyRead(5000))
        return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

// Eighteen digits at most, so an accepted value fits a signed 64-bit integer, whose largest value
// has 19 digits. An empty text is not an integer.
bool isInteger(const QString& v) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]{1,18}")));
    return re.match(v).hasMatch();
}

// The length counts UTF-16 units, so a character outside the basic plane counts as two. An empty
// text passes.
bool isSafeText(const QString& v) {
    if (v.size() > 1000)
        return false;
    for (QChar c : v)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool isParamName(const QString& name) {
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,64}")));
    return re.match(name).hasMatch();
}

// An unknown control name fails the whole link in IsLinkAcceptable, so a new control parameter
// must be added here before programs begin to send it.
bool checkControl(const QString& name, const QString& value, bool hasValue) {
    if (name == QLatin1String("!LINK_TIITEL"))
        return isSafeText(value);
    if (name == QLatin1String("!ON_PRIMAARNE"))
        return !hasValue || value.isEmpty() || isInteger(value);
    if (name == QLatin1String("!VASTAJA_ID"))
        return isInteger(value);
    return false;
}

} // namespace

QString BuildLink(const QString& program, const QString& part2, const QString& part3, const QString& params,
                  bool withScheme) {
    QString link = withScheme ? QString::fromLatin1(kLinkScheme) + u':' : QString();
    link += program.toUpper();
    // A third part without a second still writes both slashes, as in "PROG//KANNE", so that
    // ParseLink finds the object in its place. Parameters keep their letter case; the parts before
    // them are raised.
    if (!part2.isEmpty() || !part3.isEmpty())
        link += u'/' + part2.toUpper();
    if (!part3.isEmpty())
        link += u'/' + part3.toUpper();
    if (!params.isEmpty())
        link += u'?' + params;
    return link;
}

// Never fails: parts that are absent stay empty. "varuna/abc/leping?LEPING_ID=7" gives VARUNA,
// ABC, LEPING and the untouched parameters "LEPING_ID=7".
TParsedLink ParseLink(const QString& link) {
    TParsedLink r;
    QString text = link;
    const QString scheme = QString::fromLatin1(kLinkScheme).toUpper() + u':';
    if (text.toUpper().startsWith(scheme)) {
        text = text.mid(scheme.size());
        r.hadScheme = true;
    }
    // The parameters are cut off before slashes are looked for, so a '/' inside a value does not
    // shift the parts.
    const qsizetype q = text.indexOf(u'?');
    if (q >= 0) {
        r.params = text.mid(q + 1);
        text = text.left(q);
    }
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0) {
        r.program = text.toUpper();
        return r;
    }
    r.program = text.left(slash).toUpper();
    const QString rest = text.mid(slash + 1).toUpper();
    const qsizetype second = rest.indexOf(u'/');
    r.part2 = second < 0 ? rest : rest.left(second);
    // Only the first two slashes separate; further ones stay inside part3, which then matches a
    // command only if its object has them too.
    r.part3 = second < 0 ? QString() : rest.mid(second + 1);
    return r;
}

// Ends each line with '&', the last one too. LinkTextToParams therefore gives an extra empty entry
// at the end: "A=1&" splits into "A=1" and "". The lines are not altered, so an '&' within one
// would split it.
QString ParamsToLinkText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'&';
    return text;
}

QStringList LinkTextToParams(const QString& text) {
    return text.split(u'&');
}

// Sorts the pieces by their first character: '!' marks control parameters, the rest go to params.
// Both lists are emptied first, also when the text is empty.
QString SplitLinkParams(const QString& text, QStringList& params, QStringList* controls) {
    params.clear();
    if (controls)
        controls->clear();
    QString title;
    if (text.isEmpty())
        return title;
    const QString titlePrefix = QString::fromLatin1(kLinkTitleParam) + u'=';
    for (const QString& line : LinkTextToParams(text)) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'!')) {
            // The first title that is not empty wins. The title line still goes to controls with
            // the others, as does a repeated one.
            if (line.startsWith(titlePrefix) && title.isEmpty())
                title = line.mid(titlePrefix.size());
            if (controls)
                *controls << line;
        } else {
            params << line;
        }
    }
    return title;
}

// '&' separates parameters, so it must not survive inside a value; line breaks go as well, since
// isSafeText refuses control characters. The change is one-way: the receiver sees spaces.
QString linkSafeValue(const QString& value) {
    QString v = value;
    v.replace(u'&', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return v;
}

QByteArray buildLinkFrame(const QString& senderCompany, const QString& link) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Both ends must fix the same stream version, because the programs may run with different Qt
    // releases.
    out.setVersion(QDataStream::Qt_6_0);
    out << kFrameMagic << senderCompany << link;
    QByteArray frame;
    QDataStream head(&frame, QIODevice::WriteOnly);
    // The length leaves out its own 4 bytes. Company "AB" and link "X" take 4 bytes of magic, 4+4
    // and 4+2 bytes of text: the payload is 18 bytes, the frame 22.
    head << quint32(payload.size());
    return frame + payload;
}

bool parseLinkFramePayload(const QByteArray& payload, QString& senderCompany, QString& link) {
    if (payload.size() > kMaxFrame)
        return false;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    in >> magic;
    // The mark is checked before any text is read, so bytes of another protocol are not taken for
    // strings.
    if (in.status() != QDataStream::Ok || magic != kFrameMagic)
        return false;
    in >> senderCompany >> link;
    // The status covers both strings: a payload that ends too early gives false, and the output
    // texts must then not be used.
    return in.status() == QDataStream::Ok;
}

// Two executables carry an identity unlike their file name; others are raised to upper case.
// executablesFor goes the other way, so a new pair has to be entered in both.
QString programIdentity(const QString& executableBaseName) {
    const QString name = executableBaseName.toLower();
    if (name == QLatin1String("ov2pank"))
        return QStringLiteral("ZQLIISING");
    if (name == QLatin1String("zt5juht"))
        return QStringLiteral("VARUNA");
    return executableBaseName.toUpper();
}

bool IsLinkAcceptable(const QString& link, const QList<TLinkCommandSpec>& commands) {
    const TParsedLink parsed = ParseLink(link);
    const TLinkCommandSpec* spec = nullptr;
    // The search runs to the end, so of several specs with one object the last applies. The
    // comparison is exact, and part3 is already upper case, so objects must be declared in upper
    // case.
    for (const TLinkCommandSpec& c : commands)
        if (c.object == parsed.part3)
            spec = &c;
    if (!spec)
        return false;
    // One bad parameter refuses the whole link. Empty pieces are passed over because links
    // regularly end in '&' or hold two in a row.
    for (const QString& line : LinkTextToParams(parsed.params)) {
        if (line.isEmpty())
            continue;
        // Only the first '=' divides: "A=B=C" is the name A with the value "B=C".
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (name.startsWith(u'!')) {
            if (!checkControl(name, value, eq >= 0))
                return false;
            continue;
        }
        const auto it = spec->params.constFind(name);
        // A name the spec does not list passes only when the command allows free text parameters,
        // and then both its form and its value are checked. Names are compared with their letter
        // case.
        if (it == spec->params.cend()) {
            if (!spec->anyTextParams || !isParamName(name) || !isSafeText(value))
                return false;
            continue;
        }
        // A Flag may stand without a value, an Integer may not; a bare name has an empty value by
        // now.
        const bool ok = *it == TLinkParamType::Integer ? isInteger(value)
                        : *it == TLinkParamType::Flag  ? (value.isEmpty() || isInteger(value))
                                                       : isSafeText(value);
        if (!ok)
            return false;
    }
    return true;
}

TMessageSenderMrlTs::TMessageSenderMrlTs(const QString& executablePath, QObject* parent)
    : QObject(parent) {
    const QString running = QCoreApplication::instance() != nullptr
                                ? QCoreApplication::applicationFilePath()
                                : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString path = !executablePath.isEmpty() ? executablePath : running;
    // The given path decides only the identity. The folder below comes from the running
    // executable, so programs are started from, and peers compared with, the place this process
    // really runs from.
    ProgramName = programIdentity(QFileInfo(path).completeBaseName());
    ProgramFolder = QFileInfo(running).absolutePath();
    TrustedPrograms = {QStringLiteral("VARUNA"), QStringLiteral("KONTIVA2"), QStringLiteral("TASURO"),
                       QStringLiteral("KESTRA"), QStringLiteral("ZQINFO"),   QStringLiteral("ZQLIISING"),
                       QStringLiteral("ZT5COM")};
    // Must exist before RegisterAtom runs, because stopListening stops this timer without checking
    // it.
    m_acceptPause = std::make_unique<QTimer>();
    m_acceptPause->setSingleShot(true);
    m_acceptPause->setInterval(kAcceptRetryMs);
    connect(m_acceptPause.get(), &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptPending();
    });
    RegisterAtom();
}

TMessageSenderMrlTs::~TMessageSenderMrlTs() {
    stopListening();
    // The keys are copied and the table emptied first, so a slot that still ran during deletion
    // would find no entry. Disconnecting keeps the disconnected signal from calling back into an
    // object being destroyed.
    const QList<QLocalSocket*> open = m_connections.keys();
    m_connections.clear();
    for (QLocalSocket* socket : open) {
        socket->disconnect(this);
        delete socket;
    }
}

// User 1000, program "varuna" and company "abc" give "zq-1000-VARUNA.ABC" plus the suffix. Sender
// and listener must both build names here, or they miss each other.
QString TMessageSenderMrlTs::serverNameFor(const QString& program, const QString& company) {
    QString name = QStringLiteral("zq-%1-").arg(uint(::geteuid())) + nameSafe(program.toUpper());
    if (!company.isEmpty())
        name += u'.' + nameSafe(company.toUpper());
    return name + suffix();
}

QString TMessageSenderMrlTs::socketPathFor(const QString& serverName) {
    const QString folder = socketFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + serverName;
}

// A shared folder (/tmp) would let another user take a socket name first
// and be sent the links: the sockets live where only this user can make a
// name.
QString TMessageSenderMrlTs::socketFolder(QString* error) {
    const uid_t self = ::geteuid();
    QString path = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or relative XDG_RUNTIME_DIR falls back to a folder per user under the temporary
    // path, such as /tmp/zq-link-1000. Only that folder is created here; the runtime folder must
    // exist.
    const bool ownFolder = path.isEmpty() || !QDir::isAbsolutePath(path);
    path = ownFolder ? QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/zq-link-%1").arg(uint(self))
                     : QDir::cleanPath(path);
    const QByteArray encoded = QFile::encodeName(path);
    if (ownFolder) {
        // EEXIST is no error: the folder remains from an earlier run or another program, and the
        // checks below decide whether it may be used.
        if (::mkdir(encoded.constData(), S_IRWXU) == 0)
            ::chmod(encoded.constData(), S_IRWXU); // whatever the umask left
        else if (errno != EEXIST) {
            setError(error, _("Programmidevahelise ühenduse kausta %1 ei saa luua: %2")
                                .arg(path, zq::util::systemErrorText(errno)));
            return {};
        }
    }
    // Our own folder must not be a link someone else laid in the shared
    // temp folder; the session's runtime folder is taken as it resolves.
    struct stat st {};
    const int rc = ownFolder ? ::lstat(encoded.constData(), &st) : ::stat(encoded.constData(), &st);
    const QString problem = rc != 0 ? _("Programmidevahelise ühenduse kausta %1 ei saa lugeda: %2")
                                          .arg(path, zq::util::systemErrorText(errno))
                                    : folderProblem(path, st, self);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return {};
    }
    return path;
}

// Gives an empty text when the folder will do. Any permission bit for group or others is too much:
// 0700 passes, 0750 is reported as "0750".
QString TMessageSenderMrlTs::folderProblem(const QString& path, const struct stat& st, uid_t self) {
    if (!S_ISDIR(st.st_mode))
        return _("Programmidevahelise ühenduse kaust %1 ei ole kaust: ühendust ei looda").arg(path);
    if (st.st_uid != self)
        return _("Programmidevahelise ühenduse kaust %1 kuulub teisele kasutajale (uid %2): ühendust ei "
                 "looda")
            .arg(path)
            .arg(uint(st.st_uid));
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return _("Programmidevahelise ühenduse kaust %1 on teistele kasutajatele avatud (õigused %2): "
                 "ühendust ei looda")
            .arg(path)
            .arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
    return {};
}

QString TMessageSenderMrlTs::peerProblem(const QString& peer, uid_t peerUid, uid_t self) {
    if (peerUid == self)
        return {};
    return _("Programmi %1 ühenduse nime on võtnud teine kasutaja (uid %2): linki ei saadetud")
        .arg(peer)
        .arg(uint(peerUid));
}

// An unchanged code returns early, which spares the running socket from being closed and bound
// again. The code is stored trimmed and in upper case and goes along as the sender's company in
// SendLink.
void TMessageSenderMrlTs::SetFirma(const QString& firKood) {
    const QString code = firKood.trimmed().toUpper();
    if (code == CompanyCode)
        return;
    CompanyCode = code;
    RegisterAtom();
}

bool TMessageSenderMrlTs::IsListening() const {
    return m_listenFd >= 0;
}

// Gives up the present socket first, then binds anew. Without success the channel stays off the
// air but can still send; a folder problem is kept in m_lastError, a name held by a running
// instance is not reported.
void TMessageSenderMrlTs::RegisterAtom() {
    stopListening();
    m_lastError.clear();
    if (ProgramName.isEmpty())
        return;
    const QString folder = socketFolder(&m_lastError);
    if (folder.isEmpty()) {
        qCWarning(lcLinkChannel).noquote() << m_lastError;
        return;
    }
    const QString path = folder + u'/' + ServerName();
    if (Listen(path))
        return;
    // A socket left behind by an instance that ended answers nobody; one
    // that answers belongs to a running instance, which keeps it. Only this
    // user can make names in the folder.
    QLocalSocket probe;
    // The probe gets 200 ms. Only when nobody answers is the leftover name removed and the bind
    // tried a second time.
    probe.connectToServer(path);
    if (probe.waitForConnected(200))
        return;
    ::unlink(QFile::encodeName(path).constData());
    Listen(path);
}

// Binds in a private folder, makes the socket the user's only and links it
// under its name, which fails while another socket holds the name.
bool TMessageSenderMrlTs::Listen(const QString& path) {
    // The temporary folder lies beside the target, so both are on one file system, which a hard
    // link needs. It removes itself on return.
    QTemporaryDir dir(path + QStringLiteral("-XXXXXX"));
    if (!dir.isValid())
        return false;
    const QByteArray bound = QFile::encodeName(dir.filePath(QStringLiteral("s")));
    const QByteArray target = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Strictly shorter, so that the zeroed field keeps its final null byte. The bound path is 9
    // bytes longer than the target ("-XXXXXX/s"), so a target whose bound path fits can also be
    // connected to.
    if (size_t(bound.size()) >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, bound.constData(), size_t(bound.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct stat st {};
    // The order matters: permissions are narrowed and listening begins before the link shows the
    // socket under its real name, so whoever finds the name meets a socket that takes connections.
    // link fails on an existing name and never replaces it.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
                    ::chmod(bound.constData(), S_IRWXU) == 0 && ::listen(fd, 128) == 0 &&
                    ::link(bound.constData(), target.constData()) == 0;
    ::unlink(bound.constData());
    if (!ok || ::stat(target.constData(), &st) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_socketPath = path;
    // Device and inode number let stopListening tell later whether the name still leads to this
    // socket.
    m_socketDev = st.st_dev;
    m_socketIno = st.st_ino;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TMessageSenderMrlTs::acceptPending);
    return true;
}

void TMessageSenderMrlTs::stopListening() {
    // The timer and the notifier go before the descriptor is closed: a late timeout must not wake
    // a notifier, and a notifier must not watch a number that the system may give to another file.
    m_acceptPause->stop();
    m_notifier.reset();
    if (m_listenFd < 0)
        return;
    ::close(m_listenFd);
    m_listenFd = -1;
    // The name goes only while it is still this socket's.
    const QByteArray path = QFile::encodeName(m_socketPath);
    struct stat st {};
    if (::stat(path.constData(), &st) == 0 && st.st_dev == m_socketDev && st.st_ino == m_socketIno)
        ::unlink(path.constData());
}

void TMessageSenderMrlTs::acceptPending() {
    // The listening descriptor is checked anew in each round. What is left after 256 connections
    // is not lost: the socket stays readable and the notifier fires again.
    for (int i = 0; m_listenFd >= 0 && i < kAcceptBatch; ++i) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            takeConnection(fd);
            continue;
        }
        // A signal or a peer that hung up while queued concerns that one call only, so the loop
        // goes on with the next.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            PauseAccepting();
        return;
    }
}

// Out of descriptors (or memory): the peer stays queued and is taken once
// some are free; the server keeps its socket.
void TMessageSenderMrlTs::PauseAccepting() {
    // Pending connections keep the socket readable, so without switching the notifier off the
    // event loop would spin. The single-shot timer switches it on again and accepts at once.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_acceptPause->start();
}

void TMessageSenderMrlTs::takeConnection(int fd) {
    const TPeer peer = peerOf(fd);
    // A peer without an identity is dropped before makeRoom runs, so it can never push out an
    // existing connection.
    if (peer.identity.isEmpty() || !makeRoom(peer.key)) {
        ++m_rejected;
        ::close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    // From success on the socket owns fd and closes it; on failure it is still closed by hand.
    if (!socket->setSocketDescriptor(fd, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(fd);
        delete socket;
        return;
    }
    // Holds the largest permitted frame with its length. With a smaller buffer readFrame would
    // wait for bytes that could never become available together.
    socket->setReadBufferSize(4 + kMaxFrame);
    // A child of the socket, so it is deleted with it. It closes peers that connect and then send
    // no complete frame.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(qMax(1, Limits.idleTimeoutMs));
    // The rising order number is what makeRoom uses to find a peer's oldest connection.
    m_connections.insert(socket, TConnection{peer.key, peer.identity, idle, ++m_order});
    connect(idle, &QTimer::timeout, this, [this, socket] { closeConnection(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { closeConnection(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrame(socket); });
    idle->start();
}

// Room for one more connection of the peer: none beyond its own limit; when
// all are taken, the peer holding the most gives up its oldest, so that a
// flood from one peer never shuts out another.
bool TMessageSenderMrlTs::makeRoom(const QString& peerKey) {
    QHash<QString, int> perPeer;
    for (const TConnection& c : std::as_const(m_connections))
        ++perPeer[c.peerKey];
    const int own = perPeer.value(peerKey);
    if (own >= qMax(1, Limits.maxPerPeer))
        return false;
    // While the table has room the peer's own limit is the only one that counts, and nobody is
    // closed.
    if (m_connections.size() < qMax(1, Limits.maxConnections))
        return true;
    QString biggest;
    for (auto it = perPeer.cbegin(); it != perPeer.cend(); ++it)
        if (biggest.isEmpty() || it.value() > perPeer.value(biggest))
            biggest = it.key();
    // Suppose the table is full at 4, A holding 3 and B 1. A new one from B closes A's oldest; a
    // new one from A is refused, since A already holds the most. Equal holders never push each
    // other out.
    if (perPeer.value(biggest) <= own)
        return false;
    QLocalSocket* oldest = nullptr;
    quint64 order = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        if (it->peerKey == biggest && (!oldest || it->order < order)) {
            oldest = it.key();
            order = it->order;
        }
    closeConnection(oldest);
    return true;
}

// May be called more than once for a socket: the second call finds no entry and returns. The entry
// and the connections to this object go before abort, whose disconnected signal would otherwise
// lead back here.
void TMessageSenderMrlTs::closeConnection(QLocalSocket* socket) {
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->idle->stop();
    m_connections.erase(it);
    socket->disconnect(this);
    socket->abort();
    // Deleted later, because the call often comes from a signal of this very socket or of its
    // timer.
    socket->deleteLater();
}

// The peer's executable and, when the peer runs as this user one of the
// trusted executables, the identity it carries.
TMessageSenderMrlTs::TPeer TMessageSenderMrlTs::peerOf(int fd) const {
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    // Credentials come from the kernel, not from the peer's own words. A result without key and
    // identity makes takeConnection refuse.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.pid <= 0)
        return {};
    const QString exeLink = QStringLiteral("/proc/%1/exe").arg(cred.pid);
    const QString exe = QFile::symLinkTarget(exeLink);
    if (exe.isEmpty())
        return {};
    // User and executable path together form the key, so several processes of one program share
    // one connection limit.
    TPeer peer{QString::number(cred.uid) + u':' + exe, {}};
    // The file the process runs now; a replaced or deleted one is not the
    // installed program any more.
    struct stat running {};
    if (cred.uid == ::geteuid() && ::stat(QFile::encodeName(exeLink).constData(), &running) == 0 &&
        !exe.endsWith(QLatin1String(" (deleted)")))
        peer.identity = trustedIdentity(exe, running);
    return peer;
}

// The identity of the executable at exePath when that path is one of the
// trusted ones and still names the very file the peer runs.
QString TMessageSenderMrlTs::trustedIdentity(const QString& exePath, const struct stat& running) const {
    // Links in the path are resolved before comparing, so an executable reached through a symbolic
    // link still matches its real location.
    const QString canonical = QFileInfo(exePath).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    struct stat st {};
    // The path must lead to the same device and inode as the running process; a file put there
    // since the peer started does not lend it an identity.
    if (::stat(QFile::encodeName(canonical).constData(), &st) != 0 || st.st_dev != running.st_dev ||
        st.st_ino != running.st_ino)
        return {};
    const QFileInfo file(canonical);
    const QString identity = programIdentity(file.completeBaseName());
    for (const QString& trusted : TrustedExecutables)
        if (QFileInfo(trusted).canonicalFilePath() == canonical)
            return identity;
    const QString folder = QFileInfo(ProgramFolder).canonicalFilePath();
    // The built-in names count only in this program's own folder, directly and not in a subfolder.
    // Executables elsewhere must be listed by path in TrustedExecutables.
    if (!folder.isEmpty() && file.absolutePath() == folder && TrustedPrograms.contains(identity))
        return identity;
    return {};
}

namespace {

// The send of sendLinkTo; reached tells whether a listener answered the
// connection at all (the program runs), taken or not.
bool sendToInstance(const QString& program, const QString& company, const QString& senderCompany,
                    const QString& link, QString* error, bool* reached) {
    const QString name = program.toUpper();
    QString why;
    bool done = sendFrame(TMessageSenderMrlTs::serverNameFor(program, company),
                          company.isEmpty() ? name : name + u'/' + company.toUpper(), senderCompany, link,
                          &why, reached);
    // The company's own instance is asked first; when it is absent or does not take the link, the
    // instance without a company gets it.
    if (!done && !company.isEmpty()) {
        QString fallback;
        done = sendFrame(TMessageSenderMrlTs::serverNameFor(program, {}), name, senderCompany, link,
                         &fallback, reached);
        // The first attempt's reason is kept, as it concerns the instance that was really meant.
        if (why.isEmpty())
            why = fallback;
    }
    setError(error, why);
    return done;
}

// Whether a listener takes connections under the name: a name left behind
// by an instance that ended refuses them. A full backlog still listens.
bool nameListens(const QString& serverName) {
    // Uses a plain non-blocking socket to see errno. EAGAIN means that the queue is full, so
    // somebody is listening; a refused connection or an absent name means nobody is.
    const QByteArray path = QFile::encodeName(TMessageSenderMrlTs::socketPathFor(serverName));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 || errno == EAGAIN;
    ::close(fd);
    return ok;
}

// A started program is the sender's child: once it ends it is collected,
// whenever that is, so that it leaves no zombie behind.
void collectWhenEnded(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

QStringList executablesFor(const QString& identity) {
    // Every program of the suite has a plain ASCII file name. Any other name
    // in a link starts nothing: outside ASCII, case mapping does not read
    // back (GREEK CAPITAL THETA SYMBOL lowers to a theta that raises to
    // another capital), so the file found would carry another identity.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plain.match(identity).hasMatch())
        return {};
    // The first name is preferred by StartTargetProgram and the second tried when that file does
    // not exist, so VARUNA looks for zt5juht, then varuna.
    const QString name = identity.toLower();
    if (name == QLatin1String("zqliising"))
        return {QStringLiteral("ov2pank"), name};
    if (name == QLatin1String("varuna"))
        return {QStringLiteral("zt5juht"), name};
    return {name};
}

// Without a graphical application there is no clipboard to use, so a console run gets false.
bool CopyLinkToClipboard(const QString& link) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(link);
    return true;
}

// An empty company means the channel's present one. Contract 42 of company ABC is asked for as
// ABC/LEPING?LEPING_ID=42 after the program name.
int OpenLeping(TMessageSenderMrlTs& channel, qint64 lepingId, const QString& company) {
    const QString firma = company.isEmpty() ? channel.CompanyCode : company;
    const QString link = BuildLink(QString::fromLatin1(kLeasingProgram), firma, QStringLiteral("LEPING"),
                                   QStringLiteral("LEPING_ID=") + QString::number(lepingId), false);
    return channel.SendLink(QString::fromLatin1(kLeasingProgram), firma, link, true, false);
}

int OpenKanneInFinance(TMessageSenderMrlTs& channel, qint64 kandeNr, const QString& company) {
    const QString firma = company.isEmpty() ? channel.CompanyCode : company;
    const QString link = BuildLink(QString::fromLatin1(kFinanceProgram), firma, QStringLiteral("KANNE"),
                                   QStringLiteral("KANDE_NR=") + QString::number(kandeNr), false);
    return channel.SendLink(QString::fromLatin1(kFinanceProgram), firma, link, true, false);
}

// A listener refused for its owner or folder is the user's to know: the
// link did not go where it was meant to. Only a program that nobody runs is
// started; one that runs and refused the link is not started again.
int TMessageSenderMrlTs::SendLink(const QString& program, const QString& company, const QString& link,
                                  bool allowStart, bool, bool* taken) {
    // The return value tells only about starting: -1 when the program could not be started, else
    // 0, even when the link was refused. Whether it arrived is told by taken.
    m_lastError.clear();
    bool reached = false;
    bool done = sendToInstance(program, company, CompanyCode, link, &m_lastError, &reached);
    int result = 0;
    if (!done && !reached && allowStart && m_lastError.isEmpty()) {
        if (StartTargetProgram(program, company)) {
            // A message left by a successful start means that the program ended or never listened,
            // so a second attempt is skipped.
            if (m_lastError.isEmpty())
                done = sendToInstance(program, company, CompanyCode, link, &m_lastError, &reached);
        } else {
            result = -1;
        }
    }
    if (taken)
        *taken = done;
    // With -1 StartTargetProgram has already shown its message; the condition keeps the user from
    // seeing it twice.
    if (result == 0 && !m_lastError.isEmpty())
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, m_lastError, QString());
    return result;
}

bool TMessageSenderMrlTs::sendLinkTo(const QString& program, const QString& company,
                                     const QString& senderCompany, const QString& link, QString* error) {
    // One round of attempts without starting a program or showing a dialog; the reason, if there
    // is one, goes to error alone.
    return sendToInstance(program, company, senderCompany, link, error, nullptr);
}

// False means that nothing was started and the user has been told. True means a process was
// started, even if it ended or stayed silent; m_lastError then holds the reason and SendLink shows
// it.
bool TMessageSenderMrlTs::StartTargetProgram(const QString& target, const QString& company) {
    const QString folder = QDir::cleanPath(QDir(ProgramFolder).absolutePath());
    QString path;
    bool found = false;
    for (const QString& executable : executablesFor(target)) {
        path = folder + u'/' + executable;
        if (QFileInfo(path).isFile()) {
            found = true;
            break;
        }
    }
    if (!found) {
        // The path is that of the last name tried; it is empty when the identity has no possible
        // file name, and the target itself is shown.
        m_lastError = _("Viga: ei leia programmi '%1' !").arg(path.isEmpty() ? target : path);
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, m_lastError, QString());
        return false;
    }
    // The path goes to the new process as it is, never through a shell.
    const QByteArray file = QFile::encodeName(path);
    const QByteArray workDir = QFile::encodeName(folder);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes the folder in the new process only. The file path is absolute, so the change does
    // not affect finding it.
    posix_spawn_file_actions_addchdir_np(&actions, workDir.constData());
    char* argv[] = {const_cast<char*>(file.constData()), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, file.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself and does not report it through errno.
    if (rc != 0) {
        m_lastError = _("Viga programmi '%1' käivitamisel (%2) !").arg(path).arg(rc);
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, m_lastError, QString());
        return false;
    }
    // A program that never comes to listen must not hold the sender for
    // good: it gets StartTimeoutMs.
    zq::util::TMyHourGlass wait;
    const QString withCompany = serverNameFor(target, company);
    const QString alone = serverNameFor(target, {});
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Either name will do, since sendToInstance tries both. Without a company the two names
        // are equal and one look is enough.
        if (nameListens(withCompany) || (!company.isEmpty() && nameListens(alone))) {
            collectWhenEnded(pid);
            return true;
        }
        int status = 0;
        // WNOHANG only looks. When the process has ended this call collects it, so no collecting
        // thread is needed on this way out.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            m_lastError = _("Käivitatud programm '%1' lõpetas töö enne, kui võttis linke vastu").arg(path);
            return true;
        }
        if (timer.elapsed() >= StartTimeoutMs)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    collectWhenEnded(pid);
    // Rounds up to whole seconds: 1500 ms is reported as 2.
    m_lastError = _("Käivitatud programm '%1' ei hakanud %2 sekundi jooksul linke vastu võtma")
                      .arg(path)
                      .arg((qMax(0, StartTimeoutMs) + 999) / 1000);
    return true;
}

void TMessageSenderMrlTs::readFrame(QLocalSocket* socket) {
    const auto conn = m_connections.constFind(socket);
    // readyRead may come with part of a frame. Nothing is consumed until the whole frame is there:
    // the length is only peeked at, so the next signal starts again from the same place.
    if (conn == m_connections.cend() || socket->bytesAvailable() < 4)
        return;
    const QByteArray head = socket->peek(4);
    QDataStream hs(head);
    quint32 size = 0;
    hs >> size;
    // Checked before waiting for the rest, as such a frame would never fit the buffer. It also
    // keeps 4 + size below from wrapping round in 32 bits.
    if (size > kMaxFrame) {
        ++m_rejected;
        closeConnection(socket);
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size))
        return;
    socket->read(4);
    const QByteArray payload = socket->read(size);
    QString senderCompany, link;
    const bool wellFormed = parseLinkFramePayload(payload, senderCompany, link);
    // Copied before the receiver is called, because the iterator would not survive a change to
    // m_connections.
    const QString senderProgram = conn->identity;
    conn->idle->start(); // a new time-out for a next frame
    // The sender waits at most 5 seconds for the answer, and AcceptLink runs within that time, so
    // it should only decide and leave the work to OnLinkReceived.
    const bool accepted = wellFormed && m_receiver && m_receiver->AcceptLink(link);
    if (!accepted)
        ++m_rejected;
    // The answer leaves before the link is carried out, so the sender is not held while the
    // receiver works, perhaps in a dialog.
    socket->putChar(accepted ? kTaken : kRefused);
    socket->flush();
    // The program comes from the peer's checked executable, while the company is only what the
    // frame claims, reduced to the characters of a code.
    if (accepted && m_receiver)
        m_receiver->OnLinkReceived(senderProgram, nameSafe(senderCompany.toUpper()), link);
}

} // namespace zq::ipc
