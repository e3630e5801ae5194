#include "tests/support/db_fixture.h"

#include <QUuid>

namespace zq::test {

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/zqtest-XXXXXX")) {}

zq::db::ConnectionParams embeddedParams(const TempFolder& folder, const QString& name) {
    zq::db::ConnectionParams p;
    p.database = folder.file(name);
    p.user = QStringLiteral("SYSDBA");
    return p;
}

zq::db::Database createEmbedded(const TempFolder& folder, const QString& name) {
    return zq::db::Database::create(embeddedParams(folder, name));
}

QString TestServer::connectionString(const QString& fileName) const {
    return QStringLiteral("%1/%2:%3/%4").arg(host).arg(port).arg(dataDir, fileName);
}

std::optional<TestServer> testServer() {
    if (!qEnvironmentVariableIsSet("ZQ_TEST_FB_PORT"))
        return std::nullopt;
    TestServer s;
    s.host = qEnvironmentVariable("ZQ_TEST_FB_HOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariableIntValue("ZQ_TEST_FB_PORT");
    s.user = qEnvironmentVariable("ZQ_TEST_FB_USER");
    s.password = qEnvironmentVariable("ZQ_TEST_FB_PASSWORD");
    s.user2 = qEnvironmentVariable("ZQ_TEST_FB_USER2");
    s.password2 = qEnvironmentVariable("ZQ_TEST_FB_PASSWORD2");
    s.dataDir = qEnvironmentVariable("ZQ_TEST_FB_DATADIR");
    return s;
}

} // namespace zq::test
