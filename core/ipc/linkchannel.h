#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <sys/types.h>

class QLocalSocket;
class QSocketNotifier;
class QTimer;
struct stat;

// --- link texts -------------------------------------------------------------
// [scheme ":"] PROGRAM ["/" PART2 ["/" PART3]] ["?" name=value&name=value...]

namespace zq::ipc {

inline constexpr const char* kLinkScheme = "morlan";
inline constexpr const char* kLinkTitleParam = "!LINK_TIITEL";
inline constexpr const char* kLinkChannelSuffix = "-morlan-zqinfo";

struct TParsedLink {
    QString program, part2, part3; // upper-cased
    QString params;                // after the first "?", unchanged
    bool hadScheme = false;
};

QString BuildLink(const QString& program, const QString& part2, const QString& part3, const QString& params,
                  bool withScheme);
TParsedLink ParseLink(const QString& link);
// Every list line followed by "&".
QString ParamsToLinkText(const QStringList& lines);
QStringList LinkTextToParams(const QString& text);
// Object parameters into params, "!" lines into controls (when given);
// answers the value of "!LINK_TIITEL".
QString SplitLinkParams(const QString& text, QStringList& params, QStringList* controls = nullptr);
// A value as it may stand in a link: "&", CR and LF would split the link,
// so they become blanks.
QString linkSafeValue(const QString& value);

// One frame of the channel: a 32-bit big-endian payload length, then the
// payload: the marker "ZQLK", the sender's company and the link as Qt 6
// data-stream strings. The receiver answers one byte: 2 taken, 0 refused.
QByteArray buildLinkFrame(const QString& senderCompany, const QString& link);
// The payload's fields; false for anything that is not a whole payload of
// at most 64 KiB.
bool parseLinkFramePayload(const QByteArray& payload, QString& senderCompany, QString& link);

// The program identity of an executable file name (no folder, any case):
// ov2pank carries ZQLIISING, zt5juht VARUNA, any other name itself; upper case.
QString programIdentity(const QString& executableBaseName);
// The same table read backwards: the executable file names (lower case,
// without folder) a start of the program tries, in order: ov2pank, then
// zqliising for ZQLIISING; zt5juht, then varuna for VARUNA; else the
// identity's own name; none for a name that is not plain ASCII letters,
// digits, '_' or '-'.
QStringList executablesFor(const QString& identity);

// Puts the link on the clipboard as plain text; false when the program has
// no clipboard (no GUI application).
bool CopyLinkToClipboard(const QString& link);

inline constexpr const char* kLeasingProgram = "zqliising";
inline constexpr const char* kFinanceProgram = "kontiva2";

// --- what a receiver accepts ---------------------------------------------
enum class TLinkParamType { Integer, Text, Flag };

// One command a program accepts from other programs, with its parameters.
struct TLinkCommandSpec {
    QString object;
    QHash<QString, TLinkParamType> params;
    // Report launchers take their filter values by name: any further name of
    // letters, digits and "_" with a text value.
    bool anyTextParams = false;
};

// Whether a link names one of the commands and every parameter has its type
// (integers are digits with an optional sign, texts hold no control
// characters and at most 1000 characters; the control parameters
// "!LINK_TIITEL", "!ON_PRIMAARNE" and "!VASTAJA_ID" are known).
bool IsLinkAcceptable(const QString& link, const QList<TLinkCommandSpec>& commands);

// --- the channel --------------------------------------------------------------
// What keeps the channel answering when connections flood it.
struct TLinkChannelLimits {
    int maxConnections = 64;  // open at once, all peers together
    int maxPerPeer = 8;       // open at once from one executable
    int idleTimeoutMs = 5000; // a connection without a complete frame for this long is closed
};

// The program's side of the links a channel takes: which links are taken
// (the channel's filter) and what is done with one taken. The main window
// registers itself when it is made and takes itself back when it goes.
class TLinkReceiver {
public:
    virtual ~TLinkReceiver() = default;
    virtual bool AcceptLink(const QString& link) = 0;
    // Sender program, sender company, link text.
    virtual void OnLinkReceived(const QString& program, const QString& company, const QString& link) = 0;
};

// The link channel between the suite's programs of one user: every instance
// listens on a local socket named by the user, its program and its open
// company (the program alone while none is open), in the user's private
// socket folder. The socket is reachable only by the same user, and a sender
// writes only to a listener that runs as the same user; a link is taken only from a peer process of the same
// user that runs one of the trusted executables (compared by full path and
// file, never by name alone), and only when the receiver's filter accepts
// it. The received text is bounded by its length prefix. Connections are
// limited per peer and in all and closed when idle; running out of file
// descriptors only delays accepting. Receivers only store the link; the work
// happens later.
class TMessageSenderMrlTs : public QObject {
    Q_OBJECT
public:
    // executablePath gives ProgramName (default: the running program).
    explicit TMessageSenderMrlTs(const QString& executablePath = {}, QObject* parent = nullptr);
    ~TMessageSenderMrlTs() override;

    QString ProgramName;
    QString CompanyCode;

    // Upper-cases the code; listens under the new name when it changed.
    void SetFirma(const QString& firKood);
    // (Re)listens under ProgramName[/CompanyCode].
    void RegisterAtom();
    bool IsListening() const;
    QString ServerName() const { return serverNameFor(ProgramName, CompanyCode); }
    static QString serverNameFor(const QString& program, const QString& company);
    // The socket file a server name stands for, in socketFolder().
    static QString socketPathFor(const QString& serverName);
    // The folder of the user's sockets, where no other user can take a
    // name: $XDG_RUNTIME_DIR when set, else "zq-link-<uid>" in the temp
    // folder, made with mode 0700. Empty when it is missing, not a folder,
    // someone else's or open to others, with the reason (Estonian) in error.
    static QString socketFolder(QString* error = nullptr);
    // Why a folder with these attributes may not hold the sockets; empty
    // when it may.
    static QString folderProblem(const QString& path, const struct stat& st, uid_t self);
    // Why a listener whose socket reports this owner may not be sent a link
    // (peer is how the message names it); empty when it may.
    static QString peerProblem(const QString& peer, uid_t peerUid, uid_t self);
    // Why the channel last failed to listen or to send; empty after a
    // success.
    QString LastError() const { return m_lastError; }

    // The link, with scheme, to the object in this program and company, the
    // title (made safe for a link) as "!LINK_TIITEL" when not empty
    // (infolinks.cpp).
    QString BuildOwnLink(const QString& object, const QString& params, const QString& title) const;

    // Sends to a running instance of the program (with the company, else one
    // without a company). When none listens and allowStart is set, the
    // program is started from ProgramFolder (StartTargetProgram) and sent the
    // link once it listens. Answers -1 when the program had to be started and
    // could not be, else 0, also when no instance took the link (as the
    // callers expect); taken tells whether one did. A refusal the user should
    // know of (a listener of another user, a started program that never
    // listened) is shown and kept in LastError.
    int SendLink(const QString& program, const QString& company, const QString& link, bool allowStart,
                 bool toAll, bool* taken = nullptr);

    // Starts the program from ProgramFolder: the executables of the identity
    // (executablesFor) by full path, the first that exists, in that folder as
    // its working folder; then waits until it listens (under the company's
    // name or its own alone) for at most StartTimeoutMs, or until it ends.
    // A file that is missing or does not start is shown ("Viga: ei leia
    // programmi '...' !", "Viga programmi '...' käivitamisel (errno) !") and
    // answers false; a program that started answers true, and LastError tells
    // when it did not listen in time.
    bool StartTargetProgram(const QString& target, const QString& company = {});
    // How long a started program gets to listen.
    int StartTimeoutMs = 30000;

    // The blocking send of SendLink without an instance (usable from any
    // thread): true when an instance took the link. A listener that runs as
    // another user is never sent anything; error then tells why.
    static bool sendLinkTo(const QString& program, const QString& company, const QString& senderCompany,
                           const QString& link, QString* error = nullptr);

    // Who decides which links are taken and gets them; none is taken while
    // it is unset. The receiver outlives its registration.
    void SetReceiver(TLinkReceiver* receiver) { m_receiver = receiver; }
    TLinkReceiver* Receiver() const { return m_receiver; }
    // Identities (programIdentity) of the suite's programs whose executables
    // in ProgramFolder may send links.
    QStringList TrustedPrograms;
    // The folder of the suite's executables: the running program's own.
    QString ProgramFolder;
    // Further executables, by full path, that may send links.
    QStringList TrustedExecutables;
    TLinkChannelLimits Limits;
    // Links and connections refused since start (untrusted peer, over a
    // limit, refused by the filter, bad frame).
    int rejectedCount() const { return m_rejected; }
    // Connections open now.
    int connectionCount() const { return int(m_connections.size()); }

private:
    struct TPeer {
        QString key;      // the executable the peer runs
        QString identity; // empty: not trusted
    };
    struct TConnection {
        QString peerKey;
        QString identity;
        QTimer* idle = nullptr;
        quint64 order = 0;
    };

    bool Listen(const QString& path);
    void stopListening();
    void acceptPending();
    void PauseAccepting();
    void takeConnection(int fd);
    bool makeRoom(const QString& peerKey);
    void closeConnection(QLocalSocket* socket);
    void readFrame(QLocalSocket* socket);
    TPeer peerOf(int fd) const;
    QString trustedIdentity(const QString& exePath, const struct stat& running) const;

    int m_listenFd = -1;
    QString m_socketPath;
    quint64 m_socketDev = 0, m_socketIno = 0;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_acceptPause;
    QHash<QLocalSocket*, TConnection> m_connections;
    quint64 m_order = 0;
    int m_rejected = 0;
    TLinkReceiver* m_receiver = nullptr;
    QString m_lastError;
};

// Opening an object in another program: the leasing program's contract
// (ZQLIISING/company/LEPING?LEPING_ID=id) and the finance program's entry
// (KONTIVA2/company/KANNE?KANDE_NR=nr), without scheme, to the program with
// the company (the channel's own when empty), start allowed, first answer
// only. SendLink's result.
int OpenLeping(TMessageSenderMrlTs& channel, qint64 lepingId, const QString& company = {});
int OpenKanneInFinance(TMessageSenderMrlTs& channel, qint64 kandeNr, const QString& company = {});

} // namespace zq::ipc
