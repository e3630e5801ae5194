#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The two output channels of the text printer. Both raise ETXPrinterError.
namespace zq::txprinter::detail {

// A device path opened for reading and writing, never created and never made
// the controlling terminal, held exclusively while open.
class PortChannel {
public:
    explicit PortChannel(const QString& path);
    ~PortChannel();
    PortChannel(const PortChannel&) = delete;
    PortChannel& operator=(const PortChannel&) = delete;

    // The mode string ("9600,n,8,1" or "baud=9600 parity=n data=8 stop=1")
    // through termios.
    void applyMode(const QString& mode);
    void write(const QByteArray& data);
    // Up to maxBytes; 100 ms between bytes, 10 ms + 100 ms per byte in all.
    QByteArray read(int maxBytes);

    static void listDevices(QStringList& out);

private:
    QString m_path;
    int m_fd = -1;
};

// One job on a CUPS destination (a queue name, or an ipp:// or ipps:// URI of
// a printer reached directly). The job is created at once; the bytes are kept
// and go to the printer as one document when it finishes.
class SpoolerChannel {
public:
    SpoolerChannel(const QString& printerName, const QString& dataType);
    ~SpoolerChannel();
    SpoolerChannel(const SpoolerChannel&) = delete;
    SpoolerChannel& operator=(const SpoolerChannel&) = delete;

    void write(const QByteArray& data) { m_data += data; }
    // Sends the document and closes the job; on a failure the job is
    // cancelled before the error goes on.
    void finish();
    // Drops the job (nothing prints).
    void cancel() noexcept;
    int printerState() const;

    static void listPrinters(QStringList& out);
    static void listPrinterDevices(QStringList& out);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QByteArray m_data;
};

} // namespace zq::txprinter::detail
