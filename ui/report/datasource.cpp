/*
 * Holds report rows in memory, fills them from CSV text, and turns values into printed text.
 * VectorDataSource walks its rows by position: first() takes over the master's current value when
 * there is a master, and both first() and next() slide past rows that do not match it. Reads find
 * their cell through column(), which ignores letter case. displayText() hands the value to
 * formatValue(), which falls back on plainValueText() when there is no pattern.
 */
#include "ui/report/datasource.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"

#include <QDate>
#include <QDateTime>

using namespace zq::util;

namespace zq::report {

ReportDataSource::~ReportDataSource() = default;

VectorDataSource::VectorDataSource(QString name, QStringList columns)
    : m_name(std::move(name))
    , m_columns(std::move(columns)) {
    // Of two columns whose names differ only in case, the later one takes the entry.
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].toUpper(), i);
}

void VectorDataSource::addRow(QVariantList values) {
    // Short rows are padded with nulls so that value() and rowMatches() can index any column
    // without a check of their own.
    while (values.size() < m_columns.size())
        values.append(QVariant());
    m_rows.push_back(std::move(values));
}

void VectorDataSource::clear() {
    // Columns, formats and the master link stay, so the source can be filled again.
    m_rows.clear();
    m_pos = 0;
}

void VectorDataSource::setDisplayFormat(const QString& column, const QString& pattern) {
    const int c = this->column(column);
    if (c >= 0)
        m_formats.insert(c, pattern);
}

void VectorDataSource::setMasterLink(const ReportDataSource* master, const QString& masterField,
                                     const QString& detailField) {
    // The master is kept as a bare pointer and must outlive its use here. An unknown detail field
    // gives column -1, and rowMatches() then lets every row through.
    m_master = master;
    m_masterField = masterField;
    m_detailColumn = column(detailField);
}

int VectorDataSource::column(const QString& field) const {
    // Keyed by the name as the elements spell it: every row asks again.
    auto it = m_asked.constFind(field);
    if (it != m_asked.constEnd())
        return *it;
    // Columns are fixed at construction, so a remembered answer, -1 included, cannot go stale.
    const int c = m_index.value(field.toUpper(), -1);
    m_asked.insert(field, c);
    return c;
}

bool VectorDataSource::rowMatches(int row) const {
    if (!m_master || m_detailColumn < 0)
        return true;
    // Compared as text, so a number 5 matches the string "5".
    return m_rows[size_t(row)].at(m_detailColumn).toString() == m_masterValue.toString();
}

void VectorDataSource::skipUnmatched() {
    while (m_pos < rowCount() && !rowMatches(m_pos))
        ++m_pos;
}

void VectorDataSource::first() {
    // Read once per walk: after the master moves, first() has to run again before this source
    // shows the rows of the new master row.
    if (m_master)
        m_masterValue = m_master->value(m_masterField);
    m_pos = 0;
    skipUnmatched();
}

void VectorDataSource::next() {
    if (m_pos < rowCount()) {
        ++m_pos;
        skipUnmatched();
    }
}

bool VectorDataSource::eof() const {
    return m_pos >= rowCount();
}

bool VectorDataSource::hasField(const QString& field) const {
    return column(field) >= 0;
}

QVariant VectorDataSource::value(const QString& field) const {
    const int c = column(field);
    if (c < 0 || m_rows.empty())
        return {};
    // At the end the last row stays readable, as a dataset's would.
    const int row = qMin(m_pos, rowCount() - 1);
    return m_rows[size_t(row)].at(c);
}

QString VectorDataSource::displayText(const QString& field) const {
    const int c = column(field);
    if (c < 0)
        return {};
    return formatValue(value(field), m_formats.value(c));
}

int VectorDataSource::recordCountHint() const {
    // With a master, the number of matching rows would take a scan, so it counts as unknown.
    return m_master ? -1 : rowCount();
}

namespace {

// Splits one line at commas outside quotes. The line "a,b",c gives the cells a,b and c. The last
// cell is added after the loop, so a trailing comma yields one more, empty cell.
QStringList splitCsvLine(const QString& line) {
    QStringList cells;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Tested before the closing quote: a doubled quote inside a quoted cell stands for one
            // quote character, and the second is skipped.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cur += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    cells << cur;
    return cells;
}

QVariant csvCell(const QString& text, const QString& type) {
    // An empty cell is null for the converted types but stays an empty string for text.
    if (text.isEmpty() && type != QLatin1String("text"))
        return {};
    if (type == QLatin1String("int"))
        return text.toLongLong();
    if (type == QLatin1String("num"))
        return Decimal::fromString(text).toVariant();
    if (type == QLatin1String("date"))
        return QDate::fromString(text, Qt::ISODate);
    return text;
}

} // namespace

std::unique_ptr<VectorDataSource> VectorDataSource::fromCsv(const QString& name, const QString& csvText) {
    // Lines are cut before quotes are looked at, so a quoted cell cannot hold a newline.
    QStringList lines = csvText.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Empty lines at the end are dropped; one in the middle still becomes a row.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw EZQError(_("Andmefailil puudub päis"), name);
    QStringList names;
    QStringList types;
    for (const QString& h : splitCsvLine(lines.first())) {
        const qsizetype colon = h.indexOf(u':');
        // "D_SUM:num" gives the name D_SUM and the type num; a header without a colon is text.
        names << (colon < 0 ? h : h.left(colon));
        types << (colon < 0 ? QStringLiteral("text") : h.mid(colon + 1));
    }
    auto src = std::make_unique<VectorDataSource>(name, names);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = splitCsvLine(lines[i]);
        QVariantList row;
        // The header sets the row's width: missing cells are read as empty and surplus ones are
        // dropped.
        for (qsizetype c = 0; c < names.size(); ++c)
            row << csvCell(c < cells.size() ? cells[c] : QString(), types[c]);
        src->addRow(std::move(row));
    }
    return src;
}

QString plainValueText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.userType() == qMetaTypeId<Decimal>())
        return db::plainNumberText(value.value<Decimal>());
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return db::plainNumberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(getFormatSettings().shortDateFormat);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(getFormatSettings().shortDateFormat + QStringLiteral(" hh:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& pattern) {
    // A null prints as empty text even with a pattern, not as a formatted zero.
    if (pattern.isEmpty() || value.isNull())
        return plainValueText(value);
    if (value.userType() == qMetaTypeId<Decimal>())
        return db::formatNumber(pattern, value.value<Decimal>());
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return db::formatNumber(pattern, Decimal::fromInt(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return db::formatNumber(pattern, value.toDouble());
    case QMetaType::QDate:
        return db::formatDateTime(pattern, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return db::formatDateTime(pattern, value.toDateTime());
    case QMetaType::QTime:
        // The formatter takes a date and time together, so a bare time is put on a fixed date.
        return db::formatDateTime(pattern, QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        return value.toString();
    }
}

} // namespace zq::report
