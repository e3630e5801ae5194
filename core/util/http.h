#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <utility>

class QIODevice;

namespace zq::util {

// HTTP access of the whole process: one libcurl share (connections, DNS and TLS
// sessions) opened on first use and kept until the process ends. Every request
// uses the proxy that the environment names (http_proxy, https_proxy,
// no_proxy, as libcurl reads them), verifies the server certificate and host
// name, and speaks only http and https. Safe to call from several threads.
// A call stays synchronous for its caller; made on the program's window
// thread, its transfer runs on a worker while the window stays live, with the
// shared progress display and its cancel (see HttpTransfer::perform).

// A reply with a status other than 2xx. The user sees the short message; the
// detail (for the log) holds the method, the address without its query, the
// status and the start of the body. The whole body stays available to callers
// that read service faults out of it.
class EHttpStatusError : public EZQError {
public:
    EHttpStatusError(int status, QByteArray body, QString message, QString detail)
        : EZQError(std::move(message), std::move(detail))
        , m_status(status)
        , m_body(std::move(body)) {}
    int status() const noexcept { return m_status; }
    const QByteArray& body() const noexcept { return m_body; }

private:
    int m_status;
    QByteArray m_body;
};

// The time limits of every request, the operator clients' too. A server that
// sends fewer than lowSpeedBytes a second for lowSpeedSeconds is given up
// long before the total: a byte a second must not hold a window for minutes.
struct HttpTimeouts {
    int connectMs = 5000;
    int totalMs = 120000; // a whole request, so that a silent server cannot hang the caller
    int lowSpeedBytes = 64;
    int lowSpeedSeconds = 20;
};
void setHttpTimeouts(const HttpTimeouts& timeouts);
HttpTimeouts getHttpTimeouts();

// A request that its thread's cancel flag stopped (see HttpCancelScope).
class EHttpCancelled : public EZQError {
public:
    using EZQError::EZQError;
};

// While a scope lives, every request made on its thread (the operator
// clients' too) ends soon after the flag is set, with EHttpCancelled: for a
// worker of the caller's own that another thread may stop. (A request made
// on the window thread has its cancel button anyway, see HttpTransfer.) The
// flag must outlive the scope.
class HttpCancelScope {
public:
    explicit HttpCancelScope(const std::atomic<bool>& cancel);
    ~HttpCancelScope();
    HttpCancelScope(const HttpCancelScope&) = delete;
    HttpCancelScope& operator=(const HttpCancelScope&) = delete;

private:
    const std::atomic<bool>* m_previous;
};

// Whether an address is one that credentials, keys and personal codes may be
// sent to: https with a host, or, where the caller allows it, plain http to
// this machine's loopback (the traffic never leaves the machine). Every
// client that sends secrets asks this one rule before it connects.
enum class PlainHttp { Refused, ThisMachineOnly };
bool isSecureServiceAddress(const QString& url, PlainHttp plain = PlainHttp::Refused);

// Every request states the most reply bytes its use may take (a constant
// beside the call); a longer reply is refused while it arrives, with a
// message, and nothing of it is kept. Redirects from https never go to http.

// GET of the URL (redirects followed); the whole body is appended to the stream
// once the reply is complete and successful. A transport failure raises
// EZQError (its detail holds libcurl's text); an error status raises
// EHttpStatusError. On any failure nothing is written to the stream.
void WinInetHelper_GetURLData(const QString& url, QIODevice& stream, qint64 maxReplyBytes);

// Whom a request trusts: the PEM file of the certificates trusted for it
// instead of the system's store, for a service whose certificate authority
// the installation names; empty: the system's store. The host name is
// checked either way.
struct HttpTrust {
    QString caFile;
};
void WinInetHelper_GetURLData(const QString& url, QIODevice& stream, qint64 maxReplyBytes,
                              const HttpTrust& trust);

// POST of the whole body stream (read from its start) with
// "Content-Type: " + contentType; the reply body is appended to the reply
// stream. Failures as for the GET. Redirects are not followed.
void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType, QIODevice& reply,
                    qint64 maxReplyBytes, const HttpTrust& trust = {});

// Request headers of a caller's own (name, value), sent as given after the
// content type: a SOAP 1.1 action, say.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// A name must be an HTTP token and no value may hold CR, LF or NUL, since
// either would let the text start a header or a request of its own: such a
// header is refused with EZQError (naming no value, which may be a secret).
// Every client that sends a caller's headers checks them here.
void checkHttpHeader(const QByteArray& name, const QByteArray& value);

// The POST with the caller's headers besides, each (and the content type)
// checked as above before anything is sent.
void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType,
                    const HttpHeaders& headers, QIODevice& reply, qint64 maxReplyBytes,
                    const HttpTrust& trust);

} // namespace zq::util
