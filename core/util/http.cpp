/*
 * Turns one call into one blocking libcurl transfer and gives back the body only when it ended
 * well. The public GET and POST functions fill a Request, Perform encodes the address, builds the
 * headers and configures a fresh handle, and HttpTransfer collects the reply through libcurl's
 * callbacks. On the window thread the transfer moves to a worker while events keep being handled.
 * Requests share the curl share and the time limits, both guarded by mutexes, and a cancel flag
 * kept per thread. A transfer must be configured before it is performed, and must stay in place
 * until that returns.
 */
#include "core/util/http.h"
#include "core/util/http_transfer.h"

#include "core/util/exception_report.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace zq::util {

namespace {

// The process-wide session: libcurl's global state and one share through which
// every request reuses connections, DNS answers and TLS sessions. It lives until
// the process ends, like the internet handle it stands for.
class CurlSession {
public:
    static CurlSession& Instance() {
        static CurlSession session;
        return session;
    }
    CURLSH* Share() const { return m_share; }

    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

private:
    CurlSession() {
        // A throw from here leaves the function-local static in Instance unconstructed, so the
        // next request tries the whole set-up again.
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw EZQError(_("Võrguühendust ei saa avada"), QStringLiteral("curl_global_init failed"));
        m_share = curl_share_init();
        if (!m_share) {
            // The destructor does not run for an object whose constructor throws, so the global
            // initialisation is undone by hand.
            curl_global_cleanup();
            throw EZQError(_("Võrguühendust ei saa avada"), QStringLiteral("curl_share_init failed"));
        }
        // The lock callbacks are in place before the share is handed to a handle, since transfers
        // on several threads then use its caches at once.
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &CurlSession::Lock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &CurlSession::Unlock);
        // Lock and Unlock get this pointer back to find m_locks; the object is a static that
        // cannot be copied, so its address stays valid.
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~CurlSession() {
        // The share goes before the global state it depends on.
        curl_share_cleanup(m_share);
        curl_global_cleanup();
    }

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<CurlSession*>(self)->m_locks.at(size_t(data)).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<CurlSession*>(self)->m_locks.at(size_t(data)).unlock();
    }

    CURLSH* m_share = nullptr;
    // One mutex for each kind of shared data, indexed by the curl_lock_data value, so a thread
    // busy with DNS entries does not hold up another that needs the connections.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> m_locks;
};

std::mutex g_timeoutsMutex;
HttpTimeouts g_timeouts;

// Null means that no scope is active on this thread. HttpTransfer copies the pointer when it is
// constructed, because a worker thread that runs the transfer would see its own, null, t_cancel.
thread_local const std::atomic<bool>* t_cancel = nullptr;

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The address as it may go into a log line: no user info, query or fragment,
// since those can carry keys and personal codes.
QString loggableAddress(const QString& url) {
    QUrl u(url);
    if (!u.isValid())
        return QStringLiteral("(invalid address)");
    return u.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

// Cuts by bytes, so a multi-byte character split at byte 300 shows as a replacement character.
// simplified() folds line breaks and runs of blanks into single spaces, which keeps the log entry
// on one line.
QString bodyExcerpt(const QByteArray& body) {
    constexpr qsizetype kMax = 300;
    QString text = QString::fromUtf8(body.left(kMax)).simplified();
    if (body.size() > kMax)
        text += QStringLiteral("…");
    return text;
}

// A unit is used only when it divides evenly, so the limit shown is exact: 2097152 gives "2 MB",
// 1572864 gives "1536 kB" and 1500 gives "1500 baiti".
QString sizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 kB").arg(bytes / 1024);
    return QStringLiteral("%1 baiti").arg(bytes);
}

// Compares text only, without a name lookup. The IPv6 form has no brackets because QUrl::host()
// leaves them out.
bool isThisMachine(const QString& host) {
    return host == u"127.0.0.1" || host.compare(u"localhost", Qt::CaseInsensitive) == 0 || host == u"::1";
}

QString replyTooLargeMessage(qint64 maxReplyBytes) {
    return _("Serveri vastus on liiga suur (lubatud kuni %1)").arg(sizeText(maxReplyBytes));
}

} // namespace

// Remembers the flag of an enclosing scope, so scopes can nest; they have to end on the same
// thread, in reverse order.
HttpCancelScope::HttpCancelScope(const std::atomic<bool>& cancel)
    : m_previous(t_cancel) {
    t_cancel = &cancel;
}

HttpCancelScope::~HttpCancelScope() {
    t_cancel = m_previous;
}

bool isSecureServiceAddress(const QString& url, PlainHttp plain) {
    // Read as the transport reads it: blanks in a query do not matter here.
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    // Text without a host, such as a bare path, is refused before its scheme is looked at.
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == u"https" ||
           (scheme == u"http" && plain == PlainHttp::ThisMachineOnly && isThisMachine(parsed.host()));
}

// Keeps a reference to the reply, which must therefore outlive the transfer, and takes the cancel
// flag of the constructing thread.
HttpTransfer::HttpTransfer(QByteArray& reply, qint64 maxReplyBytes)
    : m_reply(reply)
    , m_maxReplyBytes(maxReplyBytes)
    , m_cancel(t_cancel) {}

size_t HttpTransfer::write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const size_t n = size * count;
    // Refused as soon as it is over, so that a huge answer never sits in
    // memory; returning less than given makes libcurl end the transfer.
    if (t->m_reply.size() + qint64(n) > t->m_maxReplyBytes) {
        // libcurl reports only a general write error for this, so the flag lets failureMessage
        // name the real cause. With a limit of 1000 and 900 bytes held, a block of 100 is still
        // taken, while one of 200 ends the transfer.
        t->m_overLimit = true;
        return 0;
    }
    t->m_reply.append(data, qsizetype(n));
    return n;
}

// libcurl calls this during the transfer, also while no data arrives, so a silent server does not
// stop a cancel from being noticed. A nonzero return aborts, and m_cancelled tells that abort from
// other failures.
int HttpTransfer::progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<HttpTransfer*>(self);
    if (t->m_cancel && t->m_cancel->load()) {
        t->m_cancelled = true;
        return 1;
    }
    return 0;
}

// Sets the options common to HTTP and FTP. FtpSession calls this first and then replaces the
// protocol lists, so the order of those calls matters. The handle keeps a pointer to this transfer
// for its callbacks.
void HttpTransfer::configure(CURL* h, const QByteArray& url) {
    // A copy taken under the lock: a later setHttpTimeouts does not change a request that is
    // already configured.
    const HttpTimeouts t = getHttpTimeouts();
    const QUrl parsed = QUrl::fromEncoded(url);
    m_https = parsed.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    m_host = parsed.host();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request stays secure: a redirect to plain http would hand
    // its cookies, credentials or answer to anyone on the way.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, m_https ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(t.connectMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(t.totalMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, long(t.lowSpeedBytes));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(t.lowSpeedSeconds));
    // An announced length over the limit is refused before the body comes.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_maxReplyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    // libcurl leaves the progress function uncalled unless this is 0, and cancelling depends on
    // that function.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
}

namespace {

// False without an application object or in a console program, so that there the transfer runs
// directly on the calling thread.
bool onWindowThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QGuiApplication") && QThread::currentThread() == app->thread();
}

// Until a progress display has had time to come up (and so to make the
// program's windows modal), events are handled without user input: a click
// elsewhere waits until the request is over instead of starting another.
constexpr auto kInputHeldFor = std::chrono::milliseconds(400);

// Keeps the window thread turning until the worker is done; a cancel from
// the progress display (or from the caller's own flag) is passed on.
void waitForWorker(const std::atomic<bool>& done, std::atomic<bool>& cancel, const std::atomic<bool>* outer,
                   const QString& host) noexcept {
    UserDialogs& dialogs = getUserDialogs();
    // True when this wait opens the display itself. A display that the caller already has up is
    // used for its cancel but not closed here.
    bool own = false;
    try {
        own = !dialogs.progressActive();
        if (own)
            dialogs.ProgressStart(_("Ootan vastust serverilt %1").arg(host), 0);
    } catch (...) {
        reportCurrentException();
    }
    const auto started = std::chrono::steady_clock::now();
    // The loop runs until the worker reports done, even after a cancel, because the worker still
    // uses the handle and the caller's locals until then.
    while (!done) {
        try {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (std::chrono::steady_clock::now() - started >= kInputHeldFor && dialogs.progressCancelled())
                cancel = true;
        } catch (...) {
            // An exception from an event handler must not leave perform before the join, since
            // destroying a joinable std::thread ends the program. The request is cancelled
            // instead.
            cancel = true;
        }
        // The worker watches only the local flag, so the caller's own flag has to be relayed here.
        if (outer && outer->load())
            cancel = true;
        // Keeps the loop from spinning, at the cost of about 10 ms of delay once the worker is
        // done.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (own) {
        try {
            dialogs.ProgressFinish();
        } catch (...) {
            reportCurrentException();
        }
    }
}

} // namespace

CURLcode HttpTransfer::perform(CURL* h) {
    if (!onWindowThread())
        return curl_easy_perform(h);
    const std::atomic<bool>* outer = m_cancel;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    // Swapped before the thread starts and restored after the join, so the worker does not see the
    // pointer change, and no pointer to the local flag remains afterwards.
    m_cancel = &cancel;
    CURLcode rc = CURLE_OK;
    std::thread worker([&] {
        // rc is written before done is set, and read only after the join.
        rc = curl_easy_perform(h);
        done = true;
    });
    waitForWorker(done, cancel, outer, m_host);
    worker.join();
    m_cancel = outer;
    return rc;
}

QString HttpTransfer::failureMessage(CURLcode rc, const char* errorBuffer) const {
    // The causes this class recorded itself come first, because the curl code for them says only
    // that a callback stopped the transfer.
    if (m_cancelled)
        return _("Päring katkestati");
    if (m_overLimit || rc == CURLE_FILESIZE_EXCEEDED)
        return replyTooLargeMessage(m_maxReplyBytes);
    if (rc == CURLE_OPERATION_TIMEDOUT)
        return _("Server ei vastanud lubatud aja jooksul");
    // configure limits the redirects of an https request to https, so a redirect to plain http
    // ends with this code.
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && m_https)
        return _("Server suunas turvalise päringu turvamata aadressile");
    return errorBuffer && errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                         : QString::fromUtf8(curl_easy_strerror(rc));
}

// Always throws. The detail keeps the curl code whatever the user's message says. EHttpCancelled
// derives from EZQError, so a handler that treats a cancel apart must catch it first, as
// FtpSession does.
void HttpTransfer::raise(CURLcode rc, const char* errorBuffer, const QString& where) const {
    const QString detail =
        where + QStringLiteral(": curl error %1 (%2)")
                    .arg(int(rc))
                    .arg(errorBuffer && errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                                       : QString::fromUtf8(curl_easy_strerror(rc)));
    if (m_cancelled)
        throw EHttpCancelled(failureMessage(rc, errorBuffer), detail);
    throw EZQError(failureMessage(rc, errorBuffer), detail);
}

namespace {

// Filled by position in the public functions, so the order of the first four fields matters. The
// post flag selects the verb, not the method text.
struct Request {
    const char* method; // for the log
    QString url;
    qint64 maxReplyBytes = 0;
    bool post = false;
    QByteArray body;
    QString contentType;
    HttpHeaders headers;
    QString caFile;
};

// RFC 9110 token characters: what a header name may be made of.
bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // The view ends before the literal's closing NUL, so a NUL byte is not taken for a token
    // character.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// One request header line, checked first.
QByteArray headerLine(const QByteArray& name, const QByteArray& value) {
    checkHttpHeader(name, value);
    // libcurl drops a header written "Name:"; "Name;" sends it empty.
    if (value.isEmpty())
        return name + ';';
    return name + ": " + value;
}

void Configure(CURL* h, const Request& req, HttpTransfer& transfer, const QByteArray& url, char* errorBuffer,
               curl_slist* headers) {
    curl_easy_setopt(h, CURLOPT_SHARE, CurlSession::Instance().Share());
    transfer.configure(h, url);
    const QByteArray caFile = req.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) {
        // libcurl copies the path; the system's folder of certificates is
        // left out, so only the named ones are trusted.
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    if (req.post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets the body hold NUL bytes and be empty.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.body.size()));
        // libcurl keeps this pointer without copying, so the request's body must stay unchanged
        // until the transfer ends.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, req.body.constData());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        // Only a GET follows redirects, at most ten. A POST that is answered with 302 ends in
        // Perform as an EHttpStatusError.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    }
}

// Runs one request and gives the body of a 2xx reply; everything else raises.
QByteArray Perform(const Request& req) {
    std::unique_ptr<CURL, EasyDeleter> h(curl_easy_init());
    if (!h)
        throw EZQError(_("Võrguühendust ei saa avada"), QStringLiteral("curl_easy_init failed"));
    // Percent-encode blanks and non-ASCII letters the way a browser would.
    const QUrl parsed(req.url, QUrl::TolerantMode);
    // An address QUrl cannot parse goes on as it is, which leaves libcurl to report what is wrong
    // with it.
    const QByteArray url = parsed.isValid() ? parsed.toEncoded() : req.url.toUtf8();

    std::unique_ptr<curl_slist, ListDeleter> headers;
    if (req.post) {
        const QByteArray type = headerLine("Content-Type", req.contentType.toUtf8());
        headers.reset(curl_slist_append(nullptr, type.constData()));
        // libcurl would otherwise wait for "100 Continue" before larger bodies.
        headers.reset(curl_slist_append(headers.release(), "Expect:"));
        for (const auto& [name, value] : req.headers)
            headers.reset(curl_slist_append(headers.release(), headerLine(name, value).constData()));
    }
    QByteArray reply;
    HttpTransfer transfer(reply, req.maxReplyBytes);
    // Starts empty, so the error texts can tell whether libcurl wrote anything and otherwise use
    // curl_easy_strerror.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Configure(h.get(), req, transfer, url, errorBuffer, headers.get());

    const QString where = QString::fromLatin1(req.method) + u' ' + loggableAddress(req.url);
    const CURLcode rc = transfer.perform(h.get());
    if (rc != CURLE_OK)
        transfer.raise(rc, errorBuffer, where);
    long status = 0;
    curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &status);
    // libcurl counts an HTTP error status as a successful transfer, so the status needs its own
    // check. The exception carries the whole reply, while the detail gets only the excerpt.
    if (status < 200 || status > 299) {
        const QString detail = where + QStringLiteral(": HTTP %1; body: ").arg(status) + bodyExcerpt(reply);
        throw EHttpStatusError(int(status), reply, _("Server vastas veaga HTTP %1").arg(status), detail);
    }
    return reply;
}

void AppendTo(QIODevice& stream, const QByteArray& data) {
    // write() gives -1 on an error and may also take fewer bytes than offered; both count as
    // failure.
    if (stream.write(data) != data.size())
        throw EZQError(_("Vastust ei saa salvestada"), stream.errorString());
}

} // namespace

void checkHttpHeader(const QByteArray& name, const QByteArray& value) {
    // all_of is true for an empty range, so an empty name needs its own test.
    const bool nameOk = !name.isEmpty() && std::all_of(name.begin(), name.end(), isTokenChar);
    const bool valueOk = !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
    if (!nameOk || !valueOk)
        throw EZQError(_("Päringu päis on vigane"),
                       QStringLiteral("HTTP request header refused: %1")
                           .arg(nameOk ? QString::fromLatin1(name) : QStringLiteral("(invalid name)")));
}

void setHttpTimeouts(const HttpTimeouts& timeouts) {
    std::lock_guard lock(g_timeoutsMutex);
    g_timeouts = timeouts;
}

HttpTimeouts getHttpTimeouts() {
    // Returns a copy made under the lock, so the four limits come from one setting and not from a
    // mix of two.
    std::lock_guard lock(g_timeoutsMutex);
    return g_timeouts;
}

void WinInetHelper_GetURLData(const QString& url, QIODevice& stream, qint64 maxReplyBytes) {
    WinInetHelper_GetURLData(url, stream, maxReplyBytes, HttpTrust{});
}

void WinInetHelper_GetURLData(const QString& url, QIODevice& stream, qint64 maxReplyBytes,
                              const HttpTrust& trust) {
    Request req{"GET", url, maxReplyBytes};
    req.caFile = trust.caFile;
    // Perform returns or throws before AppendTo runs, so a failed request does not touch the
    // stream.
    AppendTo(stream, Perform(req));
}

void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType, QIODevice& reply,
                    qint64 maxReplyBytes, const HttpTrust& trust) {
    HttpPostStream(address, body, contentType, HttpHeaders{}, reply, maxReplyBytes, trust);
}

void HttpPostStream(const QString& address, QIODevice& body, const QString& contentType,
                    const HttpHeaders& headers, QIODevice& reply, qint64 maxReplyBytes,
                    const HttpTrust& trust) {
    Request req{"POST", address, maxReplyBytes, true};
    req.caFile = trust.caFile;
    // A sequential device such as a socket cannot be rewound and is read from where it stands.
    if (!body.isSequential())
        body.seek(0);
    // The whole body is read into memory first, so its length is known when the request is
    // configured.
    req.body = body.readAll();
    req.contentType = contentType;
    req.headers = headers;
    AppendTo(reply, Perform(req));
}

} // namespace zq::util
