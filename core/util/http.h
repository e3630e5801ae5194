#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class QIODevice;

namespace zq::util {

// HTTP access of the whole process: one libcurl share (connections, DNS and TLS
// sessions) opened on first use and kept until the process ends. Every request
// uses the proxy that the environment names (http_proxy, https_proxy,
// no_proxy, as libcurl reads them), verifies the server certificate and host
// name, and speaks only http and https. Safe to call from several threads.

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

struct HttpTimeouts {
    int connectMs = 5000;
    int totalMs = 120000; // a whole request, so that a silent server cannot hang the caller
};
void setHttpTimeouts(const HttpTimeouts& timeouts);
HttpTimeouts getHttpTimeouts();

// GET of the URL (redirects followed); the whole body is appended to the stream
// once the reply is complete and successful. A transport failure raises
// EZQError with libcurl's text; an error status raises EHttpStatusError. On any
// failure nothing is written to the stream.
void WinInetHelper_GetURLData(const QString& url, QIODevice& stream);

// Whom a request trusts: the PEM file of the certificates trusted for it
// instead of the system's store, for a service whose certificate authority
// the installation names; empty: the system's store. The host name is
// checked either way.
struct HttpTrust {
    QString caFile;
};
void WinInetHelper_GetURLData(const QString& url, QIODevice& stream, const HttpTrust& trust);

// POST of the whole body stream (read from its start) with
// "Content-Type: " + contentType; the reply body is appended to the reply
// stream. Failures as for the GET. Redirects are not followed.
void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType, QIODevice& reply);
void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType, QIODevice& reply,
                    const HttpTrust& trust);

// Request headers of a caller's own (name, value), sent as given after the
// content type: a SOAP 1.1 action, say.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The POST with the caller's headers besides. A name must be an HTTP token
// and no value may hold CR, LF or NUL, since either would let the text start
// a header or a request of its own: such a header (or content type) is
// refused with EZQError before anything is sent.
void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType,
                    const HttpHeaders& headers, QIODevice& reply, const HttpTrust& trust);

} // namespace zq::util
