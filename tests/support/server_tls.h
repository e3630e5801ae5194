#pragma once

// TLS for the local test server: a key and a self-signed certificate are made
// for the names the test gives, and the certificate can be written as the PEM
// file a client trusts. The test executable links OpenSSL.

#include "tests/support/local_http_server.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/time.h>

#include <cstdio>
#include <map>

namespace zq::test {

class ServerTls : public ServerTransport {
public:
    // subjectAltName as OpenSSL writes it, e.g. "IP:127.0.0.1,DNS:localhost".
    explicit ServerTls(const char* altNames = "IP:127.0.0.1,DNS:localhost") {
        makeCertificate(altNames);
        m_ctx = SSL_CTX_new(TLS_server_method());
        if (!m_ctx || SSL_CTX_use_certificate(m_ctx, m_cert) != 1 ||
            SSL_CTX_use_PrivateKey(m_ctx, m_key) != 1)
            throw std::runtime_error("cannot set up TLS");
    }
    ~ServerTls() override {
        for (const auto& [fd, ssl] : m_sessions)
            SSL_free(ssl);
        SSL_CTX_free(m_ctx);
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    ServerTls(const ServerTls&) = delete;
    ServerTls& operator=(const ServerTls&) = delete;

    // Writes the server's certificate as a PEM file.
    void writeCertificate(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        const bool written = f && PEM_write_X509(f, m_cert) == 1;
        if (f)
            std::fclose(f);
        if (!written)
            throw std::runtime_error("cannot write the certificate");
    }

    const char* scheme() const override { return "https"; }

    // A client that refuses the certificate ends the handshake with an
    // alert: the connection is dropped before any request.
    bool open(int fd) override {
        timeval tv{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        SSL* ssl = SSL_new(m_ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            SSL_free(ssl);
            return false;
        }
        m_sessions[fd] = ssl;
        return true;
    }
    ssize_t read(int fd, char* buffer, size_t size) override {
        const auto it = m_sessions.find(fd);
        return it == m_sessions.end() ? -1 : SSL_read(it->second, buffer, int(size));
    }
    bool pending(int fd) const override {
        const auto it = m_sessions.find(fd);
        return it != m_sessions.end() && SSL_pending(it->second) > 0;
    }
    bool write(int fd, const QByteArray& bytes) override {
        const auto it = m_sessions.find(fd);
        return it != m_sessions.end() && SSL_write(it->second, bytes.constData(), int(bytes.size())) > 0;
    }
    void close(int fd) override {
        if (const auto it = m_sessions.find(fd); it != m_sessions.end()) {
            SSL_shutdown(it->second);
            SSL_free(it->second);
            m_sessions.erase(it);
        }
        ::close(fd);
    }

private:
    void makeCertificate(const char* altNames) {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        X509_set_version(m_cert, 2);
        static std::atomic<long> serial{1};
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), serial++);
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 86400);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME* name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test server"), -1, -1, 0);
        X509_set_issuer_name(m_cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, m_cert, m_cert, nullptr, nullptr, 0);
        const std::pair<int, const char*> exts[] = {{NID_subject_alt_name, altNames},
                                                    {NID_basic_constraints, "critical,CA:TRUE"},
                                                    {NID_key_usage, "critical,digitalSignature,keyCertSign"}};
        for (const auto& [nid, value] : exts) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(m_cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        if (X509_sign(m_cert, m_key, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign the certificate");
    }

    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
    SSL_CTX* m_ctx = nullptr;
    // Only the server's thread opens, reads and closes sessions.
    std::map<int, SSL*> m_sessions;
};

// The local server with TLS, for the clients that only ask one XML
// document per request: the handler gives the body for the request's target.
class LocalHttpsServer {
public:
    explicit LocalHttpsServer(std::function<QByteArray(const std::string& target)> handler,
                              const char* altNames = "IP:127.0.0.1,DNS:localhost")
        : m_tls(std::make_shared<ServerTls>(altNames))
        , m_server(
              [handler = std::move(handler)](const SeenRequest& request) {
                  return CannedReply{200, handler(request.target), "Content-Type: text/xml\r\n"};
              },
              m_tls) {}

    QString host() const { return m_server.BaseUrl(); }
    quint16 port() const { return m_server.Port(); }
    // The targets of the requests that came, in order.
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const SeenRequest& request : m_server.Requests())
            out.push_back(request.target);
        return out;
    }
    void writeCertificate(const std::string& path) const { m_tls->writeCertificate(path); }

private:
    std::shared_ptr<ServerTls> m_tls;
    LocalHttpServer m_server;
};

} // namespace zq::test
