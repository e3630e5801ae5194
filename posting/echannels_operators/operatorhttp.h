#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

// The HTTP client of one operator connection: it keeps its connection open
// between requests until told to close it, keeps the cookies the operator
// sets for its own life, sends basic authentication with the first request,
// and gives the status, the headers and the body of the last answer. TLS
// always verifies the server's certificate and host name; the time limits,
// redirect rule and cancel flag are those of every request (core/util/http).
// Used on one thread at a time.
namespace zq::util {
class HttpTransfer;
}

namespace zq::echannels {

// How a request ended.
enum class TOperatorHttpOutcome {
    Answered,    // the server answered (any status)
    SocketError, // no connection, or it broke: try again later
    OtherError   // TLS failure, time-out, a reply that is no HTTP
};

struct TOperatorHttpResult {
    TOperatorHttpOutcome outcome = TOperatorHttpOutcome::OtherError;
    int status = 0;
    // The system's error number of a socket error (libcurl's code when the
    // system gave none), and the transport's message of a failure.
    int errorNumber = 0;
    QString errorText;
};

using TOperatorHeaders = QList<std::pair<QByteArray, QByteArray>>;

class TOperatorHttpClient {
public:
    TOperatorHttpClient();
    ~TOperatorHttpClient();
    TOperatorHttpClient(const TOperatorHttpClient&) = delete;
    TOperatorHttpClient& operator=(const TOperatorHttpClient&) = delete;

    void SetUserAgent(const QString& agent) { m_userAgent = agent.toUtf8(); }
    // The PEM file of the certificates trusted instead of the system's
    // store; empty: the system's store.
    void SetCaFile(const QString& caFile) { m_caFile = caFile; }
    const QString& CaFile() const { return m_caFile; }
    // Without a proxy even when the environment names one.
    void SetNoProxy(bool noProxy) { m_noProxy = noProxy; }

    void SetBasicAuth(const QString& user, const QString& password);
    void ClearAuth();
    bool HasAuth() const { return m_hasAuth; }
    const QString& AuthUser() const { return m_user; }
    const QString& AuthPassword() const { return m_password; }

    // A header sent with this and every later request (the same name again
    // replaces it).
    void SetRequestHeader(const QByteArray& name, const QByteArray& value);

    // One request; the answer body goes to answer (emptied first), at most
    // maxAnswerBytes of it: a longer answer is refused while it arrives.
    // body null: none. headers: for this request only; an empty value
    // removes a header the transport would add. Only an https address is
    // spoken to, and a header name or value (the fixed ones too) that could
    // start a line of its own is refused before anything is sent. Raises
    // nothing: every failure is an outcome with its message.
    TOperatorHttpResult Perform(const QByteArray& method, const QString& url, const TOperatorHeaders& headers,
                                const QByteArray* body, QByteArray& answer, qint64 maxAnswerBytes);

    // The last answer: its status, status line, a header (names compared
    // without regard to case; empty when absent) and the media type without
    // parameters.
    int ResponseCode() const { return m_status; }
    const QString& StatusLine() const { return m_statusLine; }
    QString ResponseHeader(const QString& name) const;
    QString ResponseContentType() const;

    // Closes the open connection; cookies and settings stay.
    void Disconnect();
    // Whether a connection may still be open.
    bool Connected() const { return m_connected; }

private:
    struct Handles;
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    void configure(const QByteArray& method, const QByteArray& url, const QByteArray* body, void* headerList,
                   zq::util::HttpTransfer& transfer, char* errorBuffer);

    std::unique_ptr<Handles> m_h;
    QByteArray m_userAgent;
    QString m_caFile;
    bool m_noProxy = false;
    bool m_hasAuth = false;
    QString m_user;
    QString m_password;
    TOperatorHeaders m_fixedHeaders;
    int m_status = 0;
    QString m_statusLine;
    TOperatorHeaders m_responseHeaders;
    bool m_connected = false;
};

} // namespace zq::echannels
