#pragma once

// A Radwag PUE 7 terminal for the tests: the far end of a pseudo-terminal
// whose device is reached through a fixed path (a link, as
// /dev/serial/by-id gives one), so that the terminal can hang up and come
// back under the same name. It answers "SUI" and "OT" with the lines the
// test sets, records every command, can fall silent and can split its
// weight line over two writes.

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace zq::test {

class FakePue7 {
public:
    FakePue7() {
        m_path = m_dir.filePath(QStringLiteral("ScalePort"));
        plugIn();
    }
    ~FakePue7() { unplug(); }
    FakePue7(const FakePue7&) = delete;
    FakePue7& operator=(const FakePue7&) = delete;

    // The device path the settings name as "ScalePort".
    QString Path() const { return m_path; }

    // A weight line as the terminal writes it: "SUI", the stability mark,
    // the number and the unit.
    static QByteArray weightLine(const char* number, const char* unit = "kg", bool stable = true) {
        return QByteArray("SUI ") + (stable ? " " : "?") + "   " + number + ' ' + unit + "\r\n";
    }
    static QByteArray tareLine(const char* number, const char* unit = "kg") {
        return QByteArray("OT    ") + number + ' ' + unit + "\r\n";
    }

    QByteArray weight = weightLine("0.000");
    QByteArray tare = tareLine("0.000");
    // The weight line goes out in two writes, cut after this many bytes (0:
    // in one).
    int splitAt = 0;
    bool silent = false;
    QStringList commands;

    int count(const QString& command) const { return int(commands.count(command)); }

    // The cable pulled: both ends of the line close and the device is gone,
    // its link too (as the system takes away a by-id link). A link left
    // behind would name a freed pseudo-terminal number, which another test
    // running beside this one may be given next, and the reader would open
    // that terminal as if this one had come back.
    void unplug() {
        m_notifier.reset();
        QFile::remove(m_path);
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
        m_master = m_slave = -1;
        m_pending.clear();
    }

    // A new line under the same path.
    void plugIn() {
        unplug();
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        // Raw from the start: no echo of the commands, no CR translation.
        termios tio{};
        ::tcgetattr(m_slave, &tio);
        cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
        QFile::remove(m_path);
        QFile::link(QString::fromLocal8Bit(name), m_path);
        m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readCommands(); });
    }

private:
    void readCommands() {
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return;
        m_input.append(buffer, n);
        for (qsizetype end = m_input.indexOf("\r\n"); end >= 0; end = m_input.indexOf("\r\n")) {
            const QString command = QString::fromLatin1(m_input.left(end));
            m_input.remove(0, end + 2);
            commands << command;
            if (silent)
                continue;
            if (command == QLatin1String("SUI"))
                answer(weight, splitAt);
            else if (command == QLatin1String("OT"))
                answer(tare, 0);
        }
    }

    // Answers keep their order: what comes while the second half of a split
    // line waits goes out after it.
    void answer(const QByteArray& line, int cut) {
        if (!m_pending.isEmpty()) {
            m_pending += line;
            return;
        }
        if (cut <= 0 || cut >= line.size()) {
            write(line);
            return;
        }
        write(line.left(cut));
        // The rest a moment later, so that it arrives in a read of its own.
        m_pending = line.mid(cut);
        const int master = m_master;
        QTimer::singleShot(20, &m_guard, [this, master] {
            if (m_master == master)
                write(m_pending);
            m_pending.clear();
        });
    }

    void write(const QByteArray& bytes) {
        if (m_master >= 0)
            (void)!::write(m_master, bytes.constData(), size_t(bytes.size()));
    }

    QTemporaryDir m_dir;
    QString m_path;
    int m_master = -1;
    int m_slave = -1;
    QByteArray m_input;
    QByteArray m_pending;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Ends the pending second halves of split lines with the terminal.
    QObject m_guard;
};

} // namespace zq::test
