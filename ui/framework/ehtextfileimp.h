#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

class QIODevice;

namespace zq::ui {

// How the rows of a text end. The values keep their order: form files store
// them by name and the automatic analysis steps down through them.
enum class TLineEndTypes {
    LineEndNone = 0,   // no line ends: fixed-length records
    LineEndR = 1,      // CR
    LineEndN = 2,      // LF
    LineEndNR = 3,     // LF then CR
    LineEndRN = 4,     // CR then LF
    LineEndCustom = 5, // the characters of CustomLineEnd
};

enum class TDateFormats {
    DateFormatDMY = 0,
    DateFormatMDY = 1,
    DateFormatYMD = 2,
    DateFormatYDM = 3,
};

// The reader every text import goes through. It holds the source text once,
// as one string, and finds rows and columns by positions in it: a column's
// text is copied only when it is asked for, and the typed getters convert
// straight from the positions. The file is decoded in blocks while it is
// read, so the raw bytes are never held beside the text.
//
// Quotes do not protect separators: a separator inside a quoted value splits
// it, and only a column that begins and ends with the quote loses them. Every
// failure is an EZQError whose message starts with "TEHTextFileImp", the
// object name and a blank; a failed opening leaves the reader closed with no
// text.
class TEHTextFileImp : public QObject {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(TEHTextFileImp& sender)>;
    using FilterRecordEvent = std::function<void(TEHTextFileImp& sender, bool& accept)>;
    using ProgressEvent = std::function<void(TEHTextFileImp& sender, double progress, bool& proceed)>;

    explicit TEHTextFileImp(QObject* owner = nullptr);
    TEHTextFileImp(QObject* owner, const QString& fileName);

    // --- opening and closing ---
    bool GetIsActive() const { return m_active; }
    // true loads the text and analyses it (again, when already open); false
    // only marks the reader closed.
    void SetIsActive(bool active);
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName);
    bool FromClipboard() const { return m_fromClipboard; }
    void SetFromClipboard(bool fromClipboard);
    // Byte-order marks of UTF-8 and UTF-16 decide the encoding; otherwise
    // valid UTF-8 with a multi-byte sequence is UTF-8 and anything else is
    // Windows-1257. The cursor goes before the first row.
    void LoadFromStream(QIODevice& stream);
    // Opens over a stream in place of FileName or the clipboard: loads and
    // analyses as SetIsActive(true) does.
    void Open(QIODevice& stream);
    // Takes a text as it is (the clipboard's way in; also for callers that
    // hold the text already). The cursor goes before the first row.
    void loadFromText(const QString& text);
    void Reset();
    void Assign(const QObject* source);

    // --- rows ---
    bool FirstRow(bool skipHeader);
    bool NextRow();
    QString GetRowText() const;
    void ReadHeader();

    // --- columns of the current row (0-based) ---
    QString GetColText(int index) const;
    QDate GetColDate(int index);
    // Days and the time of day as one number (1.0 = 24 hours): "26:30" is
    // 1 day and 02:30.
    double GetColTime(int index) const;
    int GetColInt(int index) const;
    double GetColFloat(int index) const;
    bool GetColBool(int index) const;
    QString GetColTextByName(const QString& name) const;
    QDate GetColDateByName(const QString& name);
    double GetColTimeByName(const QString& name) const;
    int GetColIntByName(const QString& name) const;
    double GetColFloatByName(const QString& name) const;
    bool GetColBoolByName(const QString& name) const;
    int GetColIndex(const QString& name) const;
    bool GetColExist(const QString& name) const;
    // (sic: the name callers use)
    int GetColWitdh(int index) const;
    int GetLineLen() const;
    int ColCount() const { return int(m_colWidths.size()); }
    const QStringList& headerNames() const { return m_header; }

    // --- layout ---
    TLineEndTypes LinefeedOption() const { return m_lfo; }
    void SetLFO(TLineEndTypes option);
    const QString& CustomLineEnd() const { return m_customLineEnd; }
    void SetCustomLineEnd(const QString& lineEnd) { m_customLineEnd = lineEnd; }
    int CustomLineLength() const { return m_customLineLength; }
    void SetCustomLineLength(int length);
    QChar FieldSeparator() const { return m_fieldSeparator; }
    // A non-zero separator drops the custom column positions.
    void SetFieldSeparator(QChar separator);
    QChar StringSeparator() const { return m_stringSeparator; }
    void setStringSeparator(QChar separator) { m_stringSeparator = separator; }
    bool HasHeaderRow() const { return m_hasHeaderRow; }
    void SetHasHeaderRow(bool hasHeader) { m_hasHeaderRow = hasHeader; }
    int StartFromRow() const { return m_startFromRow; }
    void SetStartFromRow(int row);
    TDateFormats DateFormat() const { return m_dateFormat; }
    void SetDateFormat(TDateFormats format);
    int CenturySep() const { return m_centurySep; }
    void SetCenturySep(int value);
    bool AutoAnalyse() const { return m_autoAnalyse; }
    // true on an open reader analyses at once.
    void SetAutoAnalyse(bool autoAnalyse);
    void AddCustomColSeparPos(int position);
    void DelCustomColSepars() { m_customColSepars.clear(); }
    const std::vector<int>& CustomColSepars() const { return m_customColSepars; }
    void AddNewColW(int width) { m_colWidths.push_back(width); }
    void Analyse();
    void AnalyseColumns();

    // The stored form of the custom column positions: a 32-bit count, then
    // the positions, all little-endian. Reading refuses a short or
    // inconsistent block and then keeps the positions it had.
    QByteArray writeCustomColSepars() const;
    void readCustomColSepars(const QByteArray& bytes);

    // --- number, date and truth settings ---
    QChar DecSep = QLatin1Char(',');
    QChar ThouSep = QLatin1Char(' ');
    QChar DateSep = QLatin1Char('.');
    QChar TimeSep = QLatin1Char(':');
    QString LTrue = QStringLiteral("+");
    QString LFalse;
    bool CheckForLFalse = false;
    bool ConvertToAnsi = false;
    QString DialogTitle;

    NotifyEvent OnNext;
    FilterRecordEvent OnFilterRecord;
    NotifyEvent OnCalcFields;
    ProgressEvent OnProgress;

    QString GetUseTitle() const { return m_useTitle.isEmpty() ? DialogTitle : m_useTitle; }
    void SetUseTitle(const QString& title) { m_useTitle = title; }
    // While set (the setup dialog runs) no event is raised.
    void setInSetupDialog(bool inDialog) { m_inSetupDialog = inDialog; }

    // The whole text and the cursor, for the setup dialog and tests.
    const QString& Text() const { return m_text; }

private:
    [[noreturn]] void fail(const QString& text) const;
    void checkOpen() const;
    void loadText();
    template <class Load> void openWith(Load&& load);
    bool readRow();
    QStringView colView(int index) const;
    void splitRow() const;
    int colIndexChecked(const QString& name) const;
    int columnLength(qsizetype from, qsizetype to) const;
    void guessSeparator();
    int fixedLineWidth();

    QString m_text;
    qsizetype m_cursor = 0;   // characters consumed
    qsizetype m_rowStart = 0; // first character of the current row
    qsizetype m_rowEnd = 0;   // one past the last character of the current row
    bool m_active = false;
    QString m_lineEnd;
    std::vector<int> m_colWidths;
    std::vector<int> m_customColSepars;
    QStringList m_header;
    int m_lastProgress = -1;
    bool m_inSetupDialog = false;
    QString m_useTitle;

    // Where the separated columns of the current row start; filled on the
    // first column asked for in a row.
    mutable std::vector<qsizetype> m_colStarts;
    mutable bool m_rowSplit = false;

    QString m_fileName;
    bool m_fromClipboard = false;
    bool m_autoAnalyse = false;
    TLineEndTypes m_lfo = TLineEndTypes::LineEndRN;
    QString m_customLineEnd;
    int m_customLineLength = 100;
    QChar m_fieldSeparator = QChar(9);
    QChar m_stringSeparator = QLatin1Char('"');
    bool m_hasHeaderRow = true;
    int m_startFromRow = 1;
    TDateFormats m_dateFormat = TDateFormats::DateFormatDMY;
    int m_centurySep = 33;
};

} // namespace zq::ui
