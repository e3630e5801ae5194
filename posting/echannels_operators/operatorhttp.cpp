#include "posting/echannels_operators/operatorhttp.h"

#include "core/util/http.h"
#include "core/util/http_transfer.h"

#include <QUrl>

#include <curl/curl.h>

namespace zq::echannels {

// The easy handle holds the open connection; the share holds the cookies,
// so that closing the connection (a new easy handle) keeps them.
struct TOperatorHttpClient::Handles {
    CURL* easy = nullptr;
    CURLSH* cookies = nullptr;
    ~Handles() {
        if (easy)
            curl_easy_cleanup(easy);
        if (cookies)
            curl_share_cleanup(cookies);
    }
};

namespace {

struct ListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool isSocketError(CURLcode rc) {
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

} // namespace

TOperatorHttpClient::TOperatorHttpClient()
    : m_h(std::make_unique<Handles>()) {
    m_h->cookies = curl_share_init();
    if (m_h->cookies)
        curl_share_setopt(m_h->cookies, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

TOperatorHttpClient::~TOperatorHttpClient() = default;

void TOperatorHttpClient::SetBasicAuth(const QString& user, const QString& password) {
    m_hasAuth = true;
    m_user = user;
    m_password = password;
}

void TOperatorHttpClient::ClearAuth() {
    m_hasAuth = false;
    m_user.clear();
    m_password.clear();
}

void TOperatorHttpClient::SetRequestHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& header : m_fixedHeaders)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    m_fixedHeaders.append({name, value});
}

size_t TOperatorHttpClient::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* client = static_cast<TOperatorHttpClient*>(self);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer (after "100 Continue", say) replaces what came before.
        client->m_responseHeaders.clear();
        client->m_statusLine = QString::fromLatin1(line);
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        client->m_responseHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

void TOperatorHttpClient::configure(const QByteArray& method, const QByteArray& url, const QByteArray* body,
                                    void* headerList, zq::util::HttpTransfer& transfer, char* errorBuffer) {
    CURL* h = m_h->easy;
    transfer.configure(h, url);
    if (!m_caFile.isEmpty()) {
        const QByteArray ca = m_caFile.toLocal8Bit();
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData()); // copied by libcurl
        curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    }
    if (m_noProxy)
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    if (m_h->cookies)
        curl_easy_setopt(h, CURLOPT_SHARE, m_h->cookies);
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, ""); // the cookie engine, in memory only
    curl_easy_setopt(h, CURLOPT_USERAGENT, m_userAgent.isEmpty() ? nullptr : m_userAgent.constData());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &TOperatorHttpClient::onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headerList));
    if (m_hasAuth) {
        const QByteArray user = m_user.toUtf8();
        const QByteArray password = m_password.toUtf8();
        curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    } else {
        curl_easy_setopt(h, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(h, CURLOPT_PASSWORD, nullptr);
    }
    if (method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    } else if (body || method == "POST" || method == "PUT") {
        static const QByteArray none;
        const QByteArray& bytes = body ? *body : none;
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(bytes.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, bytes.constData());
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method == "POST" ? nullptr : method.constData());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
    }
}

TOperatorHttpResult TOperatorHttpClient::Perform(const QByteArray& method, const QString& url,
                                                 const TOperatorHeaders& headers, const QByteArray* body,
                                                 QByteArray& answer, qint64 maxAnswerBytes) {
    answer.clear();
    m_status = 0;
    m_statusLine.clear();
    m_responseHeaders.clear();
    TOperatorHttpResult result;
    // Credentials and auth phrases go with every request.
    if (!zq::util::isSecureServiceAddress(url)) {
        result.errorText =
            QStringLiteral("E-arve operaatori aadress \"%1\" ei sobi: oodatakse https-aadressi").arg(url);
        return result;
    }
    try {
        for (const auto& [name, value] : m_fixedHeaders)
            zq::util::checkHttpHeader(name, value);
        for (const auto& [name, value] : headers)
            zq::util::checkHttpHeader(name, value);
    } catch (const zq::util::EZQError& e) {
        result.errorText = e.message();
        return result;
    }
    if (!m_h->easy)
        m_h->easy = curl_easy_init();
    if (!m_h->easy) {
        result.errorText = QStringLiteral("curl_easy_init failed");
        return result;
    }
    // A request body's type is only what the caller names: libcurl's form
    // type and its wait for "100 Continue" are switched off.
    std::unique_ptr<curl_slist, ListFree> list(curl_slist_append(nullptr, "Expect:"));
    bool hasType = false;
    const auto add = [&](const QByteArray& name, const QByteArray& value) {
        hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
        const QByteArray line = value.isEmpty() ? QByteArray(name + ':') : QByteArray(name + ": " + value);
        list.reset(curl_slist_append(list.release(), line.constData()));
    };
    for (const auto& [name, value] : m_fixedHeaders)
        add(name, value);
    for (const auto& [name, value] : headers)
        add(name, value);
    if (!hasType)
        add("Content-Type", {});

    const QUrl parsed(url, QUrl::TolerantMode);
    const QByteArray address = parsed.isValid() ? parsed.toEncoded() : url.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    zq::util::HttpTransfer transfer(answer, maxAnswerBytes);
    configure(method, address, body, list.get(), transfer, errorBuffer);
    m_connected = true;
    const CURLcode rc = transfer.perform(m_h->easy);
    curl_easy_setopt(m_h->easy, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        result.errorText = transfer.failureMessage(rc, errorBuffer);
        answer.clear();
        if (isSocketError(rc) && !transfer.cancelled()) {
            long osErrno = 0;
            curl_easy_getinfo(m_h->easy, CURLINFO_OS_ERRNO, &osErrno);
            result.outcome = TOperatorHttpOutcome::SocketError;
            result.errorNumber = osErrno ? int(osErrno) : int(rc);
        } else {
            result.outcome = TOperatorHttpOutcome::OtherError;
            result.errorNumber = int(rc);
        }
        Disconnect();
        return result;
    }
    long status = 0;
    curl_easy_getinfo(m_h->easy, CURLINFO_RESPONSE_CODE, &status);
    m_status = int(status);
    result.outcome = TOperatorHttpOutcome::Answered;
    result.status = m_status;
    return result;
}

QString TOperatorHttpClient::ResponseHeader(const QString& name) const {
    const QByteArray wanted = name.toLatin1();
    for (const auto& [n, value] : m_responseHeaders)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(value);
    return QString();
}

QString TOperatorHttpClient::ResponseContentType() const {
    QString type = ResponseHeader(QStringLiteral("Content-Type"));
    if (const qsizetype semicolon = type.indexOf(u';'); semicolon >= 0)
        type.truncate(semicolon);
    return type.trimmed();
}

void TOperatorHttpClient::Disconnect() {
    if (m_h->easy) {
        curl_easy_cleanup(m_h->easy);
        m_h->easy = nullptr;
    }
    m_connected = false;
}

} // namespace zq::echannels
