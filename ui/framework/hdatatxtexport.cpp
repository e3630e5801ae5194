/*
 * Turns dataset records into delimited text for a file, the clipboard or a memory buffer. Execute
 * parses the mapping lines once, writes the header and then the records; a value goes from its
 * field through formatting and the optional handler to quoting, and finished lines are encoded
 * into the destination. That destination, m_dest, lives from StartSession to EndSession, and
 * Execute runs both itself when no session is open. The clipboard is filled only by
 * EndSession(true), while a file is put in place at either kind of end.
 */
#include "ui/framework/hdatatxtexport.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"

#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTime>

using namespace zq::util;

namespace zq::ui {

using zq::Decimal;
using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldType;

const QString THDataTxtExport::sMapGroupSeparator = QStringLiteral("@@");
const QString THDataTxtExport::sMapDataSetNameSep = QStringLiteral("@");

namespace {

const QString kCrLf = QStringLiteral("\r\n");

enum class ValueKind { DateTime, Number, String, Memo, Other };

// Decides which formatting branch FieldValueToString takes. A type not listed here becomes Other
// and is written without the date and number settings.
ValueKind valueKind(FieldType type) {
    switch (type) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp:
        return ValueKind::DateTime;
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        return ValueKind::Number;
    case FieldType::Char:
    case FieldType::VarChar:
        return ValueKind::String;
    case FieldType::TextBlob:
        return ValueKind::Memo;
    default:
        return ValueKind::Other;
    }
}

// Cuts the text to 254 characters so that the terminator always fits: 300 characters give n = 254
// and the null goes to index 254. What lies behind the terminator is left as it was, since
// formatText stops at the first null.
void copyFormat(std::array<QChar, THDATATXTEXPORTPARAM::FormatLength>& to, const QString& from) {
    const qsizetype n = std::min<qsizetype>(from.size(), THDATATXTEXPORTPARAM::FormatLength - 1);
    for (qsizetype i = 0; i < n; ++i)
        to[size_t(i)] = from[i];
    to[size_t(n)] = QChar();
}

QString formatText(const std::array<QChar, THDATATXTEXPORTPARAM::FormatLength>& from) {
    QString s;
    for (QChar c : from) {
        if (c.isNull())
            break;
        s += c;
    }
    return s;
}

} // namespace

// The separators are copied once. DateToText, TimeToText and localizedNumber later compare them
// with the format settings of that moment and replace only where they differ.
THDataTxtExport::THDataTxtExport(QObject* parent)
    : QObject(parent) {
    const FormatSettings& fs = getFormatSettings();
    DecimalSepar = fs.decimalSeparator;
    DateSepar = fs.dateSeparator;
    TimeSepar = fs.timeSeparator;
}

// EndSession can throw when the file is put in place, and an exception leaving a destructor would
// end the program, so it is caught here.
THDataTxtExport::~THDataTxtExport() {
    try {
        if (m_inSession)
            EndSession(false);
    } catch (const EZQError&) {
        // Nobody left to tell: the old file stays as it was.
    }
}

void THDataTxtExport::SetDataSet(DataSet* dataSet) {
    m_source = dataSet;
}

// Switching one memory target on switches the other off; switching it off leaves the other alone,
// and with both off the export goes to DestFileName.
void THDataTxtExport::SetToClipBoard(bool on) {
    m_toClipBoard = on;
    if (on)
        m_toMemoryStream = false;
}

void THDataTxtExport::SetToMemoryStream(bool on) {
    m_toMemoryStream = on;
    if (on)
        m_toClipBoard = false;
}

// The buffer is destroyed when the session ends. To read it, call StartSession, then Execute, take
// the data, and only then EndSession; an Execute in its own session leaves nothing to read.
QBuffer* THDataTxtExport::GetMemoryStream() const {
    if (!m_toMemoryStream)
        return nullptr;
    return qobject_cast<QBuffer*>(m_dest.get());
}

// Null and already linked datasets are skipped without a different result: the answer is true in
// each case.
bool THDataTxtExport::AddLinkedDataSet(DataSet* dataSet) {
    if (dataSet && !linkedDataSets().contains(dataSet))
        m_linked.append(dataSet);
    return true;
}

void THDataTxtExport::RemoveAllLinkedDataSets() {
    m_linked.clear();
}

// The list holds guarded pointers, so datasets destroyed since they were linked drop out here and
// callers get live ones only.
QList<DataSet*> THDataTxtExport::linkedDataSets() const {
    QList<DataSet*> out;
    for (const QPointer<DataSet>& ds : m_linked) {
        if (ds)
            out.append(ds.data());
    }
    return out;
}

// Null characters in the record count as settings too. A default-constructed record therefore
// leaves the columns without a separator and takes the separators out of dates formatted by
// DateToText. Destination, encoding, export method and the display-text switches are not part of
// the record and stay unchanged.
bool THDataTxtExport::LoeParameetrid(const THDATATXTEXPORTPARAM* param) {
    if (!param)
        return false;
    ColNames = param->ColNames;
    ANSIToOEM = param->ANSIToOEM;
    FieldSepar = param->FieldSepar;
    StringSepar = param->StringSepar;
    FloatFormatStr = formatText(param->FloatFormatStr);
    DecimalSepar = param->DecimalSepar;
    DateFormatStr = formatText(param->DateFormatStr);
    DateSepar = param->DateSepar;
    TimeSepar = param->TimeSepar;
    return true;
}

// The counterpart of LoeParameetrid; format strings longer than the record's arrays come back
// shortened.
bool THDataTxtExport::KirjutaParameetrid(THDATATXTEXPORTPARAM* param) const {
    if (!param)
        return false;
    param->ColNames = ColNames;
    param->ANSIToOEM = ANSIToOEM;
    param->FieldSepar = FieldSepar;
    param->StringSepar = StringSepar;
    copyFormat(param->FloatFormatStr, FloatFormatStr);
    param->DecimalSepar = DecimalSepar;
    copyFormat(param->DateFormatStr, DateFormatStr);
    param->DateSepar = DateSepar;
    param->TimeSepar = TimeSepar;
    return true;
}

// --- sessions and destinations --------------------------------------------------

bool THDataTxtExport::StartSession() {
    if (m_inSession)
        return false;
    // May throw, and m_inSession is set only afterwards, so a destination that fails to open
    // leaves no half-open session behind.
    OpenDestObj();
    m_inSession = true;
    m_headerWritten = false;
    return true;
}

bool THDataTxtExport::EndSession(bool complete) {
    if (!m_inSession)
        return false;
    // Cleared before closing: if CloseDestObj throws, the session still counts as ended and the
    // destructor does not close it a second time.
    m_inSession = false;
    CloseDestObj(complete);
    return true;
}

void THDataTxtExport::OpenDestObj() {
    m_dest.reset();
    m_clipboardOpen = false;
    m_bomWritten = false;
    if (m_toClipBoard || m_toMemoryStream) {
        // Checked before any record is read, because the clipboard is reachable only through a
        // QGuiApplication.
        if (m_toClipBoard && !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw EZQError(_("Lõikelauda pole"), QStringLiteral("no QGuiApplication for the clipboard"));
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        m_dest = std::move(buffer);
        // Remembers what this session was opened for. Encoding and closing go by this flag, so
        // changing the target during a session does not alter them.
        m_clipboardOpen = m_toClipBoard;
        return;
    }
    if (DestFileName.isEmpty())
        throw EZQError(QStringLiteral("Parameter 'DestFileName' must have value !"));
    // The old file stays as it was until the session ends: an appended
    // export is written after a copy of it.
    const bool append = ExportMethod == THDataTxtExportMethod::hteAppend && QFileInfo::exists(DestFileName);
    m_dest = std::make_unique<AtomicFileWriter>(DestFileName, append ? AtomicFileWriter::Start::WithOldContent
                                                                     : AtomicFileWriter::Start::Empty);
    // The file has its mark (or its encoding) from whoever wrote it first.
    m_bomWritten = append;
}

void THDataTxtExport::CloseDestObj(bool complete) {
    if (m_clipboardOpen) {
        auto* buffer = qobject_cast<QBuffer*>(m_dest.get());
        if (complete && buffer && !buffer->data().isEmpty()) {
            // The buffer is UTF-16LE whatever TxtEncoding says, because WriteRowBufToDest encodes
            // that way while m_clipboardOpen is set.
            QStringDecoder decoder(QStringConverter::Utf16LE);
            const QString text = decoder.decode(buffer->data());
            if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                app->clipboard()->setText(text);
        }
        m_clipboardOpen = false;
    }
    // A file keeps what was written before a failure too; it takes its name
    // only now, whole, and not at all when a write of its own failed (the
    // old file then stays and the system's reason is raised).
    std::unique_ptr<QIODevice> dest = std::move(m_dest);
    // m_dest is already empty here, so even a failing commit leaves no destination behind. Buffers
    // have nothing to commit and simply go away with the local pointer.
    if (auto* file = dynamic_cast<AtomicFileWriter*>(dest.get()))
        file->commit();
}

// An empty text that is not null is accepted. Finished lines always end in a line break and are
// never null, so the export's own calls can ignore the result.
bool THDataTxtExport::WriteRowBufToDest(const QString& text) {
    if (text.isNull() || !m_dest)
        return false;
    if (m_clipboardOpen || TxtEncoding == THDataTxtExportEncoding::hteeUTF16) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        writeBytes(encoder.encode(text));
    } else if (TxtEncoding == THDataTxtExportEncoding::hteeANSI) {
        // ANSI here means code page 1257.
        writeBytes(encodeCp1257(text));
    } else {
        // The mark belongs before the first text only; the flag is reset for each newly opened
        // destination, not for each Execute.
        if (!m_bomWritten) {
            writeBytes(QByteArray("\xEF\xBB\xBF"));
            m_bomWritten = true;
        }
        writeBytes(text.toUtf8());
    }
    return true;
}

// A short write counts as a failure as well. The name in the message stays empty when the
// destination is a buffer. m_dest must be set, which WriteRowBufToDest checks.
void THDataTxtExport::writeBytes(const QByteArray& bytes) {
    if (m_dest->write(bytes) != bytes.size()) {
        auto* file = dynamic_cast<AtomicFileWriter*>(m_dest.get());
        const QString name = file ? QDir::toNativeSeparators(file->fileName()) : QString();
        throw EZQError(_("Faili '%1' ei saa kirjutada: %2").arg(name, m_dest->errorString()));
    }
}

// --- mapping lines and fields ----------------------------------------------------

THDataTxtExport::MapLine THDataTxtExport::SplitMap(const QString& rawLine) {
    MapLine m;
    const QString line = rawLine.trimmed();
    if (line.isEmpty())
        return m;
    // Has to come before the search for "@", which would otherwise read this line as a field
    // called "@" with an empty dataset name.
    if (line == sMapGroupSeparator) {
        m.kind = MapLine::Kind::LineBreak;
        return m;
    }
    QString source;
    // The first "=" divides the line, so a constant may contain more of them: Note="a=b" gives the
    // title Note and the constant a=b. Blanks around the "=" are kept, and a blank before the
    // opening quote makes the line a field, not a constant.
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0) {
        m.title = line.left(eq);
        source = line.mid(eq + 1);
        if (source.size() >= 2 && source.startsWith(u'"') && source.endsWith(u'"')) {
            m.kind = MapLine::Kind::Constant;
            m.constant = source.mid(1, source.size() - 2);
            return m;
        }
        if (source.startsWith(u'-')) {
            m.sign = -1;
            source.remove(0, 1);
        }
    } else {
        source = line;
        // Without a title the name itself serves as one, minus the sign: "-DEBIT" gives the title
        // DEBIT and sign -1. A lone "-" is taken as a name.
        if (line.size() >= 2 && line.startsWith(u'-')) {
            m.sign = -1;
            source.remove(0, 1);
        }
        m.title = source;
    }
    m.kind = MapLine::Kind::Field;
    // "Sum=-Lines@Total" arrives here as "Lines@Total" and gives dataset Lines, field Total, sign
    // -1. Without "=", the title keeps the dataset part: "Lines@Total".
    const qsizetype at = source.indexOf(sMapDataSetNameSep);
    if (at >= 0) {
        m.dataSetName = source.left(at);
        m.fieldText = source.mid(at + sMapDataSetNameSep.size());
    } else {
        m.fieldText = source;
    }
    return m;
}

DataSet* THDataTxtExport::masterOfSource() const {
    return m_source ? m_source->masterDataSet() : nullptr;
}

// Searches the source, then its master, then the linked datasets, and takes the first match. As
// the display-name pass covers all of them first, a label in a linked dataset wins over a mere
// field name in the source. Names are compared case-sensitively; null means no match.
Field* THDataTxtExport::FindSrcField(const QString& dataSetName, const QString& displayName) const {
    QList<DataSet*> order;
    if (m_source)
        order.append(m_source.data());
    if (DataSet* master = masterOfSource())
        order.append(master);
    order.append(linkedDataSets());
    // The display name decides; a mapping that names a field by its field
    // name (the list export's field-name mode) is found in a second pass, so
    // that a labelled field is never reported missing.
    for (int pass = 0; pass < 2; ++pass) {
        for (DataSet* ds : order) {
            if (!dataSetName.isEmpty() && ds->objectName() != dataSetName)
                continue;
            for (Field* f : ds->fieldList()) {
                const QString& name = pass == 0 ? f->displayLabel() : f->fieldName();
                if (name == displayName)
                    return f;
            }
        }
    }
    return nullptr;
}

QString THDataTxtExport::fieldDataSetName(const Field* field) const {
    return field && field->dataSet() ? field->dataSet()->objectName() : QString();
}

// --- values ----------------------------------------------------------------------

QString THDataTxtExport::FieldValueToString(Field* f, int sign) const {
    if (!f)
        return {};
    // While UseAllDisplayText is on, dates and numbers go out as the field displays them; the
    // format strings and separators of this class take effect only when it is off.
    switch (valueKind(f->dataType())) {
    case ValueKind::DateTime:
        if (UseAllDisplayText)
            return f->displayText();
        if (f->isNull())
            return f->text();
        if (f->dataType() == FieldType::Date)
            return DateToText(f->asDate());
        if (f->dataType() == FieldType::Time)
            return TimeToText(f->asTime());
        return DateTimeToText(f->asDateTime());
    case ValueKind::Number:
        if (UseAllDisplayText)
            return f->displayText();
        if (f->isNull())
            return f->text();
        // A Numeric value stays a Decimal up to the formatter instead of passing through a double.
        if (f->dataType() == FieldType::Numeric)
            return NumericToText(sign < 0 ? -f->asDecimal() : f->asDecimal());
        return NumericToText(f->asFloat() * sign);
    case ValueKind::String:
        return UseStringDisplayText || UseAllDisplayText ? f->displayText() : f->text();
    case ValueKind::Memo:
        // Memos use the plain text even with UseAllDisplayText on.
        return MemoToOneLineText(f->text());
    case ValueKind::Other:
        break;
    }
    return UseAllDisplayText ? f->displayText() : f->text();
}

QString THDataTxtExport::StringToText(const QString& text) const {
    QString s = text;
    // Inner quotes are doubled before the outer ones are added. With the quote character ", the
    // value 5" pipe becomes "5"" pipe".
    if (!StringSepar.isNull()) {
        s.replace(StringSepar, QString(2, StringSepar));
        return StringSepar + s + StringSepar;
    }
    // Unquoted, a separator or a line break inside a value would start a new
    // column or row.
    if (!FieldSepar.isNull())
        s.replace(FieldSepar, u' ');
    // Dropping the carriage return and turning only the line feed into a blank makes one blank of
    // a CR LF pair, not two.
    s.remove(u'\r');
    s.replace(u'\n', u' ');
    return s;
}

// Runs before StringToText, so with the switch on a memo stays on one line even when values are
// quoted, where StringToText would keep its line breaks.
QString THDataTxtExport::MemoToOneLineText(const QString& text) const {
    if (!MemosToOneLineText)
        return text;
    QString s = text;
    s.replace(u'\n', u' ');
    s.replace(u'\t', u' ');
    s.remove(u'\r');
    return s;
}

// Formats with the system's separator first and then exchanges every occurrence. If that gives
// 31.12.2024 with a system separator of ".", a DateSepar of "-" makes it 31-12-2024 and a null one
// 31122024.
QString THDataTxtExport::DateToText(const QDate& date) const {
    const FormatSettings& fs = getFormatSettings();
    QString s = DateFormatStr.isEmpty() ? date.toString(fs.shortDateFormat)
                                        : zq::db::formatDateTime(DateFormatStr, QDateTime(date, QTime(0, 0)));
    if (DateSepar != fs.dateSeparator) {
        if (DateSepar.isNull())
            s.remove(fs.dateSeparator);
        else
            s.replace(fs.dateSeparator, DateSepar);
    }
    return s;
}

QString THDataTxtExport::TimeToText(const QTime& time) const {
    const FormatSettings& fs = getFormatSettings();
    // The formatter wants a full date and time; the pattern has no date part, so the day chosen
    // here does not show. Seconds are not written.
    QString s = zq::db::formatDateTime(QStringLiteral("hh:nn"), QDateTime(QDate(1899, 12, 30), time));
    if (!TimeSepar.isNull() && TimeSepar != fs.timeSeparator)
        s.replace(fs.timeSeparator, TimeSepar);
    return s;
}

QString THDataTxtExport::DateTimeToText(const QDateTime& dateTime) const {
    return DateToText(dateTime.date()) + u' ' + TimeToText(dateTime.time());
}

// Expects text with the system's decimal separator and exchanges its first occurrence: "12,5"
// becomes "12.5" for a system comma and a DecimalSepar of ".". A null DecimalSepar keeps the text
// as it is.
QString THDataTxtExport::localizedNumber(QString text) const {
    const QChar system = getFormatSettings().decimalSeparator;
    if (!DecimalSepar.isNull() && DecimalSepar != system) {
        const qsizetype pos = text.indexOf(system);
        if (pos >= 0)
            text[pos] = DecimalSepar;
    }
    return text;
}

QString THDataTxtExport::NumericToText(double value) const {
    return localizedNumber(FloatFormatStr.isEmpty() ? zq::db::plainNumberText(value)
                                                    : zq::db::formatNumber(FloatFormatStr, value));
}

QString THDataTxtExport::NumericToText(const Decimal& value) const {
    return localizedNumber(FloatFormatStr.isEmpty() ? zq::db::plainNumberText(value)
                                                    : zq::db::formatNumber(FloatFormatStr, value));
}

// --- lines -----------------------------------------------------------------------

void THDataTxtExport::appendSeparated(QString& line, bool& firstInLine, const QString& text) const {
    // The flag, not the length of the line, tells whether a separator is due. An empty first value
    // followed by x thus gives ";x" and the columns stay aligned.
    if (!firstInLine && !FieldSepar.isNull())
        line += FieldSepar;
    firstInLine = false;
    line += StringToText(text);
}

// Every separator but the tab is also written after the last column: a;b becomes "a;b;" and the
// line break. In a record of several lines this applies to the last line only.
QString THDataTxtExport::finishedLine(QString text) const {
    if (!FieldSepar.isNull() && FieldSepar != u'\t')
        text += FieldSepar;
    return text + kCrLf;
}

// The handler may change the title. It gets a null field for a constant and for a field that is
// not found, so it must check.
QString THDataTxtExport::titleOf(const MapLine& line) {
    QString title = line.title;
    if (OnWriteColTitle) {
        Field* f =
            line.kind == MapLine::Kind::Field ? FindSrcField(line.dataSetName, line.fieldText) : nullptr;
        OnWriteColTitle(*this, line.dataSetName, f, title);
    }
    return title;
}

// The handler sees the formatted text before quoting, so whatever it puts in is still made fit for
// the separators by appendSeparated.
QString THDataTxtExport::valueOf(const MapLine& line) {
    QString text;
    if (line.kind == MapLine::Kind::Constant) {
        text = line.constant;
        if (OnWriteColText)
            OnWriteColText(*this, QString(), nullptr, line.title, text);
        return text;
    }
    Field* f = FindSrcField(line.dataSetName, line.fieldText);
    if (!f) {
        text = QStringLiteral("(field not found)");
        if (OnWriteColText)
            OnWriteColText(*this, line.dataSetName, nullptr, line.title, text);
        return text;
    }
    text = FieldValueToString(f, line.sign);
    // Passes the name of the dataset the field was found in, which the mapping line may have left
    // out.
    if (OnWriteColText)
        OnWriteColText(*this, fieldDataSetName(f), f, line.title, text);
    return text;
}

void THDataTxtExport::writeHeader(const std::vector<MapLine>& maps) {
    if (!ColNames || m_headerWritten)
        return;
    // Appending behind existing content means the column titles are not repeated. A clipboard
    // buffer starts fresh each session and is exempt.
    if (ExportMethod == THDataTxtExportMethod::hteAppend && !m_clipboardOpen && m_dest->pos() > 0)
        return;
    QString header;
    bool first = true;
    if (!m_mappings.isEmpty()) {
        for (const MapLine& m : maps) {
            if (m.kind == MapLine::Kind::Empty)
                continue;
            if (m.kind == MapLine::Kind::LineBreak) {
                header += kCrLf;
                first = true;
                continue;
            }
            appendSeparated(header, first, titleOf(m));
        }
    } else {
        const QString name = m_source->objectName();
        for (Field* f : m_source->fieldList()) {
            if (!f->isVisible())
                continue;
            QString title = f->displayLabel();
            if (OnWriteColTitle)
                OnWriteColTitle(*this, name, f, title);
            appendSeparated(header, first, title);
        }
    }
    WriteRowBufToDest(finishedLine(header));
    m_headerWritten = true;
}

// Builds one record, which "@@" lines spread over several text lines. previousLines carries the
// full set from one record to the next; it starts empty, so the first record is written whole.
QString THDataTxtExport::mappedRecordText(const std::vector<MapLine>& maps, QStringList& previousLines) {
    QStringList lines{QString()};
    bool first = true;
    for (const MapLine& m : maps) {
        if (m.kind == MapLine::Kind::Empty)
            continue;
        if (m.kind == MapLine::Kind::LineBreak) {
            lines.append(QString());
            first = true;
            continue;
        }
        appendSeparated(lines.back(), first, valueOf(m));
    }
    qsizetype start = 0;
    // Leading lines equal to the previous record's are left out, but never the last one. After
    // "Order 1" / "Item A", the record "Order 1" / "Item B" starts at 1 and writes only "Item B".
    // Comparison stops at the first difference, so later equal lines are still written.
    if (lines.size() > 1 && previousLines.size() == lines.size()) {
        // A master line is written once for all of its detail lines.
        while (start < lines.size() - 1 && lines[start] == previousLines[start])
            ++start;
    }
    // Stores all lines, not just those written, or the next record would have nothing to match its
    // leading lines against.
    previousLines = lines;
    return lines.mid(start).join(kCrLf);
}

QString THDataTxtExport::plainRecordText() {
    QString line;
    bool first = true;
    const QString name = m_source->objectName();
    for (Field* f : m_source->fieldList()) {
        if (!f->isVisible())
            continue;
        QString text = FieldValueToString(f, 1);
        if (OnWriteColText)
            OnWriteColText(*this, name, f, f->displayLabel(), text);
        appendSeparated(line, first, text);
    }
    return line;
}

void THDataTxtExport::writeRecords(const std::vector<MapLine>& maps, bool allRecords, bool evenIfEmpty) {
    if (!evenIfEmpty && m_source->isEmpty())
        return;
    QStringList previousLines;
    // Exporting all records moves the dataset's cursor and leaves it at the end; exporting the
    // current record does not move it.
    if (allRecords)
        m_source->first();
    // An empty source with evenIfEmpty still gives one line (of empty values).
    do {
        const QString text = m_mappings.isEmpty() ? plainRecordText() : mappedRecordText(maps, previousLines);
        WriteRowBufToDest(finishedLine(text));
        if (allRecords)
            m_source->next();
    } while (allRecords && !m_source->eof());
}

void THDataTxtExport::Execute(bool allRecords, bool evenIfEmpty) {
    if (!m_source)
        throw EZQError(QStringLiteral("Parameter 'Source' must have value !"));
    // Inside a caller's session a successful Execute leaves the destination open, so further calls
    // add to the same output.
    const bool ownSession = !m_inSession;
    if (ownSession)
        StartSession();
    try {
        // A dataset opened here is left open afterwards.
        if (!m_source->isActive())
            m_source->open();
        std::vector<MapLine> maps;
        maps.reserve(size_t(m_mappings.size()));
        for (const QString& line : m_mappings)
            maps.push_back(SplitMap(line));
        writeHeader(maps);
        writeRecords(maps, allRecords, evenIfEmpty);
    } catch (...) {
        // Ends the caller's session too, so after an exception the caller has to start a new one
        // before writing on.
        EndSession(false);
        throw;
    }
    if (ownSession)
        EndSession(true);
}

} // namespace zq::ui
