#pragma once

#include "core/txprinter/txstringwrap.h"
#include "core/util/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zq::txprinter {

class TTXPrinter;

namespace detail {
class PortChannel;
class SpoolerChannel;
} // namespace detail

// A printer failure. The system form carries the system's reason and code
// ("<text> <reason> (error code: <code>)"); the plain form is the text alone.
class ETXPrinterError : public util::EZQError {
public:
    explicit ETXPrinterError(const QString& text, int code = 0, const QString& reason = {});
    int code() const { return m_code; }

private:
    int m_code;
};

// What a printer tells the reports attached to it (the text report's
// controller implements it; the printer does not own them).
class TTXPrinterClient {
public:
    virtual void SetColsPerPage(int value) = 0;
    virtual void SetLinesPerPage(int value) = 0;
    // The printer the client now prints through; nullptr when it was detached.
    virtual void printerChanged(TTXPrinter* printer) = 0;

protected:
    ~TTXPrinterClient() = default;
};

// Plain 8-bit text and control codes to a receipt or line printer, straight to
// a device port (a serial, parallel or USB printer device, or an existing
// file) or through the CUPS spooler. Its settings live in the ini file
// "txtprn.ini" of the program folder, one section per printer, so that each
// workstation keeps its own choice.
//
// Invariants: at most one channel is open; choosing one output method clears
// the name of the other. A spooler job is sent whole when its channel closes
// normally and cancelled when a step of it failed, so no half job prints.
class TTXPrinter {
public:
    // name and ownerName make the ini section (ownerName + name); iniFileName
    // is the settings file, by default the program folder's "txtprn.ini".
    explicit TTXPrinter(QString name = {}, QString ownerName = {},
                        QString iniFileName = defaultIniFileName());
    ~TTXPrinter();
    TTXPrinter(const TTXPrinter&) = delete;
    TTXPrinter& operator=(const TTXPrinter&) = delete;

    static QString defaultIniFileName();

    // --- output ---------------------------------------------------------
    // One job: opens afresh, EscCmdBefore, the text (its own line breaks),
    // EscCmdAfter, closes (also on failure).
    void Print(const QByteArray& sTextBuff);
    // One job of lines (each to the ANSI code page, CR LF after each), then
    // LinesPerPage empty lines with EmptyPageAfter, else LinesAfter.
    void Print(const QStringList& Strings);
    void Write(const QByteArray& sTextBuff);
    void WriteLn(const QByteArray& sTextBuff);
    // Control codes, never transliterated.
    void WriteCmd(const QByteArray& sBuff);
    void WriteEscCmd(const QString& sEscCmdText);
    void WriteBuff(QByteArray data, bool transliterate);
    // True when it opened a channel; with bCheckKeepOpen an open channel is kept.
    bool Open(bool bCheckKeepOpen);
    // Ends the open channel; a spooler job is sent. Nothing when none is open.
    void Close();
    // Port only: reads at most sBuff.size() bytes into sBuff, shortened to them.
    int ReadBuff(QByteArray& sBuff);
    // Spooler only: the IPP printer-state of the open printer (3 idle,
    // 4 processing, 5 stopped).
    int GetPrinterStatus();

    // --- settings -------------------------------------------------------
    int ColsPerPage() const { return m_colsPerPage; }
    void SetColsPerPage(int value);
    int LinesPerPage() const { return m_linesPerPage; }
    void SetLinesPerPage(int value);
    bool DirToPort() const { return m_dirToPort; }
    void SetDirToPort(bool value);
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& value);
    const QString& PortName() const { return m_portName; }
    void SetPortName(const QString& value);
    const QString& PortMode() const { return m_portMode; }
    void SetPortMode(const QString& value);
    int LinesAfter() const { return m_linesAfter; }
    void SetLinesAfter(int value) { m_linesAfter = value; }
    bool EmptyPageAfter() const { return m_emptyPageAfter; }
    void SetEmptyPageAfter(bool value) { m_emptyPageAfter = value; }
    bool TransLiterate() const { return m_transLiterate; }
    void SetTransLiterate(bool value) { m_transLiterate = value; }
    const QString& EscCmdInit() const { return m_escCmdInit; }
    void SetEscCmdInit(const QString& value);
    QString EscCmdBefore;
    QString EscCmdAfter;
    // "TEXT" sends text/plain, "RAW" the printer's raw format; a MIME type
    // is sent as it is.
    QString PrinterDataType = QStringLiteral("TEXT");
    QString CustomIniEntryName;
    // The names as typed or chosen, without the resets of the setters (the
    // setup dialog's OK stores them so).
    void storePrinterName(const QString& value) { m_printerName = value; }
    void storePortName(const QString& value) { m_portName = value; }

    TEStringWrap& PrinterNameWrap() { return *m_printerNameWrap; }
    TEStringWrap& PortNameWrap() { return *m_portNameWrap; }
    const QString& name() const { return m_name; }

    void AddReport(TTXPrinterClient* Report);
    void RemoveReport(TTXPrinterClient* Report);

    // The CUPS destinations, "name" or "name/instance".
    static void GetPrinterNamesList(QStringList& list);
    // The serial, parallel and USB printer devices and the device of every
    // local printer, each once.
    static void GetPortNamesList(QStringList& list);

    const QString& GetIniFileName() const { return m_iniFileName; }
    QString GetIniEntryName() const;
    // The file overrides what was set before; a missing key keeps it.
    void ReadIni();
    void WriteIni();
    // After the owner has set its design values.
    void Loaded() { ReadIni(); }
    void ReadSettings() { ReadIni(); }

private:
    void runJob(const std::function<void()>& body);
    void abortChannel() noexcept;
    void openChannel();
    bool isOpen() const;

    QString m_name;
    QString m_ownerName;
    QString m_iniFileName;
    int m_colsPerPage = 0;
    int m_linesPerPage = 0;
    bool m_dirToPort = false;
    QString m_printerName;
    QString m_portName;
    QString m_portMode;
    int m_linesAfter = 0;
    bool m_emptyPageAfter = false;
    bool m_transLiterate = false;
    QString m_escCmdInit;

    std::unique_ptr<detail::PortChannel> m_port;
    std::unique_ptr<detail::SpoolerChannel> m_spooler;
    bool m_portInitialised = false;
    bool m_initSent = false;
    bool m_loading = false;
    QList<TTXPrinterClient*> m_reports;
    std::unique_ptr<TEStringWrap> m_printerNameWrap;
    std::unique_ptr<TEStringWrap> m_portNameWrap;
};

// One text of at most 1,023 characters from an ini file; sDefault when the
// key is missing.
QString LoadFromIniFile(const QString& sDefault, const QString& fileName, const QString& section,
                        const QString& key);

} // namespace zq::txprinter
