#pragma once

#include "core/db/dataset.h"

#include <QBuffer>
#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QDate;
class QDateTime;
class QIODevice;
class QTime;

namespace zq {
class Decimal;
}

namespace zq::ui {

enum class THDataTxtExportMethod { hteOverWrite, hteAppend };

enum class THDataTxtExportEncoding { hteeANSI, hteeUTF8, hteeUTF16 };

// The settings that callers keep between exports and hand over in one block.
// The format strings are zero-terminated and hold at most 254 characters.
struct THDATATXTEXPORTPARAM {
    static constexpr int FormatLength = 255;
    bool ColNames = true;
    bool ANSIToOEM = false;
    QChar FieldSepar;
    QChar StringSepar;
    std::array<QChar, FormatLength> FloatFormatStr{};
    QChar DecimalSepar;
    std::array<QChar, FormatLength> DateFormatStr{};
    QChar DateSepar;
    QChar TimeSepar;
};

// Writes the records of a dataset as lines of delimited text to a file, to
// the clipboard or to a memory stream.
//
// Which columns are written comes from the mapping lines: "Title=FIELD",
// "Title=-FIELD" (the number negated), "Title=\"constant\"", "FIELD",
// "DataSet@FIELD" (only that dataset is searched) and "@@" (the record goes
// on in a new line). FIELD is a field's display name. Without mappings every
// visible field of the source is written under its display name.
//
// Several Execute calls can write into one destination inside a session
// (StartSession .. EndSession); the header line is written once per session.
// Every title and value is made safe for the chosen separators: with a text
// quote the quote character inside a value is doubled, without one the field
// separator and line breaks inside a value become blanks, so that a value can
// never split a row or a column.
class THDataTxtExport : public QObject {
    Q_OBJECT
public:
    using ColTitleHandler = std::function<void(THDataTxtExport& sender, const QString& sDataSetName,
                                               zq::db::Field* AField, QString& sColumnTitle)>;
    using ColTextHandler =
        std::function<void(THDataTxtExport& sender, const QString& sDataSetName, zq::db::Field* AField,
                           const QString& sColumnTitle, QString& sText)>;

    static const QString sMapGroupSeparator; // "@@"
    static const QString sMapDataSetNameSep; // "@"

    explicit THDataTxtExport(QObject* parent = nullptr);
    // Ends an open session without putting anything on the clipboard.
    ~THDataTxtExport() override;

    // --- settings ---------------------------------------------------------
    THDataTxtExportMethod ExportMethod = THDataTxtExportMethod::hteOverWrite;
    bool ANSIToOEM = false; // carried in the parameter record only
    THDataTxtExportEncoding TxtEncoding = THDataTxtExportEncoding::hteeUTF8;
    QString DestFileName;
    QChar DecimalSepar; // the system's after construction
    QChar DateSepar;    // the system's; a null character removes it
    QChar TimeSepar;    // the system's; a null character keeps the system's
    bool ColNames = true;
    QChar FieldSepar = QLatin1Char('\t');
    QChar StringSepar;      // null: values are not quoted
    QString DateFormatStr;  // display-format pattern; empty: the system's short date
    QString FloatFormatStr; // number pattern; empty: the plain number
    bool UseStringDisplayText = true;
    bool MemosToOneLineText = true;
    bool UseAllDisplayText = true;
    ColTitleHandler OnWriteColTitle;
    ColTextHandler OnWriteColText;

    zq::db::DataSet* Source() const { return m_source; }
    // Forgotten again when the dataset is destroyed.
    void SetDataSet(zq::db::DataSet* dataSet);
    const QStringList& Mappings() const { return m_mappings; }
    void SetMappings(const QStringList& mappings) { m_mappings = mappings; }
    // The clipboard and the memory stream exclude each other.
    bool ToClipBoard() const { return m_toClipBoard; }
    void SetToClipBoard(bool on);
    bool ToMemoryStream() const { return m_toMemoryStream; }
    void SetToMemoryStream(bool on);
    // The destination stream while writing to memory (owned here, alive until
    // the session ends), else nullptr.
    QBuffer* GetMemoryStream() const;

    // Datasets searched for mapped fields after the source and its master.
    bool AddLinkedDataSet(zq::db::DataSet* dataSet);
    void RemoveAllLinkedDataSets();
    QList<zq::db::DataSet*> linkedDataSets() const;

    // Copy the settings carried in the record; false without a record.
    bool LoeParameetrid(const THDATATXTEXPORTPARAM* param);
    bool KirjutaParameetrid(THDATATXTEXPORTPARAM* param) const;

    // --- writing ----------------------------------------------------------
    // False when a session is open already.
    bool StartSession();
    // False when no session is open. complete = false puts nothing on the
    // clipboard. A destination file takes its name at the end of the
    // session, with what was written; when a write of it failed, or it
    // cannot be put in place, EZQError names the file and the reason and the
    // old file stays as it was.
    bool EndSession(bool complete);
    bool inSession() const { return m_inSession; }
    // Writes the header (once per session) and the current or all records.
    // Without an open session it runs in a session of its own. Any failure
    // ends the session (not complete) and is raised again.
    void Execute(bool allRecords, bool evenIfEmpty);
    // Writes the text as it stands, in the destination's encoding; false for
    // a null text or without an open destination.
    bool WriteRowBufToDest(const QString& text);

    // --- the steps (public for callers that build lines of their own) ----
    struct MapLine {
        enum class Kind { Empty, LineBreak, Field, Constant };
        Kind kind = Kind::Empty;
        QString title;
        QString dataSetName; // before "@", empty: every dataset
        QString fieldText;   // a display name
        QString constant;
        int sign = 1;
    };
    static MapLine SplitMap(const QString& line);
    zq::db::Field* FindSrcField(const QString& dataSetName, const QString& displayName) const;
    QString FieldValueToString(zq::db::Field* field, int sign) const;
    QString StringToText(const QString& text) const;
    QString MemoToOneLineText(const QString& text) const;
    QString DateToText(const QDate& date) const;
    QString TimeToText(const QTime& time) const;
    QString DateTimeToText(const QDateTime& dateTime) const;
    QString NumericToText(double value) const;
    QString NumericToText(const zq::Decimal& value) const;

private:
    void OpenDestObj();
    void CloseDestObj(bool complete);
    zq::db::DataSet* masterOfSource() const;
    QString fieldDataSetName(const zq::db::Field* field) const;
    QString titleOf(const MapLine& line);
    QString valueOf(const MapLine& line);
    void writeHeader(const std::vector<MapLine>& maps);
    QString mappedRecordText(const std::vector<MapLine>& maps, QStringList& previousLines);
    QString plainRecordText();
    void writeRecords(const std::vector<MapLine>& maps, bool allRecords, bool evenIfEmpty);
    void appendSeparated(QString& line, bool& firstInLine, const QString& text) const;
    QString finishedLine(QString text) const;
    QString localizedNumber(QString text) const;
    void writeBytes(const QByteArray& bytes);

    QPointer<zq::db::DataSet> m_source;
    QList<QPointer<zq::db::DataSet>> m_linked;
    QStringList m_mappings;
    bool m_toClipBoard = false;
    bool m_toMemoryStream = false;
    std::unique_ptr<QIODevice> m_dest;
    bool m_clipboardOpen = false;
    bool m_inSession = false;
    bool m_headerWritten = false;
    bool m_bomWritten = false;
};

} // namespace zq::ui
