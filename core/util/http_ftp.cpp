#include "core/util/http_ftp.h"
#include "core/util/http_transfer.h"

#include "core/util/translation.h"

#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace zq::util {

namespace {

// Overwrites a secret before its memory is given back.
void wipeFtpSecret(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        std::fill(bytes.begin(), bytes.end(), '\0');
        bytes.clear();
    }
}

bool isPlainFtpName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

// The bytes of one upload, handed to libcurl as it asks for them.
struct FtpUploadSource {
    const QByteArray& data;
    qsizetype offset = 0;
    static size_t read(char* buffer, size_t size, size_t count, void* self) {
        auto* s = static_cast<FtpUploadSource*>(self);
        const size_t n = std::min(size * count, size_t(s->data.size() - s->offset));
        std::memcpy(buffer, s->data.constData() + s->offset, n);
        s->offset += qsizetype(n);
        return n;
    }
};

} // namespace

struct FtpSession::Impl {
    struct FtpEasyDeleter {
        void operator()(CURL* h) const { curl_easy_cleanup(h); }
    };
    QString host;
    int port = 21;
    QByteArray user;
    QByteArray password;
    QByteArray caFile;
    std::unique_ptr<CURL, FtpEasyDeleter> handle;

    QByteArray urlOf(const QString& remoteName) const {
        QUrl u;
        u.setScheme(QStringLiteral("ftp"));
        u.setHost(host);
        u.setPort(port);
        // One slash: the name is taken in the login folder.
        u.setPath(u'/' + remoteName);
        return u.toEncoded();
    }

    // The options of every transfer; the handle keeps its connection
    // between transfers, so a connected session logs in only once.
    void configure(HttpTransfer& transfer, const QByteArray& url, char* errorBuffer) {
        CURL* h = handle.get();
        curl_easy_reset(h);
        transfer.configure(h, url);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        // AUTH TLS first; the plain login only for a server that refuses it.
        // A server that takes it and fails the certificate check ends the
        // connection with that failure, never in a plain login.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.isEmpty()) {
            curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
            curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(h, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
        // Passive mode; the data connection goes to the control
        // connection's address, not to one the server names.
        curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }

    void perform(HttpTransfer& transfer, const char* errorBuffer, const QString& what) {
        const CURLcode rc = transfer.perform(handle.get());
        if (rc == CURLE_OK)
            return;
        const QString where = QStringLiteral("FTP %1 %2:%3").arg(what, host).arg(port);
        // A failed transfer leaves no connection half in use.
        handle.reset();
        if (rc == CURLE_LOGIN_DENIED)
            throw EZQError(
                _("FTP server %1 ei lubanud sisse logida: vale kasutajatunnus või parool").arg(host),
                where + QStringLiteral(": login denied"));
        try {
            transfer.raise(rc, errorBuffer, where);
        } catch (const EHttpCancelled&) {
            throw;
        } catch (const EZQError& e) {
            throw EZQError(_("FTP viga (%1): %2").arg(host, e.message()), e.detail());
        }
    }

    CURL* ensureHandle() {
        if (!handle)
            handle.reset(curl_easy_init());
        if (!handle)
            throw EZQError(_("Võrguühendust ei saa avada"), QStringLiteral("curl_easy_init failed"));
        return handle.get();
    }
};

bool FtpSession::splitHost(const QString& text, QString& host, int& port) {
    const QString t = text.trimmed();
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9.-]+)(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch())
        return false;
    host = m.captured(1);
    port = 21;
    if (m.hasCaptured(2)) {
        bool ok = false;
        port = m.captured(2).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return false;
    }
    return !host.startsWith(u'.') && !host.startsWith(u'-');
}

FtpSession::FtpSession(FtpLogin login)
    : d(std::make_unique<Impl>()) {
    if (!splitHost(login.host, d->host, d->port))
        throw EZQError(_("FTP serveri aadress '%1' on vigane").arg(login.host.trimmed().left(200)));
    d->user = login.user.toUtf8();
    d->password = login.password.toUtf8();
    d->caFile = login.trust.caFile.toLocal8Bit();
    // The caller's copy is its own; this one goes now.
    login.password.fill(QChar(u'\0'));
}

FtpSession::~FtpSession() {
    close();
    wipeFtpSecret(d->password);
}

const QString& FtpSession::hostName() const {
    return d->host;
}

int FtpSession::port() const {
    return d->port;
}

bool FtpSession::isConnected() const {
    return d->handle != nullptr;
}

void FtpSession::connect() {
    if (isConnected())
        return;
    CURL* h = d->ensureHandle();
    QByteArray reply;
    HttpTransfer transfer(reply, 1024 * 1024);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    d->configure(transfer, d->urlOf(QString()), errorBuffer);
    // Log in and stop there: no listing, no transfer.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    d->perform(transfer, errorBuffer, QStringLiteral("login"));
}

void FtpSession::store(const QString& remoteName, const QByteArray& data, bool append) {
    if (!isPlainFtpName(remoteName))
        throw EZQError(_("FTP faili nimi '%1' on vigane").arg(remoteName.left(200)));
    connect();
    CURL* h = d->handle.get();
    QByteArray reply;
    HttpTransfer transfer(reply, 1024 * 1024);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    d->configure(transfer, d->urlOf(remoteName), errorBuffer);
    FtpUploadSource source{data};
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &FtpUploadSource::read);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    curl_easy_setopt(h, CURLOPT_APPEND, append ? 1L : 0L);
    d->perform(transfer, errorBuffer, QStringLiteral("STOR ") + remoteName);
}

void FtpSession::close() {
    // Cleaning the handle up sends QUIT on its open connection.
    d->handle.reset();
}

} // namespace zq::util
