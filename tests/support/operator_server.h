#pragma once

// A local HTTPS fake of an e-invoice operator for the channel tests: replies chosen by
// the test per method and target (a default for the rest), every request
// kept, and a certificate file the client is told to trust.

#include "tests/support/local_http_server.h"
#include "tests/support/server_tls.h"

#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <mutex>

namespace zq::test {

class OperatorServer {
public:
    OperatorServer()
        : m_tls(std::make_shared<ServerTls>())
        , m_server([this](const SeenRequest& r) { return replyFor(r); }, m_tls) {
        m_caFile = m_dir.filePath(QStringLiteral("operator-ca.pem"));
        m_tls->writeCertificate(m_caFile.toStdString());
    }

    // key: "METHOD target", e.g. "GET /partners/P/invoices/received".
    void on(const std::string& key, CannedReply reply) {
        std::lock_guard lock(m_mutex);
        m_replies[key] = std::move(reply);
    }
    void otherwise(CannedReply reply) {
        std::lock_guard lock(m_mutex);
        m_default = std::move(reply);
    }

    QString baseUrl() const { return m_server.BaseUrl(); }
    const QString& caFile() const { return m_caFile; }
    std::vector<SeenRequest> requests() const { return m_server.Requests(); }
    SeenRequest last() const {
        const auto all = m_server.Requests();
        return all.empty() ? SeenRequest{} : all.back();
    }
    int connections() const { return m_server.Connections(); }

private:
    CannedReply replyFor(const SeenRequest& r) {
        std::lock_guard lock(m_mutex);
        const auto it = m_replies.find(r.method + ' ' + r.target);
        return it == m_replies.end() ? m_default : it->second;
    }

    QTemporaryDir m_dir;
    QString m_caFile;
    std::shared_ptr<ServerTls> m_tls;
    std::mutex m_mutex;
    std::map<std::string, CannedReply> m_replies;
    CannedReply m_default{404, "{\"error\": \"not here\"}", "Content-Type: application/json\r\n"};
    LocalHttpServer m_server;
};

// The value of a header in a request's lower-cased header block; "" when absent.
inline std::string headerOf(const SeenRequest& r, const std::string& lowerName) {
    const std::string key = "\r\n" + lowerName + ":";
    const std::string block = "\r\n" + r.headers;
    const size_t at = block.find(key);
    if (at == std::string::npos)
        return "";
    size_t start = at + key.size();
    while (start < block.size() && block[start] == ' ')
        ++start;
    const size_t end = block.find("\r\n", start);
    return block.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

inline bool hasHeader(const SeenRequest& r, const std::string& lowerName) {
    return ("\r\n" + r.headers).find("\r\n" + lowerName + ":") != std::string::npos;
}

} // namespace zq::test
