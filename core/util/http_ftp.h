#pragma once

#include "core/util/http.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zq::util {

// The FTP upload of the group-reporting export, on the same libcurl as the
// HTTP requests (time limits, window-thread worker and cancel of
// HttpTransfer).
//
// Security of the login: every connection first asks the server for TLS
// (AUTH TLS). A server that takes it gets the login and every file over an
// encrypted control and data channel, its certificate and host name checked
// against the trusted certificates (HttpTrust, else the system's store); a
// certificate that fails the check ends the connection before the user name
// or password is sent. Only a server that refuses AUTH TLS gets the plain
// login (the old servers of the group still speak only that). The password
// is held in memory by the session alone, never written to a file, a URL or
// a log line, and is wiped when the session ends.
//
// Files are sent in binary mode: the export's bytes (the byte order mark and
// CR LF line ends) arrive as written, whatever the server's system is.
struct FtpLogin {
    // "host" or "host:port" (port 21 when none is given).
    QString host;
    QString user;
    QString password;
    HttpTrust trust;
};

class FtpSession {
public:
    // Refuses (EZQError) a host that is not a plain host name or address with
    // an optional port.
    explicit FtpSession(FtpLogin login);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in; a connected session stays as it is. A failure
    // raises EZQError with the reason (a refused login says so) and leaves
    // the session closed.
    void connect();
    bool isConnected() const;
    // Stores the bytes under the name in the login folder, replacing a file
    // of that name, or adding to its end with append. Connects first when
    // needed. The name must be a plain file name.
    void store(const QString& remoteName, const QByteArray& data, bool append);
    // Logs out and disconnects (nothing when not connected).
    void close();

    // The host and port the session connects to.
    const QString& hostName() const;
    int port() const;

    // The host setting split into host and port (21 without one); false for
    // a text that is no host name or address with a valid port.
    static bool splitHost(const QString& text, QString& host, int& port);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zq::util
