/*
 * Sends text and control codes to one printer, either straight to a device port or as a spooler
 * job, and keeps the printer's settings in an ini section. Output funnels into WriteBuff, which
 * opens a channel when none is open and then closes it again, so a lone Write is a complete job.
 * The Print methods hold one channel open around several writes through runJob. Whichever of
 * m_port and m_spooler is set is the open channel, and m_dirToPort picks which one openChannel
 * creates. Attached reports are told of page size changes and of being attached or detached.
 */
#include "core/txprinter/txprinter.h"

#include "core/txprinter/txchannels.h"
#include "core/txprinter/txescape.h"
#include "core/util/inifile.h"

#include <QCoreApplication>
#include <QDir>

namespace zq::txprinter {

namespace {

// Passed as the fallback of each ini read in ReadIni, so getting it back means the key is missing.
// A key whose stored text is this very word is treated the same way.
const QString kDefault = QStringLiteral("DEFAULT");

QString systemMessage(const QString& text, int code, const QString& reason) {
    // Code 0 means there is no system error, and the reason is dropped. Text "A", reason "B" and
    // code 5 give "A B (error code: 5)".
    return code ? QString::asprintf("%s %s (error code: %d)", qUtf8Printable(text), qUtf8Printable(reason),
                                    code)
                : text;
}

// The platform's integer conversion: an ini value that is no number stops
// the read with a message naming it.
int toInt(const QString& text, const QString& file, const QString& section, const QString& key) {
    bool ok = false;
    // Spaces around the number are accepted, so " 42 " gives 42; an empty text, "4x" or a number
    // too large for int is refused.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw util::EZQError(
            QStringLiteral("\"%1\" ei ole täisarv (%2, [%3] %4)").arg(text, file, section, key));
    return value;
}

} // namespace

ETXPrinterError::ETXPrinterError(const QString& text, int code, const QString& reason)
    : util::EZQError(systemMessage(text, code, reason))
    , m_code(code) {}

TTXPrinter::TTXPrinter(QString name, QString ownerName, QString iniFileName)
    : m_name(std::move(name))
    , m_ownerName(std::move(ownerName))
    , m_iniFileName(std::move(iniFileName)) {
    // Both wraps call back into this object through the captured pointer, so they must not outlive
    // it. A choice made through a wrap runs the full setter, with its switch of the output method.
    m_printerNameWrap = std::make_unique<TEStringWrap>(
        QStringLiteral("PrinterName"), [this] { return m_printerName; },
        [this](const QString& v) { SetPrinterName(v); }, [](QStringList& l) { GetPrinterNamesList(l); });
    m_portNameWrap = std::make_unique<TEStringWrap>(
        QStringLiteral("PortName"), [this] { return m_portName; },
        [this](const QString& v) { SetPortName(v); }, [](QStringList& l) { GetPortNamesList(l); });
}

TTXPrinter::~TTXPrinter() {
    // A job still open here is cancelled, not sent; a caller that wants it printed must call Close
    // first.
    abortChannel();
    // RemoveReport takes entries out of m_reports, so the loop runs over a copy.
    const QList<TTXPrinterClient*> reports = m_reports;
    for (TTXPrinterClient* r : reports)
        RemoveReport(r);
}

QString TTXPrinter::defaultIniFileName() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("txtprn.ini"));
}

// --- output --------------------------------------------------------------

void TTXPrinter::runJob(const std::function<void()>& body) {
    // The escapes are read before the channel opens: a bad one stops the job
    // before any byte reaches the printer.
    const QByteArray before = Unescape(EscCmdBefore);
    const QByteArray after = Unescape(EscCmdAfter);
    // Passing false closes a channel the caller may have left open, which sends its spooler job,
    // and starts this job on a new one.
    Open(false);
    try {
        // An empty command is skipped because on a port even an empty write would send the zero
        // byte.
        if (!before.isEmpty())
            WriteCmd(before);
        body();
        if (!after.isEmpty())
            WriteCmd(after);
        // Close stays inside the try because sending the spooler job can fail too. By then it has
        // emptied both channel pointers, so the abort below finds nothing left to do.
        Close();
    } catch (...) {
        abortChannel();
        throw;
    }
}

void TTXPrinter::Print(const QByteArray& sTextBuff) {
    runJob([&] { Write(sTextBuff); });
}

void TTXPrinter::Print(const QStringList& Strings) {
    runJob([&] {
        for (const QString& line : Strings)
            WriteLn(toAnsi(line));
        // With EmptyPageAfter and 60 lines per page, 60 empty lines follow the text. Without it
        // LinesAfter decides, and a negative count writes none.
        const int empty = m_emptyPageAfter ? m_linesPerPage : std::max(0, m_linesAfter);
        for (int i = 0; i < empty; ++i)
            WriteLn({});
    });
}

void TTXPrinter::Write(const QByteArray& sTextBuff) {
    WriteBuff(sTextBuff, m_transLiterate);
}

void TTXPrinter::WriteLn(const QByteArray& sTextBuff) {
    Write(sTextBuff + "\r\n");
}

void TTXPrinter::WriteCmd(const QByteArray& sBuff) {
    WriteBuff(sBuff, false);
}

void TTXPrinter::WriteEscCmd(const QString& sEscCmdText) {
    WriteCmd(Unescape(sEscCmdText));
}

void TTXPrinter::WriteBuff(QByteArray data, bool transliterate) {
    // Remembers whether this call opened the channel. Inside runJob, or after the caller's own
    // Open, it is false, and the channel is left for its opener to close or abort.
    const bool opened = Open(true);
    try {
        if (transliterate)
            ansiToOem(data);
        if (m_port) {
            // The port gets one zero byte after every write, as the tills'
            // printers expect.
            data.append('\0');
            m_port->write(data);
        } else if (m_spooler) {
            m_spooler->write(data);
        } else {
            throw ETXPrinterError(QStringLiteral("Printer is not opened"));
        }
    } catch (...) {
        if (opened)
            abortChannel();
        throw;
    }
    if (opened)
        Close();
}

bool TTXPrinter::isOpen() const {
    return m_port || m_spooler;
}

bool TTXPrinter::Open(bool bCheckKeepOpen) {
    if (bCheckKeepOpen && isOpen())
        return false;
    // Unescape runs before the old channel is closed, so an unreadable init command leaves that
    // channel as it was.
    const QByteArray init = m_initSent ? QByteArray() : Unescape(m_escCmdInit);
    Close();
    openChannel();
    if (!m_initSent && !init.isEmpty()) {
        // This goes back through WriteBuff, whose Open(true) finds the new channel open and
        // returns at once, so there is no endless recursion. The flag is set only after the write
        // succeeded.
        WriteCmd(init);
        m_initSent = true;
    }
    return true;
}

void TTXPrinter::openChannel() {
    if (m_dirToPort) {
        // The channel is built in a local first: if applying the mode throws, the local is
        // destroyed and m_port stays empty.
        auto port = std::make_unique<detail::PortChannel>(m_portName);
        // The mode is applied once, not at each opening; SetPortName and a changed SetPortMode
        // clear the flag.
        if (!m_portInitialised && !m_portMode.isEmpty()) {
            port->applyMode(m_portMode);
            m_portInitialised = true;
        }
        m_port = std::move(port);
    } else {
        m_spooler = std::make_unique<detail::SpoolerChannel>(m_printerName, PrinterDataType);
    }
}

void TTXPrinter::Close() {
    m_port.reset();
    if (m_spooler) {
        // The spooler is moved out of the member before it finishes. If finish throws, the printer
        // already counts as closed and the job object is still destroyed.
        const std::unique_ptr<detail::SpoolerChannel> spooler = std::move(m_spooler);
        spooler->finish();
    }
}

// Used in catch blocks and the destructor, so it must not throw. A spooler job is cancelled, while
// a port is merely closed.
void TTXPrinter::abortChannel() noexcept {
    m_port.reset();
    if (m_spooler) {
        m_spooler->cancel();
        m_spooler.reset();
    }
}

int TTXPrinter::ReadBuff(QByteArray& sBuff) {
    if (!m_port)
        throw ETXPrinterError(QStringLiteral("Port is not opened"));
    sBuff = m_port->read(int(sBuff.size()));
    return int(sBuff.size());
}

int TTXPrinter::GetPrinterStatus() {
    if (!m_spooler)
        throw ETXPrinterError(QStringLiteral("Printer is not opened"));
    return m_spooler->printerState();
}

// --- settings ------------------------------------------------------------

void TTXPrinter::SetColsPerPage(int value) {
    m_colsPerPage = value;
    for (TTXPrinterClient* r : m_reports)
        r->SetColsPerPage(value);
}

void TTXPrinter::SetLinesPerPage(int value) {
    m_linesPerPage = value;
    for (TTXPrinterClient* r : m_reports)
        r->SetLinesPerPage(value);
}

void TTXPrinter::SetDirToPort(bool value) {
    m_dirToPort = value;
    if (value)
        m_printerName.clear();
    else
        m_portName.clear();
}

void TTXPrinter::SetPrinterName(const QString& value) {
    m_printerName = value;
    // An empty name only clears the field; it changes neither the output method nor the port name.
    if (!value.isEmpty()) {
        SetDirToPort(false);
        m_portName.clear();
    }
}

void TTXPrinter::SetPortName(const QString& value) {
    m_portName = value;
    if (!value.isEmpty()) {
        SetDirToPort(true);
        m_printerName.clear();
    }
    // Cleared even when the same name is set again, so setting the port name makes the next
    // opening apply the mode and send the init command anew.
    m_portInitialised = false;
    m_initSent = false;
}

void TTXPrinter::SetPortMode(const QString& value) {
    if (value != m_portMode) {
        m_portMode = value;
        m_portInitialised = false;
    }
}

void TTXPrinter::SetEscCmdInit(const QString& value) {
    if (value != m_escCmdInit) {
        m_escCmdInit = value;
        m_initSent = false;
    }
}

void TTXPrinter::AddReport(TTXPrinterClient* Report) {
    // A client is listed at most once, which is why RemoveReport needs to take out only one entry.
    if (!Report || m_reports.contains(Report))
        return;
    m_reports.append(Report);
    // The page size goes out first, so the client already has it when it learns of its printer.
    Report->SetColsPerPage(m_colsPerPage);
    Report->SetLinesPerPage(m_linesPerPage);
    Report->printerChanged(this);
}

void TTXPrinter::RemoveReport(TTXPrinterClient* Report) {
    // A client that is not attached gets no call, so a repeated removal does nothing.
    if (m_reports.removeOne(Report))
        Report->printerChanged(nullptr);
}

void TTXPrinter::GetPrinterNamesList(QStringList& list) {
    list.clear();
    detail::SpoolerChannel::listPrinters(list);
}

void TTXPrinter::GetPortNamesList(QStringList& list) {
    list.clear();
    QStringList all;
    detail::PortChannel::listDevices(all);
    detail::SpoolerChannel::listPrinterDevices(all);
    for (const QString& name : std::as_const(all))
        if (!list.contains(name))
            list.append(name);
}

QString TTXPrinter::GetIniEntryName() const {
    // Owner "Form" and name "Prn" give the section "FormPrn", unless a custom entry name replaces
    // both.
    return CustomIniEntryName.isEmpty() ? m_ownerName + m_name : CustomIniEntryName;
}

void TTXPrinter::ReadIni() {
    const util::TUTF8MemIniFile ini(m_iniFileName);
    const QString section = GetIniEntryName();
    // Makes WriteIni do nothing while the settings are being read, so a half-read set is never
    // stored. The destructor resets the flag even when a bad number throws.
    struct LoadingFlag {
        bool& flag;
        explicit LoadingFlag(bool& f)
            : flag(f) {
            flag = true;
        }
        ~LoadingFlag() { flag = false; }
    } loading(m_loading);
    const auto read = [&](const char* key) {
        return ini.ReadString(section, QString::fromLatin1(key), kDefault);
    };
    const auto number = [&](const char* key, auto setter) {
        const QString v = read(key);
        if (v != kDefault)
            (this->*setter)(toInt(v, m_iniFileName, section, QString::fromLatin1(key)));
    };
    const auto flag = [&](const char* key, bool& field) {
        const QString v = read(key);
        // Only the exact text "true" switches a flag on; "True" or "1" switches it off.
        if (v != kDefault)
            field = v == QLatin1String("true");
    };
    const auto text = [&](const char* key, QString& field) {
        const QString v = read(key);
        if (v != kDefault)
            field = v;
    };
    number("ColsPerPage", &TTXPrinter::SetColsPerPage);
    number("LinesPerPage", &TTXPrinter::SetLinesPerPage);
    flag("EmptyPageAfter", m_emptyPageAfter);
    // This flag and the two names below are stored in the fields directly. Their setters would
    // clear the other name or switch the output method, and the result would depend on the reading
    // order.
    flag("DirToPort", m_dirToPort);
    flag("TransLiterate", m_transLiterate);
    text("PrinterName", m_printerName);
    text("PrinterDataType", PrinterDataType);
    text("PortName", m_portName);
    // Read into a copy and passed to the setter, so that a changed mode is applied again at the
    // next opening. When the key is missing, the setter gets the current mode back and does
    // nothing.
    QString mode = m_portMode;
    text("PortMode", mode);
    SetPortMode(mode);
    number("LinesAfter", &TTXPrinter::SetLinesAfter);
}

void TTXPrinter::WriteIni() {
    if (m_loading)
        return;
    util::TUTF8MemIniFile ini(m_iniFileName);
    const QString section = GetIniEntryName();
    const auto boolText = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // Keys and the spelling of flags must match what ReadIni looks for. The escape commands are
    // not stored.
    ini.WriteString(section, QStringLiteral("ColsPerPage"), QString::number(m_colsPerPage));
    ini.WriteString(section, QStringLiteral("LinesPerPage"), QString::number(m_linesPerPage));
    ini.WriteString(section, QStringLiteral("EmptyPageAfter"), boolText(m_emptyPageAfter));
    ini.WriteString(section, QStringLiteral("DirToPort"), boolText(m_dirToPort));
    ini.WriteString(section, QStringLiteral("PrinterName"), m_printerName);
    ini.WriteString(section, QStringLiteral("PrinterDataType"), PrinterDataType);
    ini.WriteString(section, QStringLiteral("PortName"), m_portName);
    ini.WriteString(section, QStringLiteral("PortMode"), m_portMode);
    ini.WriteString(section, QStringLiteral("LinesAfter"), QString::number(m_linesAfter));
    ini.WriteString(section, QStringLiteral("TransLiterate"), boolText(m_transLiterate));
    ini.UpdateFile();
}

QString LoadFromIniFile(const QString& sDefault, const QString& fileName, const QString& section,
                        const QString& key) {
    const util::TUTF8MemIniFile ini(fileName);
    // The cut applies to the default as well: of 2,000 characters the first 1,023 are returned.
    return ini.ReadString(section, key, sDefault).left(1023);
}

} // namespace zq::txprinter
