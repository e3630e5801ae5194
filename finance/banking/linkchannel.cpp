/*
 * Carries link texts between programs of the same user over local sockets, and builds, splits and
 * checks those texts. A sender derives the receiver's socket name from user, program and company,
 * writes one length-prefixed frame and waits for a one-byte answer. The receiving
 * TMessageSenderMrlTs listens under its own name, identifies the peer from the socket's
 * credentials rather than from the frame, and hands the link to the AcceptLink and OnLinkReceived
 * callbacks. Both sides depend on ServerNameFor, ProgramIdentity and the frame layout being the
 * same in the programs taking part.
 */
#include "finance/banking/linkchannel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <sys/socket.h>
#include <unistd.h>

TMessageSenderMrlTs* MessageSender = nullptr;

namespace {

constexpr quint32 kFrameMagic = 0x5A514C4B; // "ZQLK"
constexpr qint64 kMaxFrame = 64 * 1024;
constexpr char kTaken = 2;
constexpr char kRefused = 0;

QString suffix() {
    return QString::fromLatin1(kLinkChannelSuffix);
}

// Only the characters a company code may have end up in a socket name.
QString nameSafe(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (c == u'_' || c == u'-')
            out += c;
    return out;
}

// Layout: a big-endian quint32 with the payload's length, then the payload of magic, sender
// company and link. For "AB" and "X" the payload is 4 + (4 + 4) + (4 + 2) = 18 bytes, as
// QDataStream writes a string as a four-byte length and two bytes per character. The stream
// version is fixed so that programs built with different Qt releases agree; ReadFrame sets the
// same one.
QByteArray buildFrame(const QString& senderCompany, const QString& link) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kFrameMagic << senderCompany << link;
    QByteArray frame;
    QDataStream head(&frame, QIODevice::WriteOnly);
    head << quint32(payload.size());
    return frame + payload;
}

// Connects, writes one frame and waits for the answer byte.
bool sendFrame(const QString& serverName, const QString& senderCompany, const QString& link) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // The waits block the calling thread: up to about 1 + 2 + 5 = 8 seconds for one attempt.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(buildFrame(senderCompany, link));
    if (!socket.waitForBytesWritten(2000))
        return false;
    if (!socket.waitForReadyRead(5000))
        return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool isInteger(const QString& v) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    return re.match(v).hasMatch();
}

bool isSafeText(const QString& v) {
    if (v.size() > 1000)
        return false;
    for (QChar c : v)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool isParamName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(name).hasMatch();
}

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

// An empty part2 still gets its slash when part3 is set: PROG, "" and X give PROG//X, which
// ParseLink reads back with X as part3. params keeps its case and is not escaped, so an '&' inside
// a value has to be removed beforehand, as LinkSafeValue does.
QString BuildLink(const QString& program, const QString& part2, const QString& part3, const QString& params,
                  bool withScheme) {
    QString link = withScheme ? QString::fromLatin1(kLinkScheme) + u':' : QString();
    link += program.toUpper();
    if (!part2.isEmpty() || !part3.isEmpty())
        link += u'/' + part2.toUpper();
    if (!part3.isEmpty())
        link += u'/' + part3.toUpper();
    if (!params.isEmpty())
        link += u'?' + params;
    return link;
}

TParsedLink ParseLink(const QString& link) {
    TParsedLink r;
    QString text = link;
    const QString scheme = QString::fromLatin1(kLinkScheme).toUpper() + u':';
    if (text.toUpper().startsWith(scheme)) {
        text = text.mid(scheme.size());
        r.hadScheme = true;
    }
    // The parameters are cut off before any slash is looked for, so a '/' inside a value is not
    // taken for a separator.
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
    // Whatever follows the second slash stays in part3: P/A/B/C gives part2 A and part3 B/C.
    r.part3 = second < 0 ? QString() : rest.mid(second + 1);
    return r;
}

// Each line gets an '&', the last one too, so splitting the text again yields a trailing empty
// line; SplitLinkParams and IsLinkAcceptable skip empty lines.
QString ParamsToLinkText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'&';
    return text;
}

QStringList LinkTextToParams(const QString& text) {
    return text.split(u'&');
}

// Sorts the lines into controls (leading '!') and ordinary parameters, and returns the first
// non-empty title. The title line is added to controls as well.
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

QString LinkSafeValue(const QString& value) {
    QString v = value;
    v.replace(u'&', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return v;
}

// This name forms the socket name and is what TrustedPrograms is compared with, so ov2pank both
// listens and is recognised as ZQLIISING. Names without a mapping are just upper-cased.
QString ProgramIdentity(const QString& executableBaseName) {
    const QString name = executableBaseName.toLower();
    if (name == QLatin1String("ov2pank"))
        return QStringLiteral("ZQLIISING");
    if (name == QLatin1String("zt5juht"))
        return QStringLiteral("VARUNA");
    return executableBaseName.toUpper();
}

// Accepts a link only if its part3 names a listed command and each parameter passes. ParseLink has
// upper-cased part3, so a command's object has to be in capitals to match; with duplicate objects
// the last one counts.
bool IsLinkAcceptable(const QString& link, const QList<TLinkCommandSpec>& commands) {
    const TParsedLink parsed = ParseLink(link);
    const TLinkCommandSpec* spec = nullptr;
    for (const TLinkCommandSpec& c : commands)
        if (c.object == parsed.part3)
            spec = &c;
    if (!spec)
        return false;
    for (const QString& line : LinkTextToParams(parsed.params)) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (name.startsWith(u'!')) {
            if (!checkControl(name, value, eq >= 0))
                return false;
            continue;
        }
        const auto it = spec->params.constFind(name);
        if (it == spec->params.cend()) {
            if (!spec->anyTextParams || !isParamName(name) || !isSafeText(value))
                return false;
            continue;
        }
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
    const QString path = !executablePath.isEmpty()                 ? executablePath
                         : QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath()
                                                                   : QString();
    ProgramName = ProgramIdentity(QFileInfo(path).completeBaseName());
    TrustedPrograms = {QStringLiteral("VARUNA"), QStringLiteral("KONTIVA2"), QStringLiteral("TASURO"),
                       QStringLiteral("KESTRA"), QStringLiteral("ZQINFO"),   QStringLiteral("ZQLIISING"),
                       QStringLiteral("ZT5COM")};
    RegisterAtom();
}

TMessageSenderMrlTs::~TMessageSenderMrlTs() {
    if (MessageSender == this)
        MessageSender = nullptr;
}

// For user 1000, program varuna and company AB the name is zq-1000-VARUNA.AB plus the suffix. The
// user id keeps the servers of different users apart; the name without a company is the one
// SendLinkTo falls back to.
QString TMessageSenderMrlTs::ServerNameFor(const QString& program, const QString& company) {
    QString name = QStringLiteral("zq-%1-").arg(uint(::getuid())) + nameSafe(program.toUpper());
    if (!company.isEmpty())
        name += u'.' + nameSafe(company.toUpper());
    return name + suffix();
}

void TMessageSenderMrlTs::SetFirma(const QString& firKood) {
    const QString code = firKood.trimmed().toUpper();
    if (code == CompanyCode)
        return;
    CompanyCode = code;
    RegisterAtom();
}

bool TMessageSenderMrlTs::IsListening() const {
    return FServer && FServer->isListening();
}

// Runs again on each change of company, as the company is part of the name. The old server is
// closed first, so until listen succeeds the program is not reachable; on failure FServer stays
// null and IsListening is false.
void TMessageSenderMrlTs::RegisterAtom() {
    FServer.reset();
    if (ProgramName.isEmpty())
        return;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = ServerName();
    if (!server->listen(name)) {
        // A socket left behind by an instance that ended answers nobody;
        // one that answers belongs to a running instance, which keeps it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return;
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            return;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &TMessageSenderMrlTs::NewConnection);
    FServer = std::move(server);
}

// The return value is 0 whatever happens; success is reported through taken.
int TMessageSenderMrlTs::SendLink(const QString& program, const QString& company, const QString& link, bool,
                                  bool, bool* taken) {
    const bool done = SendLinkTo(program, company, CompanyCode, link);
    if (taken)
        *taken = done;
    return 0;
}

// false from the first attempt covers a refusal as well as no connection or no answer, so the
// server without a company is tried after any of them.
bool TMessageSenderMrlTs::SendLinkTo(const QString& program, const QString& company,
                                     const QString& senderCompany, const QString& link) {
    if (sendFrame(ServerNameFor(program, company), senderCompany, link))
        return true;
    return !company.isEmpty() && sendFrame(ServerNameFor(program, {}), senderCompany, link);
}

void TMessageSenderMrlTs::NewConnection() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrame(socket); });
        // Data can arrive before readyRead is connected, and no signal need follow for it, so it
        // is read at once.
        if (socket->bytesAvailable() > 0)
            ReadFrame(socket);
    }
}

// The identity of the peer's executable when the peer runs as this user;
// empty otherwise.
QString TMessageSenderMrlTs::PeerIdentity(QLocalSocket* socket) const {
    struct ucred cred {};
    socklen_t len = sizeof(cred);
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return {};
    if (cred.uid != ::getuid())
        return {};
    const QString target = QFileInfo(QStringLiteral("/proc/%1/exe").arg(cred.pid)).symLinkTarget();
    if (target.isEmpty())
        return {};
    QString base = QFileInfo(target).fileName();
    base.remove(QStringLiteral(" (deleted)"));
    return ProgramIdentity(QFileInfo(base).completeBaseName());
}

void TMessageSenderMrlTs::ReadFrame(QLocalSocket* socket) {
    if (socket->bytesAvailable() < 4)
        return;
    // Peeked, not read: while the payload is incomplete the length has to stay in the buffer,
    // because the next readyRead starts over from here.
    const QByteArray head = socket->peek(4);
    QDataStream hs(head);
    quint32 size = 0;
    hs >> size;
    // No answer byte is sent here; the sender's wait ends with the disconnect and counts as a
    // failure. The limit also keeps 4 + size below from wrapping around.
    if (size > kMaxFrame) {
        ++FRejected;
        socket->disconnectFromServer();
        return;
    }
    if (socket->bytesAvailable() < qint64(4 + size))
        return;
    socket->read(4);
    const QByteArray payload = socket->read(size);
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QString senderCompany, link;
    in >> magic >> senderCompany >> link;
    const bool wellFormed = in.status() == QDataStream::Ok && magic == kFrameMagic;
    const QString senderProgram = wellFormed ? PeerIdentity(socket) : QString();
    const bool accepted =
        !senderProgram.isEmpty() && TrustedPrograms.contains(senderProgram) && AcceptLink && AcceptLink(link);
    if (!accepted)
        ++FRejected;
    // Answered before OnLinkReceived runs, so the sender is not kept waiting while the link is
    // being handled.
    socket->putChar(accepted ? kTaken : kRefused);
    socket->flush();
    if (accepted && OnLinkReceived)
        OnLinkReceived(senderProgram, nameSafe(senderCompany.toUpper()), link);
}
