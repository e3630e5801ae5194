#pragma once

#include "core/util/http.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <atomic>

namespace zq::util {

// The rules every libcurl transfer of the suite shares, for the shared
// requests and for the clients that keep a handle of their own (the operator
// client): only http and https, redirects from https only to https, the
// certificate and host name checked, the connect, total and low-speed limits,
// the reply bounded while it arrives and the cancel flag of the calling
// thread. One object serves one perform and must outlive it.
class HttpTransfer {
public:
    HttpTransfer(QByteArray& reply, qint64 maxReplyBytes);

    void configure(CURL* h, const QByteArray& url);

    // curl_easy_perform of the configured handle. On the program's window
    // thread the transfer runs on a worker while the window stays live: the
    // shared progress display of the installed UserDialogs (or the one of a
    // run already going on) shows the wait, and its cancel ends the transfer.
    // Anywhere else (command mode's own threads, workers) it runs in place.
    CURLcode perform(CURL* h);

    // After a perform that did not return CURLE_OK: what the user is told
    // (the detail keeps libcurl's own text and code).
    QString failureMessage(CURLcode rc, const char* errorBuffer) const;
    bool cancelled() const noexcept { return m_cancelled; }
    // Raises the failure: EHttpCancelled when cancelled, else EZQError.
    [[noreturn]] void raise(CURLcode rc, const char* errorBuffer, const QString& where) const;

private:
    static size_t write(char* data, size_t size, size_t count, void* self);
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    QByteArray& m_reply;
    qint64 m_maxReplyBytes;
    const std::atomic<bool>* m_cancel;
    bool m_overLimit = false;
    bool m_cancelled = false;
    bool m_https = false;
    QString m_host;
};

} // namespace zq::util
