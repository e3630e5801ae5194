#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <memory>

class QSocketNotifier;

namespace zq::scale {

// What one reply line of a Radwag PUE 7 terminal says.
enum class TPue7ReplyKind { Ignored, Weight, Tare };

struct TPue7Reply {
    TPue7ReplyKind kind = TPue7ReplyKind::Ignored;
    // In grams, signed; -1 when the line carried no digit.
    double value = 0;
    // False when the terminal marked the reading unsettled ("?").
    bool stable = true;
    // The line carried a reading (a digit, or the terminal's "G" form of an
    // empty pan); a weight line without one is no weight at all.
    bool hasReading = false;
};

// One complete line (CR LF included) read as the terminal's answer to "SUI"
// (the weight) or "OT" (the tare); any other line is ignored. Never throws.
TPue7Reply ParseLine(const QByteArray& line);

// Told of each line parsed from the port.
class TEPue7LineListener {
public:
    virtual ~TEPue7LineListener() = default;
    virtual void OnReceived() = 0;
};

// The bytes of the port cut into lines and the readings of the parsed
// lines: the part of the reader that lives while polling goes on (its
// readings survive a reopened port, not a close). The listener (null:
// nobody is told) outlives it.
class TEPue7Lines {
public:
    explicit TEPue7Lines(TEPue7LineListener* listener = nullptr)
        : m_listener(listener) {}

    // A terminal line is some twenty characters; bytes that never make a line
    // are dropped once this many have gathered.
    static constexpr qsizetype kMaxLine = 4096;

    // Appends the bytes one by one; each time the line ends in CR LF it is
    // parsed, emptied and the listener is told.
    void Feed(const char* data, qsizetype size);
    void ClearLine() { m_line.clear(); }

    double Weight() const { return m_weight; }
    double Tare() const { return m_tare; }
    bool Stable() const { return m_stable; }
    // The last weight reply carried a reading and no "?" (false before the
    // first one): the tare reply that follows it in each poll sets Stable
    // again, but says nothing of the weight.
    bool WeightSettled() const { return m_weightSettled; }

private:
    void parse();

    TEPue7LineListener* m_listener;
    QByteArray m_line;
    double m_weight = 0;
    double m_tare = 0;
    bool m_stable = false;
    bool m_weightSettled = false;
};

// The serial line to a Radwag PUE 7 weighing terminal (9600 baud, 8 data
// bits, no parity, 1 stop bit): polls weight and tare every 100 ms, keeps
// the last readings, sends tare or zero, notices a silent terminal (300 ms)
// and reopens the port after a failed write. Everything runs on the thread
// that made it, driven by its event loop: the port is read as bytes arrive.
class TEPue7Reader : private TEPue7LineListener {
public:
    TEPue7Reader();
    ~TEPue7Reader();
    TEPue7Reader(const TEPue7Reader&) = delete;
    TEPue7Reader& operator=(const TEPue7Reader&) = delete;

    // Refused while the port is open ("Can not change port name on active
    // conection!").
    void SetPortName(const QString& name);
    QString PortName() const { return m_portName; }

    // Raises EZQError: "Port name not set!", "Connection failed:  " and the
    // system's text.
    void Open();
    void StartPolling();
    void Connect();
    void StopPolling();
    void ClosePort();
    void Close();

    void Send(const QByteArray& command);
    void Poll();
    // "T" when something lies on the pan (weight plus tare above 0), "Z"
    // otherwise.
    void TareOrZero();

    // Grams; -1 (and the connection marked lost) while the port is closed.
    double GetWeight();
    bool IsStable();
    // The last weight reply carried a settled reading.
    bool WeightSettled() const { return m_thread && m_thread->WeightSettled(); }
    QString GetErrorText() const { return m_errorText; }
    bool IsConnectionLost() const { return m_lost; }
    bool IsActive() const { return m_active; }
    bool IsPolling() const { return m_pollTimer.isActive(); }

    void LineReceived();
    void WatchdogTimer();

private:
    void OnReceived() override { LineReceived(); }
    void lose();
    void readAvailable();
    void updateReading();
    bool writeAll(const QByteArray& data);

    int m_fd = -1;
    bool m_active = false;
    bool m_lost = false;
    // The port gave an end of file or an error: nothing more to read until
    // it is opened again.
    bool m_hungUp = false;
    QString m_portName;
    QString m_errorText;
    QTimer m_pollTimer;
    QTimer m_watchdogTimer;
    std::unique_ptr<TEPue7Lines> m_thread;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace zq::scale
