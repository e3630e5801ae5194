/*
 * Runs a small blocking TLS server on one background thread. The constructor makes the
 * certificate, sets up the TLS context and the listening socket, and starts the thread last; the
 * thread waits for connections and serves them one after another, so a slow client or handler
 * holds up the next one. The handler runs on that thread, so whatever it shares with the test
 * needs its own protection. The list of requested targets is shared under a mutex, and the
 * destructor stops and joins the thread before it frees what the thread uses.
 */
#pragma once

// An HTTPS server on 127.0.0.1 for the tests of the clients that need TLS:
// its key and self-signed certificate are made when it starts, for the names
// the test gives, and the certificate can be written as the PEM file a
// client trusts. Each connection takes one request, answered with what the
// test's handler returns, and is closed.

#include <QByteArray>
#include <QString>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zq::test {

class LocalHttpsServer {
public:
    // subjectAltName as OpenSSL writes it, e.g. "IP:127.0.0.1,DNS:localhost".
    LocalHttpsServer(std::function<QByteArray(const std::string& target)> handler,
                     const char* altNames = "IP:127.0.0.1,DNS:localhost")
        : m_handler(std::move(handler)) {
        // Comes first, because the context below takes both the certificate and the key.
        makeCertificate(altNames);
        m_ctx = SSL_CTX_new(TLS_server_method());
        if (!m_ctx || SSL_CTX_use_certificate(m_ctx, m_cert) != 1 ||
            SSL_CTX_use_PrivateKey(m_ctx, m_key) != 1)
            throw std::runtime_error("cannot set up TLS");
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays 0, which lets the system pick a free one, so servers running side by side
        // do not collide. getsockname then reads back the port chosen.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(m_listen, 8) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started in the body, when all members exist: m_mutex and m_targets are declared after
        // m_thread and would not be constructed yet in the initialiser list.
        m_thread = std::thread([this] { run(); });
    }
    ~LocalHttpsServer() {
        // The thread looks at the flag between connections, so join() waits for the current poll
        // of up to 50 ms or for the connection being served.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
        SSL_CTX_free(m_ctx);
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    // A copy would free the same OpenSSL objects and close the same socket a second time.
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    QString host() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_port); }
    quint16 port() const { return m_port; }
    // Returns a copy taken under the lock, since the server thread may append at the same time.
    std::vector<std::string> targets() const {
        std::lock_guard lock(m_mutex);
        return m_targets;
    }
    // Writes the server's certificate as a PEM file.
    void writeCertificate(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f || PEM_write_X509(f, m_cert) != 1)
            throw std::runtime_error("cannot write the certificate");
        // The output is buffered, so the file is complete for a client only after the close.
        std::fclose(f);
    }

private:
    void makeCertificate(const char* altNames) {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        // The version field counts from zero: 2 means X.509 v3, which the extensions need.
        X509_set_version(m_cert, 2);
        // Shared by all servers of the process, so that certificates with the same issuer name
        // still have different serial numbers.
        static std::atomic<long> serial{1};
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), serial++);
        // Valid from an hour ago to a day ahead, in seconds; the hour back allows for a clock that
        // runs a little behind.
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 86400);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME* name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test server"), -1, -1, 0);
        // The issuer equals the subject, as the certificate is signed with its own key.
        X509_set_issuer_name(m_cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, m_cert, m_cert, nullptr, nullptr, 0);
        // The alternative names are what a client compares with the host it called. CA:TRUE and
        // keyCertSign let the certificate act as its own issuer, and digitalSignature covers its
        // use in the handshake.
        const std::pair<int, const char*> exts[] = {{NID_subject_alt_name, altNames},
                                                    {NID_basic_constraints, "critical,CA:TRUE"},
                                                    {NID_key_usage, "critical,digitalSignature,keyCertSign"}};
        for (const auto& [nid, value] : exts) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // Adds a copy at the end, so the extension made here is freed in each round.
            X509_add_ext(m_cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers all the fields and extensions set above;
        // 0 means failure.
        if (X509_sign(m_cert, m_key, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign the certificate");
    }

    void run() {
        // A client that gives up mid-handshake must not end the test run.
        sigset_t pipe;
        // Blocked for this thread only: writing to a connection the client has closed then returns
        // an error instead of raising a signal that ends the process.
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            // The short timeout lets the loop see m_stop; a plain accept() could wait forever and
            // block the destructor.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd >= 0)
                serve(fd);
        }
    }

    // Takes over the descriptor and closes it on every way out.
    void serve(int fd) {
        // A client that sends nothing for five seconds makes the read fail, so it cannot hold the
        // only thread for good.
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = SSL_new(m_ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buf[4096];
            // Searches all the text so far, because the blank line that ends the headers may be
            // split between two reads. A request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0)
                    break;
                request.append(buf, size_t(n));
            }
            // A client that refused the certificate ends the handshake
            // with an alert: no request came.
            if (request.find("\r\n\r\n") == std::string::npos) {
                SSL_free(ssl);
                ::close(fd);
                return;
            }
            // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 6 - 3 - 1 = 2
            // characters from 4, "/a". A line without two spaces gives an empty target.
            const size_t start = request.find(' ');
            const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
            const std::string target = start == std::string::npos || end == std::string::npos
                                           ? std::string()
                                           : request.substr(start + 1, end - start - 1);
            {
                // Held only for the append and released before the handler runs, so a handler may
                // call targets(). The target is recorded before the client gets its reply.
                std::lock_guard lock(m_mutex);
                m_targets.push_back(target);
            }
            const QByteArray body = m_handler(target);
            const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n"
                                     "Content-Length: " +
                                     QByteArray::number(body.size()) + "\r\n\r\n" + body;
            SSL_write(ssl, reply.constData(), int(reply.size()));
            // Tells the client that the stream ends here on purpose and was not cut off.
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(fd);
    }

    std::function<QByteArray(const std::string&)> m_handler;
    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
    SSL_CTX* m_ctx = nullptr;
    int m_listen = -1;
    quint16 m_port = 0;
    // Set by the destroying thread and read by the server thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Mutable so that the const targets() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
};

} // namespace zq::test
