/*
 * Lays out report bands as lines of characters and keeps the running totals printed in them.
 * Positions are stored in pixels but read and set in cells of a fixed-pitch font. GiveStrings()
 * asks each visible label for its text and writes it into the cells of its row. DoAfterPrint()
 * then feeds the totals linked to the band and resets those that end there. Bands and totals point
 * at each other, so both destructors undo the links.
 */
#include "ui/txreport/txbands.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/util/date_text.h"
#include "core/util/error.h"
#include "ui/txreport/txcontroller.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zq::txreport {

// --- cells ---------------------------------------------------------------

TTXRVisible::TTXRVisible() = default;
TTXRVisible::~TTXRVisible() = default;

// Font metrics need a running QGuiApplication; without one the units stay as they are and a later
// call tries again.
void TTXRVisible::measure() const {
    // One measurement per control: the font never changes, and a report
    // asks for the units of every field on every record.
    if (m_wUnit > 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QFont font(QStringLiteral("Courier New"), 11);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetrics metrics(font);
    m_wUnit = metrics.horizontalAdvance(QLatin1Char('T'));
    m_hUnit = metrics.boundingRect(QStringLiteral("Ttij")).height() + 2;
}

int TTXRVisible::TXWUnit() const {
    measure();
    return m_wUnit;
}

int TTXRVisible::TXHUnit() const {
    measure();
    return m_hUnit;
}

// Whole cells only: with a unit of 9 pixels, a left edge at 20 is column 2. A unit of 0 gives 0
// instead of a division by zero.
int TTXRVisible::ColStart() const {
    const int u = TXWUnit();
    return u > 0 ? geometry.left() / u : 0;
}
int TTXRVisible::Row() const {
    const int u = TXHUnit();
    return u > 0 ? geometry.top() / u : 0;
}
int TTXRVisible::ColCount() const {
    const int u = TXWUnit();
    return u > 0 ? geometry.width() / u : 0;
}
int TTXRVisible::RowCount() const {
    const int u = TXHUnit();
    return u > 0 ? geometry.height() / u : 0;
}
// Negative columns are ignored. The column is stored as pixels, so it reads back only when the
// unit is known at the time of the call.
void TTXRVisible::SetColStart(int value) {
    if (value >= 0)
        geometry.moveLeft(value * std::max(0, TXWUnit()));
}
void TTXRVisible::SetRow(int value) {
    if (value >= 0)
        geometry.moveTop(value * std::max(0, TXHUnit()));
}
void TTXRVisible::SetColCount(int value) {
    if (value >= 0)
        geometry.setWidth(value * std::max(0, TXWUnit()));
}
void TTXRVisible::SetRowCount(int value) {
    if (value >= 0)
        geometry.setHeight(value * std::max(0, TXHUnit()));
}

// --- bands ---------------------------------------------------------------

TTXRBand::TTXRBand() {
    SetRowCount(1);
}

TTXRBand::~TTXRBand() {
    // The master hears of the removal first, while the labels and links of the band are still in
    // place.
    if (m_master)
        m_master->BandRemoving(this);
    // Totals may live on other bands and outlast this one; with the link cleared, they no longer
    // reach into its lists.
    for (TTXCalcLabel* l : m_calcList)
        l->m_calcBand = nullptr;
    for (TTXCalcLabel* l : m_resetList)
        l->m_resetBand = nullptr;
    // Fields of this band that accumulate on other bands leave their lists
    // as they are destroyed with it.
    m_labels.clear();
}

// Takes ownership of the label; col, row and width are in cells. The order of adoption matters:
// where labels overlap, GiveStrings() lets the later one overwrite the earlier.
void TTXRBand::adopt(std::unique_ptr<TTXCustomLabel> label, int col, int row, int width) {
    label->m_band = this;
    label->SetColStart(col);
    label->SetRow(row);
    label->SetColCount(width);
    label->SetRowCount(1);
    m_labels.push_back(std::move(label));
}

// Passes true, so ResetPrintedOnly does not hold a total back here; an OnReset handler still can.
void TTXRBand::Reset() {
    for (TTXCalcLabel* l : m_resetList)
        l->Reset(true);
}

// Returns the decision as it stands after the handler has run; without a handler it is the
// caller's own.
bool TTXRBand::DoBeforePrint(bool DoPrint) {
    if (BeforePrint)
        BeforePrint(*this, DoPrint);
    return DoPrint;
}

// The order counts: the handler still sees the totals without this band, then they add it, and
// only then are they reset. A total linked both ways thus includes this band before it starts
// again from zero.
void TTXRBand::DoAfterPrint(bool DidPrint) {
    if (AfterPrint)
        AfterPrint(*this, DidPrint);
    // By index: an event may relink a total while the band walks its lists.
    for (size_t i = 0; i < m_calcList.size(); ++i)
        m_calcList[i]->Calculate(DidPrint);
    for (size_t i = 0; i < m_resetList.size(); ++i)
        m_resetList[i]->Reset(DidPrint);
}

// Gives one string per row of the band, an empty one for a row without labels. Each string ends
// with the rightmost label's cells, unless ColsPerPage cuts it.
void TTXRBand::GiveStrings(QStringList& strings) const {
    strings.clear();
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) {
        QString s;
        s.reserve(ColsPerPage > 0 ? ColsPerPage + 1 : 128);
        for (const auto& label : m_labels) {
            // Skipped labels never reach finalText(), so their OnGetText does not run.
            if (label->Hidden || label->Row() != i)
                continue;
            const int c = label->ColStart();
            const int w = label->ColCount();
            // The field's cells are blanked and written in place, the text
            // right of them stays: no padded copy per field and record.
            if (s.size() < c + w)
                s.resize(c + w, QLatin1Char(' '));
            // Taken after the resize, which may move the string's buffer.
            QChar* cells = s.data() + c;
            std::fill(cells, cells + w, QLatin1Char(' '));
            label->writeAligned(cells, label->finalText());
        }
        // 0 (a printer that names no width) leaves the line whole.
        if (ColsPerPage > 0 && s.size() > ColsPerPage)
            s.truncate(ColsPerPage);
        strings.append(s);
    }
}

// --- fields --------------------------------------------------------------

void TTXCustomLabel::SetRowCount(int) {
    // A label is always one line high, whatever count is asked for.
    TTXRVisible::SetRowCount(1);
}

TTXCustomController* TTXCustomLabel::GetMaster() const {
    return m_band ? m_band->GetMaster() : nullptr;
}

QString TTXCustomLabel::finalText() const {
    QString t = GetPrintText();
    if (OnGetText)
        OnGetText(const_cast<TTXCustomLabel&>(*this), t);
    return t;
}

// Writes only the characters of the text, so the caller must pass ColCount() cells already filled
// with blanks. A text that is too long is cut to the width: left alignment keeps its start, right
// alignment its end.
void TTXCustomLabel::writeAligned(QChar* cells, const QString& t) const {
    const int n = int(t.size());
    const int w = ColCount();
    int from = 0; // the first character of t shown
    int at = 0;   // the cell it goes to
    switch (Alignment) {
    case TTXAlignment::taLeftJustify:
        break;
    case TTXAlignment::taRightJustify:
        // In 8 cells, 3 characters start at cell 5; of 10 characters the first 2 are dropped.
        if (n < w)
            at = w - n;
        else
            from = n - w;
        break;
    case TTXAlignment::taCenter:
        if (n < w) {
            const int h = (w - n) / 2;
            // An odd blank goes to the left: 3 characters in 8 cells give h = 2, and as 3 + 4 < 8
            // the text starts at cell 3.
            at = h + (n + 2 * h < w ? 1 : 0);
        } else {
            // Cuts both ends, one character less on the left than half the excess: 12 characters
            // in 8 cells start from index 1. The max() keeps the index from falling below 0.
            from = std::max(1, (n - w) / 2) - 1;
        }
        break;
    }
    const int count = std::max(0, std::min(n - from, w - at));
    std::copy(t.constData() + from, t.constData() + from + count, cells + at);
}

QString TTXCustomLabel::GetPadedPrintText() const {
    const int w = std::max(0, ColCount());
    QString out(w, QLatin1Char(' '));
    writeAligned(out.data(), finalText());
    return out;
}

QString TTXSysLabel::GetPrintText() const {
    const TTXCustomController* master = GetMaster();
    return master ? master->GetSysInfoStr(SysDataType, FormatString) : QString();
}

TTXCustomDBLabel::TTXCustomDBLabel()
    : m_fieldNameWrap(std::make_unique<txprinter::TEStringWrap>(
          QStringLiteral("FieldName"), [this] { return FieldName; },
          [this](const QString& v) { FieldName = v; },
          [this](QStringList& list) {
              // Offers the field names of the current data set to choose from; without a data set
              // the list stays as it came.
              if (m_dataSource && m_dataSource->dataSet())
                  for (const db::Field* f : m_dataSource->dataSet()->fieldList())
                      list.append(f->fieldName());
          })) {}

// The connected lambda holds this label's address and the source may live longer, so the link must
// go with the label.
TTXCustomDBLabel::~TTXCustomDBLabel() {
    QObject::disconnect(m_link);
}

void TTXCustomDBLabel::SetDataSource(db::DataSource* source) {
    // The old source is let go first, so that only the current one triggers DataChange(). Null
    // just unlinks.
    QObject::disconnect(m_link);
    m_dataSource = source;
    if (source)
        m_link = QObject::connect(source, &db::DataSource::dataChanged, source, [this] { DataChange(); });
}

// Remembers the last field found and its index, so that repeated calls for the same name skip the
// search. A name that is not found is looked up again on every call.
db::Field* TXFieldLink::find(db::DataSet* dataSet, const QString& name) const {
    if (!dataSet || !dataSet->isActive())
        return nullptr;
    // The name is nearly always the very string asked for before: compared
    // by its data first.
    const bool sameName =
        (m_name.constData() == name.constData() && m_name.size() == name.size()) || m_name == name;
    // The remembered pointer is only compared, never followed: the data set may have rebuilt its
    // fields since. It counts only if the same pointer still stands at its index.
    if (m_field && m_index < dataSet->fieldCount() && dataSet->field(m_index) == m_field && sameName)
        return m_field;
    m_field = dataSet->findField(name);
    m_name = name;
    m_index = -1;
    for (int i = 0; m_field && i < dataSet->fieldCount(); ++i)
        if (dataSet->field(i) == m_field)
            m_index = i;
    // A field that is not in the data set's own list could not be checked by index next time, so
    // it is treated as not found.
    if (m_index < 0)
        m_field = nullptr;
    return m_field;
}

db::Field* TTXCustomDBLabel::field() const {
    return m_dataSource ? m_fieldLink.find(m_dataSource->dataSet(), FieldName) : nullptr;
}

void TTXCustomDBLabel::DataChange() {
    // The handler gets a null field when the source is missing, the data set is closed or the name
    // is unknown.
    if (OnDataChange)
        OnDataChange(*this, field());
}

QString TTXCustomDBLabel::GetPrintText() const {
    const db::Field* f = field();
    return f ? f->displayText() : QString();
}

QString TTXDBCaptionLabel::GetPrintText() const {
    if (FieldName.isEmpty())
        return {};
    db::DataSet* ds = DataSource() ? DataSource()->dataSet() : nullptr;
    // Asks the data set directly, without the active check of TXFieldLink::find(); if no field is
    // found, the caption comes from the column name alone.
    if (const db::Field* f = ds ? ds->findField(FieldName) : nullptr)
        return db::fieldCaption(*f);
    return db::columnCaption(FieldName);
}

// --- running totals ------------------------------------------------------

double dateTimeToDays(const QDateTime& value) {
    // Day 0 is midnight of 30 December 1899 and the time is the fraction: noon on 1 January 1900
    // is 2.5.
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return double(epoch.msecsTo(QDateTime(value.date(), value.time()))) / 86400000.0;
}

QDateTime daysToDateTime(double days) {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Rounds to the nearest millisecond, as most times of day have no exact binary fraction.
    return epoch.addMSecs(qint64(std::llround(days * 86400000.0)));
}

namespace {

bool isDateType(db::FieldType t) {
    return t == db::FieldType::Date || t == db::FieldType::Time || t == db::FieldType::Timestamp;
}

// The value as a day number or a number; nullopt for null.
std::optional<double> fieldNumber(const db::Field& f) {
    switch (f.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
    case db::FieldType::Float:
    case db::FieldType::Double: {
        // One read of the value for both questions: totals run on every
        // record. The stored kinds are read in place, not through the
        // variant's generic conversion.
        const QVariant v = f.value();
        if (v.isNull())
            return std::nullopt;
        switch (v.typeId()) {
        case QMetaType::Int:
            return double(*static_cast<const int*>(v.constData()));
        case QMetaType::LongLong:
            return double(*static_cast<const qlonglong*>(v.constData()));
        case QMetaType::Double:
            return *static_cast<const double*>(v.constData());
        default:
            return v.toDouble();
        }
    }
    default:
        break;
    }
    if (f.isNull())
        return std::nullopt;
    switch (f.dataType()) {
    case db::FieldType::Date:
        return dateTimeToDays(QDateTime(f.asDate(), QTime(0, 0)));
    case db::FieldType::Time:
        // Placed on day 0, a time becomes a plain fraction of a day: 06:00 is 0.25.
        return dateTimeToDays(QDateTime(QDate(1899, 12, 30), f.asTime()));
    case db::FieldType::Timestamp:
        return dateTimeToDays(f.asDateTime());
    default:
        return f.asFloat();
    }
}

void unlink(std::vector<TTXCalcLabel*>& list, TTXCalcLabel* label) {
    list.erase(std::remove(list.begin(), list.end(), label), list.end());
}

} // namespace

// Leaves both lists, so that no band calls a destroyed total.
TTXCalcLabel::~TTXCalcLabel() {
    SetCalcBand(nullptr);
    SetResetBand(nullptr);
}

void TTXCalcLabel::SetCalcBand(TTXRBand* band) {
    // Unlinking first keeps a total from standing twice in a list and being added twice; setting
    // the same band again only moves it to the end.
    if (m_calcBand)
        unlink(m_calcBand->m_calcList, this);
    m_calcBand = band;
    if (band)
        band->m_calcList.push_back(this);
}

void TTXCalcLabel::SetResetBand(TTXRBand* band) {
    if (m_resetBand)
        unlink(m_resetBand->m_resetList, this);
    m_resetBand = band;
    if (band)
        band->m_resetList.push_back(this);
}

qint64 TTXCalcLabel::AsInteger() const {
    // Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return CalcOperation == TTXCalcOperation::txCount ? m_count : qint64(std::nearbyint(m_value));
}

double TTXCalcLabel::AsFloat() const {
    return CalcOperation == TTXCalcOperation::txCount ? double(m_count) : m_value;
}

QDateTime TTXCalcLabel::AsDateTime() const {
    return daysToDateTime(m_value);
}

void TTXCalcLabel::Calculate(bool DidPrint) {
    bool accept = DidPrint;
    if (OnCalculate) {
        // With a handler its answer is final: a false stops the total even when CalcPrintedOnly is
        // off, and a true adds a band that was not printed.
        OnCalculate(*this, accept);
        if (!accept)
            return;
    }
    if (!accept && CalcPrintedOnly)
        return;
    // Set before the value is looked at, so a sum that met only nulls prints as 0 and not as
    // blank.
    m_empty = false;
    const db::Field* f = field();
    if (!f)
        return;
    const std::optional<double> value = fieldNumber(*f);
    // With CalcIS_NULL a null counts as 0 and as a value: the average of 10, null and 20 is 10,
    // without it 15.
    if (!value && !CalcIS_NULL)
        return;
    const double v = value.value_or(0.0);
    switch (CalcOperation) {
    case TTXCalcOperation::txSum:
    // The average keeps the plain sum here; GetPrintText() divides it by m_count.
    case TTXCalcOperation::txAve:
        m_value += v;
        break;
    case TTXCalcOperation::txMin:
        // The first value is taken as it is; compared with the 0 left by a reset, a positive one
        // could never become the minimum.
        if (m_count == 0 || v < m_value)
            m_value = v;
        break;
    case TTXCalcOperation::txMax:
        if (m_count == 0 || v > m_value)
            m_value = v;
        break;
    case TTXCalcOperation::txCount:
        break;
    }
    ++m_count;
}

// Decides as Calculate() does: a handler's answer is final, and without one ResetPrintedOnly keeps
// the total when the band was not printed.
void TTXCalcLabel::Reset(bool DidPrint) {
    bool accept = DidPrint;
    if (OnReset) {
        OnReset(*this, accept);
        if (!accept)
            return;
    }
    if (!accept && ResetPrintedOnly)
        return;
    m_count = 0;
    m_value = 0;
    // Until the next accepted band the total prints as blank, not as 0.
    m_empty = true;
}

// Formats the total in the manner of its field. The label's FormatString goes first; for decimal
// and date fields the field's own display format comes next, then a default text.
QString TTXCalcLabel::GetPrintText() const {
    if (m_empty)
        return {};
    if (CalcOperation == TTXCalcOperation::txCount)
        return QString::number(m_count);
    double v = m_value;
    if (CalcOperation == TTXCalcOperation::txAve) {
        // Bands may have been accepted without adding a value, and then there is nothing to divide
        // by.
        if (m_count == 0)
            return {};
        v = m_value / m_count;
    }
    const db::Field* f = field();
    if (!f)
        return FormatString.isEmpty() ? db::plainNumberText(v) : db::formatNumber(FormatString, v);
    switch (f->dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
        // Halves go to the even number.
        return FormatString.isEmpty() ? QString::number(qint64(std::nearbyint(v)))
                                      : db::formatNumber(FormatString, v);
    case db::FieldType::Float:
    case db::FieldType::Double:
    case db::FieldType::Numeric:
        if (!FormatString.isEmpty())
            return db::formatNumber(FormatString, v);
        return f->displayFormat().isEmpty() ? db::plainNumberText(v)
                                            : db::formatNumber(f->displayFormat(), v);
    default:
        break;
    }
    if (isDateType(f->dataType())) {
        // Totals of date fields are day numbers and are turned back for printing: 36526 becomes 1
        // January 2000.
        const QDateTime dt = daysToDateTime(v);
        const QString pattern = !FormatString.isEmpty() ? FormatString : f->displayFormat();
        if (!pattern.isEmpty())
            return db::formatDateTime(pattern, dt);
        if (f->dataType() == db::FieldType::Date)
            return util::DateText(dt.date());
        if (f->dataType() == db::FieldType::Time)
            return dt.time().toString(QStringLiteral("HH:mm:ss"));
        return util::DateTimeText(dt);
    }
    // Other field types can still be counted, as a count returns before its field is looked at.
    throw util::EZQError(QStringLiteral("Unsupported field/data type"));
}

} // namespace zq::txreport
