#include "core/txprinter/txchannels.h"
#include "core/txprinter/txprinter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace zq::txprinter::detail {

namespace {

ETXPrinterError systemError(const QString& text) {
    const int code = errno;
    return ETXPrinterError(text, code, code ? QString::fromLocal8Bit(std::strerror(code)) : QString());
}

speed_t baudConstant(int baud) {
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B0;
    }
}

struct Mode {
    int baud = 0;
    QChar parity;
    int dataBits = 0;
    QString stopBits;
};

// The Windows mode syntax: "9600,n,8,1" by position, or "baud=9600 parity=n
// data=8 stop=1" by name; a part left out keeps the port's setting.
bool parseMode(const QString& text, Mode& mode) {
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('='))) {
        const QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& p : parts) {
            const QString key = p.section(QLatin1Char('='), 0, 0).toLower();
            const QString value = p.section(QLatin1Char('='), 1);
            bool ok = true;
            if (key == QLatin1String("baud"))
                mode.baud = value.toInt(&ok);
            else if (key == QLatin1String("parity") && value.size() == 1)
                mode.parity = value.at(0).toLower();
            else if (key == QLatin1String("data"))
                mode.dataBits = value.toInt(&ok);
            else if (key == QLatin1String("stop"))
                mode.stopBits = value;
            else if (key != QLatin1String("to") && key != QLatin1String("xon") &&
                     key != QLatin1String("odsr") && key != QLatin1String("octs") &&
                     key != QLatin1String("dtr") && key != QLatin1String("rts") &&
                     key != QLatin1String("idsr"))
                return false;
            if (!ok)
                return false;
        }
        return true;
    }
    const QStringList parts = t.split(QLatin1Char(','));
    if (parts.size() > 5 || t.isEmpty())
        return false;
    bool ok = true;
    if (parts.size() > 0 && !parts[0].trimmed().isEmpty())
        mode.baud = parts[0].trimmed().toInt(&ok);
    if (!ok)
        return false;
    if (parts.size() > 1 && !parts[1].trimmed().isEmpty()) {
        if (parts[1].trimmed().size() != 1)
            return false;
        mode.parity = parts[1].trimmed().at(0).toLower();
    }
    if (parts.size() > 2 && !parts[2].trimmed().isEmpty())
        mode.dataBits = parts[2].trimmed().toInt(&ok);
    if (parts.size() > 3)
        mode.stopBits = parts[3].trimmed();
    return ok;
}

bool applyToTermios(const Mode& mode, termios& tio) {
    if (mode.baud) {
        const speed_t speed = baudConstant(mode.baud);
        if (speed == B0 || cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
            return false;
    }
    if (!mode.parity.isNull()) {
        tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
        switch (mode.parity.unicode()) {
        case 'n':
            break;
        case 'e':
            tio.c_cflag |= PARENB;
            break;
        case 'o':
            tio.c_cflag |= PARENB | PARODD;
            break;
        case 'm':
            tio.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case 's':
            tio.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            return false;
        }
    }
    if (mode.dataBits) {
        tio.c_cflag &= ~CSIZE;
        switch (mode.dataBits) {
        case 5:
            tio.c_cflag |= CS5;
            break;
        case 6:
            tio.c_cflag |= CS6;
            break;
        case 7:
            tio.c_cflag |= CS7;
            break;
        case 8:
            tio.c_cflag |= CS8;
            break;
        default:
            return false;
        }
    }
    if (!mode.stopBits.isEmpty()) {
        if (mode.stopBits == QLatin1String("1"))
            tio.c_cflag &= ~CSTOPB;
        else if (mode.stopBits == QLatin1String("2") || mode.stopBits == QLatin1String("1.5"))
            tio.c_cflag |= CSTOPB;
        else
            return false;
    }
    return true;
}

} // namespace

PortChannel::PortChannel(const QString& path)
    : m_path(path) {
    const QByteArray native = QFile::encodeName(path);
    const QString failed = QStringLiteral("Failed to open ") + path + QLatin1Char('.');
    if (path.isEmpty()) {
        errno = ENOENT;
        throw systemError(failed);
    }
    m_fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_APPEND | O_CLOEXEC);
    if (m_fd < 0)
        throw systemError(failed);
    // Not shared: a second writer would interleave its bytes with ours.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(m_fd);
        m_fd = -1;
        errno = code;
        throw systemError(failed);
    }
}

PortChannel::~PortChannel() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void PortChannel::applyMode(const QString& modeText) {
    const QString failed = QStringLiteral("Failed to initialize ") + m_path + QLatin1Char('.');
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
        throw systemError(failed);
    // The printer gets the bytes as they are (no line-ending translation);
    // what the mode leaves out keeps the port's current setting.
    constexpr tcflag_t kFrame = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
    termios wanted = tio;
    cfmakeraw(&wanted);
    wanted.c_cflag = (wanted.c_cflag & ~kFrame) | (tio.c_cflag & kFrame) | CLOCAL | CREAD;
    Mode mode;
    if (!parseMode(modeText, mode) || !applyToTermios(mode, wanted)) {
        errno = EINVAL;
        throw systemError(failed);
    }
    if (::tcsetattr(m_fd, TCSANOW, &wanted) != 0)
        throw systemError(failed);
}

void PortChannel::write(const QByteArray& data) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(QStringLiteral("Failed to write."));
        }
        if (n == 0)
            throw ETXPrinterError(QStringLiteral("Failed to write. Check your device."));
        done += n;
    }
}

QByteArray PortChannel::read(int maxBytes) {
    QByteArray out;
    if (maxBytes <= 0)
        return out;
    int budget = 10 + 100 * maxBytes;
    while (out.size() < maxBytes && budget > 0) {
        pollfd p{m_fd, POLLIN, 0};
        const int wait = out.isEmpty() ? budget : std::min(budget, 100);
        const int r = ::poll(&p, 1, wait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(QStringLiteral("Failed to read."));
        }
        if (r == 0)
            break;
        char buf[256];
        const ssize_t n = ::read(m_fd, buf, size_t(std::min<qsizetype>(sizeof buf, maxBytes - out.size())));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(QStringLiteral("Failed to read."));
        }
        if (n == 0)
            break;
        out.append(buf, n);
        budget -= 100 * int(n);
    }
    return out;
}

void PortChannel::listDevices(QStringList& out) {
    struct Pattern {
        const char* dir;
        const char* glob;
    };
    static const Pattern patterns[] = {
        {"/dev", "ttyS*"}, {"/dev", "ttyUSB*"}, {"/dev", "ttyACM*"}, {"/dev", "lp*"}, {"/dev/usb", "lp*"},
    };
    for (const Pattern& p : patterns) {
        QDir dir(QString::fromLatin1(p.dir));
        QStringList names =
            dir.entryList({QString::fromLatin1(p.glob)}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        // ttyS2 before ttyS10.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const QString& n : names)
            out.append(dir.filePath(n));
    }
}

} // namespace zq::txprinter::detail
