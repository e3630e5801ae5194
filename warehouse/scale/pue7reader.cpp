#include "warehouse/scale/pue7reader.h"

#include "core/util/error.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace zq::scale {

namespace {

const char kConnectionLost[] = "Connection lost!";

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// 9600 baud, 8 data bits, no parity, 1 stop bit, bytes as they are. A device
// without a line discipline (a plain file) keeps what it has: the terminal
// answers or it does not.
void applyLineSettings(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    (void)::tcsetattr(fd, TCSANOW, &tio);
}

} // namespace

// --- the reply lines ---------------------------------------------------------------

TPue7Reply ParseLine(const QByteArray& line) {
    TPue7Reply reply;
    if (line.contains("SUI"))
        reply.kind = TPue7ReplyKind::Weight;
    else if (line.contains("OT"))
        reply.kind = TPue7ReplyKind::Tare;
    else
        return reply;
    double value = 0;
    double sign = 1;
    bool point = false;
    double divisor = 10;
    qsizetype lastDigit = -1; // index of the last digit
    // The first character and the final one (the LF) are not read.
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const char c = line.at(i);
        if (c >= '0' && c <= '9') {
            const int d = c - '0';
            lastDigit = i;
            if (point) {
                value += d / divisor;
                divisor *= 10;
            } else {
                value = value * 10 + d;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == '-') {
            sign = -1;
        } else if (c == '?') {
            reply.stable = false;
        }
    }
    auto upperAt = [&line](qsizetype i) {
        return i < line.size() ? QChar::toUpper(char16_t(uchar(line.at(i)))) : 0;
    };
    if (lastDigit >= 0) {
        // The number, one blank, "kg": the reading in kilograms.
        if (upperAt(lastDigit + 2) == u'K' && upperAt(lastDigit + 3) == u'G')
            value *= 1000;
        reply.hasReading = true;
    } else if (upperAt(1) == u'G') {
        reply.hasReading = true;
    } else {
        value = -1;
    }
    reply.value = value * sign;
    return reply;
}

void TEPue7Lines::Feed(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        m_line.append(data[i]);
        // The line is emptied after each parse, so a CR LF can only be its end.
        if (m_line.endsWith("\r\n"))
            parse();
        else if (m_line.size() >= kMaxLine)
            m_line.clear();
    }
}

void TEPue7Lines::parse() {
    const TPue7Reply reply = ParseLine(m_line);
    if (reply.kind != TPue7ReplyKind::Ignored) {
        m_stable = reply.stable;
        if (reply.kind == TPue7ReplyKind::Weight) {
            m_weight = reply.value;
            m_weightSettled = reply.hasReading && reply.stable;
        } else {
            m_tare = reply.value;
        }
    }
    m_line.clear();
    if (m_listener)
        m_listener->OnReceived();
}

// --- the reader ----------------------------------------------------------------------

TEPue7Reader::TEPue7Reader() {
    m_pollTimer.setInterval(100);
    m_watchdogTimer.setInterval(300);
    QObject::connect(&m_pollTimer, &QTimer::timeout, [this] { Poll(); });
    QObject::connect(&m_watchdogTimer, &QTimer::timeout, [this] { WatchdogTimer(); });
}

TEPue7Reader::~TEPue7Reader() {
    Close();
}

void TEPue7Reader::SetPortName(const QString& name) {
    if (m_active)
        throw zq::util::EZQError(QStringLiteral("Can not change port name on active conection!"));
    m_portName = name;
}

void TEPue7Reader::Open() {
    if (m_active)
        return;
    if (m_portName.trimmed().isEmpty())
        throw zq::util::EZQError(QStringLiteral("Port name not set!"));
    // An existing device only (never created), and never our controlling
    // terminal; the reads wait for the event loop, not in the call.
    const QByteArray path = QFile::encodeName(m_portName);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        throw zq::util::EZQError(QStringLiteral("Connection failed:  ") + systemText(code));
    }
    // Not shared: another reader would take half of the terminal's answers.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        throw zq::util::EZQError(QStringLiteral("Connection failed:  ") + systemText(code));
    }
    applyLineSettings(fd);
    m_fd = fd;
    m_hungUp = false;
    m_active = true;
    updateReading();
}

void TEPue7Reader::StartPolling() {
    if (!m_thread) {
        TEPue7LineListener* listener = this;
        m_thread = std::make_unique<TEPue7Lines>(listener);
    }
    updateReading();
    m_pollTimer.start();
}

void TEPue7Reader::Connect() {
    Open();
    StartPolling();
}

void TEPue7Reader::StopPolling() {
    m_pollTimer.stop();
    m_notifier.reset();
}

void TEPue7Reader::ClosePort() {
    if (m_active) {
        m_notifier.reset();
        ::tcflush(m_fd, TCIFLUSH);
        ::close(m_fd);
        m_fd = -1;
    }
    m_active = false;
    if (m_thread)
        m_thread->ClearLine();
}

void TEPue7Reader::Close() {
    StopPolling();
    ClosePort();
    m_thread.reset();
    m_watchdogTimer.stop();
}

// The port is read while it is open and polling goes on, until it hangs up.
void TEPue7Reader::updateReading() {
    const bool wanted = m_active && m_thread && !m_hungUp;
    if (!wanted) {
        m_notifier.reset();
        return;
    }
    if (!m_notifier) {
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
    }
}

void TEPue7Reader::readAvailable() {
    char buffer[1000];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) {
        m_thread->Feed(buffer, n);
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // End of file or a dead line (the device hung up): reading stops; the
    // next command's write notices it and the port is opened again.
    m_hungUp = true;
    // Not deleted inside its own signal.
    m_notifier->setEnabled(false);
    m_notifier.release()->deleteLater();
}

bool TEPue7Reader::writeAll(const QByteArray& data) {
    // The line takes about a millisecond a character; a port that takes
    // 100 ms a character has failed.
    int budget = 100 * int(data.size());
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        if (budget <= 0)
            return false;
        pollfd p{m_fd, POLLOUT, 0};
        const int wait = std::min(budget, 100);
        if (::poll(&p, 1, wait) < 0 && errno != EINTR)
            return false;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            return false;
        budget -= wait;
    }
    return true;
}

void TEPue7Reader::Send(const QByteArray& command) {
    if (!m_active) {
        try {
            Connect();
        } catch (const zq::util::EZQError&) {
        }
        if (!m_active)
            return;
    }
    if (!writeAll(command)) {
        lose();
        ClosePort();
    }
    // Arming an armed watchdog keeps its interval running.
    if (!m_watchdogTimer.isActive())
        m_watchdogTimer.start();
}

void TEPue7Reader::Poll() {
    Send(QByteArrayLiteral("SUI\r\n"));
    Send(QByteArrayLiteral("OT\r\n"));
}

void TEPue7Reader::TareOrZero() {
    const double load = m_thread ? m_thread->Weight() + m_thread->Tare() : 0;
    Send(load > 0 ? QByteArrayLiteral("T\r\n") : QByteArrayLiteral("Z\r\n"));
}

double TEPue7Reader::GetWeight() {
    if (!m_active) {
        lose();
        return -1;
    }
    m_lost = false;
    m_errorText.clear();
    return m_thread ? m_thread->Weight() : 0;
}

bool TEPue7Reader::IsStable() {
    if (!m_active) {
        lose();
        return false;
    }
    m_lost = false;
    m_errorText.clear();
    return m_thread && m_thread->Stable();
}

void TEPue7Reader::LineReceived() {
    m_lost = false;
    m_errorText.clear();
    m_watchdogTimer.stop();
}

void TEPue7Reader::WatchdogTimer() {
    lose();
}

void TEPue7Reader::lose() {
    m_lost = true;
    m_errorText = QString::fromLatin1(kConnectionLost);
}

} // namespace zq::scale
