#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zq::report {

// The rows a band walks. The engine only ever moves forward: first(), then
// next() until eof(); it reads the current row's values and texts and
// never keeps rows of its own, so a source that streams its rows is walked
// without a second copy of them.
class ReportDataSource {
public:
    virtual ~ReportDataSource();

    // The name expressions qualify fields with ("quKontod.D_SUM").
    virtual QString name() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The current row's value; a null QVariant for an unknown field.
    virtual QVariant value(const QString& field) const = 0;
    // The text the source shows for the value (its own display format).
    virtual QString displayText(const QString& field) const = 0;
    // How many rows there are, when the source knows without reading; -1 otherwise.
    virtual int recordCountHint() const { return -1; }
};

// Rows held in memory: columns by name, values per row. Used for rows the
// program builds itself (and by tests). A link to a master source makes it
// a detail: first() then walks only the rows whose detail field equals the
// master's current value of the master field.
class VectorDataSource : public ReportDataSource {
public:
    VectorDataSource(QString name, QStringList columns);

    void addRow(QVariantList values);
    void clear();
    int rowCount() const { return int(m_rows.size()); }
    const QStringList& columns() const { return m_columns; }
    // Number patterns ("#,##0.00") and date patterns ("dd.mm.yyyy") per column.
    void setDisplayFormat(const QString& column, const QString& pattern);
    void setMasterLink(const ReportDataSource* master, const QString& masterField,
                       const QString& detailField);

    QString name() const override { return m_name; }
    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QString displayText(const QString& field) const override;
    int recordCountHint() const override;

    // Reads comma-separated text with a header row of column names; a
    // column named "NAME:type" converts its cells (type: int, num, date,
    // text; num keeps the written places exactly). Used for inputs kept
    // beside their expected outputs.
    static std::unique_ptr<VectorDataSource> fromCsv(const QString& name, const QString& csvText);

private:
    int column(const QString& field) const;
    bool rowMatches(int row) const;
    void skipUnmatched();

    QString m_name;
    QStringList m_columns;
    QHash<QString, int> m_index;         // upper-case name -> column
    mutable QHash<QString, int> m_asked; // name as asked -> column (or -1)
    QHash<int, QString> m_formats;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
    const ReportDataSource* m_master = nullptr;
    QString m_masterField;
    int m_detailColumn = -1;
    QVariant m_masterValue;
};

// Plain text of a value when no pattern is given: numbers with the decimal
// separator of the format settings, dates in the short date format.
QString plainValueText(const QVariant& value);
// The value formatted with a Delphi-style pattern (numbers and dates); the
// plain text when the pattern is empty or does not suit the value.
QString formatValue(const QVariant& value, const QString& pattern);

} // namespace zq::report
