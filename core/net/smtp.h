#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

namespace zq::net {

struct SmtpAttachment {
    QString path;    // read when data is empty
    QByteArray data; // from memory
    // The file name the recipient sees (empty: the path's); only its last
    // part goes out, made a valid file name, so that no name the recipient's
    // mail program saves under can point into another folder.
    QString name;
};

// An attachment list as the senders keep it, one file a line: the path,
// "=", the name to show (without "=": the file's own name). Empty lines are
// passed over.
QList<SmtpAttachment> attachmentsFromList(const QStringList& lines);

// One e-mail. Priority 1 highest, 2 high, anything else normal.
struct SmtpMessage {
    int priority = 3;
    bool readReceipt = false;
    QString fromName, fromAddress;
    QString subject;
    QString body;
    bool html = false;
    // One recipient with a name, or a comma-separated list of addresses.
    QString toName, toAddresses;
    bool bccSender = false;
    QList<SmtpAttachment> attachments;
    // What the user calls the two address fields, for the message that
    // refuses one; empty: "Saatja aadress" and "Saaja aadress".
    QString fromField, toField;
};

// What the client does beyond the user's server text. A login without TLS
// sends the password readable on the wire, so it is refused unless allowed
// here.
struct SmtpOptions {
    bool allowLoginWithoutTls = false;
    int connectTimeoutMs = 20000;
    int readTimeoutMs = 60000;
    // The whole conversation of one message, from the connect to the reply
    // after the data: a server that answers every line just inside the read
    // limit is still given up when this has passed.
    int messageDeadlineMs = 300000;
    QList<QSslCertificate> extraCaCertificates; // trusted beside the system's
    QString helloName = QStringLiteral("localhost");
};

// The login typed at the password prompt, kept for the rest of the program
// run and shared by every send. In memory only.
struct SmtpLogin {
    QString host, userName, password;
};

// A refused command: the server's reply text with its codes.
class SmtpError : public zq::util::EZQError {
public:
    SmtpError(QString message, int replyCode, QString enhancedCode, bool connectionError = false)
        : EZQError(std::move(message))
        , m_code(replyCode)
        , m_enhanced(std::move(enhancedCode))
        , m_connection(connectionError) {}
    int replyCode() const { return m_code; }
    const QString& enhancedCode() const { return m_enhanced; }
    bool isConnectionError() const { return m_connection; }

private:
    int m_code;
    QString m_enhanced;
    bool m_connection;
};

// The user cancelled the password prompt or the retry question.
class SmtpCancelled : public zq::util::EZQError {
public:
    SmtpCancelled();
};

// Refuses (SmtpError, no reply code) an address that would change the
// commands or the headers it is written into: one holding a line break,
// "<", ">" or another control character. The message names the field.
void checkMailAddress(const QString& field, const QString& address);

// The message as sent after DATA (without the dot stuffing). Header texts
// (subject, names, attachment names) never go raw: control characters
// become blanks, a text that is not plain ASCII goes as UTF-8 encoded words
// of RFC 2047, and lines are folded at 76 characters. multipart/mixed with
// base64 parts when something is attached, text/plain otherwise. A ".pdf"
// attachment is application/pdf. Refuses the addresses checkMailAddress
// refuses.
QByteArray buildMimeMessage(const SmtpMessage& message, const QByteArray& boundary, const QDateTime& date);

// The addresses the message goes to (recipients, then the blind copy).
QStringList recipientsOf(const SmtpMessage& message);

// Sends one message through the server "host" or "host:port". Port 465 is
// TLS from the first byte; 587 must upgrade with STARTTLS; any other port
// upgrades when the server offers STARTTLS. With needsLogin the sender
// address is the user name; an empty password is asked for (up to three
// times, the server's refusal shown between) and remembered in login.
// The addresses are checked before the connection is made. Raises
// SmtpError with the server's reply or the refused address, SmtpCancelled,
// or EZQError.
void SmtpSaadaKiri(const QString& server, bool needsLogin, const QString& password,
                   const SmtpMessage& message, SmtpLogin& login, const SmtpOptions& options = {});

// SmtpSaadaKiri for the callers that go on after a failed mail (a run over
// many documents): true when sent; otherwise false with the failure's text
// in errorText and connectionError set when the server could not be reached
// or the connection broke (the caller may offer to try again). A cancelled
// password prompt (SmtpCancelled) is no failure of the mail: it goes on to
// the caller, which stops its run quietly.
bool SmtpProoviSaata(const QString& server, bool needsLogin, const QString& password, bool& connectionError,
                     QString& errorText, const SmtpMessage& message, SmtpLogin& login,
                     const SmtpOptions& options = {});

} // namespace zq::net
