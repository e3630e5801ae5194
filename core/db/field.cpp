/*
 * Turns the values of one dataset column into numbers, dates, texts and bytes, and turns typed
 * text or foreign variants back into the column's own type. Reads and writes go through the owning
 * dataset's active row, so apart from a value under validation a field holds settings, not data.
 * The typed getters start from value() and send stray strings through convert(), which hands text
 * for non-text columns to textToValue(). Display and edit texts take a handler first, then a
 * pattern in formattedText(), then plainText(). Layout setters store a change and then notify the
 * dataset.
 */
#include "core/db/field.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/util/format_settings.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <cmath>
#include <limits>

using namespace zq::util;

namespace zq::db {
namespace {

// Callers rely on this not returning: they use a parsed result right after the failure branch, and
// the date and time cases of textToValue() would otherwise run on into the next case.
[[noreturn]] void badValue(const QString& text, const Field& f) {
    throw EZQError(_("'%1' ei ole sobiv väärtus väljale '%2'").arg(text, fieldCaption(f)));
}

// Typed numbers: blanks, no-break spaces and the thousand separator go.
QString stripNumberText(const QString& text) {
    const QChar thousand = getFormatSettings().thousandSeparator;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0xA0) || c == QChar(0x202F))
            continue;
        // A comma or dot is kept even when it is the thousand separator, since the typed text may
        // use it as the decimal sign. With an apostrophe as separator, "1'234.5" becomes "1234.5".
        if (c == thousand && thousand != u',' && thousand != u'.')
            continue;
        out += c;
    }
    return out;
}

// The result has at least two entries, true text first, so callers may index 0 and 1 unchecked.
// "Jah;Ei" gives those two; a lone "Jah" falls back to True and False.
QStringList boolTexts(const QString& displayValues) {
    QStringList parts = displayValues.split(u';');
    if (displayValues.isEmpty() || parts.size() < 2)
        parts = {QStringLiteral("True"), QStringLiteral("False")};
    return parts;
}

// Decimal is a custom type without a QMetaType constant to switch on, so it is tested apart, ahead
// of the switches on typeId().
bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}

} // namespace

// Blank parts are dropped, while order and duplicates are kept: "A;; B;A" gives A, B, A.
QStringList splitFieldNames(const QString& names) {
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

Field::Field(DataSet* dataSet, QString name, FieldType type, int size, FieldKind kind)
    : m_dataSet(dataSet)
    , m_name(std::move(name))
    , m_type(type)
    , m_size(size)
    , m_kind(kind) {}

Field::~Field() = default;

// Searches the dataset's list by address, so the cost grows with the number of fields and the
// answer changes when the list is reordered. A field that is not in the list gives -1.
int Field::index() const {
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        if (m_dataSet->field(i) == this)
            return i;
    return -1;
}

bool Field::isNumeric() const {
    switch (m_type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
        return true;
    default:
        return false;
    }
}

bool Field::isText() const {
    return m_type == FieldType::Char || m_type == FieldType::VarChar || m_type == FieldType::TextBlob;
}

int Field::textLimit() const {
    return (m_type == FieldType::Char || m_type == FieldType::VarChar) && m_size > 0 ? m_size : 0;
}

void Field::checkTextLength(const QVariant& value) const {
    // Only what an update statement writes into a column can overflow it;
    // joined names and expressions stay in the row.
    const int limit = textLimit();
    if (limit == 0 || !isData() || m_origin.isEmpty() || !m_updatable || value.typeId() != QMetaType::QString)
        return;
    // The UTF-16 length is never below the character count, so the cheap comparison settles
    // ordinary texts and only longer ones are converted to be counted. With a limit of 10, six
    // emoji outside the basic plane take 12 units but count as 6 and pass.
    const QString text = value.toString();
    // Firebird counts characters; a QString counts UTF-16 units.
    if (text.size() <= limit || text.toUcs4().size() <= limit)
        return;
    throw EZQError(_("Välja '%1' väärtus on liiga pikk: lubatud on kuni %2 tähemärki")
                       .arg(fieldCaption(*this))
                       .arg(limit),
                   m_name);
}

int Field::displayWidth() const {
    if (m_displayWidth > 0)
        return m_displayWidth;
    // No width was set, so one is derived from the type. A timestamp's 19 is a ten-character date,
    // a space and the eight characters of hh:mm:ss.
    switch (m_type) {
    case FieldType::Char:
    case FieldType::VarChar:
        return m_size > 0 ? m_size : 20;
    case FieldType::Date:
        return 10;
    case FieldType::Timestamp:
        return 19;
    case FieldType::Boolean:
        return 5;
    case FieldType::SmallInt:
    case FieldType::Integer:
        return 10;
    default:
        return isNumeric() ? 15 : 20;
    }
}

Qt::Alignment Field::alignment() const {
    // The flag, not the stored value, tells whether an alignment was chosen, so choosing what is
    // already the default still sticks if the data type changes later.
    if (m_alignmentSet)
        return m_alignment;
    return isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}

// Grids rebuild their columns on a layout change, so setting what a field
// already has tells nobody: lists set their captions after every open.
void Field::notifyLayout() {
    if (m_dataSet)
        m_dataSet->fieldLayoutChanged();
}

void Field::setDisplayLabel(const QString& label) {
    if (m_displayLabel == label)
        return;
    m_displayLabel = label;
    notifyLayout();
}

void Field::setDisplayWidth(int width) {
    if (m_displayWidth == width)
        return;
    m_displayWidth = width;
    notifyLayout();
}

void Field::setDisplayFormat(const QString& format) {
    if (m_displayFormat == format)
        return;
    m_displayFormat = format;
    notifyLayout();
}

void Field::setDisplayValues(const QString& values) {
    if (m_displayValues == values)
        return;
    m_displayValues = values;
    notifyLayout();
}

void Field::setAlignment(Qt::Alignment alignment) {
    if (m_alignmentSet && m_alignment == alignment)
        return;
    m_alignment = alignment;
    m_alignmentSet = true;
    notifyLayout();
}

void Field::setVisible(bool visible) {
    // The first call notifies even if the visibility stays the same, because being chosen can
    // itself make a grid show the field. On a new, visible field, setVisible(true) notifies once
    // and a repeat does nothing.
    const bool chosenBefore = m_visibilityChosen;
    m_visibilityChosen = true;
    if (m_visible == visible && chosenBefore)
        return;
    m_visible = visible;
    notifyLayout();
}

DataSet* Field::lookupDataSet() const {
    return m_lookupDataSet.data();
}

void Field::setLookup(DataSet* lookupDataSet, const QString& keyFields, const QString& lookupKeyFields,
                      const QString& lookupResultField) {
    // Only stores the link: the names are not checked here, the field's kind stays as constructed
    // and no layout change is announced.
    m_lookupDataSet = lookupDataSet;
    m_keyFields = keyFields;
    m_lookupKeyFields = lookupKeyFields;
    m_lookupResultField = lookupResultField;
}

QVariant Field::value() const {
    // While a validator runs, the proposed value hides the stored one. The typed getters, isNull()
    // and the text methods all read through here, so a handler sees the new value whichever it
    // uses.
    if (m_validating)
        return *m_validating;
    return m_dataSet->fieldValue(*this);
}

void Field::setValue(const QVariant& value) {
    m_dataSet->writeFieldValue(*this, value);
}

bool Field::isNull() const {
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QVariant Field::oldValue() const {
    // Without a slot or outside editing there is no earlier row to compare with, so the current
    // value is the answer.
    if (m_slot < 0 || !m_dataSet->isEditing())
        return value();
    const auto& old = m_dataSet->m_oldRow;
    return old ? old->value(m_slot) : QVariant();
}

QString Field::asString() const {
    return plainText(value());
}

int Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // At scale 0 the mantissa is the whole number itself: 12.00 is held as 1200 at scale 2 and
    // becomes 12.
    if (isDecimal(v))
        return int(v.value<Decimal>().rescaled(0).mantissa());
    if (v.typeId() == QMetaType::Double)
        return int(std::lround(v.toDouble()));
    // A non-text field can hold a string when convertOrAsRead() kept what it could not convert.
    // Converting again here applies the field's own parsing rules, and throws if the text still
    // does not fit. In a text field the string passes unchanged and toInt() gives 0 for a
    // non-number.
    if (v.typeId() == QMetaType::QString)
        return convert(v).toInt();
    return v.toInt();
}

qint64 Field::asLargeInt() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (isDecimal(v))
        return v.value<Decimal>().rescaled(0).mantissa();
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return convert(v).toLongLong();
    return v.toLongLong();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (isDecimal(v))
        return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::QString)
        return convert(v).toDouble();
    return v.toDouble();
}

Decimal Field::asDecimal() const {
    const QVariant v = value();
    // Null reads as zero but keeps the field's scale.
    if (v.isNull())
        return Decimal(0, m_scale);
    if (v.typeId() == QMetaType::QString)
        return Decimal::fromVariant(convert(v)).value_or(Decimal());
    return Decimal::fromVariant(v, m_type == FieldType::Numeric ? m_scale : 4).value_or(Decimal());
}

QDate Field::asDate() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime Field::asTime() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    // A plain date counts as midnight at its start.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool Field::asBool() const {
    const QVariant v = value();
    if (v.isNull())
        return false;
    // In a Boolean field this accepts the display words, so with "Jah;Ei" a stored "jah" is true.
    // In a text field Qt's rule applies: empty, "0" and "false" are false, other texts true.
    if (v.typeId() == QMetaType::QString)
        return convert(v).toBool();
    if (isDecimal(v))
        return !v.value<Decimal>().isZero();
    return v.toBool();
}

QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

void Field::setAsString(const QString& text) {
    setValue(text);
}

QString Field::displayText() const {
    QString text;
    // The handler replaces the whole formatting chain. The text starts empty and is returned as
    // left, so a handler that wants the usual text for some rows must produce it itself.
    if (onGetText) {
        const_cast<Field&>(*this).onGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    // Money that no window gave a format shows its cents, whether the column
    // is an exact number or a floating one (some payroll sums are REAL).
    const bool moneyType = (m_type == FieldType::Numeric && m_scale >= 2) || m_type == FieldType::Double ||
                           m_type == FieldType::Float;
    if (m_displayFormat.isEmpty() && moneyType && isMoneyColumn(m_name))
        return formattedText(value(), QLatin1String(kMoneyFormat));
    return formattedText(value(), m_displayFormat);
}

QString Field::text() const {
    QString text;
    if (onGetText) {
        const_cast<Field&>(*this).onGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    return formattedText(value(), m_editFormat);
}

void Field::setText(const QString& text) {
    // The handler takes over storing: nothing is written unless it sets the value itself.
    if (onSetText)
        onSetText(*this, text);
    else if (text.isEmpty() &&
             (m_type == FieldType::Char || m_type == FieldType::VarChar || m_type == FieldType::TextBlob))
        // A text the user emptied is no value: stored as NULL, so that a
        // required field fails its check instead of passing with "".
        clear();
    else
        setAsString(text);
}

QString Field::plainText(const QVariant& v) const {
    // Texts and whole numbers, the most common values by far, are read in
    // place: lists and reports ask every field's text on every record, and
    // the variant's generic conversion costs more than the text itself.
    switch (v.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::Int:
        return QString::number(*static_cast<const int*>(v.constData()));
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(v.constData()));
    default:
        break;
    }
    // Nulls that went through convert() are invalid variants, so they match none of the cases
    // above and end here as an empty text.
    if (!v.isValid() || v.isNull())
        return {};
    const FormatSettings& fs = getFormatSettings();
    if (isDecimal(v))
        return plainNumberText(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumberText(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(fs.shortDateFormat);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss")).replace(u':', fs.timeSeparator);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        QString s = dt.date().toString(fs.shortDateFormat);
        // A midnight time is left out, so a timestamp that carries only a date reads like a date.
        if (dt.time() != QTime(0, 0))
            s += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss")).replace(u':', fs.timeSeparator);
        return s;
    }
    case QMetaType::Bool:
        return boolTexts(m_displayValues).value(v.toBool() ? 0 : 1);
    case QMetaType::QByteArray:
        // Binary content has no readable text, so it shows as empty; bytes in other fields are
        // decoded as UTF-8.
        return m_type == FieldType::BinaryBlob ? QString() : QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QString Field::formattedText(const QVariant& v, const QString& pattern) const {
    if (pattern.isEmpty() || !v.isValid() || v.isNull())
        return plainText(v);
    if (isDecimal(v))
        return formatNumber(pattern, v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Whole numbers go through Decimal rather than double, which would lose digits beyond
        // 2^53.
        return formatNumber(pattern, Decimal::fromInt(v.toLongLong()));
    case QMetaType::Double:
        return formatNumber(pattern, v.toDouble());
    // Only the date and the time are formatted: as UTC they need no time
    // zone lookup (which reads the zone file for every value formatted) and
    // no midnight is shifted by a daylight saving change.
    case QMetaType::QDate:
        return formatDateTime(pattern, QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QTime:
        // The formatter needs a full date and time, so a bare time is placed on 30 December 1899,
        // day zero of Delphi's date type.
        return formatDateTime(pattern, QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC));
    case QMetaType::QDateTime:
        return formatDateTime(pattern, v.toDateTime());
    default:
        return plainText(v);
    }
}

namespace {

QVariant textToValue(const Field& f, const QString& raw) {
    // Blank input means null for every type handled here. Parsing uses the trimmed text, while
    // error messages quote what was typed.
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    switch (f.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer: {
        const int v = stripNumberText(text).toInt(&ok);
        if (!ok)
            badValue(raw, f);
        return v;
    }
    case FieldType::BigInt: {
        const qlonglong v = stripNumberText(text).toLongLong(&ok);
        if (!ok)
            badValue(raw, f);
        return v;
    }
    case FieldType::Numeric: {
        auto d = Decimal::parse(stripNumberText(text));
        if (!d)
            badValue(raw, f);
        // Rescaling gives every stored value the column's scale: 12.5 in a field of scale 2 is
        // held as 1250.
        return d->rescaled(f.scale()).toVariant();
    }
    case FieldType::Float:
    case FieldType::Double: {
        const double v = stripNumberText(text).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            badValue(raw, f);
        return v;
    }
    case FieldType::Date:
        if (auto d = TryParseDateText(text))
            return *d;
        badValue(raw, f);
    case FieldType::Time:
        if (auto t = tryParseTimeText(text))
            return *t;
        badValue(raw, f);
    case FieldType::Timestamp:
        if (auto dt = tryParseDateTimeText(text))
            return *dt;
        badValue(raw, f);
    case FieldType::Boolean: {
        const QStringList texts = boolTexts(f.displayValues());
        // Besides the field's own words, 1/0 and true/false are accepted whatever the display
        // texts are, ignoring case.
        if (text.compare(texts[0], Qt::CaseInsensitive) == 0 || text == u"1" ||
            text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(texts[1], Qt::CaseInsensitive) == 0 || text == u"0" ||
            text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
        badValue(raw, f);
    }
    case FieldType::BinaryBlob:
        // Uses the untrimmed text, so surrounding blanks stay part of the content.
        return raw.toUtf8();
    default:
        return raw;
    }
}

QVariant toInteger(const Field& f, const QVariant& v, bool wide) {
    qlonglong n = 0;
    if (isDecimal(v)) {
        n = v.value<Decimal>().rescaled(0).mantissa();
    } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // llround() has no defined result outside the 64-bit range, so the limit sits just under
        // 2^63, about 9.22e18. NaN needs the separate test because it compares false with any
        // limit.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            badValue(QString::number(d), f);
        n = std::llround(d);
    } else {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok)
            badValue(v.toString(), f);
    }
    if (wide)
        return qlonglong(n);
    // Narrowing would silently change the number, so it is refused instead: 3000000000 fails for
    // an Integer field but is kept for a BigInt one.
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        badValue(QString::number(n), f);
    return int(n);
}

} // namespace

// Only conversion errors are absorbed. The field may then hold a value outside its canonical type,
// which is why the getters check the variant's actual type.
QVariant Field::convertOrAsRead(const QVariant& v) const {
    try {
        return convert(v);
    } catch (const EZQError&) {
        return v;
    }
}

QVariant Field::convert(const QVariant& v) const {
    if (!v.isValid() || v.isNull())
        return {};
    // Strings for non-text fields leave here, so the numeric, date and Boolean cases below deal
    // only with values that already have a type.
    if (v.typeId() == QMetaType::QString && !isText())
        return textToValue(*this, v.toString());
    switch (m_type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return toInteger(*this, v, m_type == FieldType::BigInt);
    case FieldType::Numeric: {
        auto d = Decimal::fromVariant(v, m_scale);
        if (!d)
            badValue(v.toString(), *this);
        return d->rescaled(m_scale).toVariant();
    }
    case FieldType::Float:
    case FieldType::Double: {
        if (isDecimal(v))
            return v.value<Decimal>().toDouble();
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            badValue(v.toString(), *this);
        return d;
    }
    case FieldType::Char:
    case FieldType::VarChar:
    case FieldType::TextBlob:
        if (isDecimal(v))
            return v.value<Decimal>().toString();
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        // Strings were parsed earlier, so what is left and is not a date, such as a number, has no
        // sensible reading and is refused.
        if (v.typeId() != QMetaType::QDate)
            badValue(v.toString(), *this);
        return v;
    case FieldType::Time:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        if (v.typeId() != QMetaType::QTime)
            badValue(v.toString(), *this);
        return v;
    case FieldType::Timestamp:
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (v.typeId() != QMetaType::QDateTime)
            badValue(v.toString(), *this);
        return v;
    case FieldType::Boolean:
        if (isDecimal(v))
            return !v.value<Decimal>().isZero();
        return v.toBool();
    case FieldType::BinaryBlob:
        return v.toByteArray();
    default:
        return v;
    }
}

// Copies straight into the members, so the dataset is not told of a layout change. Identity and
// data binding stay the target's own: name, type, kind, slot, origin, the updatable flag and the
// lookup link. Of the handlers, only the two text ones come along; onChange and onValidate do not.
void Field::assignProperties(const Field& o) {
    m_size = o.m_size;
    m_scale = o.m_scale;
    m_displayLabel = o.m_displayLabel;
    m_displayWidth = o.m_displayWidth;
    m_displayFormat = o.m_displayFormat;
    m_editFormat = o.m_editFormat;
    m_displayValues = o.m_displayValues;
    m_alignment = o.m_alignment;
    m_alignmentSet = o.m_alignmentSet;
    m_visible = o.m_visible;
    m_visibilityChosen = o.m_visibilityChosen;
    m_required = o.m_required;
    m_readOnly = o.m_readOnly;
    onGetText = o.onGetText;
    onSetText = o.onSetText;
}

} // namespace zq::db
